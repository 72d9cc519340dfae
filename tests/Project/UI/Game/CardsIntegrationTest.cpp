// A fixed round played on the cards against heathmoor-server, in-process on the virtual clock:
// the test enters the hall and buys the cards by the notices the choose-cards panel will send;
// everything after that is scripted input (clicks on the cells and the bingo button, dumps of the
// cards and the effects layer). The server's record shows the daubs, the claim and one award
// request, in order, and the round-end chain ends by itself.
#include "Client/ClientRunner.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Support/KeptLog.h"
#include "Support/InProcessGame.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/Impl/View/Game/CardsMobileViews.h"
#include "Project/UI/Impl/View/Game/CardsViews.h"
#include "Support/FixedRound.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/LogLines.h"
#include "Support/NoticeSpy.h"
#include "Support/ScriptDump.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <chrono>
#include <sstream>

namespace CardsIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::Occurrences;
using TestSupport::RunUntil;
using TestSupport::SceneIs;
using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::RoomStateProxy;

class CardsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    CardsIntegrationTest() : InProcessGameTest("cards-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        TestSupport::KeptLog::lines.clear();
        Engine::Utils::Log::SetMirror(&TestSupport::KeptLog::Keep);
    }
    void TearDown() override {
        if (scene && engine && !engine->HasQuit()) Quit();
        InProcessGameTest::TearDown();
        Engine::Utils::Log::SetMirror(nullptr);
    }

    // The round server's requests of these actions: action and fields, in arrival order.
    std::vector<TestSupport::RecordedRequest> BrokerRequests(std::initializer_list<std::string_view> actions) {
        return TestSupport::Only(Requests(), "broker", actions);
    }
    // The element's path, with an index wherever siblings share its name.
    static std::string PathOf(const Platform::SceneObject& object) {
        std::string segment = object.Name();
        if (const auto* parent = object.Parent()) {
            std::size_t index = 0, same = 0;
            for (const auto& sibling : parent->Children())
                if (sibling->Name() == object.Name()) {
                    if (sibling.get() == &object) index = same;
                    ++same;
                }
            if (same > 1) segment += "[" + std::to_string(index) + "]";
            return PathOf(*parent) + "/" + segment;
        }
        return segment;
    }
    // Plays a script to its end and answers what its dumps wrote.
    std::string Play(const std::string& text) {
        std::vector<Client::ScriptAction> script;
        EXPECT_EQ(Client::ParseScript(text, script), std::nullopt);
        std::ostringstream out;
        auto driver =
            engine->CreateObject("Script")->AddComponent<Client::ClientDriver>(0, script, &out, &errors);
        RunUntil(*engine, [&] { return driver->Played() >= script.size(); });
        EXPECT_EQ(driver->Played(), script.size());
        driver->Object()->Destroy();
        return out.str();
    }
    // Starts the client on these screen facts and runs it to the lobby.
    void StartClient(int width, int height, float dpi) {
        engine.emplace();
        auto& screen = Platform::UI::Screen::Of(*engine);
        screen.SetSize(width, height);
        screen.SetDpi(dpi);
        screen.SetOrientation(height > width ? Platform::Device::ScreenOrientation::Portrait
                                             : Platform::Device::ScreenOrientation::LandscapeLeft);
        scene.emplace(Client::BuildClientScene(*engine, 0, Client::PlayAsGuest()));
        RunUntil(*engine, InLobby);
        ASSERT_TRUE(InLobby());
        facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        model = Get<RoomStateProxy>();
        ASSERT_TRUE(facade && model);
    }
    // Into hall 1 with `count` cards of the plan; runs until the game shows all its cards.
    void EnterRound(const TestSupport::FixedRoundPlan& plan, const std::string& cardsComponent) {
        ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
        facade->SendNotice(BingoGameNoticeKey::BuyCards, static_cast<std::int32_t>(plan.cards.size()));
        RunUntil(*engine, [&] {
            auto found = Platform::UI::FindElement(*engine, cardsComponent);
            if (!SceneIs("Game") || !found.object) return false;
            std::size_t made = 0;
            for (const auto& slot :
                 found.object->GetComponent<Project::UI::Game::CardsBehaviour>()->Positioners())
                made += slot && slot->ChildCount() > 0;
            return made == plan.cards.size();
        });
        ASSERT_TRUE(SceneIs("Game"));
        cards = Platform::UI::FindElement(*engine, cardsComponent)
                    .object->GetComponent<Project::UI::Game::CardsBehaviour>();
        ASSERT_TRUE(cards);
    }
    std::string CardPath(std::size_t slot) const { return PathOf(*cards->Positioners()[slot]->GetChild(0)); }
    std::string CellPath(std::size_t slot, int cell) const {
        return CardPath(slot) + "/CellRect/CellsLayout/Cell[" + std::to_string(cell) + "]";
    }
    static std::string Effects() {
        return PathOf(*Engine::UI::SceneLayerConfig::AnimationsPrimary().Container());
    }
    void Quit() {
        scene->driver->AskToQuit();
        RunUntil(*engine, [&] { return engine->HasQuit(); });
    }

    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
    std::shared_ptr<RoomStateProxy> model;
    std::shared_ptr<Project::UI::Game::CardsBehaviour> cards;
    std::ostringstream errors;
};

TEST_F(CardsIntegrationTest, ALineDaubedByClicksClaimedAndTheRoundEndOnTheCards) {
    StartClient(1280, 720, 96);
    TestSupport::FixedRoundPlan plan;
    plan.cards = {TestSupport::FixedCard(TestSupport::ColumnCardNumbers(false)),
                  TestSupport::FixedCard(TestSupport::ColumnCardNumbers(true))};
    plan.balls = {1, 16, 31, 46, 61};
    plan.countdown = 2;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 1;
    EnterRound(plan, "Cards");
    RunUntil(*engine, [&] { return model->DroppedBalls()->size() >= 5; });
    ASSERT_EQ(*model->DroppedBalls(), (std::vector<std::int32_t>{1, 16, 31, 46, 61}));

    // The top line of card 0, then card 1's 5, not drawn yet.
    std::string clicks;
    for (int cell = 0; cell < 5; ++cell) clicks += "click " + CellPath(0, cell) + "\n";
    clicks += "click " + CellPath(1, 0) + "\nwait 0.8\ndump " + CardPath(0) + "\ndump " + CardPath(1) + "\n";
    const auto daubed = Play(clicks);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(Occurrences(daubed, "CellDaub "), 5u) << daubed;
    EXPECT_EQ(Occurrences(daubed, "CellWrongDaub "), 1u);
    EXPECT_EQ(Occurrences(daubed, "\"+10XP\""), 5u);
    EXPECT_EQ(Occurrences(Play("wait 1.5\ndump " + CardPath(1) + "\n"), "CellWrongDaub "), 0u)
        << "gone after 2 s";

    // The lit button claims; the badge shows the place.
    Play("await " + CardPath(0) + "/BtnBingo 5\nclick " + CardPath(0) + "/BtnBingo\n");
    EXPECT_EQ(errors.str(), "");
    const auto claimer =
        cards->Positioners()[0]->GetChild(0)->GetComponent<Project::UI::Game::CardBehaviour>();
    RunUntil(*engine, [&] { return claimer->State() == Project::UI::Game::CardState::Bingo; });
    const auto claimed = Play("dump " + CardPath(0) + "\n");
    EXPECT_NE(claimed.find("\"1st place\""), std::string::npos) << claimed;

    // One bingo stops the round: the texts of the chain on the effects layer, card 1's misses.
    const auto roundOver = [&] {
        return Play("dump " + Effects() + "\n").find("\"Round over\"") != std::string::npos;
    };
    RunUntil(*engine, roundOver);
    ASSERT_TRUE(roundOver());
    const auto misses = [&] {
        return Play("dump " + Effects() + "\n").find("\"Missed a few\"") != std::string::npos;
    };
    RunUntil(*engine, misses);
    ASSERT_TRUE(misses());
    EXPECT_EQ(Occurrences(Play("dump " + CardPath(1) + "\n"), "CellWrongDaub "), 5u)
        << "its drawn, undaubed row";
    const auto total = [&] {
        return Play("dump " + Effects() + "\n").find("ScoreTextTotal") != std::string::npos;
    };
    RunUntil(*engine, total);
    EXPECT_TRUE(total());
    RunUntil(*engine, [&] { return !BrokerRequests({"getUserAward"}).empty(); });
    Play("wait 3\n");

    // What the round server saw: a daub per click with its fields, the claim, one award request.
    const auto seen = BrokerRequests({"updateCell", "bingo", "getUserAward"});
    std::vector<std::string> actions;
    for (const auto& one : seen) actions.push_back(one.action);
    EXPECT_EQ(actions, (std::vector<std::string>{"updateCell", "updateCell", "updateCell", "updateCell",
                                                 "updateCell", "updateCell", "bingo", "getUserAward"}));
    const auto ids = model->Cards();
    ASSERT_EQ(ids.size(), 2u);
    const std::string first = std::to_string(ids.begin()->first),
                      second = std::to_string(ids.rbegin()->first);
    for (std::size_t i = 0; i < 6 && i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].Field("cardId"), i < 5 ? first : second);
        EXPECT_EQ(seen[i].Field("cellId"), std::to_string(i < 5 ? i : 0));
        EXPECT_EQ(seen[i].Field("fields"), "e30=");
        EXPECT_EQ(seen[i].Field("automark"), "0");
    }
    if (seen.size() > 6) {
        EXPECT_EQ(seen[6].Field("cardId"), first);
    }
    EXPECT_FALSE(TestSupport::HasLine(TestSupport::KeptLog::lines, "The notice's key is null"));
    Quit();
}

TEST_F(CardsIntegrationTest, FourCardsOnAPhoneScaleSlideAndTakeABoosterOnlyOnTheHalfShown) {
    StartClient(720, 1280, 320);
    TestSupport::FixedRoundPlan plan;
    for (int card = 0; card < 4; ++card)
        plan.cards.push_back(TestSupport::FixedCard(TestSupport::ColumnCardNumbers(card % 2 == 1)));
    plan.balls = {1, 16, 31, 46, 61};
    plan.countdown = 2;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 1;
    EnterRound(plan, "CardsMobile");
    auto& phone = static_cast<Project::UI::Game::CardsMobileBehaviour&>(*cards);
    RunUntil(*engine, [&] { return !phone.IsPageMoving() && model->DroppedBalls()->size() >= 1; });
    ASSERT_TRUE(phone.IsTop());

    // A used booster's places: of the cells asked on all four cards, only the upper pair's answer.
    TestSupport::NoticeSpy spy;
    spy.Bind<Project::GameUI::ApplyBoosterNotice>(*facade, BingoGameNoticeKey::ShowUseBoosterAnimationResult);
    Project::GameUI::TargetCellMap targets;
    for (const auto& [id, card] : model->Cards()) targets[id] = {0, 6};
    const auto used = [&] {
        spy.Clear();
        facade->SendNotice(BingoGameNoticeKey::ShowUseBoosterAnimation,
                           Project::GameUI::ApplyBoosterNotice(
                               Project::BingoGame::BoosterType::DoubleDaub,
                               std::make_shared<const Project::GameUI::TargetCellMap>(targets)));
        const auto result =
            spy.On<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimationResult);
        return result.size() == 1 && result[0].TargetTransformDataList()
                   ? result[0].TargetTransformDataList()->size()
                   : 99u;
    };
    EXPECT_EQ(used(), 4u);

    // A drag up turns to the lower pair, whose cells then answer instead.
    Play("drag " + PathOf(*cards->Object()) + " 0 120\nwait 1\n");
    EXPECT_EQ(errors.str(), "");
    EXPECT_FALSE(phone.IsTop());
    EXPECT_EQ(used(), 4u);

    // The line of the first card, claimed once the page is back; the round ends with the scaling step.
    Play("drag " + PathOf(*cards->Object()) + " 0 -120\nwait 1\n");
    ASSERT_TRUE(phone.IsTop());
    RunUntil(*engine, [&] { return model->DroppedBalls()->size() >= 5; });
    std::string clicks;
    for (int cell = 0; cell < 5; ++cell) clicks += "click " + CellPath(0, cell) + "\n";
    clicks += "await " + CardPath(0) + "/BtnBingo 5\nclick " + CardPath(0) + "/BtnBingo\n";
    Play(clicks);
    EXPECT_EQ(errors.str(), "");
    RunUntil(*engine, [&] { return !BrokerRequests({"getUserAward"}).empty(); });
    EXPECT_EQ(phone.Layout(), Project::Settings::CardsLayout::FourCards)
        << "the scaling step showed all four";
    EXPECT_EQ(BrokerRequests({"bingo"}).size(), 1u);
    EXPECT_EQ(BrokerRequests({"getUserAward"}).size(), 1u);
    EXPECT_FALSE(TestSupport::HasLine(TestSupport::KeptLog::lines, "The notice's key is null"));
    Quit();
}

}  // namespace CardsIntegrationTest
