// The patterns popup over the game's UI: paging with the arrows and their states, an unknown tab
// name, the two tabs filled from the competitions, opening twice, and the removal.
#include "Project/UI/ProjectUITestWorld.h"
#include "Support/CompetitionFakes.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsViews.h"

#include <gmock/gmock.h>

namespace PatternsPopupTest {

using namespace ProjectUITest;
using Project::UI::PatternsNoticeKey;
using Project::UI::PatternsTabConfig;

// Drives the popup from outside, through notices sent on the facade and clicks on the scene's
// buttons, and reads the outcome from the scene tree and the spied notices. Each helper looks its
// object up again on every call, so no test holds a part of a popup that has since been closed.
class PatternsPopupTest : public World {
protected:
    void SetUp() override {
        // The base set-up comes first because the spy is bound to its facade in the lines below.
        World::SetUp();
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
        spy.Bind<Project::GameUI::TabActionNoticePtr>(*facade, PatternsNoticeKey::OpenTab);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
    }

    const Engine::UI::PopupConfigBase* Popup() const { return TabbedPopupConfig::Patterns().AsPopup(); }
    // The frames run after the notice, so a test may look at the tabs and arrows as soon as this
    // returns.
    void Open(const std::string& tab, int frames = 10) {
        facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{Popup(), tab});
        Frames(frames);
    }
    std::shared_ptr<Platform::SceneObject> Root() const {
        // A child that is no longer alive is passed over, so a popup being torn down does not
        // count as open; with no live one the result is null.
        for (const auto& child : Popup()->Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == "Patterns") return child;
        return nullptr;
    }
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path) const {
        auto root = Root();
        return root ? root->Find(path) : nullptr;
    }
    void Click(const std::string& arrow) {
        auto part = Part("Window/" + arrow);
        // A fatal assertion leaves only this helper, not the calling test, so a missing button is
        // reported and the test still goes on to its next checks.
        ASSERT_TRUE(part) << arrow;
        part->GetComponent<Platform::UI::Button>()->Click();
        Frames(2);
    }
    // False means either a disabled button or a missing one; tests that expect false also expect a
    // tab to be shown, which proves the popup is there.
    bool Interactable(const std::string& arrow) const {
        auto part = Part("Window/" + arrow);
        return part && part->GetComponent<Platform::UI::Button>()->Interactable();
    }
    // There is no null check here, unlike in the other readers, so the popup must be open when
    // this is called.
    std::string Sprite(const std::string& arrow) const {
        return Part("Window/" + arrow)->GetComponent<Platform::UI::Image>()->Sprite();
    }
    // The names of the tabs shown now.
    std::vector<std::string> ShownTabs() const {
        std::vector<std::string> shown;
        for (const auto& [name, tab] : TabbedPopupConfig::Patterns().Tabs())
            if (IsShown(*tab)) shown.push_back(name);
        return shown;
    }
    // The left arrow comes first: (false, true) is the state at the first tab and (true, false)
    // the state at the last.
    std::pair<bool, bool> Arrows() const { return {Interactable("BtnLeftArrow"), Interactable("BtnRightArrow")}; }
    std::string TextOf(const std::string& path) const {
        auto part = Part(path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    std::size_t Clicks() const {
        // Counts the audio requests recorded since the last spy.Clear(), so a test clears first
        // when opening or earlier clicks must not count.
        return spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request).size();
    }
};

TEST_F(PatternsPopupTest, TheArrowsPageThroughTheTabsInOrderAndStopAtTheEnds) {
    Open("0");
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("0"));
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
    EXPECT_EQ(Sprite("BtnLeftArrow"), "ArrowInactive");
    EXPECT_EQ(Sprite("BtnRightArrow"), "ArrowActive");
    // Four clicks lead from tab "0" to "4", the last one; the single-element match also proves
    // that the tab before was closed.
    for (const char* next : {"1", "2", "3", "4"}) {
        Click("BtnRightArrow");
        EXPECT_THAT(ShownTabs(), ::testing::ElementsAre(next)) << "one tab at a time";
    }
    EXPECT_EQ(Arrows(), std::make_pair(true, false));
    EXPECT_EQ(Sprite("BtnRightArrow"), "ArrowInactive");

    // The disabled arrow takes no click; the mediator checks the bounds as well.
    spy.Clear();
    // This goes through the button, which is disabled at tab "4", so it should add neither a sound
    // nor a tab notice.
    Click("BtnRightArrow");
    auto* view = Root()->GetComponent<Project::UI::PatternsBehaviour>().get();
    ASSERT_TRUE(view);
    // Calling the view's handler directly skips the button's own check and reaches the mediator.
    // Of the two attempts only this one plays a sound, hence the count of 1 below.
    view->OnRightArrowClick();
    Frames(2);
    EXPECT_EQ(Clicks(), 1u) << "the mediator's bound check plays the click only";
    EXPECT_TRUE(spy.On<Project::GameUI::TabActionNoticePtr>(PatternsNoticeKey::OpenTab).empty());
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("4"));

    Click("BtnLeftArrow");
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("3"));
    EXPECT_EQ(Arrows(), std::make_pair(true, true));
}

TEST_F(PatternsPopupTest, OpensAtTheOpenersTabAndASecondOpenerChangesNothing) {
    Open("4");
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("4"));
    EXPECT_EQ(Arrows(), std::make_pair(true, false));
    // The popup is still open at "4", so the tab named by the second notice is ignored; after a
    // real close the opener's tab is used again, as the last test shows.
    Open("1");
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("4"));
    EXPECT_EQ(Arrows(), std::make_pair(true, false));
}

TEST_F(PatternsPopupTest, AnUnknownTabNameLeavesOnlyTheRightArrowWhichOpensTheFirstTab) {
    Open("2");
    // No tab is called "9", so the popup cannot place it in the order. It then behaves as if it
    // stood just before the first tab: nothing to the left, and one step right opens "0" rather
    // than "3", the neighbour of the tab opened above.
    facade->SendNotice(PatternsNoticeKey::TabOpened,
                       std::make_shared<Project::GameUI::TabActionNotice>("9", Popup()));
    EXPECT_EQ(Arrows(), std::make_pair(false, true));
    Click("BtnRightArrow");
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("0"));
}

TEST_F(PatternsPopupTest, TheCheckBoxOnlyClicks) {
    Open("0");
    // Drops the notices from opening, so that the one sound counted below belongs to the check
    // box.
    spy.Clear();
    Click("BtnCheckBox");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("0"));
}

TEST_F(PatternsPopupTest, TheRewardsTabShowsTheActiveTournamentsLeaguesByCode) {
    auto tournaments = std::make_shared<TestSupport::FakeTournaments>();
    tournaments->active = std::make_shared<Project::Tournament::TournamentData>();
    Project::Tournament::TournamentLeagueArray leagues;
    // The leagues are deliberately out of row order and include the code "other", which has no row
    // asserted here: rows are found by code, so "gold", third in this list, lands in Row4.
    const std::pair<const char*, int> codes[] = {{"place1", 1000}, {"other", 7}, {"gold", 200}, {"bronze", 50}};
    for (const auto& [code, credits] : codes) {
        Project::Tournament::TournamentLeagueData league;
        league.Code = code;
        // Integer division gives 10 boosters for 1000 credits and 0 for 50, so Row6 checks that a
        // real zero is written as "0" and not left as the template's "-".
        league.Award = {credits, credits / 100};
        leagues.push_back(league);
    }
    tournaments->active->Leagues = leagues;
    // The proxy has to be registered before the popup opens, because the tab reads the tournament
    // when it is filled.
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), tournaments);
    Open("2");
    const std::string tab = "Window/TabRoot/PatternsRewardsTab/";
    EXPECT_EQ(TextOf(tab + "Row0/Credits"), "1000");
    EXPECT_EQ(TextOf(tab + "Row0/Boosters"), "10");
    EXPECT_EQ(TextOf(tab + "Row4/Credits"), "200");
    EXPECT_EQ(TextOf(tab + "Row6/Boosters"), "0");
    EXPECT_EQ(TextOf(tab + "Row1/Credits"), "-") << "a league the tournament lacks keeps its template text";

    // Without an active tournament the template texts stay.
    tournaments->active = nullptr;
    // Paging away and back opens the rewards tab afresh; the 1000 shown before must not linger
    // once the tournament is gone.
    Click("BtnLeftArrow");
    Click("BtnRightArrow");
    EXPECT_EQ(TextOf(tab + "Row0/Credits"), "-");
}

TEST_F(PatternsPopupTest, TheStarTourneyTabShowsTheLeaderboardsAwardsAndTruncatedShares) {
    auto leaderboards = std::make_shared<TestSupport::FakeLeaderboards>();
    leaderboards->active = std::make_shared<Project::Leaderboard::LeaderboardData>();
    Project::Leaderboard::LeaderboardLeagueArray leagues;
    // The shares are fractions of one: 0.999 must read 99% because it is cut, not rounded up to
    // 100%, while exactly 1.0 does give 100%.
    const std::tuple<const char*, int, double> rows[] = {
        {"place2", 3000, 0}, {"gold", 500, 0.999}, {"silver", 250, 1.0}, {"bronze", 100, 0.25}, {"diamond", 9, 0.5}};
    for (const auto& [code, credits, share] : rows) {
        Project::Leaderboard::LeaderboardLeagueData league;
        league.Code = code;
        // 3000 credits make 12 boosters, the value expected in League1.
        league.Award = {credits, credits / 250};
        league.PercentUsers = share;
        leagues.push_back(league);
    }
    leaderboards->active->Leagues = leagues;
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Leaderboard::ILeaderboardProxy>(), leaderboards);
    Open("4");
    const std::string tab = "Window/TabRoot/PatternsStarTourneyTab/";
    EXPECT_EQ(TextOf(tab + "League1/Tickets"), "3000");
    EXPECT_EQ(TextOf(tab + "League1/Boosters"), "12");
    EXPECT_EQ(TextOf(tab + "League0/Tickets"), "-");
    // A percent label hidden by itself or through a parent reads "<hidden>", so text left in an
    // invisible label cannot pass for a shown share.
    const auto percent = [&](int row) {
        auto part = Part(tab + "League" + std::to_string(row) + "/Percent");
        return part && part->IsActiveInHierarchy() ? TextOf(tab + "League" + std::to_string(row) + "/Percent")
                                                   : std::string("<hidden>");
    };
    EXPECT_EQ(percent(5), "Top 99%");
    EXPECT_EQ(percent(6), "Top 100%");
    EXPECT_EQ(percent(7), "Top 25%");
}

TEST_F(PatternsPopupTest, ClosingClosesTheTabAndDropsTheTabStatesSoTheNextOpeningStartsAtItsOpenersTab) {
    Open("0");
    // Moves off the opener's tab first, so the close has to drop a state that differs from the one
    // the popup was opened with.
    Click("BtnRightArrow");
    Click("BtnOk");
    Frames(10);
    EXPECT_TRUE(ShownTabs().empty());
    EXPECT_FALSE(IsShown(*Popup()));
    const auto removed = spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::RemoveComponentState);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], Popup());
    // An empty name means no tab is remembered for the popup, which is why the next opening
    // follows its notice to "3" and does not return to "1".
    EXPECT_EQ(states->GetCurrentTabName(Popup()), "");
    Open("3");
    EXPECT_THAT(ShownTabs(), ::testing::ElementsAre("3"));
}

}  // namespace PatternsPopupTest
