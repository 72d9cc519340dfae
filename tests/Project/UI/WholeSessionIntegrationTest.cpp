// A player's first session, in-process against heathmoor-server on the virtual clock, with the
// client's own audio output (SDL on its silent driver): play as guest, a round from the lobby's play
// button to its rewards popup, back to the lobby, then the shop, quests, profile, settings and gifts,
// each opened by its button and closed with the back key (a guest's gifts button offers the social
// login). Nothing on the way is an error: every
// clip, picture and template it asks for is there, and the log holds no "[E]" line.
#include "Client/ClientRunner.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Audio/SdlAudioOutput.h"
#include "Support/KeptLog.h"
#include "Support/FixedRound.h"
#include "Support/InProcessGame.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace WholeSessionIntegrationTest {

class WholeSessionIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    WholeSessionIntegrationTest() : InProcessGameTest("session-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        TestSupport::KeptLog::lines.clear();
        Engine::Utils::Log::SetMirror(&TestSupport::KeptLog::Keep);
        Platform::Audio::AudioOutputSlot::Set(Platform::Audio::OpenAudioOutput(true));
    }
    void TearDown() override {
        InProcessGameTest::TearDown();
        Platform::Audio::AudioOutputSlot::Reset();
        Engine::Utils::Log::SetMirror(nullptr);
    }
};

TEST_F(WholeSessionIntegrationTest, ARoundAndTheLobbysPopupsLogNoError) {
    TestSupport::FixedRoundPlan plan;
    plan.cards = {TestSupport::FixedCard(TestSupport::ColumnCardNumbers(false)),
                  TestSupport::FixedCard(TestSupport::ColumnCardNumbers(true))};
    plan.balls = {1, 16, 31, 46, 61};
    plan.countdown = 5;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 1;
    ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");

    const std::string primary = "VeltraUI/Canvas/Primary/";
    const std::string cardsLayout = primary + "ChooseCards/PanelChooseCards/CardsLayout/";
    const std::string card = primary + "Cards/Positioner0/Card", cell = card + "/CellRect/CellsLayout/Cell";
    const std::string rewards = "VeltraUI/Canvas/Popups/Rewards/";
    std::ostringstream text;
    text << "await " << primary << "LobbyTournamentPanel/BtnPlay 40\nwait 2\n"
         << "click " << primary << "LobbyTournamentPanel/BtnPlay\n"
         << "await " << cardsLayout << "BtnCard2 20\nwait 1\n"
         << "click " << cardsLayout << "BtnCard2\n"
         // Ball k comes 3k seconds after the cards show; each daub lands half-way to the next ball.
         << "await " << cell << "[0] 30\nwait 4.5\n";
    for (int i = 0; i < 5; ++i) text << (i > 0 ? "wait 3\n" : "") << "click " << cell << "[" << i << "]\n";
    text << "await " << card << "/BtnBingo 10\nclick " << card << "/BtnBingo\n"
         << "await " << rewards << "BtnNextRound 90\n"
         << "click " << rewards << "BtnNextRound\n"
         << "await " << cardsLayout << "BtnCard2 30\n"
         << "wait 2\nclick BtnLobby\nawait BtnQuests 30\nwait 2\n";
    for (const char* button : {"BtnBuyCredits", "BtnQuests", "BtnProfile", "BtnSettings", "BtnGifts"})
        text << "click " << button << "\nwait 3\nback\nwait 2\n";
    text << "quit\n";
    std::vector<Client::ScriptAction> script;
    ASSERT_EQ(Client::ParseScript(text.str(), script), std::nullopt);

    auto& engine = StartEngine();
    std::ostringstream out, errors;
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest(script), &out, &errors);
    // The session runs some 90 s of game time; the bound is on real time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
    while (!engine.HasQuit() && std::chrono::steady_clock::now() < deadline)
        TestSupport::Detail::StepFrame(engine);
    ASSERT_TRUE(engine.HasQuit()) << "played " << scene.driver->Played() << " of " << script.size() + 2;
    // Every await was met and every click found its button.
    EXPECT_EQ(errors.str(), "");
    // The rewards, then each button's popup (a guest's gifts button offers the social login).
    std::vector<std::string> shown;
    for (const auto& line : TestSupport::LinesWith(TestSupport::KeptLog::lines, "Key:UINoticeKey.PopupShown")) {
        const auto from = line.find("ExtensionType:[") + 15;
        shown.push_back(line.substr(from, line.find(']', from) - from));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"RewardsExtension", "ShopExtension",
                                               "UIPopupExtension<AvailableQuestsMediator>", "ProfileExtension",
                                               "UIPopupExtension<SettingsMediator>",
                                               "UIPopupExtension<BeSocialMediator>"}));
    EXPECT_EQ(TestSupport::LinesWith(TestSupport::KeptLog::lines, "", "E"), std::vector<std::string>{});
    // Every clip and picture it asked for was served: no download failed, even as a warning.
    EXPECT_EQ(TestSupport::LinesWith(TestSupport::KeptLog::lines, "An error has been occurred while downloading"),
              std::vector<std::string>{});
    // It asked for the sounds of the way: the music, a popup's opening, a called ball, the countdown.
    for (const char* clip : {"audio/music/01.ogg", "audio/sounds/usual_popup_open.ogg",
                             "audio/voices/en/ball_1.ogg", "audio/voices/en/countdown_3.ogg"})
        EXPECT_TRUE(TestSupport::HasLine(TestSupport::KeptLog::lines, clip)) << clip;
}

}  // namespace WholeSessionIntegrationTest
