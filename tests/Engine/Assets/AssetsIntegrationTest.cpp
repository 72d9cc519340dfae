// The asset feature against heathmoor-server's content routes over loopback: a download that is
// cached, a second run that reads the cache, and the running limit with a delayed server.
#include <algorithm>
#include "AssetsTestSupport.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Assets/AssetsExtension.h"
#include "Engine/Assets/Impl/AssetsProviderService.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheCommands.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Image/SpriteStore.h"
#include "Support/LocalServer.h"
#include "Support/RequestRecord.h"
#include "Support/ServerControl.h"

#include <algorithm>
#include <boost/json.hpp>

#include <chrono>

namespace {

using namespace AssetTesting;
using SteadyClock = std::chrono::steady_clock;
namespace LocalStorage = Engine::LocalStorage;

// Two transports are kept apart: `curl` carries the feature's downloads through the shared
// facility, while `controls` carries the test's own requests to the server. Steering the server or
// reading its record therefore doesn't lean on the transport under test.
class AssetsIntegrationTest : public AssetsFixture {
protected:
    // One server serves the whole suite, so faults and recorded requests would leak from one test
    // into the next if SetUp did not reset them.
    static void SetUpTestSuite() { local = new TestSupport::LocalServer(); }
    static void TearDownTestSuite() {
        delete local;
        local = nullptr;
    }
    void SetUp() override {
        AssetsFixture::SetUp();
        Engine::Http::WebRequestFacility::SetShared(std::make_shared<Engine::Http::WebRequestFacility>(curl));
        // A failed reset is fatal here, which keeps the test body from running against a server
        // still holding an earlier test's faults.
        ASSERT_EQ(Control("_test/reset", {}).statusCode, 200);
        // The base SetUp points the content address at content.test, so the loopback address has
        // to be set after it.
        server->SetStaticServerSrc("127.0.0.1:" + std::to_string(local->Port()));
        facade->RegisterProxy<LocalStorage::ICachedAssetsInfoProxy>(
            std::make_shared<LocalStorage::CachedAssetsInfoProxy>());
        // The feature only announces downloaded bytes with a notice. This binding gives the notice
        // a handler that writes the file the first test looks for.
        facade->BindCommand<LocalStorage::SaveAssetToCacheCommand>(
            LocalStorage::LocalStorageNoticeKey::SaveAssetToCache);
        Install();
    }
    // The extension goes first, while the shared facility and the facade it was installed in are
    // still there.
    void TearDown() override {
        facade->RemoveExtension(Quillon::TypeKey::Of<AssetsExtension>());
        Engine::Http::WebRequestFacility::SetShared(nullptr);
        AssetsFixture::TearDown();
    }
    // Kept apart from SetUp so that a test can remove the extension and install a new one, which
    // stands for the next run of the application.
    void Install() {
        facade->InstallExtension(Quillon::TypeKey::Of<AssetsExtension>(),
                                 std::make_shared<AssetsExtension>());
    }
    // The lookup uses the interface's key but returns the implementation type, because the tests
    // read its running, waiting and loading counts.
    std::shared_ptr<AssetsProviderService> Scheduler() {
        return facade->RetrieveProxy<AssetsProviderService>(Quillon::TypeKey::Of<IAssetsProviderService>());
    }
    Platform::Http::HttpResult Control(const std::string& path, Platform::Http::FormFields form) {
        Platform::Http::HttpRequest request;
        // Only the request record is read with GET. An empty form alone does not decide it:
        // "_test/reset" has no fields either and still goes out as POST. The form must be examined
        // here, before it is moved into the request below.
        request.method = form.empty() && path == "_test/requests" ? Platform::Http::HttpMethod::Get
                                                                  : Platform::Http::HttpMethod::Post;
        request.url = local->BaseUrl() + path;
        request.form = std::move(form);
        return TestSupport::SendAndWait(controls, std::move(request));
    }
    // Counts what the server saw rather than what the client reported, so a cache hit that still
    // touched the network would show up.
    std::size_t ContentRequests() {
        return TestSupport::Only(TestSupport::RecordedRequests(controls, local->BaseUrl()), "content").size();
    }
    template <class Done>
    bool RunUntil(Done done) {
        // The limit is ten seconds of real time, taken from the standard steady clock, so
        // replacing the platform's clock source in a test doesn't stretch or shorten it.
        const auto deadline = SteadyClock::now() + std::chrono::seconds(10);
        // The condition is tested before the deadline and before any frame, so one that already
        // holds costs nothing. It is tested again after each single frame, which lets a condition
        // also sample values as it goes.
        while (!done()) {
            if (SteadyClock::now() > deadline) return false;
            curl->WaitForActivity(std::chrono::milliseconds(20));
            Frames(1);
        }
        return true;
    }

    static TestSupport::LocalServer* local;
    std::shared_ptr<Platform::Http::CurlHttpTransport> curl =
        std::make_shared<Platform::Http::CurlHttpTransport>();
    Platform::Http::CurlHttpTransport controls;
    // Descriptions live longer than the feature that stores them, as the catalogue's do.
    AssetConfigBase sample{"Sample", AssetTypeConfig::Texture(), std::nullopt, "sample", ".png", false,
                           false};
    AssetConfigBase json{"Rules", AssetTypeConfig::Json(), std::nullopt, "sample", ".json", false, false};
    AssetConfigBase atlas{
        "CommonTextures", AssetTypeConfig::TextureAtlas(), std::nullopt, "common_textures", "", false, false};
    AssetConfigBase font{"AFuturicaExtraBold",
                         AssetTypeConfig::Font(),
                         std::nullopt,
                         "a_futurica_extra_bold",
                         "",
                         false,
                         false};
    // The server has no such file, so this load ends in an error notice. It shows that a failure
    // gives its slot back as a completion does.
    AssetConfigBase missing{"Gone", AssetTypeConfig::Texture(), std::nullopt, "gone", ".png", false, false};
};

TestSupport::LocalServer* AssetsIntegrationTest::local = nullptr;

TEST_F(AssetsIntegrationTest, ADownloadIsCachedAndTheNextRunReadsTheCache) {
    facade->SendNotice(AssetNoticeKey::AssetRequest, AssetRequestNotice(&sample));
    // Notice keys are the description's name plus a suffix: "Sample" gives "SampleAssetCompleted".
    ASSERT_TRUE(RunUntil([&] { return facade->Count(Quillon::NoticeKey("SampleAssetCompleted")) == 1; }));
    EXPECT_EQ(facade->Count(LocalStorage::LocalStorageNoticeKey::SaveAssetToCache), 1u);
    // The cached file lies under the version's source, "7" from the base fixture, and is named by
    // the MD5 of the path relative to the content root. Host and port play no part in it.
    const auto cached = std::filesystem::path(storage->AssetsCachePath()) / "7" /
                        Platform::Codec::Md5Hex("images/sample.png");
    EXPECT_TRUE(std::filesystem::is_regular_file(cached));
    EXPECT_EQ(ContentRequests(), 1u);

    // The next run: a new store and scheduler over the same cache folder.
    facade->RemoveExtension(Quillon::TypeKey::Of<AssetsExtension>());
    // The description outlives the extension, so removal has to put its progress back to 0; the
    // same object is requested again below.
    EXPECT_EQ(sample.LoadingProgress, 0);
    Install();
    // Without clearing, the first run's completion would satisfy the next wait at once and the
    // second run would not be tested.
    facade->sent.clear();
    facade->SendNotice(AssetNoticeKey::AssetRequest, AssetRequestNotice(&sample));
    ASSERT_TRUE(RunUntil([&] { return facade->Count(Quillon::NoticeKey("SampleAssetCompleted")) == 1; }));
    // The server's record was not cleared, so a total still at 1 means the second run added no
    // request.
    EXPECT_EQ(ContentRequests(), 1u);
    // Bytes that came from the cache are not announced for saving again.
    EXPECT_EQ(facade->Count(LocalStorage::LocalStorageNoticeKey::SaveAssetToCache), 0u);
}

TEST_F(AssetsIntegrationTest, TwoDownloadsRunAndTheThirdStartsWhenOneEnds) {
    // The fault covers three requests, one for each load below. Holding each answer back for 0.3
    // seconds keeps the transfers open over many frames, long enough to be seen running side by
    // side.
    ASSERT_EQ(Control("_test/fault", {{"action", "*"}, {"count", "3"}, {"delay", "0.3"}}).statusCode, 200);
    auto scheduler = Scheduler();
    scheduler->Request(&sample, true, false, true);
    scheduler->Request(&json, true, false, true);
    scheduler->Request(&missing, true, false, true);
    // Read before any frame has run: with a limit of 2, three requests give two running and one
    // waiting.
    EXPECT_EQ(scheduler->RunningCount(), 2u);
    EXPECT_EQ(scheduler->WaitingCount(), 1u);
    // The first two end after the same delay, so under load both may end within one frame; what
    // must hold is that the third waits for a free slot and never makes a third transfer.
    std::size_t mostRunning = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The condition runs once before the first frame and once after each one, so the peak is
        // sampled throughout the wait.
        mostRunning = std::max(mostRunning, scheduler->RunningCount());
        return scheduler->WaitingCount() == 0;
    }));
    EXPECT_GE(scheduler->RunningCount(), 1u);  // the slot passed on
    // Sampling goes on after the queue has emptied, because a third transfer over the limit would
    // show just when the waiting one starts.
    ASSERT_TRUE(RunUntil([&] {
        mostRunning = std::max(mostRunning, scheduler->RunningCount());
        return scheduler->LoadingCount() == 0;
    }));
    // Equality checks both sides: 3 would break the limit, and 1 would mean the first two never
    // ran together.
    EXPECT_EQ(mostRunning, 2u);
    EXPECT_EQ(scheduler->RunningCount(), 0u);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("SampleAssetCompleted")), 1u);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("RulesAssetCompleted")), 1u);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("GoneAssetError")), 1u);
}

TEST_F(AssetsIntegrationTest, BundlesFromTheServerLoadAndADamagedOneFailsOnceAndThenLoads) {
    // The server cuts the atlas's answer short. The fault is spent on that one answer, so the
    // later retry receives the whole bundle.
    ASSERT_EQ(
        Control("_test/fault", {{"path", "textures/common_textures"}, {"damage", "truncate"}}).statusCode,
        200);
    facade->SendNotice(AssetNoticeKey::AssetRequest, AssetRequestNotice(&atlas));
    facade->SendNotice(AssetNoticeKey::AssetRequest, AssetRequestNotice(&font));
    // Both outcomes are awaited in one condition because the atlas and the font may finish in
    // either order.
    ASSERT_TRUE(RunUntil([&] {
        return facade->Count(Quillon::NoticeKey("CommonTexturesAssetError")) == 1 &&
               facade->Count(Quillon::NoticeKey("AFuturicaExtraBoldAssetCompleted")) == 1;
    }));
    // A few more frames give a repeated error or a late completion the chance to appear before the
    // counts are checked.
    Frames(3);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("CommonTexturesAssetError")), 1u);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("CommonTexturesAssetCompleted")), 0u);
    // Damaged bytes must stay out of the cache, or the retry would read them back instead of
    // downloading.
    EXPECT_EQ(facade->Count(LocalStorage::LocalStorageNoticeKey::SaveAssetToCache), 1u);  // the font only

    // Asked again at once, the failed atlas is not downloaded again: it fails from memory.
    facade->SendNotice(AssetNoticeKey::AssetRequest, AssetRequestNotice(&atlas));
    Frames(3);
    EXPECT_EQ(facade->Count(Quillon::NoticeKey("CommonTexturesAssetError")), 2u);

    // Ten minutes on (the system's clocks, moved ahead), the fault is used up: the next request
    // loads the atlas, and its sprites reach the screen.
    struct LaterClock final : Platform::IClockSource {
        Platform::SystemClockSource system;
        std::chrono::minutes ahead{11};
        Platform::UtcTimePoint UtcNow() const override { return system.UtcNow() + ahead; }
        std::chrono::seconds UtcOffset(Platform::UtcTimePoint at) const override { return system.UtcOffset(at); }
        Platform::SteadyTimePoint SteadyNow() const override { return system.SteadyNow() + ahead; }
        // The deadline arrives in shifted time and has to be shifted back. A wait of 20 ms asks
        // for system time plus 11 minutes and 20 ms; passed on unchanged, it would sleep for the
        // whole 11 minutes.
        void SleepUntil(Platform::SteadyTimePoint until) override { system.SleepUntil(until - ahead); }
    };
    Platform::Clock::SetSource(std::make_shared<LaterClock>());
    // A destructor restores the clock because a failed ASSERT returns from the test early, and
    // later tests would otherwise run on the shifted one.
    struct ClockBack {
        ~ClockBack() { Platform::Clock::ResetSource(); }
    } clockBack;
    facade->SendNotice(AssetNoticeKey::AssetRequest, AssetRequestNotice(&atlas));
    ASSERT_TRUE(
        RunUntil([&] { return facade->Count(Quillon::NoticeKey("CommonTexturesAssetCompleted")) == 1; }));
    // The sprite is looked up by its own name inside the atlas, not by the atlas's name.
    const auto ball = Platform::Image::SpriteStore::Shared().Find("Ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->Width, 32);
    // Letting the atlas go takes its sprites off the screen.
    facade->RemoveExtension(Quillon::TypeKey::Of<AssetsExtension>());
    EXPECT_FALSE(Platform::Image::SpriteStore::Shared().Find("Ball"));
    // Leaves an extension installed again for TearDown to remove.
    Install();
}

}  // namespace
