// The bundle format as untrusted input: good bundles of the three kinds, and a table of broken
// ones that must each fail with their reason, never crash or yield a half bundle.
#include "Platform/Codec/Codec.h"
#include "Platform/Image/AssetBundle.h"
#include "Platform/Image/SpriteStore.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace {

using namespace Platform::Image;

// A width x height PNG whose pixel (x, y from the top) has red x * 10 and green y * 10.
std::string Png(int width, int height) {
    // libpng's simplified interface expects the structure zeroed and its version set before any
    // call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // Four bytes per pixel, top row first. The factor of 10 keeps colours unique and within a byte
    // as long as both sides stay at 26 or below.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 0, 255});
    // The first call has no buffer and just reports the size needed; the second writes the
    // picture.
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    // The second call stores the number of bytes written in size, so the string is cut to that.
    bytes.resize(size);
    return bytes;
}

// The 8 x 4 size is what the rect cases below are measured against.
std::string Base64Png() {
    return Platform::Codec::Base64Encode(Png(8, 4));
}

// The list is pasted in as raw JSON, so a case can pass malformed sprites that an encoder would
// not produce.
std::string Sprites(const std::string& list, const std::string& image = Base64Png()) {
    return R"({"bundle":1,"kind":"sprites","image":")" + image + R"(","sprites":)" + list + "}";
}

TEST(AssetBundleTest, SpritesAreRectsOverOnePictureWithBottomUpUvs) {
    // A round trip through the encoder. The sprites carry no texture, because the picture is
    // passed separately and the decoder attaches it.
    const auto decoded = DecodeBundle(EncodeSpriteBundle(
        Png(8, 4), {Sprite{"Left", nullptr, 0, 0, 2, 4, {}}, Sprite{"Corner", nullptr, 6, 3, 2, 1, {}}}));
    ASSERT_TRUE(decoded.Bundle) << decoded.Error;
    const auto& sprites = decoded.Bundle->Sprites;
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].Texture, sprites[1].Texture);  // one shared picture
    // 2 of 8 columns give a width of 0.25, and all 4 rows give a height of 1. For the second
    // sprite u is 6 / 8 = 0.75, and v is (4 - 3 - 1) / 4 = 0.
    EXPECT_EQ(sprites[0].Uv, (Platform::Scene::Rect{0, 0, 0.25f, 1}));
    // The bottom-right pixel, 3 rows down from the top: v starts at 0.
    EXPECT_EQ(sprites[1].Uv, (Platform::Scene::Rect{0.75f, 0, 0.25f, 0.25f}));
    // The texture's first row is the picture's bottom row (green 30).
    EXPECT_EQ(sprites[1].Texture->GetPixels32()[6].g, 30);
    // Index 6 lies in the first stored row at x = 6, so red is 60; rows are flipped but columns
    // are not.
    EXPECT_EQ(sprites[1].Texture->GetPixels32()[6].r, 60);
}

TEST(AssetBundleTest, FontsAndTemplatesDecode) {
    const auto fonts = DecodeBundle(
        R"({"bundle":1,"kind":"fonts","fonts":[{"name":"Main","family":"DejaVu Sans","bold":true,"size":20}]})");
    // Must be fatal, since the lines below dereference the bundle.
    ASSERT_TRUE(fonts.Bundle) << fonts.Error;
    ASSERT_EQ(fonts.Bundle->Fonts.size(), 1u);
    EXPECT_EQ(fonts.Bundle->Fonts[0].Family, "DejaVu Sans");
    EXPECT_TRUE(fonts.Bundle->Fonts[0].Bold);
    EXPECT_EQ(fonts.Bundle->Fonts[0].Size, 20);

    const auto templates = DecodeBundle(
        R"({"bundle":1,"kind":"templates","templates":[{"name":"Game/Card/Card","tree":{"name":"Card"}}]})");
    ASSERT_TRUE(templates.Bundle) << templates.Error;
    EXPECT_EQ(templates.Bundle->Templates[0].Name, "Game/Card/Card");
    // The tree is kept as JSON text and not built into objects at this stage.
    EXPECT_EQ(templates.Bundle->Templates[0].Json, R"({"name":"Card"})");
}

TEST(AssetBundleTest, BrokenBundlesFailWithTheirReason) {
    // 5000 entries exceed the limit of 4096. Each entry is well formed, so the count is the reason
    // for the failure.
    std::string many = "[";
    for (int i = 0; i < 5000; ++i) many += std::string(i ? "," : "") + R"({"name":"a","family":"b"})";
    many += "]";
    // A hundred arrays opened and never closed, to put nesting depth in front of the parser.
    std::string deep(100, '[');
    // The second part is a piece of the expected message, so the full text may say more. In the 8
    // x 4 picture, x 7 with width 2 ends at 9, so the width is blamed although 2 alone would fit;
    // y 4 is one past the last row, 3. The largest unsigned 64-bit number must be refused, not
    // wrapped to a small or negative one.
    const std::pair<std::string, const char*> cases[] = {
        {"", "empty"},
        {"{", "not JSON"},
        {deep, "not JSON"},
        {"[1]", "not an object"},
        {R"({"bundle":2,"kind":"fonts","fonts":[]})", "version 1"},
        {R"({"bundle":1,"kind":"sounds"})", "unknown bundle kind"},
        {R"({"bundle":1,"kind":"fonts"})", "\"fonts\" is missing"},
        {R"({"bundle":1,"kind":"fonts","fonts":)" + many + "}", "more than 4096"},
        {R"({"bundle":1,"kind":"fonts","fonts":[{"name":"","family":"b"}]})", "empty or too long"},
        {R"({"bundle":1,"kind":"fonts","fonts":[{"name":")" + std::string(300, 'n') + R"(","family":"b"}]})",
         "empty or too long"},
        {R"({"bundle":1,"kind":"fonts","fonts":[{"name":"a","family":"b","size":-3}]})", "out of range"},
        {R"({"bundle":1,"kind":"sprites","sprites":[]})", "no \"image\""},
        {Sprites("[]", "%%%"), "not Base64"},
        {Sprites("[]", Platform::Codec::Base64Encode("not a picture")), "does not decode"},
        {Sprites(R"([{"name":"a","rect":[0,0,9,1]}])"), "width is out of range"},
        {Sprites(R"([{"name":"a","rect":[7,3,2,1]}])"), "width is out of range"},
        {Sprites(R"([{"name":"a","rect":[0,4,1,1]}])"), "y is out of range"},
        {Sprites(R"([{"name":"a","rect":[0,0,0,1]}])"), "width is out of range"},
        {Sprites(R"([{"name":"a","rect":[0,0,1.5,1]}])"), "not a whole number"},
        {Sprites(R"([{"name":"a","rect":[0,0,1]}])"), "no rect"},
        {Sprites(R"([{"name":"a","rect":[0,0,18446744073709551615,1]}])"), "not a whole number"},
        {R"({"bundle":1,"kind":"templates","templates":[{"name":"a"}]})", "has no tree"},
    };
    for (const auto& [bytes, reason] : cases) {
        const auto decoded = DecodeBundle(bytes);
        EXPECT_FALSE(decoded.Bundle) << reason;
        // Checking the reason as well as the failure keeps a case from passing because some other
        // check rejected it first.
        EXPECT_NE(decoded.Error.find(reason), std::string::npos)
            << "wanted \"" << reason << "\", got: " << decoded.Error;
    }
    BundleLimits small;
    // The limit is far below the length of this well-formed text, so size alone is the cause.
    small.MaxBytes = 10;
    EXPECT_NE(DecodeBundle(R"({"bundle":1,"kind":"fonts","fonts":[]})", small).Error.find("too large"),
              std::string::npos);
}

TEST(SpriteStoreTest, ALaterSpriteOfANameWinsUntilItsPictureGoes) {
    SpriteStore store;
    auto first = std::make_shared<Platform::Scene::Texture2D>(1, 1);
    auto second = std::make_shared<Platform::Scene::Texture2D>(1, 1);
    // Two names share the first texture, so that removing it later has to drop both.
    store.Add(Sprite{"Ball", first, 0, 0, 1, 1, {}});
    store.Add(Sprite{"Frame", first, 0, 0, 1, 1, {}});
    // Just the growth of the revision is checked, not its step, so the store may count in any
    // increment.
    const auto before = store.Revision();
    store.Add(Sprite{"Ball", second, 0, 0, 1, 1, {}});
    EXPECT_GT(store.Revision(), before);
    EXPECT_EQ(store.Find("Ball")->Texture, second);
    // The older Ball was kept beneath the newer one and shows again once the newer picture is
    // gone. The raw pointer serves as the identity of the texture.
    store.RemoveTexture(second.get());
    EXPECT_EQ(store.Find("Ball")->Texture, first);
    store.RemoveTexture(first.get());
    EXPECT_FALSE(store.Find("Ball"));
    EXPECT_FALSE(store.Find("Frame"));
    const auto after = store.Revision();
    store.RemoveTexture(first.get());  // nothing left: no change
    EXPECT_EQ(store.Revision(), after);
}

}  // namespace
