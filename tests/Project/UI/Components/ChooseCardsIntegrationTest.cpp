// The choose-cards panel of a new guest against heathmoor-server: the hall "meadow" shows its
// prices, one bet up doubles them, and a click on the two-card button buys two cards at bet 2
// through the broker check and "getCards".
#include "Client/ClientRunner.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Core/UI.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Support/InProcessGame.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <chrono>
#include <optional>
#include <sstream>

namespace ChooseCardsIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;

// Plays one card purchase from guest login to giving the cards up, with the client talking to a
// real server. Scripted clicks go through a ClientDriver, and the results are read from the UI,
// the RoomStateProxy, the notices on the facade and the requests the server recorded. The steps
// build on each other: the bet raised by one script is the bet that the later purchase request
// must carry.
class ChooseCardsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    ChooseCardsIntegrationTest() : InProcessGameTest("choose-device") {}

    // The server's requests of this action so far, as their fields.
    std::vector<TestSupport::RecordedRequest> Asked(std::string_view action) {
        return TestSupport::Only(Requests(), "", {action});
    }
    // Plays the script to its end (or for at most 60 s of real time).
    void Play(Platform::GameEngine& engine, const std::string& text) {
        std::vector<Client::ScriptAction> script;
        // A fatal assertion leaves only Play, not the test that called it; the test goes on with
        // its next line.
        ASSERT_EQ(Client::ParseScript(text, script), std::nullopt);
        auto driver =
            engine.CreateObject("TestDriver")->AddComponent<Client::ClientDriver>(0, script, &out, &out);
        // The wait can also end on its time limit, so the count is checked again below, and the
        // driver's output is printed if the script stopped early.
        RunUntil(engine, [&] { return driver->Played() >= script.size(); });
        EXPECT_GE(driver->Played(), script.size()) << out.str();
        // Each call adds its own driver, so the finished one is removed before the next script
        // starts.
        driver->Object()->Destroy();
    }
    static std::vector<std::string> Prices(const Platform::GameEngine& engine) {
        std::vector<std::string> prices;
        for (int i = 1; i <= 4; ++i) {
            auto card = Platform::UI::FindElement(engine, "BtnCard" + std::to_string(i)).object;
            auto price = card ? card->FindDescendant("TxtPrice") : nullptr;
            auto text = price ? price->GetComponent<Platform::UI::Text>() : nullptr;
            prices.push_back(text ? text->Content() : "<none>");
        }
        return prices;
    }

    // Nothing clears this between Play calls, so a failure in a later script prints the output of
    // the earlier ones too.
    std::ostringstream out;
};

TEST_F(ChooseCardsIntegrationTest, MeadowsPricesFollowTheBetAndTheTwoCardButtonBuysTwoCards) {
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    ASSERT_TRUE(facade && model);
    // A new guest's first lobby shows the tutorial, whose mode would lock the bet buttons: the player
    // here has been through it.
    const auto tutorial = Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>();
    // The proxy has to appear before the hide notice is sent: the wait for its absence would
    // otherwise succeed at once, before the tutorial had even started.
    RunUntil(engine, [&] { return facade->HasProxy(tutorial); });
    facade->SendNotice(Project::UI::ProjectUINoticeKey::HideTutorial);
    RunUntil(engine, [&] { return !facade->HasProxy(tutorial); });
    ASSERT_FALSE(facade->HasProxy(tutorial)) << "the tutorial's mode would lock the bet buttons";

    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    Play(engine, "await BtnCard2 20\n");
    EXPECT_EQ(Prices(engine), (std::vector<std::string>{"2", "4", "6", "8"}));

    // A price is the base times the cards times the bet. With a base of 2, three cards cost 2 * 3
    // * 1 = 6 before this click and 2 * 3 * 2 = 12 after it.
    Play(engine, "click BtnIncreaseBet\nwait 0.2\n");
    EXPECT_EQ(Prices(engine), (std::vector<std::string>{"4", "8", "12", "16"}));
    EXPECT_EQ(model->Bet(), 2);

    // Bound only now, so the spy holds the notices of the purchase and none from loading or from
    // the bet change.
    TestSupport::NoticeSpy spy;
    spy.Bind<std::string>(*facade, Project::BingoGame::BingoGameNoticeKey::BrokerStateReceived);
    spy.Bind<std::int32_t>(*facade, Project::BingoGame::BingoGameNoticeKey::BuyCards);
    Play(engine, "click BtnCard2\n");
    // Cards in the model are the end of the chain of click, broker check and getCards, so both
    // requests can be counted after this wait.
    RunUntil(engine, [&] { return model->Cards().size() == 2; });
    ASSERT_EQ(model->Cards().size(), 2u);
    EXPECT_EQ(spy.On<std::string>(Project::BingoGame::BingoGameNoticeKey::BrokerStateReceived),
              std::vector<std::string>{"active"});
    EXPECT_EQ(spy.On<std::int32_t>(Project::BingoGame::BingoGameNoticeKey::BuyCards),
              std::vector<std::int32_t>{2});
    const auto checks = Asked("brokerState");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].Field("brokerId"), "1");
    const auto bought = Asked("getCards");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0].Field("cardsCount"), "2");
    EXPECT_EQ(bought[0].Field("bet"), "2");
    EXPECT_EQ(bought[0].Field("hallId"), "1");
    // The tick can follow the cards by some frames, so it gets a wait of its own.
    RunUntil(engine, [&] {
        auto tick = Platform::UI::FindElement(engine, "BtnCard2").object;
        tick = tick ? tick->FindDescendant("CheckImage") : nullptr;
        return tick && tick->IsActiveSelf();
    });
    auto tick = Platform::UI::FindElement(engine, "BtnCard2").object->FindDescendant("CheckImage");
    EXPECT_TRUE(tick->IsActiveSelf()) << "the bought button is ticked";

    // Giving the cards up brings back the whole choice.
    Play(engine, "click BtnCancel\nawait BtnCard4 10\n");
    const auto logOuts = Asked("logOut");
    ASSERT_EQ(logOuts.size(), 1u);
    EXPECT_EQ(logOuts[0].Field("force"), "0");
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(Platform::UI::FindElement(engine, "BtnCard" + std::to_string(i)).object) << i;
}

}  // namespace ChooseCardsIntegrationTest
