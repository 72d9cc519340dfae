// The rewards popup's booster tabs (chests, quests, achievements, star tourney) played through the
// real popup, tab queue, extensions and booster totals, on the virtual clock; texture assets are
// answered by the test, at once or later.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsAchievementsTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsStarTourneyTab.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/CompetitionFakes.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

namespace RewardsTabsTest {

using namespace ProjectUITest;
using Project::BingoGame::BoosterType;
using Project::BingoGame::RoundAwardData;
using Project::UI::RewardsNoticeKey;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Plays whole rewards popups, from the show notice to the last tab, instead of one chosen tab. The
// commands bound here react to the notices, while the spy records them, and the tests judge
// progress mostly by the recorded tab announcements and by the texts in the scene. Asset requests
// are recorded too, and Answer sends the reply by hand whenever a test wants it to arrive.
class RewardsTabsTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        player->SetLevel(5);
        player->SetRating(950);
        auto levels = std::make_shared<Engine::Levels::LevelListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Levels::LevelListProxy>(), levels);
        Engine::Levels::LevelData level;
        level.Id = 5;
        level.RatingLowerLimit = 900;
        level.RatingUpperLimit = 100000000;  // no level-up tab
        levels->SetData(5, level);
        model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
        model->SetHallId(3);
        quests = std::make_shared<Project::Quests::QuestListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Quests::QuestListProxy>(), quests);
        facade->BindCommand<Project::Rewards::ShowRewardsCommand>(Project::UI::ProjectUINoticeKey::ShowRewards);
        facade->BindCommand<Project::Rewards::RewardsAddAchievementsTabCommand>(RewardsNoticeKey::AddAchievementsTab);
        spy.Bind<std::optional<std::string>>(*facade, RewardsNoticeKey::NextTabOpened);
        spy.BindSimple(*facade, RewardsNoticeKey::OpenNextTab);
        spy.Bind<Engine::Assets::AssetRequestNotice>(*facade, Engine::Assets::AssetNoticeKey::AssetRequest);
        spy.Bind<Project::Quests::QuestIdsParametersPtr>(
            *facade, Project::Quests::QuestsApiConfig::CollectQuestsReward().RequestNoticeKey());
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.Bind<std::int32_t>(*facade, Project::UI::ProjectUINoticeKey::ShowGame);
        spy.Bind<bool>(*facade, Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey());
    }

    // Only the rating is set, so a test adds just the gains it is about. The default 30 takes the
    // player from 950 to 980.
    static RoundAwardData Award(std::int32_t rating = 30) {
        RoundAwardData award;
        award.Rating = rating;
        return award;
    }
    static std::shared_ptr<Project::BingoGame::BoosterAmounts> Items(
        std::initializer_list<std::pair<BoosterType, std::int32_t>> items) {
        auto map = std::make_shared<Project::BingoGame::BoosterAmounts>();
        for (const auto& [type, amount] : items) map->try_emplace(type, amount);
        return map;
    }
    void Activate(std::vector<BoosterType> boosters) {
        model->SetActivatedBoosters(std::make_shared<Project::BingoGame::BoosterArray>(std::move(boosters)));
    }
    // Shows the popup and steps until `tab` is announced (the tourney points tab plays first).
    void ShowUntil(const RoundAwardData& award, const std::string& tab) {
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRewards, award);
        // Waits at most 300 frames. The assertion after the loop leaves only this helper, not the
        // calling test, so a caller still runs on after a failure here.
        for (int i = 0; i < 300 && !Announced(tab); ++i) Frames(1);
        ASSERT_TRUE(Announced(tab)) << tab;
        Frames(1);
    }
    // Looks through every announcement since the spy was last cleared. A test that shows the popup
    // more than once clears the spy first, otherwise the name from the earlier showing would end
    // the wait at once.
    bool Announced(const std::string& tab) const {
        for (const auto& name : Names())
            if (name == tab) return true;
        return false;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& tab : spy.On<std::optional<std::string>>(RewardsNoticeKey::NextTabOpened))
            names.push_back(tab.value_or("<end>"));
        return names;
    }
    std::shared_ptr<Platform::SceneObject> PopupRoot() const {
        for (const auto& child : TabbedPopupConfig::Rewards().AsPopup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Rewards") return child;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = PopupRoot();
        return root ? root->Find(path) : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
    // Steps `frames` frames of `dt`, recording each change of the texts at `paths`, in order, as
    // "path=text".
    std::vector<std::string> Watch(const std::vector<std::string>& paths, int frames, double dt = 0.05) {
        std::vector<std::string> seen;
        std::map<std::string, std::string> last;
        for (const auto& path : paths) last[path] = TextOf(path);
        for (int i = 0; i < frames; ++i) {
            Frames(1, dt);
            // Texts are compared once a frame: several changes within one frame show up as the
            // last one, and changes of different paths in the same frame come out in the order of
            // `paths`.
            for (const auto& path : paths)
                if (const auto now = TextOf(path); now != last[path]) {
                    last[path] = now;
                    seen.push_back(LastTwo(path) + "=" + now);
                }
        }
        return seen;
    }
    static std::string LastTwo(const std::string& path) {
        // Keeps the last two segments: "RewardsChestsTab/RightBoosters/tickets/Amount" becomes
        // "tickets/Amount", while "RewardsQuestsTab/TxtLeftCondition" has only one slash and is
        // returned whole. The check for 0 keeps `last - 1` from wrapping round to npos, which
        // would search the whole string again.
        const auto last = path.rfind('/');
        const auto before = last == std::string::npos || last == 0 ? std::string::npos : path.rfind('/', last - 1);
        return before == std::string::npos ? path : path.substr(before + 1);
    }
    void Press(const std::string& path) {
        auto part = Part(path);
        // A button that is missing or hidden fails here instead of being clicked, so each press
        // also checks that the player could reach the button.
        ASSERT_TRUE(part && part->IsActiveInHierarchy()) << path;
        part->GetComponent<Platform::UI::Button>()->Click();
    }
    // Counts the asks recorded since the last clear. Tests take the number before closing the
    // popup and compare it afterwards, so asks made earlier don't matter.
    std::size_t OpenNextTabs() const {
        const std::string key = Quillon::NoticeKey(RewardsNoticeKey::OpenNextTab).ToString();
        const auto keys = spy.Keys();
        return static_cast<std::size_t>(std::count(keys.begin(), keys.end(), key));
    }
    static std::shared_ptr<Platform::Scene::Texture2D> Texture() {
        return std::make_shared<Platform::Scene::Texture2D>(2, 2);
    }
    void Answer(Engine::Assets::AssetConfigBase& config, std::shared_ptr<Platform::Scene::Texture2D> texture) {
        // The reply goes out on the config's own completion key and carries its address. The any
        // holds a shared_ptr<Texture2D>, so a receiver has to cast to exactly that type.
        facade->SendNotice(config.CompletedNoticeKey(), Engine::Assets::AssetResponseNotice{&config, std::any(texture)});
    }
    std::vector<std::string> Requested() const {
        std::vector<std::string> names;
        for (const auto& request : spy.On<Engine::Assets::AssetRequestNotice>(Engine::Assets::AssetNoticeKey::AssetRequest))
            names.push_back(request.Config ? request.Config->Name : "<null>");
        return names;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Project::BingoGame::RoomStateProxy> model;
    std::shared_ptr<Project::Quests::QuestListProxy> quests;
};

// ---- chests ----

TEST_F(RewardsTabsTest, AChestGainLandsHalvedUnderADoublePayoutThenShowsWholeAndTheCounterRises) {
    // With the double payout, the amount first shows half by integer division and then the whole:
    // 5 gives "2" then "5", and 1 gives "0" then "1". Without it the whole amount comes at once.
    // Watch leaves out the starting text, so the leading "" is itself a change, from whatever text
    // stood there before.
    struct Case {
        std::int32_t credits;
        bool doubled;
        std::vector<std::string> left;  // the flying amount's texts, in order
    };
    for (const Case& c : {Case{5, true, {"", "2", "5"}}, Case{1, true, {"", "0", "1"}}, Case{5, false, {"", "5"}}}) {
        SCOPED_TRACE(c.credits);
        spy.Clear();
        Activate(c.doubled ? std::vector{BoosterType::GiftBox, BoosterType::DoublePayout}
                           : std::vector{BoosterType::GiftBox});
        auto award = Award();
        award.Credits = c.credits;
        ShowUntil(award, "Chests");
        ASSERT_TRUE(Part("RewardsChestsTab"));
        EXPECT_EQ(Active("RewardsChestsTab/Left2xAll"), c.doubled);
        EXPECT_EQ(TextOf("RewardsChestsTab/RightBoosters/tickets/Amount"), "0");
        // 80 steps of 0.05 s watch 4 s of play. Only the part after '=' is kept, since a single
        // path is watched.
        std::vector<std::string> left;
        for (const auto& change : Watch({"RewardsChestsTab/LeftBooster/LeftAmount/TxtLeftAmount"}, 80))
            left.push_back(change.substr(change.find('=') + 1));
        EXPECT_EQ(left, c.left);
        // The counter ends on the award's own credits, 5 with or without the double payout. The
        // payout changes how the gain is presented, not what is added.
        EXPECT_EQ(TextOf("RewardsChestsTab/RightBoosters/tickets/Amount"), std::to_string(c.credits));
        EXPECT_EQ(Active("RewardsChestsTab/Left2xAll"), c.doubled) << "the marker stays the whole tab";
        EXPECT_FALSE(Active("RewardsChestsTab/LeftBooster")) << "hidden after its last flight";
        Frames(20);
        EXPECT_EQ(Names().back(), "<end>");
        Press("BtnNextRound");
        Frames(10);
    }
}

TEST_F(RewardsTabsTest, ChestGainsFlyOneAfterAnotherItemsFirstAndTheSummaryGroupsTheScore) {
    Activate({BoosterType::GiftBox});
    // The large rating gives the summary something to group. 950 + 1,234,567 = 1,235,517 is still
    // below the upper limit of level 5 set in SetUp, so no level-up gets in the way.
    auto award = Award(1234567);
    award.Items = Items({{BoosterType::SingleDaub, 2}, {BoosterType::GiftBox, 1}});
    award.Credits = 3;
    ShowUntil(award, "Chests");
    EXPECT_EQ(TextOf("RewardsChestsTab/TxtRightScore"), "1,234,567");
    EXPECT_EQ(TextOf("RewardsChestsTab/TxtRightBingosAmount"), "0");
    const auto counters = Watch({"RewardsChestsTab/RightBoosters/single_daub/Amount",
                                 "RewardsChestsTab/RightBoosters/gift_box/Amount",
                                 "RewardsChestsTab/RightBoosters/tickets/Amount"},
                                150);
    // Each counter finishes before the next gain's counter moves.
    std::vector<std::string> order;
    // Collapses runs of the same row into one entry. If two counters took turns, a row would
    // appear twice, as in tickets, gift_box, tickets, and the exact match below would fail.
    for (const auto& change : counters) {
        const auto row = change.substr(0, change.find('/'));
        if (order.empty() || order.back() != row) order.push_back(row);
    }
    EXPECT_THAT(order, ElementsAre("single_daub", "gift_box", "tickets"));
    EXPECT_EQ(counters.back(), "tickets/Amount=3");
}

TEST_F(RewardsTabsTest, AChestTabWithoutGainsOnlyWaitsAndALaterTabStartsFromTheEarlierTotals) {
    Activate({BoosterType::GiftBox});
    ShowUntil(Award(), "Chests");
    // The award holds a rating and nothing else, so the flying booster has to stay hidden on every
    // frame checked until the end is announced, within 40 frames.
    for (int i = 0; i < 40 && Names().back() != "<end>"; ++i) {
        EXPECT_FALSE(Active("RewardsChestsTab/LeftBooster"));
        Frames(1);
    }
    EXPECT_EQ(Names().back(), "<end>");
    Press("BtnNextRound");
    Frames(10);

    // The star tourney tab plays before the chests tab and adds its bonus to the totals.
    spy.Clear();
    Activate({BoosterType::GiftBox});
    // 2 earlier stars and 1 won make 3, well short of a full row, and the bonus still enters the
    // totals. The chests tab therefore opens on 10 tickets, and its own gain of 5 takes the
    // counter to 15.
    player->SetPreviousStarsCount(2);
    auto award = Award();
    award.Items = Items({{BoosterType::LeaderboardStar, 1}});
    award.StarTourneyBonus.Credits = 10;
    award.Credits = 5;
    ShowUntil(award, "Chests");
    // An exact match works only because the spy was cleared before this showing; otherwise the
    // tabs of the first one would be listed too.
    EXPECT_THAT(Names(), ElementsAre("TourneyPoints", "StarTourney", "Chests"));
    EXPECT_EQ(TextOf("RewardsChestsTab/RightBoosters/tickets/Amount"), "10");
    Frames(80);
    EXPECT_EQ(TextOf("RewardsChestsTab/RightBoosters/tickets/Amount"), "15");
}

TEST_F(RewardsTabsTest, ClosingDuringAChestFlightAsksForNoNextTab) {
    Activate({BoosterType::GiftBox});
    auto award = Award();
    award.Credits = 5;
    ShowUntil(award, "Chests");
    Frames(5);
    // Taken just before closing, so any ask during the 60 frames that follow would change the
    // count. This catches a flight whose completion still runs after the popup has gone.
    const auto asked = OpenNextTabs();
    Press("BtnClose");
    Frames(60);
    EXPECT_EQ(OpenNextTabs(), asked);
    EXPECT_FALSE(PopupRoot());
}

// ---- quests ----

class RewardsQuestsTabTest : public RewardsTabsTest {
protected:
    // `award` is JSON text and has to hold an object, since parse and as_object throw on anything
    // else. Passing "{}" gives the quest an award without names, whereas an empty argument leaves
    // its award pointer unset.
    void AddQuest(std::int32_t id, const std::string& trigger, std::int32_t value, const std::string& award) {
        Project::Quests::QuestData quest;
        quest.Id = id;
        quest.TriggerType = trigger;
        quest.TriggerValue = value;
        if (!award.empty())
            quest.Award = std::make_shared<const boost::json::object>(boost::json::parse(award).as_object());
        quests->SetData(id, quest);
    }
    // Sets only the ids on the player. They are independent of the quest list filled by AddQuest,
    // so a test can complete an id that the list doesn't hold.
    void Complete(std::vector<std::int32_t> ids) {
        player->SetCompletedQuests(std::make_shared<std::vector<std::int32_t>>(std::move(ids)));
    }
    // Gives one inner list for each request sent, so the outer size is the number of requests. A
    // request with null parameters or without "ids" still counts, as an empty list.
    std::vector<std::vector<std::int32_t>> Collected() const {
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& ids : spy.On<Project::Quests::QuestIdsParametersPtr>(
                 Project::Quests::QuestsApiConfig::CollectQuestsReward().RequestNoticeKey()))
            out.push_back(ids && ids->contains("ids") ? *ids->Find("ids") : std::vector<std::int32_t>{});
        return out;
    }
};

TEST_F(RewardsQuestsTabTest, CompletedQuestsAddTheirFirstRewardToItsCounterInTurnAndAreCollectedOnce) {
    AddQuest(1, "rounds", 1, R"({"tickets": 4})");
    AddQuest(2, "bingo", 3, R"({"tickets": 6, "gift_box": 2})");  // its first name only
    AddQuest(3, "use_boosters", 2, R"({"credits": 5})");          // counts on from the tickets
    AddQuest(4, "bingo", 1, "{}");                                 // shown, nothing flies
    Complete({1, 99, 2, 3, 4});                                    // 99: not in the list
    Activate({BoosterType::GiftBox});
    auto award = Award();
    award.Credits = 10;  // the chests tab before leaves 10 tickets
    ShowUntil(award, "Quests");
    // The request is already out when the tab has just opened, before any reward flies. It carries
    // the completed ids as they stand, including 99, which has no quest to show.
    EXPECT_THAT(Collected(), ElementsAre(ElementsAre(1, 99, 2, 3, 4)));
    EXPECT_EQ(TextOf("RewardsQuestsTab/RightBoosters/tickets/Amount"), "10");
    EXPECT_EQ(TextOf("RewardsQuestsTab/RightBoosters/credits/Amount"), "10");
    const auto changes = Watch({"RewardsQuestsTab/TxtLeftCondition", "RewardsQuestsTab/TxtLeftProgress",
                                "RewardsQuestsTab/RightBoosters/tickets/Amount",
                                "RewardsQuestsTab/RightBoosters/gift_box/Amount",
                                "RewardsQuestsTab/RightBoosters/credits/Amount"},
                               200);
    std::vector<std::string> counters, titles;
    for (const auto& change : changes)
        (change.find("/Amount") != std::string::npos ? counters : titles).push_back(change);
    // Tickets go 10 + 4 = 14, then 14 + 6 = 20. The gift_box reward of quest 2 is left out because
    // only the first name counts. The credits row keeps its opening value of 10 while the tickets
    // rise, so quest 3 ends on 10 + 5 = 15, not 25.
    EXPECT_THAT(counters, ElementsAre("tickets/Amount=14", "tickets/Amount=20", "credits/Amount=15"));
    EXPECT_THAT(titles, ::testing::Contains("RewardsQuestsTab/TxtLeftCondition=Play 1 round"));
    EXPECT_THAT(titles, ::testing::Contains("RewardsQuestsTab/TxtLeftCondition=Win 3 bingos"));
    EXPECT_THAT(titles, ::testing::Contains("RewardsQuestsTab/TxtLeftProgress=3/3"));
    EXPECT_EQ(TextOf("RewardsQuestsTab/TxtLeftCondition"), "Win 1 bingo") << "the empty award is shown last";
    // Asks for the panel's own flag rather than its state in the hierarchy, so an inactive parent
    // can't make this pass.
    EXPECT_FALSE(Part("RewardsQuestsTab/LeftReward")->IsActiveSelf()) << "an award without a name shows no panel";
    EXPECT_EQ(Names().back(), "<end>");
    EXPECT_EQ(Collected().size(), 1u);
}

TEST_F(RewardsQuestsTabTest, TheQuestPictureIsTheDaysHallPictureHiddenUntilTheFirstQuest) {
    EXPECT_EQ(&Project::Assets::HallAssetConfig::GetAssetConfigByDay(23, false),
              &Project::Assets::HallAssetConfig::Hall3());
    // The expected hall comes from the same lookup with today's day, so the test doesn't depend on
    // the date it runs on. The fixed day above pins one entry of the mapping itself.
    auto& hall = Project::Assets::HallAssetConfig::GetAssetConfigByDay(Platform::DateTime::Now().Day(), false);
    AddQuest(1, "rounds", 1, R"({"tickets": 4})");
    Complete({1});
    ShowUntil(Award(), "Quests");
    EXPECT_THAT(Requested(), ::testing::Contains(hall.Name));
    Answer(hall, Texture());  // after the summary, before the first quest
    auto picture = Part("RewardsQuestsTab/IconRoot/QuestPicture")->GetComponent<Platform::UI::RawImage>();
    // The texture is set as soon as it arrives, but alpha stays 0 until the first quest is shown.
    // Eight frames later the picture and the quest's text are both there.
    EXPECT_TRUE(picture->Texture());
    EXPECT_EQ(picture->Alpha(), 0.0f);
    Frames(8);
    EXPECT_EQ(picture->Alpha(), 1.0f);
    EXPECT_EQ(TextOf("RewardsQuestsTab/TxtLeftCondition"), "Play 1 round");
}

TEST_F(RewardsQuestsTabTest, ClosingStopsTheQuestsButTheRequestHasGone) {
    AddQuest(1, "rounds", 1, R"({"tickets": 4})");
    Complete({1});
    ShowUntil(Award(), "Quests");
    // Closing has to stop further asks for a tab, but the collect request went out when the tab
    // opened. It is therefore expected exactly once, neither withdrawn nor repeated.
    const auto asked = OpenNextTabs();
    Press("BtnClose");
    Frames(40);
    EXPECT_EQ(OpenNextTabs(), asked);
    EXPECT_EQ(Collected().size(), 1u);
}

// ---- achievements ----

class RewardsAchievementsTabTest : public RewardsTabsTest {
protected:
    // The reply of new achievements, after the award.
    void AddAchievements(std::vector<std::string> codes) {
        auto list = std::make_shared<Project::Achievements::AchievementDataArray>();
        for (const auto& code : codes) {
            // The achievements differ only in their code; field and value are the same for all, so
            // each one gives the same condition text, "Win 4 bingos".
            Project::Achievements::AchievementData achievement;
            achievement.Code = code;
            achievement.Field = "winBingo";
            achievement.Value = 4;
            list->push_back(achievement);
        }
        facade->SendNotice(RewardsNoticeKey::AddAchievementsTab, list);
    }
    void ShowWith(std::vector<std::string> codes) {
        // Both notices go out with no frame between them, so the achievements are added before the
        // popup has played any of its tabs.
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRewards, Award());
        AddAchievements(std::move(codes));
        for (int i = 0; i < 300 && !Announced("Achievements"); ++i) Frames(1);
        ASSERT_TRUE(Announced("Achievements"));
    }
    // Gives null once the tab's root is gone. The raw pointer doesn't keep the behaviour alive, so
    // fetch it again after stepping frames instead of storing it.
    Project::UI::RewardsAchievementsTabBehaviour* Tab() const {
        auto root = Part("RewardsAchievementsTab");
        return root ? root->GetComponent<Project::UI::RewardsAchievementsTabBehaviour>().get() : nullptr;
    }
    // The seconds from now at which each badge name comes on display.
    std::vector<std::pair<std::string, double>> Shown(int frames, double dt = 0.05) {
        std::vector<std::pair<std::string, double>> shown;
        // The icon on display at the start is the baseline and isn't reported. Times are read at
        // the end of a frame, so they are exact to one `dt`.
        std::string last = Tab() ? Tab()->CurrentIcon() : "";
        for (int i = 1; i <= frames && Tab(); ++i) {
            Frames(1, dt);
            if (Tab() && Tab()->CurrentIcon() != last) shown.emplace_back(last = Tab()->CurrentIcon(), i * dt);
        }
        return shown;
    }
};

TEST_F(RewardsAchievementsTabTest, AchievementsComeOneSwitchDelayApartAndTheLastStays) {
    ShowWith({"bingo_bronze", "bingo_silver", "bingo_gold"});
    ASSERT_TRUE(Tab());
    // The view shows after its 0.2 s fade; start delay 0.3, switch delay 1.2 (the template's).
    const auto shown = Shown(120);
    // 120 steps of 0.05 s cover 6 s. The third badge is due after about 0.2 + 0.3 + 1.2 + 1.2 =
    // 2.9 s, which leaves enough time for an unwanted fourth change to show up in the size.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].first, "bingo_bronze");
    EXPECT_EQ(shown[2].first, "bingo_gold");
    // The tolerance of 0.06 is a little more than one 0.05 s step, the most by which a switch can
    // be rounded to a frame.
    EXPECT_NEAR(shown[1].second - shown[0].second, 1.2, 0.06);
    EXPECT_NEAR(shown[2].second - shown[1].second, 1.2, 0.06);
    EXPECT_EQ(Tab()->CurrentIcon(), "bingo_gold") << "the last stays";
    EXPECT_EQ(TextOf("RewardsAchievementsTab/TxtLeftComplete"), "You have completed Bingo Winner");
    EXPECT_EQ(TextOf("RewardsAchievementsTab/TxtLeftCondition"), "Win 4 bingos");  // the ">=" target
    EXPECT_EQ(TextOf("RewardsAchievementsTab/RightBoosters/tickets/Amount"), "0");
}

TEST_F(RewardsAchievementsTabTest, WithALeagueIconEachAchievementComesLaterByTheFade) {
    auto tournaments = std::make_shared<TestSupport::FakeTournaments>();
    tournaments->active = std::make_shared<Project::Tournament::TournamentData>();
    tournaments->active->CurrentUser.LeagueCode = "gold";
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
    // The base fixture maps no league icons, so their templates have to be given to the provider
    // here before a tab asks for one.
    for (const auto& [code, icon] : Project::Assets::RewardsIconsAssetConfig::GetAssetsByLeague())
        provider->sources[icon] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*icon));
    std::vector<double> firsts;
    // Both runs share the one registered tournament, whose league code is changed in place.
    // Everything else is the same, so the difference between the two first badge times leaves only
    // the delay that the icon adds, and the common fade and start delay cancel out.
    for (const bool icon : {false, true}) {
        tournaments->active->CurrentUser.LeagueCode = icon ? "gold" : "";
        spy.Clear();
        ShowWith({"bingo_bronze"});
        // The finer step of 0.02 s keeps frame rounding inside the 0.05 tolerance below; 60 steps
        // still cover 1.2 s, enough for the first badge even with the extra 0.3.
        const auto shown = Shown(60, 0.02);
        ASSERT_EQ(shown.size(), 1u);
        firsts.push_back(shown[0].second);
        Press("BtnClose");
        Frames(10);
    }
    EXPECT_NEAR(firsts[1] - firsts[0], 0.3, 0.05);
}

TEST_F(RewardsAchievementsTabTest, BadgesAreAskedForKnownConfigsOnlyAndShowWithTheirOwnAchievement) {
    ShowWith({"bingo_bronze", "bingo_platinum", "bingo_silver"});
    EXPECT_THAT(Requested(), ::testing::IsSupersetOf({"bingo_bronze", "bingo_silver"}));
    EXPECT_THAT(Requested(), ::testing::Not(::testing::Contains("bingo_platinum")));
    auto badge = Part("RewardsAchievementsTab/ImgLeftAchievementIcon")->GetComponent<Platform::UI::RawImage>();
    // 12 steps of 0.05 s make 0.6 s, just past the 0.2 s fade and 0.3 s start delay, so the first
    // badge is up and the second is still over a second away.
    Shown(12);  // the first is on display
    ASSERT_EQ(Tab()->CurrentIcon(), "bingo_bronze");
    EXPECT_EQ(badge->Alpha(), 0.0f) << "not arrived yet";
    const auto silver = Texture();
    // The replies come in the opposite order to the badges. The silver texture belongs to an
    // achievement not yet on display, so it must not appear on the bronze one.
    Answer(Project::Assets::AchievementAssetConfig::BingoSilver(), silver);  // kept for later
    EXPECT_EQ(badge->Alpha(), 0.0f);
    const auto bronze = Texture();
    Answer(Project::Assets::AchievementAssetConfig::BingoBronze(), bronze);
    EXPECT_EQ(badge->Texture(), bronze);
    EXPECT_EQ(badge->Alpha(), 1.0f);
    Answer(Project::Assets::AchievementAssetConfig::DiscovererGold(), Texture());  // not shown here
    EXPECT_EQ(badge->Texture(), bronze);
    // Another 24 steps add 1.2 s, one switch delay. That makes 1.8 s in total, after the second
    // badge at about 1.7 s and before the third at about 2.9 s; the same wait below reaches 3.0 s.
    Shown(24);
    ASSERT_EQ(Tab()->CurrentIcon(), "bingo_platinum");
    EXPECT_EQ(badge->Alpha(), 0.0f) << "no badge config: transparent";
    Shown(24);
    ASSERT_EQ(Tab()->CurrentIcon(), "bingo_silver");
    // No second reply was sent for silver, so this texture can only be the one that arrived early
    // and was kept.
    EXPECT_EQ(badge->Texture(), silver);
    EXPECT_EQ(badge->Alpha(), 1.0f);
}

TEST_F(RewardsAchievementsTabTest, GetRewardOpensTheProfileInFrontAndTheTabPlaysOn) {
    ShowWith({"bingo_bronze"});
    Frames(3);
    Press("RewardsAchievementsTab/BtnGetReward");
    const auto opened = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Config, TabbedPopupConfig::Profile().AsPopup());
    EXPECT_EQ(opened[0].TabName, "Achievements");
    Frames(5);
    EXPECT_TRUE(IsShown(*TabbedPopupConfig::Profile().AsPopup()));
    EXPECT_TRUE(PopupRoot()) << "the rewards popup stays";
    // The profile is still open on top here, so reaching "<end>" shows that the tab's timing
    // doesn't wait for the popup in front.
    for (int i = 0; i < 100 && Names().back() != "<end>"; ++i) Frames(1);
    EXPECT_EQ(Names().back(), "<end>") << "the tab plays on under the profile";
    // SetUp has the spy listen for these two notices so that their absence can be checked: opening
    // the profile must neither return to the game nor log the player out.
    EXPECT_TRUE(spy.On<std::int32_t>(Project::UI::ProjectUINoticeKey::ShowGame).empty());
    EXPECT_TRUE(spy.On<bool>(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey()).empty());
    // The cast makes the payload a pointer to the config base class; without it the notice would
    // be sent with the type that AsPopup returns.
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(TabbedPopupConfig::Profile().AsPopup()));
    Frames(10);
    EXPECT_FALSE(IsShown(*TabbedPopupConfig::Profile().AsPopup()));
    EXPECT_TRUE(PopupRoot());
    EXPECT_TRUE(Active("BtnNextRound"));
}

// ---- star tourney ----

class RewardsStarTourneyTabTest : public RewardsTabsTest {
protected:
    // `before` is the star count ahead of the round, and `won` travels as an ordinary item of the
    // award. The bonus is optional, and left out it adds no items and no credits.
    void ShowStars(std::int32_t before, std::int32_t won, std::shared_ptr<Project::BingoGame::BoosterAmounts> bonus = {},
                   std::int32_t bonusCredits = 0) {
        player->SetPreviousStarsCount(before);
        auto award = Award();
        award.Items = Items({{BoosterType::LeaderboardStar, won}});
        award.StarTourneyBonus.Items = std::move(bonus);
        award.StarTourneyBonus.Credits = bonusCredits;
        ShowUntil(award, "StarTourney");
    }
    Project::UI::RewardsStarTourneyTabBehaviour* Tab() const {
        auto root = Part("RewardsStarTourneyTab");
        return root ? root->GetComponent<Project::UI::RewardsStarTourneyTabBehaviour>().get() : nullptr;
    }
    std::int32_t White() const {
        std::int32_t white = 0;
        // A slot counts as filled when its green channel is exactly 1, and the comparison adds 0
        // or 1 to the sum.
        for (const auto& star : Tab()->Stars()) white += star->GetColor().g == 1.0f;
        return white;
    }
    std::vector<bool> WhiteSlots() const {
        std::vector<bool> slots;
        for (const auto& star : Tab()->Stars()) slots.push_back(star->GetColor().g == 1.0f);
        return slots;
    }
    Platform::Scene::Vector3 StarAt() const {
        return Part("RewardsStarTourneyTab/Star")->GetComponent<Platform::Scene::Transform>()->Position();
    }
    Platform::Scene::Vector3 SlotAt(int i) const {
        return Tab()->Stars()[static_cast<std::size_t>(i)]->Object()->GetComponent<Platform::Scene::Transform>()->Position();
    }
    // Steps until the star has shrunk away after its flight; where it ended.
    Platform::Scene::Vector3 StepUntilLanded() {
        Platform::Scene::Vector3 at{};
        auto star = Part("RewardsStarTourneyTab/Star")->GetComponent<Platform::Scene::Transform>();
        // The star also has scale 0 before it appears, so a zero counts as landed only after it
        // has once grown past 0.5. If that never happens, the loop ends after 400 steps, 8 s, with
        // the last position seen.
        bool grown = false;
        for (int i = 0; i < 400; ++i) {
            Frames(1, 0.02);
            at = star->Position();
            grown = grown || star->LocalScale.x > 0.5f;
            if (grown && star->LocalScale.x == 0) break;
        }
        return at;
    }
};

TEST_F(RewardsStarTourneyTabTest, TheStarFliesToTheFirstEmptySlotAndTheRowFills) {
    struct Case {
        std::int32_t before, won, target, whiteBefore, whiteAfter;
    };
    // The target is a zero-based slot: with 3 stars before, the flight goes to slot 3, and 2 won
    // stars fill the row to 5. A count of -1 acts as 0. With 10 or 14 the row is already full, so
    // the star goes to the last slot, 9, and the number of white stars stays at 10.
    for (const Case& c : {Case{3, 2, 3, 3, 5}, Case{9, 1, 9, 9, 10}, Case{-1, 1, 0, 0, 1}, Case{10, 1, 9, 10, 10},
                          Case{14, 2, 9, 10, 10}}) {
        SCOPED_TRACE(c.before);
        spy.Clear();
        ShowStars(c.before, c.won);
        ASSERT_TRUE(Tab());
        EXPECT_EQ(White(), c.whiteBefore);
        const auto landed = StepUntilLanded();
        EXPECT_NEAR(landed.x, SlotAt(c.target).x, 1.0f);
        EXPECT_NEAR(landed.y, SlotAt(c.target).y, 1.0f);
        // One flight accounts for all the stars won: by the time it lands, the first case has gone
        // from 3 to 5.
        EXPECT_EQ(White(), c.whiteAfter);
        EXPECT_EQ(WhiteSlots()[0], c.whiteAfter > 0);
        Press("BtnClose");
        Frames(10);
    }
}

TEST_F(RewardsStarTourneyTabTest, TenStarsOpenTheChestAndTheBonusFliesInOrderIntoItsTotals) {
    // 9 + 1 completes the row of ten, which is what switches the tab from the stars to the items.
    // The bonus credits come last and land on the tickets counter, so 7 is expected there.
    ShowStars(9, 1, Items({{BoosterType::SingleDaub, 2}, {BoosterType::DoubleXp, 1}}), 7);
    ASSERT_TRUE(Tab());
    EXPECT_TRUE(Active("RewardsStarTourneyTab/StarsContainer"));
    EXPECT_FALSE(Active("RewardsStarTourneyTab/ItemsContainer"));
    const auto changes = Watch({"RewardsStarTourneyTab/ItemsContainer/RightBoosters/single_daub/Amount",
                                "RewardsStarTourneyTab/ItemsContainer/RightBoosters/double_xp/Amount",
                                "RewardsStarTourneyTab/ItemsContainer/RightBoosters/tickets/Amount"},
                               400);
    EXPECT_FALSE(Active("RewardsStarTourneyTab/StarsContainer"));
    EXPECT_FALSE(Active("RewardsStarTourneyTab/LvlBar"));
    EXPECT_FALSE(Active("RewardsStarTourneyTab/TxtCollectStars"));
    EXPECT_TRUE(Active("RewardsStarTourneyTab/ItemsContainer"));
    std::vector<std::string> order;
    for (const auto& change : changes) {
        const auto row = change.substr(0, change.find('/'));
        if (order.empty() || order.back() != row) order.push_back(row);
    }
    EXPECT_THAT(order, ElementsAre("single_daub", "double_xp", "tickets"));
    EXPECT_EQ(TextOf("RewardsStarTourneyTab/ItemsContainer/RightBoosters/single_daub/Amount"), "2");
    EXPECT_EQ(TextOf("RewardsStarTourneyTab/ItemsContainer/RightBoosters/double_xp/Amount"), "1");
    EXPECT_EQ(TextOf("RewardsStarTourneyTab/ItemsContainer/RightBoosters/tickets/Amount"), "7");
}

TEST_F(RewardsStarTourneyTabTest, FastForwardShortensThePopUps) {
    std::vector<double> spans;
    for (const bool fast : {false, true}) {
        spy.Clear();
        ShowStars(3, 1);
        if (fast) Press("BtnFastForward");
        auto card = Part("RewardsStarTourneyTab/Card")->GetComponent<Platform::Scene::Transform>();
        // -1 means not seen yet. `from` is the first frame on which the card has any size and `to`
        // the first on which it has reached full size, so their difference is the length of the
        // pop-up, whatever delay comes before it.
        double from = -1, to = -1, t = 0;
        for (int i = 0; i < 400 && to < 0; ++i) {
            Frames(1, 0.01);
            t += 0.01;
            if (from < 0 && card->LocalScale.x > 0) from = t;
            if (from >= 0 && card->LocalScale.x >= 1.0f) to = t;
        }
        spans.push_back(to - from);
        Press("BtnClose");
        Frames(10);
    }
    EXPECT_NEAR(spans[0], 0.8, 0.03);
    // Fast forward plays three times as fast: 0.8 / 3 is about 0.27 s. The tolerance of 0.03
    // allows for the 0.01 s steps at both ends.
    EXPECT_NEAR(spans[1], 0.8 / 3, 0.03);
}

}  // namespace RewardsTabsTest
namespace RewardsTabsTest {

// The flying booster passes its resting place and reaches its counter's landing point.
TEST_F(RewardsTabsTest, AChestGainFliesThroughItsRestingPlaceIntoItsCounter) {
    Activate({BoosterType::GiftBox});
    auto award = Award();
    award.Credits = 5;
    ShowUntil(award, "Chests");
    auto flyer = Part("RewardsChestsTab/LeftBooster")->GetComponent<Platform::Scene::Transform>();
    auto target = Part("RewardsChestsTab/RightBoosters/tickets/Position")->GetComponent<Platform::Scene::Transform>();
    auto rest = Part("RewardsChestsTab/LeftRest")->GetComponent<Platform::Scene::Transform>();
    // The closest approach to each point is tracked separately over the whole flight, since the
    // booster only passes its resting place and may not be there on a predictable frame.
    float best = 1e9, bestRest = 1e9;
    // 1000 steps of 0.005 s cover 5 s. Such short steps matter because a fast booster could jump
    // past a point between two longer frames and never be measured near it.
    for (int i = 0; i < 1000; ++i) {
        Frames(1, 0.005);
        const auto a = flyer->Position(), b = target->Position(), r = rest->Position();
        best = std::min(best, std::hypot(a.x - b.x, a.y - b.y));
        bestRest = std::min(bestRest, std::hypot(a.x - r.x, a.y - r.y));
    }
    EXPECT_LT(best, 3.0f);
    EXPECT_LT(bestRest, 3.0f);
}

}  // namespace RewardsTabsTest
