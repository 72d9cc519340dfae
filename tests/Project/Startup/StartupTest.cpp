// The client's scene run for a few seconds of virtual time: the log files it leaves behind hold
// the install lines, the start-up notices and the removal lines, in their order.
#include "Client/ClientRunner.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/WebView/WebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace StartupTest {

const std::vector<std::string> kInstalled{"ProjectSyncronizedServerTimeExtension",
                                          "ProjectHttpExtension",
                                          "ProjectSettingsExtension",
                                          "ProjectExtension",
                                          "ProjectAssetsExtension",
                                          "ProjectUsersExtension",
                                          "ProjectBillingExtension",
                                          "ProjectLocalizationExtension",
                                          "ProjectFacebookExtension",
                                          "ProjectUIExtension",
                                          "ProjectPromoExtension",
                                          "EventCenterExtension",
                                          "QuestsExtension",
                                          "ChatExtension",
                                          "InputTriggerExtension",
                                          "LoadingProgressExtension",
                                          "AchievementsExtension",
                                          "TournamentExtension",
                                          "LeaderboardExtension",
                                          "BingoGameExtension",
                                          "ProjectMessageCenterExtension",
                                          "BonusExtension",
                                          "UsersStorageExtension",
                                          "LoadingStatisticExtension",
                                          "ProjectSetupExtension",
                                          "FullScreenExtension",
                                          "ProjectProductsExtension",
                                          "TrayNotificationExtension",
                                          "SupportExtension",
                                          "ProjectClientVersionExtension",
                                          "FwNotificationExtension",
                                          "ProjectTallywiseExtension",
                                          "ProjectAppsFlyerExtension",
                                          "FirebaseDependencyExtension"};

// Compared whole and in order, like the install list, so an extension that is added, dropped or
// moved must be changed here too. This list is longer than kInstalled: names such as
// BrokerExtension and FirebaseExtension are expected among the removal lines but not among the
// install lines. The tail differs as well, since ProjectAppsFlyerExtension comes last here and
// next to last there.
const std::vector<std::string> kRemoved{"ProjectSyncronizedServerTimeExtension",
                                        "ProjectHttpExtension",
                                        "ProjectSettingsExtension",
                                        "ProjectExternalInterfaceExtension",
                                        "ProjectLocalStorageExtension",
                                        "ProjectAudioExtension",
                                        "ProjectExtension",
                                        "ProjectAssetsExtension",
                                        "ProjectUsersExtension",
                                        "ProjectBillingExtension",
                                        "ProjectLocalizationExtension",
                                        "ProjectFacebookExtension",
                                        "ProjectUIExtension",
                                        "ProjectPromoExtension",
                                        "EventCenterExtension",
                                        "QuestsExtension",
                                        "ChatExtension",
                                        "InputTriggerExtension",
                                        "LoadingProgressExtension",
                                        "AchievementsExtension",
                                        "TournamentExtension",
                                        "LeaderboardExtension",
                                        "BrokerExtension",
                                        "HallsExtension",
                                        "RoomsExtension",
                                        "RanksExtension",
                                        "BoostersExtension",
                                        "CollectionsExtension",
                                        "ItemsExtension",
                                        "LevelsExtension",
                                        "BingoGameExtension",
                                        "ProjectMessageCenterExtension",
                                        "BonusExtension",
                                        "UsersStorageExtension",
                                        "LoadingStatisticExtension",
                                        "ProjectSetupExtension",
                                        "FullScreenExtension",
                                        "ProjectProductsExtension",
                                        "TrayNotificationExtension",
                                        "SupportExtension",
                                        "ProjectClientVersionExtension",
                                        "FwNotificationExtension",
                                        "ProjectTallywiseExtension",
                                        "FirebaseAnalyticsExtension",
                                        "FirebaseDynamicLinkExtension",
                                        "FirebaseInviteExtension",
                                        "FirebaseCloudMessagingExtension",
                                        "ProjectFirebaseRemoteConfigExtension",
                                        "FirebaseExtension",
                                        "FirebaseDependencyExtension",
                                        "ProjectAppsFlyerExtension"};

// The start-up notices, in the order they are sent.
const std::vector<std::string> kStartupNotices{
    "SendNotice(Key:ApplicationNoticeKey.Startup)",
    "SendNotice(Key:ApplicationNoticeKey.Initialize)",
    "SendNotice<AppsFlyerInitializeNotice>(Key:AppsFlyerNoticeKey.Initialize, "
    "Value:{AppId:\"com.heathmoor.bingo\", "
    "DeveloperKey:***, GcmProjectNumber:null, IsDebug:False})",
    "SendNotice(Key:LocalizationNoticeKey.DetermineInitialLanguage)",
    "SendNotice(Key:UINoticeKey.DetermineScreenType)",
    "SendNotice(Key:UINoticeKey.ShowSplashScreen)",
    "SendNotice<String>(Key:UINoticeKey.ShowScene, Value:\"Preloader\")",
    "SendNotice(Key:LocalStorageNoticeKey.CollectAssetsCacheInfo)",
    "SendNotice(Key:AnalyticsNoticeKey.AppLoaded)",
    "SendNotice<LoadingProgressNotice>(Key:LoadingNoticeKey.SetLoadingProgress, "
    "Value:{Progress:0.6, ProgressLimit:0})",
    // The preloader shows under the splash without a fade, so the settings call leaves before
    // the Firebase check's first poll (every 100 ms) reports.
    "SendNotice(Key:\"SettingsRequest\")",
    "SendNotice(Key:FirebaseNoticeKey.Ready)",
    "SendNotice(Key:ApplicationNoticeKey.Quit)"};

// Each kept line of the log files, without its time and level.
std::vector<std::string> LogFileLines(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they were written. A file that cannot be opened gives an
    // empty text and so an empty result, which the callers' comparisons then report as missing
    // lines.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::istringstream rows(text);
    for (std::string row; std::getline(rows, row);) {
        // A row of the file is not a log line but a packed chunk: Base64 text around zlib data.
        // One chunk can unpack to several log lines, hence the second loop inside the first.
        std::istringstream chunk(Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(row)));
        // Cuts after the first "] ", which ends the time and level. Later brackets belong to the
        // message and stay, as in "Button [Play] clicked".
        for (std::string line; std::getline(chunk, line);) lines.push_back(line.substr(line.find("] ") + 2));
    }
    return lines;
}

// The names of the lines "... The {0} has been <what>", in order.
std::vector<std::string> Named(const std::vector<std::string>& lines, const std::string& what) {
    std::vector<std::string> names;
    // The name is what remains between the two texts. In "ApplicationFacade::InstallExtension -
    // The FirebaseDependencyExtension has been installed" the prefix is found at 38, the line is
    // 88 long and the suffix 19, so the name starts at 42 and is 88 - 19 - 38 - 4 = 27 characters
    // long.
    const std::string prefix = "The ", suffix = " has been " + what;
    for (const auto& line : lines) {
        const auto at = line.find(prefix);
        // The length test has to come before the compare: for a line shorter than the suffix, the
        // unsigned subtraction would wrap round to a huge position.
        if (at == std::string::npos || line.size() < suffix.size() ||
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        names.push_back(line.substr(at + prefix.size(), line.size() - suffix.size() - at - prefix.size()));
    }
    return names;
}

// The positions of the lines starting with each text, in order; -1 where one is missing.
std::vector<long> Positions(const std::vector<std::string>& lines, const std::vector<std::string>& starts) {
    std::vector<long> positions;
    // One position is pushed per text, found or not, so index i of the result belongs to index i
    // of the texts. Where several lines start with the same text, the first one counts.
    for (const auto& start : starts) {
        auto found = std::find_if(lines.begin(), lines.end(),
                                  [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        positions.push_back(found == lines.end() ? -1 : static_cast<long>(found - lines.begin()));
    }
    return positions;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These services are reached through static calls and outlive a test, so whatever an
        // earlier test in the same process left in them is cleared first.
        Platform::Console::Reset();
        Engine::Utils::Log::ResetForTests();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Platform::Device::DeviceFacts facts;
        facts.uniqueDeviceId = "device-1";
        // A language the game has, whatever the machine's locale: otherwise the language choice
        // opens as soon as the start-up's loads are done, which in real time races the quit.
        facts.systemLanguage = Platform::Device::SystemLanguage::English;
        Platform::Device::DeviceSlot::Set(std::make_shared<Platform::Device::LocalDeviceInfo>(facts));
        attribution = std::make_shared<Platform::Attribution::StandInAttributionSdk>();
        Platform::Attribution::AttributionSlot::Set(attribution);
        firebase = std::make_shared<Platform::Firebase::StandInFirebaseSdk>();
        Platform::Firebase::FirebaseSlot::Set(firebase);
        Platform::Social::SocialNetworkSlot::Set(
            std::make_shared<Platform::Social::StandInSocialNetworkSdk>());
        Platform::WebView::UrlOpenerSlot::Set(std::make_shared<Platform::WebView::StandInUrlOpener>());
        // A flag left true would make the next scene quit early, as the signal test does on
        // purpose. It is therefore cleared both here and in TearDown.
        Client::QuitSignalled().store(false);
    }
    void TearDown() override {
        Client::QuitSignalled().store(false);
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Engine::Utils::Log::ResetForTests();
        Platform::Device::DeviceSlot::Reset();
        Platform::Attribution::AttributionSlot::Reset();
        Platform::Firebase::FirebaseSlot::Reset();
        Platform::Social::SocialNetworkSlot::Reset();
        Platform::WebView::UrlOpenerSlot::Reset();
    }

    // Runs frames of 1/60 s until the game has quit (at most a minute of game time).
    void RunToQuit(Platform::GameEngine& engine) {
        // Both conditions are needed: HasQuit ends the loop in the normal case, and the frame
        // limit (3600 / 60 = 60 s) keeps a game that does not quit from hanging the test.
        for (int frame = 0; frame < 3600 && !engine.HasQuit(); ++frame) engine.Step(1.0 / 60);
        // A failed ASSERT in a helper returns from the helper alone, so the calling test still
        // goes on to its own checks.
        ASSERT_TRUE(engine.HasQuit());
    }

    // As a member this is constructed before SetUp and destroyed after TearDown, so the folder
    // roots last through the whole test, including the reading of the log once the engine has
    // gone.
    Platform::Storage::TemporaryFolderRoots folders;
    // Kept here under their concrete types, besides the reference in the slot, so that a test can
    // set the Firebase result before a run and read the recorded attribution calls after it.
    std::shared_ptr<Platform::Attribution::StandInAttributionSdk> attribution;
    std::shared_ptr<Platform::Firebase::StandInFirebaseSdk> firebase;
};

TEST_F(StartupTest, AStartAndAQuitLeaveTheirLinesInOrderInTheLog) {
    {
        // The engine is declared before the scene and is therefore destroyed after it.
        Platform::GameEngine engine;
        // With an empty script it is the 3 that ends this run, which is why the clock is expected
        // to read at least 3.0 afterwards. Tests that pass 0 get their quit from a script or from
        // the signal flag.
        auto scene = Client::BuildClientScene(engine, 3, {});
        RunToQuit(engine);
        EXPECT_GE(engine.Time(), 3.0);
        // Checked while engine and scene are still alive: the facade's core must be released by
        // the quit itself, not by the destructors at the end of the block.
        EXPECT_EQ(Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>(), nullptr);
    }
    const auto lines = LogFileLines(Platform::Storage::Folders::TemporaryCache() / "Logs" / "current.log");
    EXPECT_EQ(Named(lines, "installed"), kInstalled);
    EXPECT_EQ(Named(lines, "removed"), kRemoved);

    const auto positions = Positions(lines, kStartupNotices);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // EXPECT rather than ASSERT lets the loop go on, so one run reports all the missing or
        // misplaced notices.
        EXPECT_GE(positions[i], 0) << "missing: " << kStartupNotices[i];
        // A missing notice has position -1, which must not be turned into an index.
        if (positions[i] >= 0) {
            EXPECT_EQ(lines[static_cast<std::size_t>(positions[i])], kStartupNotices[i]);  // the whole line
        }
        // Compares neighbours, which is enough to prove the whole order. A missing notice also
        // fails here as the later one of a pair, since no position is below -1.
        if (i > 0) {
            EXPECT_LT(positions[i - 1], positions[i])
                << kStartupNotices[i - 1] << " / " << kStartupNotices[i];
        }
    }
    // The start-up notice follows every install line; the removals follow the quit.
    const auto lastInstall =
        Positions(lines, {"ApplicationFacade::InstallExtension - The FirebaseDependencyExtension"});
    // FirebaseDependencyExtension closes kInstalled, so a start-up notice that follows its line
    // follows the other install lines as well.
    EXPECT_LT(lastInstall[0], positions.front());
    const auto firstRemoval = Positions(lines, {"ApplicationFacade::RemoveExtension - "});
    // The last expected notice is the quit. The text searched for has no extension name, so it
    // finds the earliest removal whichever extension that is, and a log without removals gives -1
    // and fails.
    EXPECT_LT(positions.back(), firstRemoval[0]);
    // The developer key never reaches the log.
    for (const auto& line : lines)
        if (line.find("AppsFlyerInitializeNotice") != std::string::npos) {
            EXPECT_NE(line.find("DeveloperKey:***"), std::string::npos);
        }
    // The attribution service was given the key, debug off and the app id, then started (no
    // developer key came from a server, so it stays stopped), and heard the app-loaded events of
    // this store's vendor.
    const auto setUp = attribution->Record().Calls();
    // Has to be an ASSERT: with fewer than four calls, begin() + 4 in the next check would run
    // past the end.
    ASSERT_GE(setUp.size(), 4u);
    EXPECT_EQ(std::vector<Platform::StandInCall>(setUp.begin(), setUp.begin() + 4),
              (std::vector<Platform::StandInCall>{{"SetDeveloperKey", {"***"}},
                                                   {"SetIsDebug", {"false"}},
                                                   {"SetAppId", {"com.heathmoor.bingo"}},
                                                   {"Start", {"***"}}}));
    // The comparison above stops after four calls, so the events are checked separately, as a full
    // list in which an extra event would fail too.
    const auto events = attribution->EventNames();
    EXPECT_EQ(events, (std::vector<std::string>{"af_loaded", "af_platform_android"}));
}

TEST_F(StartupTest, AFailedFirebaseCheckWarnsOnceWhileTheStartupEventsStillGoOut) {
    firebase->SetDependencyStatus(Platform::Firebase::DependencyStatus::UnavailableInvalid);
    {
        Platform::GameEngine engine;
        auto scene = Client::BuildClientScene(engine, 3, {});
        RunToQuit(engine);
    }
    const auto lines = LogFileLines(Platform::Storage::Folders::TemporaryCache() / "Logs" / "current.log");
    // Counts instead of searching, because the check is polled: a warning repeated on later polls
    // would satisfy a search but not the count of one.
    const auto warnings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Could not resolve all Firebase dependencies: UnavailableInvalid") != std::string::npos;
    });
    EXPECT_EQ(warnings, 1);
    // Here -1 is the wanted result: after a failed check the ready notice must not be sent.
    EXPECT_EQ(Positions(lines, {"SendNotice(Key:FirebaseNoticeKey.Ready)"})[0], -1);
    EXPECT_EQ(Named(lines, "removed").back(), "ProjectAppsFlyerExtension");
    // "FirebaseDependencyExtension" does not contain this text, so the extension that makes the
    // check may still appear in the log, while a line naming FirebaseExtension itself fails.
    for (const auto& line : lines) EXPECT_EQ(line.find("FirebaseExtension"), std::string::npos) << line;
    // The same two events as after a successful check, which shows that attribution does not
    // depend on Firebase.
    EXPECT_EQ(attribution->EventNames(), (std::vector<std::string>{"af_loaded", "af_platform_android"}));
    // The statistics events wait for this run's settings, which no server answers here: they are
    // held, not sent to a stored or empty address (the integration test sees them go out).
    EXPECT_EQ(Positions(lines, {"SendNotice<TallywiseEventData>"})[0], -1);
}

TEST_F(StartupTest, ASignalQuitsThroughTheSamePath) {
    {
        Platform::GameEngine engine;
        auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
        // 30 frames of 1/60 s are half a second of game time, enough to have the client running
        // before the signal comes.
        engine.StepFrames(30, 1.0 / 60);
        // Without this check a client that had quit by itself would pass, and the flag would not
        // be shown to be the cause.
        ASSERT_FALSE(engine.HasQuit());
        // Storing the flag does not quit at once; the running scene has to notice it in the frames
        // that RunToQuit steps next.
        Client::QuitSignalled().store(true);
        RunToQuit(engine);
    }
    const auto lines = LogFileLines(Platform::Storage::Folders::TemporaryCache() / "Logs" / "current.log");
    // The same list as after the timed quit: a signal must not skip or reorder removals.
    EXPECT_EQ(Named(lines, "removed"), kRemoved);
    EXPECT_GE(Positions(lines, {"SendNotice(Key:ApplicationNoticeKey.Quit)"})[0], 0);
}

TEST_F(StartupTest, ScriptedInputIsPlayedInOrder) {
    std::vector<Client::ScriptAction> script;
    // The parser returns no value on success and an error text otherwise. The comment line and the
    // blank line in this script must be accepted.
    ASSERT_EQ(Client::ParseScript("# a run\nwait 0.5\nback\nclick Play\n\nwait 0.25\nquit\n", script),
              std::nullopt);
    {
        Platform::GameEngine engine;
        auto scene = Client::BuildClientScene(engine, 0, script);
        // Created before the first frame, so the button exists when the script reaches "click
        // Play" after its half-second wait. The name given here is the one the script clicks.
        auto play = Platform::UI::CreateElement(engine, nullptr, "Play");
        Platform::UI::RectOf(*play)->SetSizeDelta({100, 40});
        play->AddComponent<Platform::UI::HitArea>();
        play->AddComponent<Platform::UI::Button>();
        RunToQuit(engine);
        // Shows that the quit came at the end of the script and not before it. The driver belongs
        // to the scene, so this is read inside the block.
        EXPECT_EQ(scene.driver->Played(), script.size());
        // The two waits add up to 0.5 + 0.25 = 0.75 s, so an earlier quit means a wait was cut
        // short. The upper limit leaves a quarter of a second for the other actions.
        EXPECT_GE(engine.Time(), 0.75);
        EXPECT_LT(engine.Time(), 1.0);
    }
    const auto lines = LogFileLines(Platform::Storage::Folders::TemporaryCache() / "Logs" / "current.log");
    // The one click is expected to leave two lines, the button's own and then the analytics
    // notice. They must fall between the back key and the quit, as in the script.
    const auto positions =
        Positions(lines, {"SendNotice(Key:InputNoticeKey.BackKeyPressed)",
                          "InputTriggerBehaviour::OnAnyButtonClicked - Button [Play] clicked",
                          "SendNotice(Key:AnalyticsNoticeKey.SomethingClicked)",
                          "SendNotice(Key:ApplicationNoticeKey.Quit)"});
    for (std::size_t i = 0; i < positions.size(); ++i) {
        EXPECT_GE(positions[i], 0);
        if (i > 0) {
            EXPECT_LT(positions[i - 1], positions[i]);
        }
    }
}

// Pins the exact error texts, then the forms the parser must accept. It is a plain TEST because
// parsing needs neither engine nor slots.
TEST(ClientScriptTest, RefusesWhatItDoesNotKnow) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"wait", "line 1: wait takes a number of seconds >= 0: \"wait\""},
                          Case{"wait -1", "line 1: wait takes a number of seconds >= 0: \"wait -1\""},
                          Case{"back\nback now", "line 2: back takes no argument: \"back now\""},
                          Case{"click", "line 1: click takes a button name: \"click\""},
                          Case{"jump 3", "line 1: unknown action: \"jump 3\""},
                          Case{"maybe", "line 1: maybe takes an action: \"maybe\""},
                          Case{"maybe click", "line 1: click takes a button name: \"maybe click\""}}) {
        std::vector<Client::ScriptAction> actions;
        EXPECT_EQ(Client::ParseScript(c.text, actions), std::optional<std::string>(c.error)) << c.text;
    }
    std::vector<Client::ScriptAction> actions;
    // Covers a Windows line ending, whose carriage return must not spoil the number, and a button
    // name with a space, which stays one argument.
    EXPECT_EQ(Client::ParseScript("wait 1.5\r\nclick Lobby Play\n", actions), std::nullopt);
    EXPECT_EQ(actions,
              (std::vector<Client::ScriptAction>{{Client::ScriptAction::Kind::Wait, 1.5, {}},
                                                 {Client::ScriptAction::Kind::Click, 0, "Lobby Play"}}));
    // "maybe" marks the action it prefixes, and only that one.
    actions.clear();
    // An await carries both a name and a number, here "Popup/BtnOk" and 2, whereas wait fills in
    // just the number and click just the name.
    EXPECT_EQ(Client::ParseScript("maybe await Popup/BtnOk 2\nclick Play\n", actions), std::nullopt);
    Client::ScriptAction optional{Client::ScriptAction::Kind::Await, 2, "Popup/BtnOk"};
    optional.optional = true;
    EXPECT_EQ(actions, (std::vector<Client::ScriptAction>{optional, {Client::ScriptAction::Kind::Click, 0, "Play"}}));
}

}  // namespace StartupTest
