// The rewards popup over the game's UI: the tab queue played through the real popup and tabs,
// the tourney points tab's figures and animation, the fast-forward speed, and the close.
#include "Project/UI/ProjectUITestWorld.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPointsTab.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsViews.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Project/Rewards/RewardsTestSupport.h"

#include <gmock/gmock.h>

namespace RewardsPopupTest {

using namespace ProjectUITest;
using Project::BingoGame::BoosterType;
using Project::BingoGame::RoundAwardData;
using Project::UI::RewardsNoticeKey;
using Project::UI::RewardsTabConfig;
using ::testing::ElementsAre;

// Sends the real ShowRewards notice and lets the command, the popup and its tabs run on the
// virtual clock. What the player would see is read from the scene by path, and what the rest of
// the game would hear is read from the spy. Frames called without a step moves 0.1 s, which
// StepUntilAnnounced relies on for its seconds.
class RewardsPopupTest : public World {
protected:
    void SetUp() override {
        // Comes first because it prepares the facade, provider and spy used below.
        World::SetUp();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        // The proxy is registered under its interface, so it is looked up by the interface's key
        // but held as the concrete type, whose level and rating the tests set.
        player = facade->RetrieveProxy<Project::Users::ProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        player->SetLevel(5);
        // Rating 950 lies halfway through level 5's 900 to 1000, so the bar starts at 50%.
        player->SetRating(950);
        levels = std::make_shared<Engine::Levels::LevelListProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Levels::LevelListProxy>(), levels);
        // Each level begins where the one before it ends, and level 7 is the last, so nothing lies
        // beyond 1500.
        AddLevel(5, 900, 1000);
        AddLevel(6, 1000, 1200);
        AddLevel(7, 1200, 1500);
        model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
        model->SetHallId(3);
        Cards(2);
        facade->BindCommand<Project::Rewards::ShowRewardsCommand>(Project::UI::ProjectUINoticeKey::ShowRewards);
        // Each league icon asset resolves to the template found at its path, so that the tab can
        // load an icon for a known league.
        for (const auto& [code, icon] : Project::Assets::RewardsIconsAssetConfig::GetAssetsByLeague())
            provider->sources[icon] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*icon));
        // Each notice is bound with the type it carries, and a test reads it back with that same
        // type. OpenNextTab carries nothing, hence BindSimple.
        spy.Bind<float>(*facade, RewardsNoticeKey::UpdateAnimationSpeed);
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.BindSimple(*facade, RewardsNoticeKey::OpenNextTab);
        spy.Bind<std::optional<std::string>>(*facade, RewardsNoticeKey::NextTabOpened);
        spy.Bind<Project::GameUI::TabActionNoticePtr>(*facade, RewardsNoticeKey::CloseTab);
        spy.Bind<float>(*facade, RewardsNoticeKey::SetAnimationSpeed);
        spy.Bind<std::int32_t>(*facade, Project::UI::ProjectUINoticeKey::ShowGame);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
        spy.Bind<bool>(*facade, Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey());
    }
    // Levels are stored by id, and one test calls this again with id 5 to widen that level's
    // range.
    void AddLevel(std::int32_t id, std::int32_t lower, std::int32_t upper) {
        Engine::Levels::LevelData level;
        level.Id = id;
        level.RatingLowerLimit = lower;
        level.RatingUpperLimit = upper;
        levels->SetData(id, level);
    }
    void Cards(int count) {
        // Clearing first makes `count` the exact number: Cards(1) after SetUp's Cards(2) leaves
        // one card.
        model->SetCards({});
        for (std::int64_t id = 1; id <= count; ++id) {
            Project::BingoGame::CardData card;
            card.Id = id;
            model->SetCard(id, card);
        }
    }
    // Shows the popup and steps until its first tab is open (the tab's sequence has not run yet).
    void ShowRewards(const RoundAwardData& award) {
        // Each showing starts from hall 3, the id that ShowGame is expected to carry on closing.
        model->SetHallId(3);
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowRewards, award);
        // Gives up silently after 20 frames, so tests check Tab() or PopupRoot() themselves before
        // using them.
        for (int i = 0; i < 20 && !Tab(); ++i) Frames(1);
    }
    // Steps until `count` tabs (or the end) have been announced; the seconds it took.
    double StepUntilAnnounced(std::size_t count) {
        double seconds = 0;
        // Stops after 200 frames, or 20 virtual seconds, without reporting it. Callers compare
        // Announced() afterwards to learn whether the count was reached.
        for (int i = 0; i < 200 && Announced().size() < count; ++i) {
            Frames(1);
            seconds += 0.1;
        }
        return seconds;
    }
    // With nothing but a rating, the award adds neither a bonus nor a collection item that would
    // call for a further tab.
    static RoundAwardData Award(std::int32_t rating) {
        RoundAwardData award;
        award.Rating = rating;
        return award;
    }
    const Engine::UI::PopupConfigBase* Popup() const { return TabbedPopupConfig::Rewards().AsPopup(); }
    std::shared_ptr<Platform::SceneObject> PopupRoot() const {
        // The liveness check skips a destroyed popup that the layer may still list, so a closed
        // popup reads as absent.
        for (const auto& child : Popup()->Layer()->Container()->Children())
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
        // The marker tells a missing part or text component apart from a text that is empty.
        return text ? text->Content() : std::string("<none>");
    }
    bool Active(const std::string& path) const {
        auto part = Part(path);
        // Asks for activity in the hierarchy, so a part under a switched-off parent counts as
        // hidden.
        return part && part->IsActiveInHierarchy();
    }
    // One flag for each card slot, in child order, from the slot's own switch. The list is empty
    // when the tab or its card row is missing.
    std::vector<bool> ShownCards() const {
        std::vector<bool> shown;
        if (auto cards = Part("RewardsTourneyPointsTab/LeftCards"))
            for (const auto& card : cards->Children()) shown.push_back(card->IsActiveSelf());
        return shown;
    }
    // Null as soon as another tab has replaced this one or the popup has closed.
    Project::UI::RewardsTourneyPointsTabBehaviour* Tab() const {
        auto root = Part("RewardsTourneyPointsTab");
        return root ? root->GetComponent<Project::UI::RewardsTourneyPointsTabBehaviour>().get() : nullptr;
    }
    float FillWidth() const {
        auto fill = Part("RewardsTourneyPointsTab/RightProgress/Fill");
        // -1 stands for a missing bar, a width that no real fill has.
        return fill ? Platform::UI::RectOf(*fill)->Size().x : -1;
    }
    std::vector<std::string> Announced() const {
        std::vector<std::string> names;
        // An announcement without a name means that the queue has run out, and it is listed as
        // "<end>". A plain round therefore counts two announcements.
        for (const auto& tab : spy.On<std::optional<std::string>>(RewardsNoticeKey::NextTabOpened))
            names.push_back(tab.value_or("<end>"));
        return names;
    }
    // The spied keys from `from` on, without their enumeration's name.
    std::vector<std::string> KeysSince(std::size_t from, const std::vector<std::string>& only) const {
        std::vector<std::string> out;
        // Keys are matched by their ending and cut after the last dot. The result follows the
        // order of sending, not the order of `only`, and keeps repeats, so comparing it with a
        // list checks both order and number. A key without a dot stays whole, because npos + 1
        // wraps to 0.
        const auto keys = spy.Keys();
        for (std::size_t i = from; i < keys.size(); ++i)
            for (const auto& wanted : only)
                if (keys[i].ends_with(wanted)) out.push_back(keys[i].substr(keys[i].rfind('.') + 1));
        return out;
    }
    void Press(const std::string& path) {
        auto part = Part(path);
        // Refuses a hidden button, so a press in a test is one the player could also have made.
        ASSERT_TRUE(part && part->IsActiveInHierarchy()) << path;
        part->GetComponent<Platform::UI::Button>()->Click();
    }

    // These objects are shared with the facade, so a test can change them between two showings and
    // the next one sees the new values.
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Engine::Levels::LevelListProxy> levels;
    std::shared_ptr<Project::BingoGame::RoomStateProxy> model;
};

TEST_F(RewardsPopupTest, APlainRoundShowsItsPointsThenTheNextRoundButton) {
    ShowRewards(Award(30));  // no level-up
    ASSERT_TRUE(PopupRoot());
    ASSERT_TRUE(Tab());
    EXPECT_EQ(TextOf("TxtHeader"), "ROUND RESULTS");
    EXPECT_TRUE(Active("BtnFastForward"));
    EXPECT_FALSE(Active("BtnNextRound"));
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtLeftCards"), "2 cards played");
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtLeftScore"), "30");
    // Two cards were played, so two of the four slots are lit.
    EXPECT_THAT(ShownCards(), ElementsAre(true, true, false, false));
    // Eight virtual seconds, enough for the tab to play to its end at normal speed.
    Frames(80);
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightScore"), "30");
    // Exactly one player update goes out for the round.
    EXPECT_THAT(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), ElementsAre(false));
    EXPECT_THAT(Announced(), ElementsAre("TourneyPoints", "<end>"));
    EXPECT_TRUE(Active("BtnNextRound"));
    EXPECT_FALSE(Active("BtnFastForward"));
    EXPECT_TRUE(Tab()) << "the last tab stays";
}

TEST_F(RewardsPopupTest, EveryWayOutSendsTheCloseNoticesOnceInOrder) {
    // The order matters as well as the set: the tab is closed and the speed reset before the game
    // is shown again, and the popup's state goes after that.
    const std::vector<std::string> close{"CloseTab", "SetAnimationSpeed", "ShowGame", "RemoveComponentState",
                                          "LogOutRequest"};
    for (const std::string way : {"next round", "close button", "hidden from outside"}) {
        ShowRewards(Award(30));
        ASSERT_TRUE(Tab()) << way;
        if (way == "next round") {
            // The next round button appears only once the queue has ended, so this way out has to
            // play the tab first.
            Frames(80);
            Press("BtnNextRound");
        } else if (way == "close button") {
            Press("BtnClose");
        } else {
            facade->SendNotice(UINoticeKey::HideAllPopups, false);
        }
        // Taken after the press, because the close notices are sent during the frames that follow
        // and not within the click. It also keeps the earlier rounds' notices out of the
        // comparison.
        const std::size_t from = spy.Keys().size();
        Frames(10);
        EXPECT_EQ(KeysSince(from, close), close) << way;
        EXPECT_FALSE(PopupRoot()) << way;
        EXPECT_FALSE(IsShown(RewardsTabConfig::RewardsTourneyPointsTab())) << way;
        // Leftover state would leak into the next showing, so none may remain.
        EXPECT_TRUE(states->GetComponentStates(Popup()).empty()) << way;
        const auto closes = spy.On<Project::GameUI::TabActionNoticePtr>(RewardsNoticeKey::CloseTab);
        ASSERT_FALSE(closes.empty());
        // An empty tab name addresses the popup as a whole and not one of its tabs.
        EXPECT_FALSE(closes.back()->TabName) << "the popup alone";
        EXPECT_EQ(spy.On<std::int32_t>(Project::UI::ProjectUINoticeKey::ShowGame).back(), 3);
        EXPECT_FALSE(spy.On<bool>(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey()).back());
        EXPECT_EQ(spy.On<float>(RewardsNoticeKey::SetAnimationSpeed).back(), 1.0f);
    }
}

TEST_F(RewardsPopupTest, FastForwardSpeedsTheRestOfThePopupAndTheNextStartsAtOne) {
    ShowRewards(Award(30));
    ASSERT_TRUE(Tab());
    Press("BtnFastForward");
    EXPECT_EQ(Tab()->AnimationSpeed(), 3.0f);
    ASSERT_TRUE(Tab()->TotalSequence());
    // The sequence was already running when the button was pressed, so the new speed has to reach
    // it as well as the stored value.
    EXPECT_EQ(Tab()->TotalSequence()->TimeScale(), 3.0);
    Frames(40);
    // 1 on opening, 3 on the press, and 1 again once the queue has ended. That last one arrives
    // while the popup is still open, before the next round button is pressed.
    EXPECT_THAT(spy.On<float>(RewardsNoticeKey::UpdateAnimationSpeed), ElementsAre(1.0f, 3.0f, 1.0f));
    Press("BtnNextRound");
    Frames(10);
    // Drops the first showing's speeds, so the list below belongs to the second showing alone.
    spy.Clear();
    ShowRewards(Award(30));
    ASSERT_TRUE(Tab());
    EXPECT_EQ(Tab()->AnimationSpeed(), 1.0f);
    EXPECT_THAT(spy.On<float>(RewardsNoticeKey::UpdateAnimationSpeed), ElementsAre(1.0f));
}

TEST_F(RewardsPopupTest, ATabWithoutItsDataWaitsUntilThePopupCloses) {
    // A single card also covers the singular wording, "1 card played".
    Cards(1);
    auto award = Award(30);
    // The won item is what puts the collections tab into the queue.
    award.CollectionItemId = 2;
    ShowRewards(award);
    EXPECT_THAT(ShownCards(), ElementsAre(true, false, false, false));
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtLeftCards"), "1 card played");
    StepUntilAnnounced(2);
    EXPECT_THAT(Announced(), ElementsAre("TourneyPoints", "Collections"));
    // No episode answers the collections tab: it has nothing to play and stays.
    StepUntilAnnounced(3);
    // The wait before this ran its full 20 virtual seconds, and neither a third tab nor the end
    // was announced.
    EXPECT_THAT(Announced(), ElementsAre("TourneyPoints", "Collections"));
}

TEST_F(RewardsPopupTest, LateAchievementsAfterTheLastTabAreNotShown) {
    ShowRewards(Award(30));
    StepUntilAnnounced(2);
    EXPECT_THAT(Announced(), ElementsAre("TourneyPoints", "<end>"));
    EXPECT_TRUE(Active("BtnNextRound"));
    auto late = std::make_shared<Project::Achievements::AchievementDataArray>(1);
    (*late)[0].Code = "bingo_bronze";
    // The command is bound only now, after the queue has ended, so the notice below reaches the
    // real handler at the latest possible moment.
    facade->BindCommand<Project::Rewards::RewardsAddAchievementsTabCommand>(RewardsNoticeKey::AddAchievementsTab);
    facade->SendNotice(RewardsNoticeKey::AddAchievementsTab, late);
    Frames(30);
    EXPECT_EQ(Announced().size(), 2u) << "nothing asks for a tab after the last";
}

TEST_F(RewardsPopupTest, TheTourneyPointsFiguresAndTheirCountUps) {
    struct Case {
        const char* what;
        std::int32_t gain;
        bool doubled;
        const char* first;  // the left score as the tab opens
        const char* last;   // the right score at the end
    };
    // The halving is whole-number division: 501 / 2 shows as 250. The final figure is the true
    // gain of 501, not 250 doubled, which would give 500.
    for (const Case& c : {Case{"1250 grouped", 1250, false, "1,250", "1,250"},
                          Case{"a double payout halves first", 501, true, "250", "501"}}) {
        // 950 + 1250 = 2200 would pass level 5's usual limit of 1000, and the raised limit keeps
        // the round inside the level.
        AddLevel(5, 900, 100000);  // no level-up tab replaces this one
        // Set for each case, with an empty list when nothing is doubled, so that no booster
        // carries over from another case.
        model->SetActivatedBoosters(std::make_shared<Project::BingoGame::BoosterArray>(
            c.doubled ? std::vector{BoosterType::DoublePayout} : std::vector<BoosterType>{}));
        ShowRewards(Award(c.gain));
        ASSERT_TRUE(Tab()) << c.what;
        EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtLeftScore"), c.first) << c.what;
        EXPECT_FALSE(Active("RewardsTourneyPointsTab/Left2xAll")) << c.what;
        Frames(80);
        EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtLeftScore"), c.doubled ? "501" : "1,250") << c.what;
        // The doubling mark is hidden on opening in both cases and comes up during the animation
        // only when the payout was doubled.
        EXPECT_EQ(Active("RewardsTourneyPointsTab/Left2xAll"), c.doubled) << c.what;
        EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightScore"), c.last) << c.what;
        Press("BtnNextRound");
        Frames(10);
    }
}

TEST_F(RewardsPopupTest, TheBarRefillsAcrossLevelsAndStaysFullPastTheLast) {
    // 950 + 300 crosses into level 7 (1200 .. 1500), from level 5 through 6.
    ShowRewards(Award(300));
    ASSERT_TRUE(Tab());
    const float full = 260;
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightLvl"), "5");
    // (950 - 900) / (1000 - 900) is 50%.
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightProgress"), "50%");
    std::vector<std::string> shownLevels;
    for (int i = 0; i < 30; ++i) {  // the rating's count, before the level-up tab takes over
        Frames(1);
        const std::string level = TextOf("RewardsTourneyPointsTab/TxtRightLvl");
        // Records a level only when it changes, so the list shows the path taken: level 6 must
        // appear in passing and not be jumped over.
        if (shownLevels.empty() || shownLevels.back() != level) shownLevels.push_back(level);
        EXPECT_LE(FillWidth(), full + 0.01f);
    }
    EXPECT_THAT(shownLevels, ElementsAre("5", "6", "7"));
    // (1250 - 1200) / (1500 - 1200) is 16.67%, and the text drops the fraction.
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightProgress"), "16%");  // 1250 of 1200 .. 1500
    Press("BtnClose");
    Frames(10);

    // 1400 + 300 passes the last level's 1500: the level stays and the bar is full, never wider.
    player->SetLevel(7);
    player->SetRating(1400);
    ShowRewards(Award(300));
    Frames(80);
    // The new rating of 1700 would be (1700 - 1200) / 300 = 167% of level 7. With no level 8 to
    // move on to, the bar is held at 100%.
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightLvl"), "7");
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightProgress"), "100%");
    EXPECT_NEAR(FillWidth(), full, 0.01f);
}

TEST_F(RewardsPopupTest, TheLeagueIconFadesInWhenTheLeagueHasOne) {
    class Tournaments : public RewardsTesting::FakeTournaments {};
    auto tournaments = std::make_shared<Tournaments>();
    tournaments->active = std::make_shared<Project::Tournament::TournamentData>();
    tournaments->active->CurrentUser.LeagueCode = "gold";
    // Registered under the interface's key and before the popup is shown, since the tab picks its
    // icon from the current user's league.
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
    ShowRewards(Award(30));
    auto icon = Part("RewardsTourneyPointsTab/IconRoot/RewardsIconGold");
    ASSERT_TRUE(icon);
    // The icon is already in the scene when the tab opens, but fully transparent, and two virtual
    // seconds later it is opaque.
    EXPECT_EQ(icon->GetComponent<Platform::UI::Image>()->Alpha(), 0.0f);
    Frames(20);
    EXPECT_EQ(icon->GetComponent<Platform::UI::Image>()->Alpha(), 1.0f);
    EXPECT_EQ(TextOf("RewardsTourneyPointsTab/TxtRightBingosAmount"), "0");
    Press("BtnClose");
    Frames(10);

    // The proxy shares this data object, so changing the code in place is enough for the next
    // showing.
    tournaments->active->CurrentUser.LeagueCode = "no_such_league";
    ShowRewards(Award(30));
    // Checking that the root exists makes the empty child list below mean "no icon" and not "no
    // place for one".
    ASSERT_TRUE(Part("RewardsTourneyPointsTab/IconRoot"));
    EXPECT_TRUE(Part("RewardsTourneyPointsTab/IconRoot")->Children().empty());
    Frames(80);
    EXPECT_TRUE(Active("BtnNextRound")) << "the tab plays without an icon";
}

TEST_F(RewardsPopupTest, OnAScreenSmallerThanItsContentThePopupScalesDownAsAWhole) {
    for (const auto& [width, height] : {std::pair{1280.0f, 720.0f}, std::pair{390.0f, 844.0f}, std::pair{844.0f, 390.0f}}) {
        // The size is set before the popup is shown, so that it lays itself out for this screen.
        // The sizes cover a landscape window and a narrow screen held both ways.
        Platform::UI::Screen::Of(engine).SetSize(static_cast<int>(width), static_cast<int>(height));
        ShowRewards(Award(30));
        Frames(3);
        for (const char* part : {"Window", "BtnClose", "BtnFastForward", "RewardsTourneyPointsTab"}) {
            ASSERT_TRUE(Part(part)) << part;
            // The world rectangle is compared with the screen's own edges, with half a pixel
            // allowed for rounding.
            const auto box = Platform::UI::RectOf(*Part(part))->WorldRect();
            EXPECT_GE(box.x, -0.5f) << part << " at " << width << "x" << height;
            EXPECT_GE(box.y, -0.5f) << part << " at " << width << "x" << height;
            EXPECT_LE(box.x + box.width, width + 0.5f) << part << " at " << width << "x" << height;
            EXPECT_LE(box.y + box.height, height + 0.5f) << part << " at " << width << "x" << height;
        }
        Press("BtnClose");
        Frames(10);
    }
}
// A tab template without its parts still plays and asks for the next tab; the shared pieces skip
// what a template lacks.
TEST_F(RewardsPopupTest, ATabTemplateWithoutItsPartsStillPlaysThrough) {
    std::string error;
    // Replaces the tab's template with one that keeps the behaviour and a fade-in but has no score
    // texts, cards, bar or icon root. Its only child, Row, has an amount and nothing else.
    provider->sources[&Project::Assets::RewardsAssetConfig::RewardsTourneyPointsTab()] = Platform::UI::ParseTemplate(
        R"({ "name": "RewardsTourneyPointsTab", "rect": { "size": [860, 440] },
             "kit": { "name": "RewardsTourneyPointsTab", "in": [{ "type": "Fade", "duration": 0.2, "alpha": 0 }] },
             "behaviours": [{ "class": "RewardsTourneyPointsTabBehaviour", "parts": { "animEndDelay": "x" } }],
             "children": [{ "name": "Row", "children": [{ "name": "Amount", "text": { "text": "1,200" } }] }] })",
        error);
    // A template that failed to parse would make the rest of the test meaningless, so the parser's
    // message ends it here.
    ASSERT_TRUE(error.empty()) << error;
    ShowRewards(Award(30));
    ASSERT_TRUE(Tab());
    StepUntilAnnounced(2);
    EXPECT_THAT(Announced(), ElementsAre("TourneyPoints", "<end>"));

    namespace Parts = Project::UI::RewardsTabParts;
    // The tab is still in the scene after the end was announced, so its parts can be searched.
    // "Missing" has no match and adds no entry, which leaves one row for two names.
    const auto rows = Parts::FindBoosterElements(Part("RewardsTourneyPointsTab").get(), {"Row", "Missing"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].Amount);
    // Parts that the row lacks come back empty, and the code using them has to check before it
    // reads them.
    EXPECT_FALSE(rows[0].Name || rows[0].Icon || rows[0].Position || rows[0].Scaler);
    // The grouping comma is skipped when reading, while a letter, as in "12a", makes the whole
    // text unreadable instead of giving 12.
    EXPECT_EQ(Parts::ReadNumber(rows[0].Amount->Content()), 1200);
    EXPECT_FALSE(Parts::ReadNumber("12a"));
    EXPECT_FALSE(Parts::PathFlight(nullptr, {}, 1.0));
}
}  // namespace RewardsPopupTest
