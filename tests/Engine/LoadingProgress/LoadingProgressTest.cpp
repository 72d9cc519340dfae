/*
 * Drives the loading progress feature through a facade that records every announced value, with
 * engine frames stepped by hand so that the timed creep runs at a known pace. A test reports a
 * progress and a limit as a notice, runs some frames, then compares the record with the values the
 * steps should give. AsyncCall and TimerUtil keep state outside the fixture, so both are reset
 * before and after each test. The browser fixture adds the page bridge and the browser options
 * before the feature is installed, and checks that the page gets the same values.
 */
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LoadingProgress/Impl/Controller/LoadingProgressCommands.h"
#include "Engine/LoadingProgress/Impl/Model/LoadingProgressProxy.h"
#include "Engine/LoadingProgress/LoadingProgressExtension.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <any>
#include <vector>

namespace {

using namespace Engine::LoadingProgress;
using Engine::Utils::AsyncCall;
using Engine::Utils::TimerUtil;

// Keeps every value announced on LoadingProgressChanged.
class AnnouncingFacade : public Quillon::Patterns::Facade {
public:
    std::vector<float> announced;
    void SendPayload(const Quillon::NoticeKey& key, const Quillon::Payload& payload) override {
        // Recording comes before the base class passes the notice on, so the record keeps the
        // order of sending even when a bound command reacts by sending more or by removing the
        // feature.
        if (key == Quillon::NoticeKey(LoadingNoticeKey::LoadingProgressChanged)) {
            const float* value = payload.As<float>();
            // A payload of another type fails the test here without ending it: the null is not
            // read, and the notice still goes on to the bound commands.
            EXPECT_NE(value, nullptr);
            if (value) announced.push_back(*value);
        }
        Facade::SendPayload(key, payload);
    }
};

// The host page bridge of a browser build, keeping what it is given.
class PageBridge : public Quillon::Patterns::Service,
                   public Engine::ExternalInterface::IExternalInterfaceService {
public:
    std::vector<float> bar;
    std::optional<std::string> GetUserAgent() override { return std::nullopt; }
    boost::json::object GetInitialData() override;
    void OpenUrl(const std::string&, const std::string&) override {}
    void SocialNetworkInitialized() override {}
    void Reload() override {}
    void LikeShow() override {}
    void LikeHide() override {}
    bool ValidateAudio(const std::string&) override { return false; }
    void SetLoadingProgress(float progress) override { bar.push_back(progress); }
    bool IsDoubleWindow() override { return false; }
    void SetLanguage(const std::string&) override {}
};
boost::json::object PageBridge::GetInitialData() {
    return {};
}

class LoadingProgressTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // The resets come first so that no timer or pending call of an earlier test is counted
        // here. AsyncCall then needs the root component, which exists by now because the members
        // are built before SetUp.
        AsyncCall::ResetForTests();
        TimerUtil::ResetForTests();
        AsyncCall::Initialize(root);
        facade = Quillon::Patterns::Facade::GetOrNewCore<AnnouncingFacade>();
        Install();
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture is the one
    // that runs.
    virtual void Install() { facade->InstallExtension(std::make_shared<LoadingProgressExtension>()); }
    void TearDown() override {
        // The core is looked up by the facade's type, so it has to be removed for the next test to
        // start with an empty record.
        Quillon::Patterns::Facade::RemoveCore<AnnouncingFacade>();
        TimerUtil::ResetForTests();
        AsyncCall::ResetForTests();
        LogFixture::TearDown();
    }

    // The default limit of 0 lies below any progress reported here, so a plain report moves the
    // value without starting a creep.
    void Report(float progress, float limit = 0) {
        facade->SendNotice(LoadingNoticeKey::SetLoadingProgress, LoadingProgressNotice{progress, limit});
    }
    // Frames of 10 ms of game time, so a 20 ms step fires every second frame.
    void Run(double seconds) { engine.StepFrames(static_cast<int>(seconds * 100 + 0.5), 0.01); }
    std::shared_ptr<ILoadingProgressProxy> Proxy() {
        return facade->RetrieveProxy<ILoadingProgressProxy>(Quillon::TypeKey::Of<ILoadingProgressProxy>());
    }

    // Declared before root, whose initialiser calls it: members are built in the order of their
    // declaration.
    Platform::GameEngine engine;
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    std::shared_ptr<AnnouncingFacade> facade;
};

TEST_F(LoadingProgressTest, CreepsUpToTheLimitAndNeverBack) {
    Report(LoadingProgressState::BuildInitialized);
    EXPECT_EQ(facade->announced, std::vector<float>{0.6f});
    ASSERT_TRUE(Proxy()->IsActive());
    Run(1.0);  // limit 0: no creeping
    EXPECT_EQ(facade->announced.size(), 1u);

    // The progress of 0 is below the 0.6 already reached and changes nothing. Only the new limit
    // counts, and it starts the creep.
    Report(0, LoadingProgressState::SettingsLoaded);
    // 0.4 seconds are 40 frames, so 20 steps of 0.005 add 0.1 to the 0.6.
    Run(0.4);  // 0.25 a second
    EXPECT_NEAR(Proxy()->GetProgress(), 0.7f, 1e-5);
    // Two more seconds would add 0.5 and pass 0.9 by far, so only the limit can have stopped the
    // creep.
    Run(2.0);
    // It stops just below the limit, at the last step that kept progress + step below it: every
    // step announced exactly, 0.6 to 0.895, and never the limit itself.
    std::vector<float> creep;
    // Counting in whole thousandths keeps rounding errors out of the expected values, which are
    // compared exactly. The list has 60 entries, and its first is the 0.6 of the opening report.
    for (int thousandths = 600; thousandths <= 895; thousandths += 5)
        creep.push_back(static_cast<float>(thousandths / 1000.0));
    EXPECT_EQ(facade->announced, creep);

    const auto before = facade->announced.size();
    // A direct report does reach the value that the creep stopped short of, and it is announced
    // once.
    Report(LoadingProgressState::SettingsLoaded);
    ASSERT_EQ(facade->announced.size(), before + 1);
    EXPECT_FLOAT_EQ(facade->announced.back(), 0.9f);
    Report(LoadingProgressState::BuildInitialized);  // never back
    Run(0.5);
    EXPECT_EQ(facade->announced.size(), before + 1);
    EXPECT_FLOAT_EQ(Proxy()->GetProgress(), 0.9f);
}

// After 0.2 seconds the creep has made ten steps, to about 0.55, so the new limit of 0.3 already
// lies behind it.
TEST_F(LoadingProgressTest, ALowerLimitStopsTheCreepWithoutLoweringProgress) {
    Report(0.5f, 0.95f);
    Run(0.2);
    const float reached = Proxy()->GetProgress();
    EXPECT_GT(reached, 0.5f);
    Report(0, 0.3f);
    // Counted after the report, so that the comparison covers just the announcements made during
    // the run.
    const auto count = facade->announced.size();
    Run(1.0);
    EXPECT_EQ(facade->announced.size(), count);
    EXPECT_FLOAT_EQ(Proxy()->GetProgress(), reached);
    EXPECT_FLOAT_EQ(Proxy()->GetProgressLimit(), 0.3f);
}

TEST_F(LoadingProgressTest, ProgressOneRemovesTheFeature) {
    Report(0.95f, 1.0f);
    Run(1.0);
    // The creep waits below 1 while the lobby is still to come.
    EXPECT_EQ(facade->announced, (std::vector<float>{0.95f, 0.955f, 0.96f, 0.965f, 0.97f, 0.975f, 0.98f,
                                                     0.985f, 0.99f, 0.995f}));
    ASSERT_TRUE(facade->HasExtension(Quillon::TypeKey::Of<LoadingProgressExtension>()));
    // No frame runs between this report and the checks, so the removal has to happen while the
    // notice is being handled, after the 1 has been announced.
    Report(LoadingProgressState::Ready);
    EXPECT_FLOAT_EQ(facade->announced.back(), 1.0f);
    EXPECT_FALSE(facade->HasExtension(Quillon::TypeKey::Of<LoadingProgressExtension>()));
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<ILoadingProgressProxy>()));
    EXPECT_EQ(TimerUtil::Count(), 0u);

    const auto count = facade->announced.size();
    Report(LoadingProgressState::Ready);  // finds no command
    Run(0.5);
    EXPECT_EQ(facade->announced.size(), count);
}

// Here the feature goes while its creep is still under way, so the removal itself has to stop the
// timer. The closing run has no check of its own: it steps 50 frames to show that nothing left
// behind fails.
TEST_F(LoadingProgressTest, RemovalAtShutDownStopsTheTimer) {
    Report(0.3f, 0.9f);
    EXPECT_EQ(TimerUtil::Count(), 1u);
    facade->RemoveExtension<LoadingProgressExtension>();
    EXPECT_EQ(TimerUtil::Count(), 0u);
    Run(0.5);
}

class BrowserLoadingProgressTest : public LoadingProgressTest {
protected:
    // The options and the bridge are registered before the base installs the extension, so that it
    // finds them when it chooses its bindings.
    void Install() override {
        Engine::App::ApplicationOptions options;
        options.IsWebGL = true;
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        facade->RegisterProxy<Engine::ExternalInterface::IExternalInterfaceService>(bridge);
        LoadingProgressTest::Install();
    }
    std::shared_ptr<PageBridge> bridge = std::make_shared<PageBridge>();
};

// With a limit of 0.62 the creep makes three steps and stops at 0.615, although 0.2 seconds would
// allow ten. The bar is compared exactly, so the page must get the rounded values and not the raw
// sums.
TEST_F(BrowserLoadingProgressTest, TheHostPageBarFollowsTheAnnouncedValues) {
    Report(0.6f, 0.62f);
    Run(0.2);
    EXPECT_EQ(bridge->bar, facade->announced);
    EXPECT_EQ(bridge->bar.size(), 4u);  // 0.6, 0.605, 0.61 and 0.615
    // The final 1 has to reach the page before the feature takes its bindings away.
    Report(LoadingProgressState::Ready);
    EXPECT_FLOAT_EQ(bridge->bar.back(), 1.0f);
    // The feature left with both its bindings.
    EXPECT_FALSE(facade->IsCommandBound(LoadingNoticeKey::LoadingProgressChanged,
                                        Quillon::TypeKey::Of<SendJSLoadingProgressCommand>()));
}

// This fixture registers no application options at all, and the feature still installs with its
// main command bound.
TEST_F(LoadingProgressTest, OutsideABrowserNothingIsHandedOn) {
    EXPECT_TRUE(facade->IsCommandBound(LoadingNoticeKey::SetLoadingProgress,
                                       Quillon::TypeKey::Of<SetLoadingProgressCommand>()));
    EXPECT_FALSE(facade->IsCommandBound(LoadingNoticeKey::LoadingProgressChanged,
                                        Quillon::TypeKey::Of<SendJSLoadingProgressCommand>()));
}

// Repeated float additions drift, as in 0.61500007. Times 1000 and rounded that is 615, which
// gives 0.615 again, while 0.12349 becomes 123.49 and rounds down to 0.123. The comparisons are
// exact because the other tests compare whole lists of announced values.
TEST(LoadingProgressProxyTest, AnnouncedValuesAreRoundedToThreeDecimals) {
    EXPECT_EQ(LoadingProgressProxy::Announced(0.61500007f), 0.615f);
    EXPECT_EQ(LoadingProgressProxy::Announced(0.6f), 0.6f);
    EXPECT_EQ(LoadingProgressProxy::Announced(0.12349f), 0.123f);
    EXPECT_EQ(LoadingProgressProxy::Announced(1.0f), 1.0f);
}

}  // namespace
