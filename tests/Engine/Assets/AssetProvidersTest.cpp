// The providers over scripted transfers, stepped frame by frame: start warnings, the packaged
// load, cache first then download, one outcome per load, and the kinds' conversions.
#include "AssetsTestSupport.h"

#include "Engine/Assets/Impl/AssetProviders.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Platform/Http/MemoryHttpTransport.h"
#include "Platform/Image/AssetBundle.h"
#include "Platform/Image/ImageDecoder.h"
#include "Platform/Image/SpriteStore.h"
#include "Platform/UI/Template/Template.h"

#include <png.h>
#include <boost/json.hpp>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using namespace AssetTesting;

// A transfer that is done after `frames` polls of IsDone.
class SlowTransfer final : public IAssetTransfer {
public:
    // With frames = 1 the first IsDone answers false and the second true; with 0 the first poll is
    // already done.
    SlowTransfer(std::string bytes, std::string error, int frames)
        : _bytes(std::move(bytes)), _error(std::move(error)), _frames(frames) {}
    // The poll itself counts down, so the wait is measured in calls and not in frames: polling
    // twice in a frame would shorten it.
    bool IsDone() const override { return _frames-- <= 0; }
    // Stays at 0.5 even when the transfer is done, so a final 100 seen by a test has to come from
    // the provider.
    double Progress() const override { return 0.5; }
    const std::string& Error() const override { return _error; }
    const std::string& Bytes() const override { return _bytes; }

private:
    std::string _bytes;
    std::string _error;
    // Mutable because IsDone is const in the interface yet has to count.
    mutable int _frames;
};

// Builds a real PNG whose pixel byte i holds i modulo 256, so a pixel's colour tells its place: in
// an image 4 wide, the red of the first pixel in row 2 is 2 * 4 * 4 = 32.
std::string Png(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng's simplified API refuses an image whose version is not set, and the struct has to be
    // zeroed before that.
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i);
    png_alloc_size_t size = 0;
    // The call without a buffer just works out the size; the second one writes. The stride of 0
    // means tightly packed rows, which is how pixels is laid out. The final resize trims the
    // string to the bytes really written.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

class AssetProvidersTest : public AssetsFixture {
protected:
    // Notes each address, then picks a source in order: file addresses go to the real reader,
    // bound to the cache root; others take their scripted answer. The lookup happens at request
    // time, so a test may set an answer after Initialize as long as it comes before Download.
    AssetTransferFactory Transfers() {
        return [this](const std::string& uri) -> std::shared_ptr<IAssetTransfer> {
            requested.push_back(uri);
            if (uri.rfind("file://", 0) == 0) return PlatformAssetTransfers(storage->AssetsCachePath())(uri);
            const auto found = answers.find(uri);
            // An address without a script behaves like a missing page: an error and no bytes after
            // one unfinished poll. A wrong address in a test therefore shows up as a 404 outcome.
            if (found == answers.end())
                return std::make_shared<SlowTransfer>("", "HTTP/1.1 404 Not Found", 1);
            return std::make_shared<SlowTransfer>(found->second, "", 1);
        };
    }
    template <class TProvider>
    std::shared_ptr<TProvider> Make() {
        // The second argument is called for a cache file to be dropped. Here it just records the
        // path, and the file stays on disk.
        return std::make_shared<TProvider>(Transfers(),
                                           [this](const std::string& path) { dropped.push_back(path); });
    }
    // Success and failure go into the same list, so comparing outcomes with a single entry proves
    // both the kind of outcome and that there was no second one. The callbacks capture the
    // fixture, which must outlive the load.
    AssetProviderCallbacks Callbacks() {
        AssetProviderCallbacks callbacks;
        callbacks.Progress = [this](int value) { progress.push_back(value); };
        callbacks.Complete = [this](std::any loaded) {
            outcomes.push_back("complete");
            this->asset = std::move(loaded);
        };
        callbacks.Cache = [this](std::string bytes) { cached.push_back(std::move(bytes)); };
        callbacks.Error = [this](std::string message) { outcomes.push_back(message); };
        return callbacks;
    }
    // Writes below the cache root, since the file reader refuses paths outside it, and returns the
    // path to pass as the cache path.
    std::string CacheFile(const std::string& name, const std::string& bytes) {
        const auto path = std::filesystem::path(storage->AssetsCachePath()) / "7" / name;
        WriteText(path, bytes);
        return path.string();
    }

    // These pile up through a test. One that runs several loads has to clear outcomes itself
    // between them, or the earlier entries would spoil the comparison.
    std::map<std::string, std::string> answers;
    std::vector<std::string> requested, dropped, outcomes, cached;
    std::vector<int> progress;
    std::any asset;
};

TEST_F(AssetProvidersTest, StartWarningsAreExactAndChangeNothing) {
    auto provider = Make<JsonProvider>();
    // Comes before Initialize, so it may just log a warning; the provider must remain usable for
    // the calls below.
    provider->Download();
    provider->Initialize("http://h/json/a.json", std::nullopt, false, Callbacks());
    // A provider takes one Initialize. The second is refused and the first address stays.
    provider->Initialize("http://h/other", std::nullopt, false, Callbacks());
    EXPECT_EQ(provider->Uri(), "http://h/json/a.json");
    answers["http://h/json/a.json"] = "{\"a\":1}";
    provider->Download();
    // The load from the line above is still running, so this must not start another. The single
    // "complete" below proves it.
    provider->Download();
    EXPECT_TRUE(Logged("The asset provider instance is not initialized to start the asset download"));
    EXPECT_TRUE(Logged("The asset provider instance has already been initialized"));
    EXPECT_TRUE(Logged("The asset provider instance is already in the progress of downloading"));
    Frames(5);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    // any_cast needs the exact stored type, const included; any other type would throw.
    EXPECT_EQ(std::any_cast<std::shared_ptr<const boost::json::value>>(asset)->at("a").as_int64(), 1);
    EXPECT_EQ(cached, (std::vector<std::string>{"{\"a\":1}"}));  // no cache path, still handed on
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(AssetProvidersTest, CacheFirstThenDownloadAndOneOutcomePerLoad) {
    const auto png = Png(3, 2);
    // A good cache file: loaded from it, no download, nothing cached.
    auto hit = Make<TextureProvider>();
    // The web address has no scripted answer, so a download would end in a 404. The single
    // "complete" can come from the cache file alone.
    hit->Initialize("http://h/images/a.png", CacheFile("good", png), false, Callbacks());
    hit->Download();
    Frames(5);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    EXPECT_TRUE(requested.size() == 1 && requested[0].rfind("file://", 0) == 0);
    EXPECT_TRUE(cached.empty());
    const auto texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(asset);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // The provider sets these on the texture; they are not properties of the PNG.
    EXPECT_EQ(texture->MipmapCount(), 1);
    EXPECT_EQ(texture->AnisoLevel(), 5);

    // A corrupt cache file: a warning, the file dropped, then the download completes once.
    outcomes.clear();
    requested.clear();
    answers["http://h/images/b.png"] = png;
    auto corrupt = Make<TextureProvider>();
    const auto bad = CacheFile("bad", "not an image");
    corrupt->Initialize("http://h/images/b.png", bad, false, Callbacks());
    corrupt->Download();
    // Two transfers run one after the other here, the cache file and then the download, so more
    // frames are stepped than for a single one.
    Frames(8);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(dropped, (std::vector<std::string>{bad}));
    // What is handed on for caching is the downloaded bytes as they came, not a re-encoded
    // picture.
    EXPECT_EQ(cached, (std::vector<std::string>{png}));
    // The load recovered by downloading, so the bad cache file must not be logged as an error.
    EXPECT_TRUE(ErrorLines().empty());

    // A failed download: one error, with the long text.
    outcomes.clear();
    auto missing = Make<TextureProvider>();
    missing->Initialize("http://h/images/none.png", std::nullopt, false, Callbacks());
    missing->Download();
    Frames(5);
    // A transfer that fails carries its own error into the text. Data that arrives but does not
    // convert gets a shorter text without the Error part.
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{"An error has been occurred while downloading the texture from "
                                        "\"http://h/images/none.png\". Error:\"HTTP/1.1 404 Not Found\"."}));
}

// A download cut short still has the clip's headers: it fails and is not cached, and a cut copy
// an older client cached is dropped and replaced by the whole download.
TEST_F(AssetProvidersTest, ACutAudioClipIsNeverCached) {
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/Server/content/audio/music/01.ogg",
                     std::ios::binary);
    const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Without the clip both strings would be empty, and the checks below would not be testing a
    // cut file.
    ASSERT_FALSE(whole.empty());
    // The first half keeps the start of the stream, so a reader that looked at the headers alone
    // would accept it.
    const std::string cut = whole.substr(0, whole.size() / 2);

    answers["http://h/audio/cut.ogg"] = cut;
    auto download = Make<AudioProvider>();
    download->Initialize("http://h/audio/cut.ogg", std::nullopt, false, Callbacks());
    download->Download();
    Frames(5);
    // Stops here when there is no outcome, as the next check reads outcomes[0].
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(
        outcomes[0].rfind("The audio clip from \"http://h/audio/cut.ogg\" does not read: the Ogg page", 0),
        0u)
        << outcomes[0];
    EXPECT_TRUE(cached.empty());

    outcomes.clear();
    answers["http://h/audio/01.ogg"] = whole;
    auto stale = Make<AudioProvider>();
    const auto file = CacheFile("01", cut);
    // The cached copy is the cut one and the address answers with the whole clip, so completing
    // shows that the load moved on from the cache to the download.
    stale->Initialize("http://h/audio/01.ogg", file, false, Callbacks());
    stale->Download();
    Frames(8);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(dropped, (std::vector<std::string>{file}));
    // Written as a plain comparison, since EXPECT_EQ would print the whole clip on failure.
    // Exactly one entry also shows that the cut download above added nothing.
    EXPECT_TRUE(cached == std::vector<std::string>{whole});
}

TEST_F(AssetProvidersTest, TheKindsFailWithTheirShortTexts) {
    struct Case {
        // A function and not a ready provider, so that each provider is built when its case runs.
        std::function<std::shared_ptr<AssetProviderBase>()> make;
        std::string bytes;
        std::string text;
    };
    // The transfers succeed here and the conversion yields nothing. For audio the body is empty.
    // For JSON, "null" parses correctly but still counts as no asset.
    const std::vector<Case> cases{
        {[&] { return Make<TextureProvider>(); }, "junk", "the texture"},
        {[&] { return Make<FontProvider>(); }, "junk", "the font"},
        {[&] { return Make<TextureAtlasProvider>(); }, "junk", "the atlas of textures"},
        {[&] { return Make<ObjectTemplateProvider>(); }, "junk", "the game object"},
        {[&] { return Make<AudioProvider>(); }, "", "the audio clip"},
        {[&] { return Make<JsonProvider>(); }, "null", "the json file"},
    };
    for (const auto& test : cases) {
        outcomes.clear();
        answers["http://h/x"] = test.bytes;
        // The address is shared by the cases and its answer replaced, but the provider has to be
        // new, as a second Initialize on an old one is refused.
        auto provider = test.make();
        provider->Initialize("http://h/x", std::nullopt, false, Callbacks());
        provider->Download();
        Frames(5);
        EXPECT_EQ(outcomes, (std::vector<std::string>{"An error has been occurred while downloading " +
                                                      test.text + " from \"http://h/x\""}))
            << test.text;
    }
    outcomes.clear();
    // Unlike "null", this does not parse at all, so the text differs and goes on with the parser's
    // message. Just the part before that message is compared, to stay independent of its wording.
    answers["http://h/x"] = "{";
    auto json = Make<JsonProvider>();
    json->Initialize("http://h/x", std::nullopt, false, Callbacks());
    json->Download();
    Frames(5);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].rfind(
                  "An error has been occurred while parsing the json file after being downloaded from "
                  "\"http://h/x\". Error:\"",
                  0),
              0u);
}

TEST_F(AssetProvidersTest, APackagedAssetLoadsFromThePackageOrFails) {
    Package("Json/Tables/Rules", "{\"b\":2}");
    auto found = Make<JsonProvider>();
    // The third argument selects the package as the source, so the address is a packaged path
    // without a scheme.
    found->Initialize("Json/Tables/Rules", std::nullopt, true, Callbacks());
    found->Download();
    EXPECT_TRUE(outcomes.empty());  // never inside Download
    Frames(3);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    // A packaged asset is already on the device, so its bytes are not handed on for caching.
    EXPECT_TRUE(cached.empty());

    outcomes.clear();
    auto missing = Make<ObjectTemplateProvider>();
    missing->Initialize("Game/Card/Nothing", std::nullopt, true, Callbacks());
    missing->Download();
    Frames(3);
    // The packaged load says "the asset" for any missing item, where a failed download of this
    // kind would say "the game object".
    EXPECT_EQ(outcomes,
              (std::vector<std::string>{
                  "An error has been occurred while downloading the asset from \"Game/Card/Nothing\""}));
}

TEST_F(AssetProvidersTest, CancelStopsTheRoutinesAndNothingIsReported) {
    answers["http://h/x"] = "{}";
    auto provider = Make<JsonProvider>();
    provider->Initialize("http://h/x", std::nullopt, false, Callbacks());
    provider->Download();
    // Comes before any frame has run, so the load is stopped at its very start. The frames after
    // it give a routine left behind the chance to report.
    provider->Cancel();
    Frames(5);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(provider->Uri().empty());
}

// A download in flight over the web transport: Cancel takes the transfer out of the transport at
// once (its slot is free for the next one), and neither the reply nor later frames call back.
TEST_F(AssetProvidersTest, ACancelledDownloadFreesItsTransferAndNeverCallsBack) {
    auto memory = std::make_shared<Platform::Http::MemoryHttpTransport>();
    // The shared facility is what the platform transfers send through, so replacing it puts the
    // in-memory transport in place of the network.
    Engine::Http::WebRequestFacility::SetShared(std::make_shared<Engine::Http::WebRequestFacility>(memory));
    // Built directly and not with Make, whose scripted transfers would not reach the web
    // transport.
    auto provider = std::make_shared<JsonProvider>(PlatformAssetTransfers(""), DropCachedFile{});
    provider->Initialize("http://h/json/a.json", std::nullopt, false, Callbacks());
    provider->Download();
    Frames(2);
    ASSERT_EQ(memory->InFlightCount(), 1u);
    const auto sent = memory->Sent().at(0);
    // Progress may have been reported before the cancel, so the count is kept and compared at the
    // end instead of expecting none.
    const auto reported = progress.size();

    provider->Cancel();
    EXPECT_EQ(memory->InFlightCount(), 0u);
    // The request has left the transport, so a late reply finds nothing to answer and is refused.
    EXPECT_FALSE(memory->Answer(sent->Id(), Platform::Http::MakeHttpResult(200, "{\"a\":1}")));
    // No routine holds the provider any more: dropping it frees it before another frame runs.
    std::weak_ptr<JsonProvider> watched = provider;
    provider.reset();
    EXPECT_TRUE(watched.expired());
    memory->QueueAnswer(Platform::Http::MakeHttpResult(200, "{\"a\":1}"));
    Frames(5);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(cached.empty());
    EXPECT_EQ(progress.size(), reported);
    // The facility is shared by the whole process and would otherwise stay in place for later
    // tests.
    Engine::Http::WebRequestFacility::SetShared(nullptr);
}

TEST_F(AssetProvidersTest, AFileIsReadOnlyUnderTheCacheRoot) {
    const auto inside = CacheFile("inside", "bytes");
    const auto read = PlatformAssetTransfers(storage->AssetsCachePath());
    EXPECT_EQ(read(FileUri(inside))->Bytes(), "bytes");
    const auto outside = roots->Base() / "secret";
    WriteText(outside, "secret");
    EXPECT_EQ(read(FileUri(outside.string()))->Error(), "the file is outside the asset cache");
    // The text starts with the cache root, but "7/.." leads back to the root and the second ".."
    // leaves it. Comparing the start of the string is therefore not enough: the path has to be
    // resolved first.
    EXPECT_EQ(read("file://" + storage->AssetsCachePath() + "/7/../../secret")->Error(),
              "the file is outside the asset cache");
    // An unsupported scheme still yields a transfer, with its error set, so callers can treat it
    // like any failed load.
    EXPECT_FALSE(read("ftp://h/x")->Error().empty());
}

TEST_F(AssetProvidersTest, BundlesLoadAndTheirCacheFilesReadBackThroughTheSameDecoder) {
    using Platform::Image::Sprite;
    // One picture 4 wide holds two 2 by 2 sprites side by side, starting at x = 0 and x = 2.
    const auto atlas = Platform::Image::EncodeSpriteBundle(
        Png(4, 2),
        {Sprite{"BundleTestA", nullptr, 0, 0, 2, 2, {}}, Sprite{"BundleTestB", nullptr, 2, 0, 2, 2, {}}});
    const std::string fonts =
        R"({"bundle":1,"kind":"fonts","fonts":[{"name":"Main","family":"DejaVu Sans"}]})";
    const std::string templates =
        R"({"bundle":1,"kind":"templates","templates":[{"name":"Tests/Bundled/Card","tree":{"name":"Card"}}]})";
    answers["http://h/atlas"] = atlas;
    answers["http://h/font"] = fonts;
    answers["http://h/templates"] = templates;
    answers["http://h/wrong"] = fonts;

    // Clears the last outcome and asset first, so a load that delivers nothing cannot pass with
    // the previous result. The provider is held by the parameter until the frames have run.
    const auto load = [&](std::shared_ptr<AssetProviderBase> provider, const std::string& uri) {
        outcomes.clear();
        asset.reset();
        provider->Initialize(uri, std::nullopt, false, Callbacks());
        provider->Download();
        Frames(5);
    };
    load(Make<TextureAtlasProvider>(), "http://h/atlas");
    ASSERT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(std::any_cast<std::shared_ptr<const Sprite>>(asset)->Name, "BundleTestA");
    // Every sprite of the atlas is known to the screen, not only the first.
    ASSERT_TRUE(Platform::Image::SpriteStore::Shared().Find("BundleTestB"));
    // The sprite starts at pixel 2 of a picture 4 wide: 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(Platform::Image::SpriteStore::Shared().Find("BundleTestB")->Uv.x, 0.5f);

    load(Make<FontProvider>(), "http://h/font");
    ASSERT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(std::any_cast<std::shared_ptr<const Platform::Image::FontAsset>>(asset)->Family, "DejaVu Sans");

    load(Make<ObjectTemplateProvider>(), "http://h/templates");
    ASSERT_EQ(outcomes, (std::vector<std::string>{"complete"}));
    // The result must be the template that the registry holds under the bundled name, so loading a
    // bundle also registers it.
    EXPECT_EQ(std::any_cast<Platform::UI::TemplatePtr>(asset),
              Platform::UI::TemplateRegistry::Shared().Find("Tests/Bundled/Card"));

    load(Make<TextureAtlasProvider>(), "http://h/wrong");  // a font bundle is no atlas
    EXPECT_EQ(
        outcomes,
        (std::vector<std::string>{
            "An error has been occurred while downloading the atlas of textures from \"http://h/wrong\""}));

    // The asset cache's readers of the kinds.
    using Engine::Assets::AssetTypeConfig;
    // Audio is not among the kinds checked here. The assertion stops the test before the readers
    // are used through their pointers.
    ASSERT_TRUE(AssetTypeConfig::TextureAtlas().Reader && AssetTypeConfig::Texture().Reader &&
                AssetTypeConfig::Font().Reader && AssetTypeConfig::ObjectTemplate().Reader &&
                AssetTypeConfig::Json().Reader);
    // The reader gives the full list of sprites, where the provider above completes with the first
    // one.
    const auto sprites = AssetTypeConfig::TextureAtlas().Reader->Read(CacheFile("atlas", atlas));
    EXPECT_EQ(std::any_cast<std::shared_ptr<const std::vector<Sprite>>>(sprites)->size(), 2u);
    const auto texture = AssetTypeConfig::Texture().Reader->Read(CacheFile("picture", Png(3, 2)));
    EXPECT_EQ(std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(texture)->AnisoLevel(), 5);
    // A file that does not convert gives an empty value and no exception, so callers must test
    // has_value before casting.
    EXPECT_FALSE(AssetTypeConfig::Texture().Reader->Read(CacheFile("junk", "junk")).has_value());
    // The first 20 characters end right after the quote that opens the value of "kind", so the
    // JSON breaks off inside a string.
    EXPECT_FALSE(AssetTypeConfig::Font().Reader->Read(CacheFile("cut", fonts.substr(0, 20))).has_value());
    // A single template without the bundle wrapper reads as well, and still comes back in a list.
    const auto packaged =
        AssetTypeConfig::ObjectTemplate().Reader->Read(CacheFile("card", R"({"name":"Card"})"));
    EXPECT_EQ(
        std::any_cast<std::shared_ptr<const std::vector<Platform::UI::TemplatePtr>>>(packaged)->at(0)->name,
        "Card");
    const auto json = AssetTypeConfig::Json().Reader->Read(CacheFile("doc", R"({"a":[1]})"));
    EXPECT_EQ(std::any_cast<std::shared_ptr<const boost::json::value>>(json)->at("a").at(0).as_int64(), 1);
}

TEST_F(AssetProvidersTest, AWebTransferReportsTheTransportsProgress) {
    auto memory = std::make_shared<Platform::Http::MemoryHttpTransport>();
    Engine::Http::WebRequestFacility::SetShared(std::make_shared<Engine::Http::WebRequestFacility>(memory));
    // Asking for the transfer is enough to start it: one request has been sent after a single
    // frame.
    const auto transfer = PlatformAssetTransfers("")("http://h/big");
    Frames(1);
    ASSERT_EQ(memory->Sent().size(), 1u);
    EXPECT_DOUBLE_EQ(transfer->Progress(), 0);
    // The new value is looked for after another frame, the step in which it can reach the
    // transfer.
    memory->Sent()[0]->SetProgress(0.4);
    Frames(1);
    EXPECT_DOUBLE_EQ(transfer->Progress(), 0.4);
    ASSERT_TRUE(memory->Answer(memory->Sent()[0]->Id(), Platform::Http::MakeHttpResult(200, "bytes")));
    Frames(2);
    EXPECT_TRUE(transfer->IsDone());
    // A finished transfer reports 1, although the last value from the transport was 0.4.
    EXPECT_DOUBLE_EQ(transfer->Progress(), 1);
    EXPECT_EQ(transfer->Bytes(), "bytes");
    Engine::Http::WebRequestFacility::SetShared(nullptr);
}

TEST(ImageDecoderTest, SizesAndCorruptDataFailCleanly) {
    const auto png = Png(4, 3);
    const auto decoded = Platform::Image::DecodeImage(png);
    ASSERT_TRUE(decoded.Texture);
    // Rows run from the bottom: the first pixel of the texture is the first of the last row.
    EXPECT_EQ(decoded.Texture->GetPixels32()[0].r, static_cast<std::uint8_t>(2 * 4 * 4));
    // One limit passed is enough: 4 and 3 are both above 2, while neither they nor the 12 pixels
    // reach 100. The same picture decodes above with the default limits.
    EXPECT_FALSE(Platform::Image::DecodeImage(png, {2, 100}).Texture);
    EXPECT_NE(Platform::Image::DecodeImage(png, {2, 100}).Error.find("too large"), std::string::npos);
    // Half a PNG still has a valid start, so the decoder must fail on the missing rest and not
    // return a partly filled texture.
    EXPECT_FALSE(Platform::Image::DecodeImage(png.substr(0, png.size() / 2)).Texture);
    // The last escape ends at the g, which is no hex digit, so the text after it stays apart from
    // the four bytes.
    EXPECT_FALSE(Platform::Image::DecodeImage("\xff\xd8\xff\xe0garbage").Texture);
    EXPECT_FALSE(Platform::Image::DecodeImage("").Texture);
}

}  // namespace
