/*
 * Turns the JSON text of an asset bundle into sprites, fonts or templates, and writes sprite
 * bundles as such text. DecodeBundle checks the size, the version and the kind, then hands the
 * root object to the one reader for that kind, which fills the matching list. The readers and
 * their checking helpers throw BundleError on a fault; DecodeBundle catches it and returns its
 * text, so one bad entry fails the whole bundle.
 */
#include "Platform/Image/AssetBundle.h"

#include "Platform/Codec/Codec.h"

#include <boost/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Platform::Image {

namespace json = boost::json;

namespace {

// A bundle fault, carried out of the nested readers as one error text.
struct BundleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the parsed document, so it is good only while the value held by
// DecodeBundle lives. `what` opens the error text and is worded to fit there.
const json::object& Object(const json::value& value, const char* what) {
    if (!value.is_object()) throw BundleError(std::string(what) + " is not an object");
    return value.get_object();
}

// An empty list passes, and so does one of exactly MaxEntries. The count is checked before the
// callers reserve space or build any entry.
const json::array& Entries(const json::object& root, const char* key, const BundleLimits& limits) {
    const auto* found = root.if_contains(key);
    if (!found || !found->is_array())
        throw BundleError(std::string("\"") + key + "\" is missing or not a list");
    const auto& list = found->get_array();
    if (list.size() > limits.MaxEntries)
        throw BundleError(std::string("\"") + key + "\" lists more than " +
                          std::to_string(limits.MaxEntries) + " entries");
    return list;
}

// The length is counted in bytes, not characters: a name of 100 three-byte UTF-8 characters is 300
// long and fails the default limit of 256. The index in the error text counts from 0.
std::string Name(const json::object& entry, const char* key, const BundleLimits& limits, std::size_t index) {
    const auto* found = entry.if_contains(key);
    if (!found || !found->is_string())
        throw BundleError("entry " + std::to_string(index) + " has no \"" + key + "\" text");
    const auto& text = found->get_string();
    if (text.empty() || text.size() > limits.MaxNameLength)
        throw BundleError("entry " + std::to_string(index) + " has an empty or too long \"" + key + "\"");
    return std::string(text);
}

// Both bounds are inclusive. The parser stores 4.0 or 4e0 as a double, so these are refused
// although their value is whole.
std::int64_t Integer(const json::value& value, std::int64_t lowest, std::int64_t highest, const char* what) {
    std::int64_t number = 0;
    if (value.is_int64())
        number = value.get_int64();
    else if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(highest))
        number = static_cast<std::int64_t>(value.get_uint64());
    else
        throw BundleError(std::string(what) + " is not a whole number");
    if (number < lowest || number > highest) throw BundleError(std::string(what) + " is out of range");
    return number;
}

// The picture is decoded before the list is read, because its width and height are the bounds
// every rectangle is checked against.
void ReadSprites(const json::object& root, const BundleLimits& limits, AssetBundle& bundle) {
    const auto* image = root.if_contains("image");
    if (!image || !image->is_string()) throw BundleError("the sprites have no \"image\"");
    std::string pixels;
    try {
        pixels = Codec::Base64Decode(image->get_string());
    } catch (const std::exception&) {
        throw BundleError("the \"image\" is not Base64");
    }
    auto decoded = DecodeImage(pixels, limits.Image);
    if (!decoded.Texture) throw BundleError("the image does not decode: " + decoded.Error);
    // All sprites of the bundle share this one texture, which lives as long as any of them is
    // held.
    std::shared_ptr<const Scene::Texture2D> texture = decoded.Texture;
    const int width = texture->Width(), height = texture->Height();

    const auto& list = Entries(root, "sprites", limits);
    bundle.Sprites.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = Object(list[i], "a sprite");
        Sprite sprite;
        sprite.Name = Name(entry, "name", limits, i);
        const auto* rect = entry.if_contains("rect");
        if (!rect || !rect->is_array() || rect->get_array().size() != 4)
            throw BundleError("sprite \"" + sprite.Name + "\" has no rect of four numbers");
        const auto& r = rect->get_array();
        // The corner is read first because the room left for the size depends on it. In a picture
        // 256 wide, x may be 0 to 255; with x = 200 the width may be 1 to 56. The corner lies
        // inside the picture, so at least one pixel is left and the subtraction cannot overflow.
        sprite.X = static_cast<int>(Integer(r[0], 0, width - 1, "a sprite's x"));
        sprite.Y = static_cast<int>(Integer(r[1], 0, height - 1, "a sprite's y"));
        sprite.Width = static_cast<int>(Integer(r[2], 1, width - sprite.X, "a sprite's width"));
        sprite.Height = static_cast<int>(Integer(r[3], 1, height - sprite.Y, "a sprite's height"));
        sprite.Texture = texture;
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        // Y is turned over, since the rectangle counts from the top and Uv from the bottom. In a
        // 256 x 128 picture, the rect [64, 0, 64, 32] gives x = 64/256 = 0.25, y = (128 - 0 -
        // 32)/128 = 0.75, width 0.25 and height 0.25.
        sprite.Uv = Scene::Rect{static_cast<float>(sprite.X) / w,
                                static_cast<float>(height - sprite.Y - sprite.Height) / h,
                                static_cast<float>(sprite.Width) / w, static_cast<float>(sprite.Height) / h};
        bundle.Sprites.push_back(std::move(sprite));
    }
}

void ReadFonts(const json::object& root, const BundleLimits& limits, AssetBundle& bundle) {
    const auto& list = Entries(root, "fonts", limits);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = Object(list[i], "a font");
        FontAsset font;
        font.Name = Name(entry, "name", limits, i);
        font.Family = Name(entry, "family", limits, i);
        // "bold" and "size" may be left out and then keep the defaults of FontAsset, but a value
        // of the wrong type fails the bundle instead of being ignored.
        if (const auto* bold = entry.if_contains("bold")) {
            if (!bold->is_bool())
                throw BundleError("font \"" + font.Name + "\" has a \"bold\" that is no boolean");
            font.Bold = bold->get_bool();
        }
        if (const auto* size = entry.if_contains("size"))
            font.Size = static_cast<int>(Integer(*size, 0, 1024, "a font's size"));
        bundle.Fonts.push_back(std::move(font));
    }
}

void ReadTemplates(const json::object& root, const BundleLimits& limits, AssetBundle& bundle) {
    const auto& list = Entries(root, "templates", limits);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = Object(list[i], "a template");
        TemplateAsset asset;
        asset.Name = Name(entry, "name", limits, i);
        const auto* tree = entry.if_contains("tree");
        if (!tree || !tree->is_object()) throw BundleError("template \"" + asset.Name + "\" has no tree");
        // Only the outer shape of the tree is checked here; the nodes inside are written back to
        // text unread, so their faults surface when that text is used.
        asset.Json = json::serialize(*tree);
        bundle.Templates.push_back(std::move(asset));
    }
}

}  // namespace

// Does not throw for a malformed bundle: each refusal comes back as an empty Bundle with an Error
// text.
DecodedBundle DecodeBundle(std::string_view bytes, const BundleLimits& limits) {
    if (bytes.empty()) return {std::nullopt, "the bundle is empty"};
    if (bytes.size() > limits.MaxBytes) return {std::nullopt, "the bundle is too large"};
    try {
        // Deep nesting is refused by the parser's own depth limit.
        json::parse_options options;
        options.max_depth = 64;
        // Malformed JSON and nesting beyond the limit make the parser throw a standard exception,
        // which the last handler below turns into the "not JSON" text.
        const json::value value = json::parse(json::string_view(bytes.data(), bytes.size()), {}, options);
        const auto& root = Object(value, "the bundle");
        const auto* version = root.if_contains("bundle");
        if (!version || !version->is_int64() || version->get_int64() != 1)
            return {std::nullopt, "not a bundle of version 1"};
        const auto* kind = root.if_contains("kind");
        if (!kind || !kind->is_string()) return {std::nullopt, "the bundle has no \"kind\""};
        AssetBundle bundle;
        const auto& name = kind->get_string();
        if (name == "sprites") {
            bundle.Kind = BundleKind::Sprites;
            ReadSprites(root, limits, bundle);
        } else if (name == "fonts") {
            bundle.Kind = BundleKind::Fonts;
            ReadFonts(root, limits, bundle);
        } else if (name == "templates") {
            bundle.Kind = BundleKind::Templates;
            ReadTemplates(root, limits, bundle);
        } else {
            // The name comes from the input, so at most 40 bytes of it go into the error text.
            return {std::nullopt, "unknown bundle kind \"" +
                                      std::string(name.subview(0, std::min<std::size_t>(name.size(), 40))) +
                                      "\""};
        }
        return {std::move(bundle), {}};
    } catch (const BundleError& error) {
        // This handler has to stand before the general one: BundleError is a std::exception too
        // and would otherwise be reported as text that is not JSON.
        return {std::nullopt, error.what()};
    } catch (const std::exception& error) {
        return {std::nullopt, std::string("the bundle is not JSON: ") + error.what()};
    }
}

// Writes only the name and the pixel rectangle of each sprite; Texture and Uv are left out because
// decoding rebuilds them from the image. Nothing is checked here, so a rectangle outside the
// picture is refused only when the text is decoded.
std::string EncodeSpriteBundle(std::string_view pngBytes, const std::vector<Sprite>& sprites) {
    json::array list;
    for (const auto& sprite : sprites)
        list.push_back(json::object{{"name", sprite.Name},
                                    {"rect", json::array{sprite.X, sprite.Y, sprite.Width, sprite.Height}}});
    return json::serialize(json::object{
        {"bundle", 1}, {"kind", "sprites"}, {"image", Codec::Base64Encode(pngBytes)}, {"sprites", list}});
}

}  // namespace Platform::Image
