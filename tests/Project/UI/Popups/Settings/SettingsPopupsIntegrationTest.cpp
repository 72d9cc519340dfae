// The settings family end to end: the built client, driven by scripted input against
// heathmoor-server, and checked through its dumps, its log and the server's request record. A new
// device chooses its language; the settings popup switches the music, the language and opens its
// links; the game-update prompt waits for the round server and lets the player go on; the
// application-update prompt can be put off only when the update is allowed.
#include "Support/FixedRound.h"
#include "Support/SpawnedClient.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace SettingsPopupsIntegrationTest {


const std::string kGuest = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnPlayAsGuest";
const std::string kPlay = "VeltraUI/Canvas/Primary/LobbyTournamentPanel/BtnPlay";
// Ends in a slash so that a popup's name can be added. Dumping this path alone shows whatever
// modal popups are up, which is how the tests below prove that one is gone.
const std::string kModal = "VeltraUI/Canvas/ModalPopups/";

class SettingsPopupsIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    SettingsPopupsIntegrationTest() : SpawnedClientTest("settings") {}

    // English is the default because a client started with a language doesn't put the language
    // question in front of the script. The screen arguments are handed on as they are, for the
    // runs on a phone.
    static TestSupport::ClientOptions Options(
        TestSupport::ClientLanguage language = TestSupport::ClientLanguage::English,
        const std::vector<std::string>& screen = {}) {
        TestSupport::ClientOptions options;
        options.seconds = 300;
        options.language = language;
        options.extra = screen;
        return options;
    }
    // Plays one script to its end and checks what holds for every run: the client exits with 0 and
    // no input line was complained about, so a mistyped path fails here and not as a puzzling dump
    // later. The checks are EXPECTs because GoogleTest's fatal ones need a function that returns
    // void.
    TestSupport::ClientRun Run(const std::string& name, const std::string& script,
                               TestSupport::ClientLanguage language = TestSupport::ClientLanguage::English,
                               const std::vector<std::string>& screen = {}) {
        auto run = RunScript(name, script, Options(language, screen));
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
        return run;
    }
    // Has to be called before the client is started when the setting is read at start-up, as the
    // version check is. It returns void so that ASSERT_EQ can be used in it.
    void Config(const std::string& json) {
        const auto result = PostBody("_test/config", json, true);
        ASSERT_EQ(result.statusCode, 200) << result.body;
    }
};

TEST_F(SettingsPopupsIntegrationTest, ANewDeviceChoosesItsLanguageOnceAndPlaysInIt) {
    const std::string languages = kModal + "ChooseLanguage/Window/Languages/";
    std::ostringstream script;
    // The first dump is taken before any row is clicked, because it has to show the preselected
    // language; the second is taken in the lobby, after the choice.
    script << "await " << languages << "language_fr 30\nwait 0.5\n"
           << "dump " << kModal << "ChooseLanguage\n"
           << "click " << languages << "language_fr\n"
           << "click " << kModal << "ChooseLanguage/Window/BtnOk\n"
           << "await " << kGuest << " 30\nclick " << kGuest << "\n"
           << "await " << kPlay << " 40\nwait 1\n"
           << "dump VeltraUI/Canvas/Primary/LobbyTournamentPanel\nquit\n";
    // No language is given to the client, which is what makes the question appear.
    const auto first = Run("first", script.str(), TestSupport::ClientLanguage::None);
    const auto dumps = TestSupport::SplitDumps(first.out);
    ASSERT_EQ(dumps.size(), 2u) << first.out;
    // No way out of the first choice, and English preselected.
    EXPECT_EQ(dumps[0].find("BtnClose"), std::string::npos) << dumps[0];
    const auto english = dumps[0].find("language_en rect=");
    ASSERT_NE(english, std::string::npos) << dumps[0];
    // The dump's first "On" mark is also the first one after the English row begins, so no row
    // ahead of it is marked. The next check puts that mark before the French row, which leaves it
    // inside the English part of the list.
    EXPECT_EQ(dumps[0].find("On rect="), dumps[0].find("On rect=", english)) << dumps[0];
    EXPECT_LT(dumps[0].find("On rect="), dumps[0].find("language_fr rect=")) << dumps[0];
    EXPECT_NE(dumps[1].find("text=\"JOUER\""), std::string::npos) << dumps[1];

    // Every request once the choice is made speaks French.
    const auto asked = Requests();
    // The first getUserData marks the point from which requests must carry the choice; it is
    // itself checked, and game requests ahead of it are passed over. Requests to other servers are
    // skipped.
    bool chosen = false;
    std::size_t after = 0;
    for (const auto& one : asked) {
        if (one.server != "game") continue;
        if (one.action == "getUserData") chosen = true;
        if (!chosen) continue;
        ++after;
        EXPECT_EQ(one.Field("lang"), "fr") << one.action;
    }
    // At least four requests must have been checked, otherwise the loop could pass without having
    // looked at anything.
    EXPECT_GT(after, 3u);
    EXPECT_NE(TestSupport::ReadWhole(root / "data" / "preferences.json").find("\"fr\""), std::string::npos);

    // The next start knows the language and asks nothing.
    const auto second = Run("second", "await " + kGuest + " 30\nwait 2\ndump " + kModal + "\nquit\n",
                            TestSupport::ClientLanguage::None);
    EXPECT_EQ(second.out.find("ChooseLanguage"), std::string::npos) << second.out;
}

TEST_F(SettingsPopupsIntegrationTest, TheSettingsSwitchTheMusicAndTheLanguageAndOpenTheirLinks) {
    // Only two languages are allowed, so the list must show the built-in others as coming soon.
    Config(R"({"ALLOWED_LANGUAGES":"en,de"})");
    const std::string settings = "VeltraUI/Canvas/Popups/Settings/Window/";
    const std::string languages = kModal + "ChooseLanguage/Window/Languages/";
    std::ostringstream script;
    // The order matters: the language is changed before the label is dumped, and the web view is
    // closed with its Done button before the script goes back to the settings for the store link.
    // The three dumps are the language list, the settings' label and the web view's toolbar.
    script << "await " << kGuest << " 30\nclick " << kGuest << "\n"
           << "await " << kPlay << " 40\nwait 2\n"
           << "click VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnSettings\n"
           << "await " << settings << "BtnMusic 10\nwait 1\n"
           << "click " << settings << "BtnMusic\nwait 1\n"
           << "click " << settings << "BtnLanguage\n"
           << "await " << languages << "language_it 10\nwait 0.5\n"
           << "dump " << kModal << "ChooseLanguage\n"
           << "click " << languages << "language_de\n"
           << "click " << kModal << "ChooseLanguage/Window/BtnOk\nwait 1\n"
           << "dump " << settings << "BtnLanguage/TxtLanguage\n"
           << "click " << settings << "BtnFaq\n"
           << "await VeltraUI/Canvas/Overall/WebView/Toolbar/BtnDone 10\n"
           << "dump VeltraUI/Canvas/Overall/WebView/Toolbar\n"
           << "click VeltraUI/Canvas/Overall/WebView/Toolbar/BtnDone\nwait 1\n"
           << "click " << settings << "BtnRateUs\nwait 1\nquit\n";
    const auto run = Run("settings", script.str());
    const auto dumps = TestSupport::SplitDumps(run.out);
    ASSERT_EQ(dumps.size(), 3u) << run.out;

    const auto sounds = TestSupport::Only(Requests(), "game", {"changeSoundLevel"});
    ASSERT_FALSE(sounds.empty());
    // One toggle sends all three levels together, so the two that weren't touched must go along at
    // 100.
    EXPECT_EQ(sounds[0].Field("level"), R"({"sounds":100,"music":0,"voice":100})");

    // The allowed languages in the server's order, then the other built-in ones as coming soon.
    const auto& list = dumps[0];
    // Holds where each row starts in the dump, in the order expected on screen; rising positions
    // then mean the right order.
    std::vector<std::size_t> rows;
    for (const char* code : {"en", "de", "fr", "es", "it"})
        rows.push_back(list.find(std::string("language_") + code + " rect="));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Checked ahead of the comparison because npos is the largest value and would pass as
        // "further down" for a missing row.
        ASSERT_NE(rows[i], std::string::npos) << list;
        if (i > 0) {
            EXPECT_LT(rows[i - 1], rows[i]) << list;
        }
    }
    EXPECT_EQ(TestSupport::Occurrences(list, "text=\"Coming soon\""), 3u) << list;
    // These two checks place the first "Coming soon". It lies after the start of the German row,
    // so English has none; and searching from the German row finds the same one as searching from
    // the French row, so German has none either. With three in all, they are left to fr, es and
    // it.
    EXPECT_LT(rows[1], list.find("text=\"Coming soon\"")) << list;
    EXPECT_EQ(list.find("text=\"Coming soon\"", rows[1]), list.find("text=\"Coming soon\"", rows[2])) << list;
    EXPECT_NE(dumps[1].find("text=\"Deutsch\""), std::string::npos) << dumps[1];

    // The FAQ opens in the web view; the store page goes to the device's opener.
    EXPECT_NE(dumps[2].find("/content/faq/"), std::string::npos) << dumps[2];
    EXPECT_NE(run.log.find("ExternalInterfaceNoticeKey.OpenUrl, Value:\"market://"), std::string::npos) << run.log;
    EXPECT_EQ(TestSupport::Occurrences(run.log, "address is not opened"), 0u) << run.log;
}

TEST_F(SettingsPopupsIntegrationTest, TheGameUpdatePromptWaitsForTheRoundServerThenLetsThePlayerGoOn) {
    // The packaged broker is served as updating: its five-second check opens the prompt.
    ASSERT_EQ(PostBody("_test/broker/state", "brokerId=1&state=updating").statusCode, 200);
    const std::string popup = kModal + "UpdateGame";
    std::ostringstream script;
    // The wait for BtnReload is long because its end isn't in the script's hands: the button comes
    // only after the test has changed the broker's state and the client has checked again.
    script << "await " << kGuest << " 30\nclick " << kGuest << "\n"
           << "await " << popup << "/Window 60\nwait 0.5\n"
           << "dump " << popup << "\n"
           // The test turns the broker active once the prompt shows; a later check sees it.
           << "await " << popup << "/Window/BtnReload 600\n"
           << "dump " << popup << "\n"
           << "click " << popup << "/Window/BtnReload\nwait 1\n"
           << "dump " << kModal << "\nquit\n";
    // English, so that no language is asked.
    TestSupport::ClientProcess client(ClientArguments("update-game", script.str(), Options()), root / "update-game.out",
                                      TestSupport::ClientLanguage::English);
    // The broker turns active only once the waiting prompt has been dumped (dumps are flushed).
    ASSERT_TRUE(client.WaitForLine("PopupShown, Value:{ExtensionType:[UIPopupExtension<UpdateGameMediator>]", 60))
        << client.Stderr();
    // Reads the client's output while it is still running; the text can get there only through the
    // script's first dump.
    const auto waiting = [&] {
        return TestSupport::ReadWhole(root / "update-game.out").find("Game updating") != std::string::npos;
    };
    ASSERT_TRUE(client.WaitUntil(waiting, 30)) << client.Stderr();
    ASSERT_EQ(PostBody("_test/broker/state", "brokerId=1&state=active").statusCode, 200);
    // From here on the script runs by itself: it finds the button, clicks it, takes the last dump
    // and quits.
    ASSERT_EQ(client.Wait(120), 0) << client.Stderr();
    EXPECT_EQ(TestSupport::InputComplaints(client.Stderr()), 0u) << client.Stderr();

    const auto dumps = TestSupport::SplitDumps(TestSupport::ReadWhole(root / "update-game.out"));
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_NE(dumps[0].find("text=\"Game updating\""), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[0].find("AnimationBall rect="), std::string::npos) << dumps[0];
    // While waiting the popup has the moving ball and no button, so the player can't go on early;
    // once the broker is active it is the other way round.
    EXPECT_EQ(dumps[0].find("BtnReload"), std::string::npos) << dumps[0];
    EXPECT_NE(dumps[1].find("text=\"Good news!\""), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[1].find("text=\"CONTINUE\""), std::string::npos) << dumps[1];
    EXPECT_EQ(dumps[1].find("AnimationBall"), std::string::npos) << dumps[1];
    EXPECT_EQ(dumps[2].find("UpdateGame"), std::string::npos) << dumps[2];
    // Two checks are the least that can do: one that saw the broker updating and one that saw it
    // active.
    EXPECT_GE(TestSupport::CountOf(Requests(), "brokerState"), 2u);
}

// "released" above this client's version allows the update; "minimum" above it needs it.
TEST_F(SettingsPopupsIntegrationTest, OnlyAnAllowedApplicationUpdateCanBePutOff) {
    const std::string popup = kModal + "UpdateApplication";
    // The version check answers at start-up, over the preloader.
    const std::string start = "await " + popup + "/Window/BtnUpdate 40\nwait 1\ndump " + popup + "\n";
    Config(R"({"VERSIONS_INFO":{"released":"9.0"}})");
    const auto allowed = Run("allowed", start + "click " + popup + "/Window/BtnUpdate\nwait 1\ndump " + kModal + "\nquit\n");
    auto dumps = TestSupport::SplitDumps(allowed.out);
    ASSERT_EQ(dumps.size(), 2u) << allowed.out;
    EXPECT_NE(dumps[0].find("BtnClose rect="), std::string::npos) << dumps[0];
    // When the update is merely allowed, pressing it opens the store and also closes the prompt.
    EXPECT_EQ(dumps[1].find("UpdateApplication"), std::string::npos) << dumps[1];
    EXPECT_NE(allowed.log.find("ExternalInterfaceNoticeKey.OpenUrl, Value:\"market://details?id="), std::string::npos);

    // The second half needs "minimum" without the "released" of the first, so the server is reset
    // before the new setting is posted.
    ASSERT_TRUE(PostBody("_test/reset", "").statusCode == 200);
    Config(R"({"VERSIONS_INFO":{"minimum":"9.0"}})");
    // The update is pressed first and the back key after it, so one final dump covers both ways of
    // getting rid of the prompt.
    const auto needed = Run("needed", start + "click " + popup + "/Window/BtnUpdate\nwait 1\nback\nwait 1\ndump " +
                                          kModal + "\nquit\n");
    dumps = TestSupport::SplitDumps(needed.out);
    ASSERT_EQ(dumps.size(), 2u) << needed.out;
    EXPECT_EQ(dumps[0].find("BtnClose"), std::string::npos) << dumps[0];
    // Neither the update nor the back key takes it away.
    EXPECT_NE(dumps[1].find("UpdateApplication rect="), std::string::npos) << dumps[1];
    EXPECT_NE(needed.log.find("ExternalInterfaceNoticeKey.OpenUrl, Value:\"market://details?id="), std::string::npos);
}

// A round of four fixed cards that runs long enough to be left: countdown 3 s, a ball every 3 s.
void FixRound(const std::string& baseUrl) {
    TestSupport::FixedRoundPlan plan;
    for (int card = 0; card < 4; ++card) {
        std::array<int, 25> numbers{};
        // Cell i lies in column i % 5 and row i / 5, and each column draws from its own fifteen
        // numbers; cell 12, the centre, is 0. Card 1's cell 7 is column 2, row 1: 30 + (1 + 1) % 5
        // + 1 = 33. The card's index only shifts the rows, so the cards hold the same numbers in
        // different places and no column repeats one.
        for (int i = 0; i < 25; ++i)
            numbers[static_cast<std::size_t>(i)] = i == 12 ? 0 : (i % 5) * 15 + (i / 5 + card) % 5 + 1;
        plan.cards.push_back(TestSupport::FixedCard(numbers));
    }
    // Ten balls at three seconds each keep the round going for about half a minute. They fill two
    // rows on each card, eight on the four cards, which stays below the ten of
    // bingoCountToStopRound.
    plan.balls = {1, 16, 31, 46, 61, 2, 17, 32, 47, 62};
    plan.countdown = 3;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 10;
    ASSERT_EQ(TestSupport::PostFixedRound(baseUrl, plan), "");
}

// On a phone in a round, the settings offer the card layout (the player has one bingo, so the
// tutorial allows it) and the way to the lobby, which asks first; NO stays, YES leaves once.
TEST_F(SettingsPopupsIntegrationTest, InAPhoneRoundTheSettingsReLayTheCardsAndTheLobbyAsksFirst) {
    const std::vector<std::string> phone{"--size", "390x844", "--dpi", "460"};
    // This run only creates the guest, whose id the server then has on record. The bingo is added
    // to that account, and the later run plays as the same guest on the same device.
    Run("first", "await " + kGuest + " 30\nclick " + kGuest + "\nawait " + kPlay + " 40\nquit\n",
        TestSupport::ClientLanguage::English, phone);
    const auto guest = TestSupport::Only(Requests(), "game", {"loadUserAuthData"}).at(0).Field("eid");
    ASSERT_EQ(PostBody("_test/account", Platform::Http::EncodeForm({{"id", guest}, {"keys", R"({"bingoCount":1})"}}))
                  .statusCode,
              200);
    // Posted after the first run, shortly before the run that plays the round.
    FixRound(server.BaseUrl());

    const std::string settings = "VeltraUI/Canvas/Primary/StatusBarMobileGame/BtnSettings";
    const std::string lobby = "VeltraUI/Canvas/Popups/Settings/Window/BtnLobby";
    std::ostringstream script;
    // The five dumps are the cards before the toggle, the open settings, the cards after it, the
    // layout button at the second opening and the status bar after NO. The settings are opened
    // anew after the toggle and after NO, since both have closed them.
    script << "await " << kGuest << " 30\nclick " << kGuest << "\nawait " << kPlay << " 40\nwait 2\n"
           << "click " << kPlay << "\nawait BtnCard4 20\nwait 1\nclick BtnCard4\n"
           << "await " << settings << " 60\nwait 2\n"
           << "dump VeltraUI/Canvas/Primary/CardsMobile\n"
           << "click " << settings << "\nawait BtnLayout 10\nwait 1\n"
           << "dump VeltraUI/Canvas/Popups/Settings\n"
           << "click BtnLayout\nwait 2\n"
           << "dump VeltraUI/Canvas/Primary/CardsMobile\n"
           << "click " << settings << "\nawait BtnLayout 10\nwait 1\n"
           << "dump VeltraUI/Canvas/Popups/Settings/Window/BtnLayout\n"
           << "click " << lobby << "\nawait BtnNo 10\nwait 1\nclick BtnNo\nwait 2\n"
           << "dump VeltraUI/Canvas/Primary/StatusBarMobileGame\n"
           << "click " << settings << "\nawait " << lobby << " 10\nwait 1\nclick " << lobby << "\n"
           << "await BtnYes 10\nwait 1\nclick BtnYes\n"
           << "await " << kPlay << " 30\nquit\n";
    const auto run = Run("round", script.str(), TestSupport::ClientLanguage::English, phone);
    const auto dumps = TestSupport::SplitDumps(run.out);
    ASSERT_EQ(dumps.size(), 5u) << run.out;
    EXPECT_NE(dumps[1].find("BtnLayout rect="), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[1].find("BtnLobby rect="), std::string::npos) << dumps[1];
    EXPECT_NE(dumps[0], dumps[2]) << "the four cards lie as four after the layout toggle";
    // No "On" mark under the layout button: the second opening shows the toggle as the first one
    // left it, which is off for four cards.
    EXPECT_EQ(dumps[3].find("On rect="), std::string::npos) << dumps[3];
    EXPECT_NE(dumps[4].find("BtnSettings rect="), std::string::npos) << "NO stays in the round: " << dumps[4];
    const auto logOuts = TestSupport::Only(Requests(), "broker", {"logOut"});
    // The lobby button was pressed twice but only YES may leave, so exactly one logOut is allowed;
    // a second would mean that NO had left as well.
    ASSERT_EQ(logOuts.size(), 1u);
    EXPECT_EQ(logOuts[0].Field("force"), "0");
}

// On the desktop the status bar's LOBBY asks the same question while the round runs.
TEST_F(SettingsPopupsIntegrationTest, OnTheDesktopTheStatusBarsLobbyAsksDuringTheRound) {
    // No account is prepared here, because the lobby question doesn't depend on the player's
    // bingos as the layout button does.
    FixRound(server.BaseUrl());
    const std::string cards = "VeltraUI/Canvas/Primary/ChooseCards/PanelChooseCards/CardsLayout/BtnCard2";
    const std::string lobby = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnLobby";
    std::ostringstream script;
    // The script waits for a card on the table before it presses LOBBY, since the question belongs
    // to a running round; pressed during the card choice it would test something else.
    script << "await " << kGuest << " 30\nclick " << kGuest << "\nawait " << kPlay << " 40\nwait 2\n"
           << "click " << kPlay << "\nawait " << cards << " 20\nwait 1\nclick " << cards << "\n"
           << "await VeltraUI/Canvas/Primary/Cards/Positioner0/Card 60\nwait 2\n"
           << "click " << lobby << "\nawait BtnYes 10\nwait 1\n"
           << "dump " << kModal << "\n"
           << "click BtnYes\nawait " << kPlay << " 30\nquit\n";
    const auto run = Run("desktop-round", script.str());
    // The question itself must have been up, in the modal layer, before YES was pressed; the
    // single logOut below shows only that the player left.
    EXPECT_NE(run.out.find("RoundInProgress rect="), std::string::npos) << run.out;
    const auto logOuts = TestSupport::Only(Requests(), "broker", {"logOut"});
    ASSERT_EQ(logOuts.size(), 1u);
    EXPECT_EQ(logOuts[0].Field("force"), "0");
}

}  // namespace SettingsPopupsIntegrationTest
