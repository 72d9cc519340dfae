// The bonus popups end to end: the client in-process against heathmoor-server on the virtual
// clock, driven by clicks through the hit test. The lobby's daily bonus button opens the wheel,
// whose spin asks "spinWheel" and rests on the drawn sector with its reward on the first line,
// and collect refreshes the account; the status bar's collect button opens the hourly bonus,
// which asks "collect_bonus_3_hours" once and then counts down; a full chest opens into its
// popup, credits first, and OK closes it. The lobby's quests button lists the quests and reports
// them (or collects a completed one), and play now enters hall 1's card choice with that quest;
// the card choice opens the patterns popup at its openers' tabs, filled from the served
// competitions. On an upright phone the wheel and the chest fit the screen and work the same.
#include "Client/ClientRunner.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/ProjectFacade.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelViews.h"
#include "Project/UI/Impl/View/Popups/Quests/AvailableQuestsViews.h"
#include "Support/InProcessGame.h"
#include "Support/ScreenDriver.h"
#include "Support/LocalServer.h"
#include "Support/NoticeSpy.h"
#include "Support/ServerControl.h"

#include <gmock/gmock.h>

#include <boost/json.hpp>

#include <chrono>
#include <cstdlib>
#include <cmath>
#include <optional>

namespace BonusPopupsIntegrationTest {

using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::Bonus::DailyWheelResponseNotice;
using Project::Bonus::ProjectDailyWheelNoticeKey;
using Project::UI::PopupConfig;
namespace json = boost::json;

constexpr const char* kAccount = "bonus-popups-device|gst";

class BonusPopupsIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    BonusPopupsIntegrationTest() : ClientScreenTest("bonus-popups-device") {}
    json::object Account() {
        return json::parse(Control("_test/account?id=bonus-popups-device%7Cgst").body).as_object();
    }
    std::int64_t Credits() { return Account().at("credits").to_number<std::int64_t>(); }
    std::size_t CountOf(const std::string& action) { return TestSupport::CountOf(Requests(), action); }
    // A form field holding a JSON array of ids.
    static std::vector<std::int64_t> IdsOf(const TestSupport::RecordedRequest& request, const char* field) {
        std::vector<std::int64_t> ids;
        boost::system::error_code ec;
        const auto parsed = json::parse(request.Field(field), ec);
        if (!ec && parsed.is_array())
            for (const auto& id : parsed.as_array()) ids.push_back(id.to_number<std::int64_t>());
        return ids;
    }
    TestSupport::RecordedRequest Last(const std::string& action) {
        const auto asked = TestSupport::Only(Requests(), "", {action});
        return asked.empty() ? TestSupport::RecordedRequest{} : asked.back();
    }

    TestSupport::NoticeSpy spy;
};

TEST_F(BonusPopupsIntegrationTest, TheWheelSpinsToTheDrawnSectorAndCollectRefreshesTheAccount) {
    StartToLobby();
    spy.Bind<DailyWheelResponseNotice>(*facade, ProjectDailyWheelNoticeKey::CollectSpinResponse);
    const std::int64_t credits = Credits();
    // The button opens the wheel once the bonus timer has called the daily bonus ready.
    RunSeconds(3);
    Click("VeltraUI/Canvas/Primary/LobbyButtonsPanel/BtnMiniGames");
    Click("BtnSpin");
    const auto root = Find("BtnSpin")->Parent()->Parent()->shared_from_this();
    const auto active = [&](const std::string& path) {
        auto part = root->Find(path);
        return part && part->IsActiveInHierarchy();
    };
    Until([&] { return active("Window/RewardPanel"); });
    ASSERT_EQ(CountOf("spinWheel"), 1u);
    const auto spins = spy.On<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse);
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_EQ(root->Find("Window/RewardPanel/Lines/Rew1/Amount")->GetComponent<Platform::UI::Text>()->Content(),
              std::to_string(spins[0].DailyCount));
    auto* view = root->GetComponent<Project::UI::DailyWheelBehaviour>().get();
    ASSERT_TRUE(view);
    const float rest =
        std::fmod(view->ReelAngle() - (static_cast<float>(spins[0].SlotNum - 1) + 0.5f) * 22.5f + 720.0f, 360.0f);
    EXPECT_NEAR(std::min(rest, 360 - rest), 0, 0.01);
    for (const auto& request : Requests()) {
        if (request.action == "spinWheel") {
            EXPECT_NE(request.Field("ak"), "<missing>");
        }
    }
    const std::size_t reloads = CountOf("updateUserData");
    Click("BtnCollect");
    Until([&] { return CountOf("updateUserData") > reloads; });
    EXPECT_EQ(Credits(), credits + spins[0].DailyCount + spins[0].ReturnBonus);
    RunSeconds(1);
    // The daily bonus is taken: the button now counts down.
    EXPECT_FALSE(root->IsAlive() && root->IsActiveInHierarchy());
}

TEST_F(BonusPopupsIntegrationTest, TheHourlyBonusIsCollectedOnceThenCountsDown) {
    StartToLobby();
    Click("VeltraUI/Canvas/AnimationsPrimary/StatusBar/BtnCollectHourlyBonus");
    const std::string popup = "VeltraUI/Canvas/Popups/HourlyBonus/Window/";
    Until([&] { return CountOf("collect_bonus_3_hours") >= 1; });
    // The reply comes over real HTTP: on a loaded machine it may take longer than the frames run.
    Until([&] { return Active(popup + "ComeBack"); });
    RunSeconds(2.5);
    EXPECT_EQ(CountOf("collect_bonus_3_hours"), 1u);
    EXPECT_TRUE(Active(popup + "ComeBack"));
    EXPECT_TRUE(Active(popup + "BtnClose"));
    // About three hours from the server's clock (which the test server may hold still); the server
    // stamps the collect in whole seconds, so the first tick may read a second over three hours.
    EXPECT_THAT(TextOf(popup + "ComeBack"), ::testing::MatchesRegex(".*0(3:00:0[0-9]|2:59:5[0-9])"));
    Click(popup + "BtnClose");
    RunSeconds(1);
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/HourlyBonus"));
}

TEST_F(BonusPopupsIntegrationTest, AFullChestOpensCreditsFirstAndOkClosesIt) {
    StartToLobby();
    auto items = Account().at("items").as_object();
    items["31"] = {
        {"id", 31}, {"amount", 12}, {"code", "bingo_chest_piece"}, {"subcode", "chest"}, {"type", "chest"}};
    Post("_test/account", {{"id", kAccount}, {"keys", json::serialize(json::object{{"items", items}})}});
    facade->SendNotice(Project::Bonus::BonusApiConfig::OpenChest().RequestNoticeKey());
    const std::string popup = "VeltraUI/Canvas/Popups/BingoChestReward/Window/";
    Until([&] { return Clickable(popup + "BtnOk"); });
    const auto tiles = Find(popup + "Tiles");
    ASSERT_TRUE(tiles);
    std::vector<std::string> amounts;
    for (const auto& tile : tiles->Children())
        if (tile->Name() == "BingoChestRewardElement")
            amounts.push_back(tile->Find("Amount")->GetComponent<Platform::UI::Text>()->Content());
    ASSERT_GE(amounts.size(), 2u);
    EXPECT_EQ(amounts[0], "500\u00D7");
    const std::size_t reloads = CountOf("updateUserData");
    Click(popup + "BtnOk");
    Until([&] { return CountOf("updateUserData") > reloads; });
    RunSeconds(0.5);
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/BingoChestReward"));
    EXPECT_EQ(Account().at("items").at("31").at("amount").to_number<std::int64_t>(), 2);
}

// ---- available quests ----

constexpr const char* kQuestList = "VeltraUI/Canvas/Popups/AvailableQuests/Window/Container";

TEST_F(BonusPopupsIntegrationTest, TheQuestsAreListedReportedAndPlayNowEntersHallOneWithThatQuest) {
    StartToLobby();
    SkipTutorial();
    Click("VeltraUI/Canvas/Primary/LobbyButtonsPanel/BtnQuests");
    Until([&] { return CountOf("showQuests") >= 1; });
    ASSERT_EQ(CountOf("showQuests"), 1u);
    const auto elements = [&] {
        std::vector<Project::UI::AvailableQuestElementBehaviour*> found;
        if (auto list = Find(kQuestList))
            for (const auto& child : list->Children())
                if (auto element = child->GetComponent<Project::UI::AvailableQuestElementBehaviour>())
                    found.push_back(element.get());
        return found;
    };
    std::vector<std::int64_t> shown;
    for (auto* element : elements()) shown.push_back(element->QuestId());
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), 3u);
    const auto show = Last("showQuests");
    EXPECT_EQ(IdsOf(show, "ids"), shown);
    EXPECT_EQ(IdsOf(show, "idsStart"), shown) << "a new guest has started none";
    EXPECT_EQ(CountOf("collectQuestsReward"), 0u);

    // The reply starts them: the list is built again, with their times.
    Until([&] {
        const auto now = elements();
        return !now.empty() && !now[0]->Object()->Find("TxtTime")->GetComponent<Platform::UI::Text>()->Content().empty();
    });
    const std::int32_t chosen = elements()[0]->QuestId();
    const std::size_t brokerChecks = CountOf("brokerState");
    Click(std::string(kQuestList) + "/AvailableQuestElement[0]/BtnPlayNow");
    Until([&] { return CountOf("brokerState") > brokerChecks; });
    Until([] { return TestSupport::SceneIs("ChooseCards"); });
    ASSERT_TRUE(TestSupport::SceneIs("ChooseCards"));
    auto catalogue = facade->RetrieveProxy<Project::Quests::QuestListProxy>(
        Quillon::TypeKey::Of<Project::Quests::QuestListProxy>());
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->CurrentQuestId(), chosen);
    const auto quest = catalogue->GetData(chosen);
    const std::string sticker = "VeltraUI/Canvas/Primary/ChooseCards/QuestSticker";
    Until([&] { return Active(sticker); });
    auto use = Find(sticker + "/TxtUseQuest");
    ASSERT_TRUE(use);
    EXPECT_EQ(use->GetComponent<Platform::UI::Localize>()->Term(),
              "quest_" + quest.TriggerType.value_or("") + "_title");
}

TEST_F(BonusPopupsIntegrationTest, ACompletedQuestIsCollectedInsteadOfReported) {
    StartToLobby();
    SkipTutorial();
    // The server holds a completed quest the client does not know yet: the show reply brings it,
    // and the list built again collects it.
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    json::object quests{{"1", {{"idQuests", 1}, {"added", now}, {"count", 1}, {"completed", 1},
                               {"completedDate", now}, {"awarded", 0}, {"expired", 0}}}};
    Post("_test/account", {{"id", kAccount}, {"keys", json::serialize(json::object{{"quests", quests}})}});
    Click("VeltraUI/Canvas/Primary/LobbyButtonsPanel/BtnQuests");
    Until([&] { return CountOf("collectQuestsReward") >= 1; });
    ASSERT_EQ(CountOf("collectQuestsReward"), 1u);
    EXPECT_EQ(IdsOf(Last("collectQuestsReward"), "ids"), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(CountOf("showQuests"), 1u) << "the first build, before the record came";
}

// ---- patterns ----

constexpr const char* kPatterns = "VeltraUI/Canvas/Popups/Patterns/Window/";

TEST_F(BonusPopupsIntegrationTest, TheCardChoiceOpensThePatternsAtItsOpenersTabsFilledFromTheServedCompetitions) {
    StartToLobby();
    SkipTutorial();
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    Until([] { return TestSupport::SceneIs("ChooseCards"); });
    const auto tab = [&](const char* name) { return Active(std::string(kPatterns) + "TabRoot/" + name); };
    const auto close = [&] {
        Click(std::string(kPatterns) + "BtnOk");
        Until([&] { return !Active("VeltraUI/Canvas/Popups/Patterns"); });
    };

    Click("BtnPatterns");
    Until([&] { return tab("PatternsMainTab"); });
    EXPECT_FALSE(Clickable(std::string(kPatterns) + "BtnLeftArrow"));
    for (const char* next : {"PatternsBoostersTab", "PatternsRewardsTab", "PatternsRubyTab", "PatternsStarTourneyTab"}) {
        Click(std::string(kPatterns) + "BtnRightArrow");
        Until([&] { return tab(next); });
        ASSERT_TRUE(tab(next)) << next;
    }
    EXPECT_FALSE(Clickable(std::string(kPatterns) + "BtnRightArrow"));
    // The served leaderboard: 5000 tickets and 20 boosters for the first place, the top 10% gold.
    const std::string star = std::string(kPatterns) + "TabRoot/PatternsStarTourneyTab/";
    EXPECT_EQ(TextOf(star + "League0/Tickets"), "5000");
    EXPECT_EQ(TextOf(star + "League0/Boosters"), "20");
    EXPECT_EQ(TextOf(star + "League5/Percent"), "Top 10%");
    close();

    Click("BtnRubyInfo");
    Until([&] { return tab("PatternsRubyTab"); });
    EXPECT_TRUE(tab("PatternsRubyTab"));
    close();

    // The standings show their chest once the player has a league; a new guest has none yet, so
    // the chest's press is made on its button.
    auto panel = Find("VeltraUI/Canvas/Primary/TournamentPanel");
    auto chest = panel ? panel->FindDescendant("HeaderChest") : nullptr;
    ASSERT_TRUE(chest);
    if (Clickable("HeaderChest"))
        Click("HeaderChest");
    else
        chest->GetComponent<Platform::UI::Button>()->OnClick.Invoke();
    Until([&] { return tab("PatternsRewardsTab"); });
    // The served tournament: 1000 tickets and 10 boosters for the first place, 50 and 1 for bronze.
    const std::string rewards = std::string(kPatterns) + "TabRoot/PatternsRewardsTab/";
    EXPECT_EQ(TextOf(rewards + "Row0/Credits"), "1000");
    EXPECT_EQ(TextOf(rewards + "Row0/Boosters"), "10");
    EXPECT_EQ(TextOf(rewards + "Row6/Credits"), "50");
    close();
}

// ---- on an upright phone ----

TEST_F(BonusPopupsIntegrationTest, OnAnUprightPhoneTheWheelAndTheChestFitAndWork) {
    StartToLobby(TestSupport::kPhonePortrait);
    RunSeconds(3);
    Click("BtnMiniGames");
    Click("BtnSpin");
    const auto root = Find("BtnSpin")->Parent()->Parent()->shared_from_this();
    const auto fits = [&](const std::string& part) {
        auto object = root->Find(part);
        return object && InsideScreen(Platform::UI::RectOf(*object)->WorldRect());
    };
    Until([&] {
        auto panel = root->Find("Window/RewardPanel");
        return panel && panel->IsActiveInHierarchy();
    });
    EXPECT_EQ(CountOf("spinWheel"), 1u);
    EXPECT_TRUE(fits("Window"));
    EXPECT_TRUE(fits("Window/RewardPanel/BtnCollect"));
    Shot("phone-wheel");
    const std::size_t reloads = CountOf("updateUserData");
    Click("BtnCollect");
    Until([&] { return CountOf("updateUserData") > reloads; });
    RunSeconds(1);

    auto items = Account().at("items").as_object();
    items["31"] = {
        {"id", 31}, {"amount", 12}, {"code", "bingo_chest_piece"}, {"subcode", "chest"}, {"type", "chest"}};
    Post("_test/account", {{"id", kAccount}, {"keys", json::serialize(json::object{{"items", items}})}});
    facade->SendNotice(Project::Bonus::BonusApiConfig::OpenChest().RequestNoticeKey());
    const std::string popup = "VeltraUI/Canvas/Popups/BingoChestReward/Window";
    Until([&] { return Clickable(popup + "/BtnOk"); });
    EXPECT_TRUE(InsideScreen(Platform::UI::RectOf(*Find(popup))->WorldRect()));
    for (const auto& tile : Find(popup + "/Tiles")->Children())
        if (tile->Name() == "BingoChestRewardElement") {
            EXPECT_TRUE(InsideScreen(Platform::UI::RectOf(*tile)->WorldRect()));
        }
    Shot("phone-chest");
    const std::size_t refreshes = CountOf("updateUserData");
    Click(popup + "/BtnOk");
    Until([&] { return CountOf("updateUserData") > refreshes; });
    RunSeconds(0.5);
    EXPECT_FALSE(Active("VeltraUI/Canvas/Popups/BingoChestReward"));
    EXPECT_EQ(Account().at("items").at("31").at("amount").to_number<std::int64_t>(), 2);
}

}  // namespace BonusPopupsIntegrationTest
