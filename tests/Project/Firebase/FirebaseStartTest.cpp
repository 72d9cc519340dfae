// The Firebase start: the dependency check's completion (on a worker thread here) is picked up at
// the next 100 ms tick, which installs the five Firebase features once and in order; a failed
// check installs nothing; the remote configuration's values reach the payer flags.
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/FirebaseAnalytics/FirebaseAnalyticsExtension.h"
#include "Engine/FirebaseCloudMessaging/FirebaseCloudMessagingExtension.h"
#include "Engine/FirebaseDynamicLink/FirebaseDynamicLinkExtension.h"
#include "Engine/FirebaseInvite/FirebaseInviteExtension.h"
#include "Engine/Users/API/ParsePayerInfoCommand.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/PlayerProxy.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Platform/Engine/GameEngine.h"
#include "Project/Firebase/API/FirebaseNoticeKey.h"
#include "Project/Firebase/FirebaseDependencyExtension.h"
#include "Project/Firebase/FirebaseExtension.h"
#include "Project/Firebase/ProjectFirebaseRemoteConfigExtension.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using Platform::Firebase::CompletionThread;
using Platform::Firebase::DependencyStatus;
using Quillon::TypeKey;

class StartFacade : public Quillon::Patterns::Facade {};
class TestPlayerProxy : public Engine::Users::PlayerProxy {};

class FirebaseStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        slots.emplace("device-1");
        Platform::Firebase::FirebaseSlot::Set(firebase);
        Engine::Utils::AsyncCall::Initialize(host);
        facade = Quillon::Patterns::Facade::NewCore<StartFacade>();
        facade->RegisterProxy(TypeKey::Of<Engine::App::DeviceInfoProxy>(),
                              std::make_shared<Engine::App::DeviceInfoProxy>());
        // Bound before Start, so that a Ready sent at the first possible moment is still recorded.
        spied.BindSimple(*facade, Project::Firebase::FirebaseNoticeKey::Ready);
    }
    void TearDown() override {
        // A completion still running on a worker thread must end before the core and the slots are
        // taken down under it.
        firebase->JoinWorkers();
        Quillon::Patterns::Facade::RemoveCore<StartFacade>();
        slots.reset();
    }
    void Start() {
        facade->InstallExtension(std::make_shared<Project::Firebase::FirebaseDependencyExtension>());
    }
    // The Firebase features installed, in census order.
    std::vector<std::string> FirebaseFeatures() const {
        const std::vector<std::string> five{"FirebaseAnalyticsExtension", "FirebaseDynamicLinkExtension",
                                            "FirebaseInviteExtension", "FirebaseCloudMessagingExtension",
                                            "ProjectFirebaseRemoteConfigExtension"};
        std::vector<std::string> names;
        // Walks the census rather than `five`, so the result shows the real order and would show a
        // feature twice if it were listed twice. Other extensions, such as the dependency check's
        // own, drop out.
        for (const auto& key : facade->TakeCensus().extensions)
            if (std::find(five.begin(), five.end(), key.Name()) != five.end()) names.push_back(key.Name());
        return names;
    }
    // How many console lines hold `text`.
    static long Shown(const std::string& text) {
        const auto lines = Platform::Console::Recorded();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& line) { return line.text.find(text) != std::string::npos; });
    }

    std::optional<TestSupport::StandInSlots> slots;
    std::shared_ptr<Platform::Firebase::StandInFirebaseSdk> firebase =
        std::make_shared<Platform::Firebase::StandInFirebaseSdk>();
    Platform::GameEngine engine;
    // Its initializer uses `engine`, so it must stay declared after it.
    std::shared_ptr<Platform::Component> host =
        engine.CreateObject("Main")->AddComponent<Platform::Component>();
    std::shared_ptr<StartFacade> facade;
    TestSupport::NoticeSpy spied;
};

TEST_F(FirebaseStartTest, ACheckCompletedOnAWorkerThreadInstallsTheFiveFeaturesOnceAtTheNextTick) {
    // Set before Start, because installing the extension is what begins the check.
    firebase->DependencyCompletions().SetThread(CompletionThread::Worker);
    Start();
    firebase->JoinWorkers();  // the completion has run; only the main thread's tick acts on it
    EXPECT_TRUE(FirebaseFeatures().empty());
    // 4 x 0.02 = 0.08 s, still short of the 0.1 s tick, so the finished check has no effect yet.
    engine.StepFrames(4, 0.02);
    EXPECT_TRUE(FirebaseFeatures().empty());
    engine.StepFrames(2, 0.02);  // 0.12 s: the first tick
    EXPECT_EQ(FirebaseFeatures(),
              (std::vector<std::string>{"FirebaseAnalyticsExtension", "FirebaseDynamicLinkExtension",
                                        "FirebaseInviteExtension", "FirebaseCloudMessagingExtension",
                                        "ProjectFirebaseRemoteConfigExtension"}));
    // Another 0.6 s, room for about six more ticks: a poll left running would send Ready again.
    engine.StepFrames(30, 0.02);
    EXPECT_EQ(spied.Keys(), std::vector<std::string>{"FirebaseNoticeKey.Ready"});
    EXPECT_EQ(FirebaseFeatures().size(), 5u);
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 0u);  // the check's and the fetch's timers are done
    // Makes the zero after the removal below meaningful: there were subscriptions to let go of.
    EXPECT_GT(firebase->Subscribers(), 0u);

    // At quit the Firebase features go with the check's extension, and let go of the SDK.
    facade->RemoveExtension(TypeKey::Of<Project::Firebase::FirebaseDependencyExtension>());
    EXPECT_FALSE(facade->HasExtension(TypeKey::Of<Project::Firebase::FirebaseExtension>()));
    EXPECT_EQ(firebase->Subscribers(), 0u);
    // The test installed only the dependency extension itself, so an empty census means that
    // everything the start added went with it.
    EXPECT_EQ(facade->TakeCensus().extensions.size(), 0u);
}

TEST_F(FirebaseStartTest, AFailedCheckWarnsOnceAndInstallsNothing) {
    firebase->SetDependencyStatus(DependencyStatus::UnavailableMissing);
    firebase->DependencyCompletions().SetThread(CompletionThread::Worker);
    Start();
    firebase->JoinWorkers();
    // One second is about ten ticks, so a warning repeated on each tick would be counted more than
    // once below.
    engine.StepFrames(50, 0.02);
    EXPECT_TRUE(spied.Keys().empty());
    EXPECT_TRUE(FirebaseFeatures().empty());
    EXPECT_EQ(Shown("Could not resolve all Firebase dependencies: UnavailableMissing"), 1);
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 0u);
}

TEST_F(FirebaseStartTest, ACheckThatNeverEndsKeepsPollingAndALateCompletionTouchesNothing) {
    // The check's answer is held back until DeliverPending, which leaves the poll without a
    // result.
    firebase->DependencyCompletions().Answers().SetHoldAnswers(true);
    Start();
    engine.StepFrames(50, 0.02);
    // The one live timer is the check's poll, still waiting after a second.
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 1u);
    facade->RemoveExtension(TypeKey::Of<Project::Firebase::FirebaseDependencyExtension>());
    EXPECT_EQ(Engine::Utils::TimerUtil::Count(), 0u);
    // The SDK still holds the completion after its extension has gone. Delivering it now must
    // neither crash nor lead to a Ready in the 0.4 s that follow.
    EXPECT_EQ(firebase->DependencyCompletions().Answers().DeliverPending(), 1u);
    engine.StepFrames(20, 0.02);
    EXPECT_TRUE(spied.Keys().empty());
}

TEST_F(FirebaseStartTest, TheFetchedPredictionReachesThePayerFlagsOnlyWithFirebase) {
    facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<TestPlayerProxy>());
    auto player =
        facade->RetrieveProxy<Engine::Users::IPlayerProxy>(TypeKey::Of<Engine::Users::IPlayerProxy>());
    facade->BindCommand<Engine::Users::ParsePayerInfoCommand>(Engine::Users::PlayerNoticeKey::ParsePayerInfo);
    auto info = player->GetPayerInfo();
    info.PredictSpend = true;  // as an earlier run's parse left them
    player->SetPayerInfo(info);
    facade->SendNotice(Engine::Users::PlayerNoticeKey::ParsePayerInfo);
    EXPECT_TRUE(player->GetPayerInfo().PredictSpend);  // no Firebase: kept
    EXPECT_FALSE(player->GetPayerInfo().PredictNotSpend);

    // Only the not-spend value is given, so the spend flag has to come from its default.
    firebase->RemoteConfig().SetServerValues({{"predict_not_spend_android", "true"}});
    Start();
    engine.StepFrames(12, 0.02);  // Ready, then the fetch's first tick
    facade->SendNotice(Engine::Users::PlayerNoticeKey::ParsePayerInfo);
    EXPECT_TRUE(player->GetPayerInfo().PredictNotSpend);
    // The true set by hand above is overwritten this time, whereas the parse without Firebase left
    // it alone.
    EXPECT_FALSE(player->GetPayerInfo().PredictSpend);  // the default
}

}  // namespace
