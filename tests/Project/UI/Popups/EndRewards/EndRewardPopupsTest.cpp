// The end-of-competition popups over the game's UI: which scene queues them, which result they
// show, their layouts by league and place, and what their buttons collect.
#include "Project/UI/Popups/SettingsPopupsTestSupport.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Platform/UI/Animator/Animator.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <gmock/gmock.h>

namespace EndRewardPopupsTest {

using namespace SettingsPopupsTest;
using Project::Leaderboard::LeaderboardNoticeKey;
using Project::Leaderboard::LeaderboardResultData;
using Project::Leaderboard::LeaderboardResultListProxy;
using Project::Tournament::TournamentNoticeKey;
using Project::Tournament::TournamentResultData;
using Project::Tournament::TournamentResultListProxy;
using Project::UI::ProjectUINoticeKey;
using ::testing::HasSubstr;

// Exercises the two end-of-competition popups by feeding results into list proxies and asking for
// them by notice. A test puts data in a proxy, sends the matching show notice, runs frames, then
// reads parts of the popup by path and presses its buttons. The outcome is checked from two sides:
// the spy holds the collect and play notices that were sent, and the proxies tell which results
// still wait. The spy's record builds up over a test, so a later expected list also holds the ids
// of earlier presses. SetUp registers the proxies and enters the lobby before a test asks for a
// popup.
class EndRewardPopupsTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        tournaments = std::make_shared<TournamentResultListProxy>();
        leaderboards = std::make_shared<LeaderboardResultListProxy>();
        // The fixture keeps the same shared pointers it registers, so a result that a test sets is
        // the one the popups find through the facade.
        facade->RegisterProxy<TournamentResultListProxy>(tournaments);
        facade->RegisterProxy<LeaderboardResultListProxy>(leaderboards);
        // The type given to Bind is the type of the notice's body. Collected and the direct spy.On
        // calls ask for the same std::int32_t.
        spy.Bind<std::int32_t>(*facade, TournamentNoticeKey::CollectTournamentAward);
        spy.Bind<std::int32_t>(*facade, LeaderboardNoticeKey::CollectLeaderboardAward);
        spy.Bind<std::int32_t>(*facade, ProjectUINoticeKey::ShowGame);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
        // The lobby is one of the scenes that let a popup queue, so a test that does not care
        // about scenes can show a result straight away.
        InScene("Lobby");
    }
    void InScene(const std::string& name) { scenes->SetCurrentScene(scenes->GetScene(name)); }

    // A null league leaves the League fields at their defaults, which is the input for the
    // no-place layout. The fixed values come back in the expectations: hall 4 in ShowGame, 300 in
    // "212 of 300", and the lowest league's 0.5 in "Reach the top 50%".
    static TournamentResultData Tournament(std::int32_t id, std::int32_t place, const char* league, double share,
                                           std::int32_t credits = 0, std::int32_t boosters = 0) {
        TournamentResultData result;
        result.TournamentId = id;
        result.HallId = 4;
        result.Place = place;
        result.TotalUsers = 300;
        if (league) {
            result.League.Code = league;
            result.League.PercentUsers = share;
            result.League.Award = {credits, boosters};
        }
        result.MinLeague.Code = "bronze";
        result.MinLeague.PercentUsers = 0.5;
        return result;
    }
    // As with tournaments, a null league stands for a result without an award. With a league the
    // award is fixed at 250 tickets and 2 boosters, and the lowest league's 0.35 gives "Reach the
    // top 35%".
    static LeaderboardResultData Leaderboard(std::int32_t id, std::int32_t place, const char* league, double share) {
        LeaderboardResultData result;
        result.LeaderboardId = id;
        result.Place = place;
        result.TotalUsers = 120;
        if (league) {
            result.League.Code = league;
            result.League.PercentUsers = share;
            result.League.Award = {250, 2};
        }
        result.MinLeague.PercentUsers = 0.35;
        return result;
    }

    // The notice only asks for a popup; whether one appears depends on the scene and on the
    // waiting results. The frames let it open before the test looks.
    void ShowTournaments() {
        facade->SendNotice(ProjectUINoticeKey::TryToShowTournamentRewards);
        Frames(30);
    }
    void ShowLeaderboards() {
        facade->SendNotice(ProjectUINoticeKey::TryToShowLeaderboardRewards);
        Frames(30);
    }
    bool Showing(const PopupConfig& popup) const { return IsShown(popup); }
    std::string Text(const PopupConfig& popup, const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : "<none>";
    }
    std::string Term(const PopupConfig& popup, const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize && localize->Term() ? *localize->Term() : std::string("<none>");
    }
    // Activity is taken through the hierarchy, so a part under a hidden layout counts as not shown
    // even if it is active itself. A missing part gives false as well.
    bool Shows(const PopupConfig& popup, const std::string& path) const {
        auto part = Part(popup, "Window/" + path);
        return part && part->IsActiveInHierarchy();
    }
    void Tap(const PopupConfig& popup, const std::string& path) { Press(popup, "Window/" + path); }
    std::vector<std::int32_t> Collected(const Quillon::NoticeKey& key) const { return spy.On<std::int32_t>(key); }

    const PopupConfig& star = PopupConfig::StarTourneyEndReward();
    const PopupConfig& daily = PopupConfig::TournamentEndReward();
    std::shared_ptr<TournamentResultListProxy> tournaments;
    std::shared_ptr<LeaderboardResultListProxy> leaderboards;
};

// ---- queueing ----

TEST_F(EndRewardPopupsTest, OnlyTheLobbyAndTheCardChoiceQueueTheFirstWaitingResult) {
    ShowTournaments();  // nothing waits
    EXPECT_FALSE(Showing(daily));
    // The higher id goes in first, so insertion order and id order would pick different results.
    tournaments->SetData(7, Tournament(7, 2, "place2", 0));
    tournaments->SetData(3, Tournament(3, 57, "silver", 0.3));
    // Both results wait by now, so it is the scene alone that keeps the popup away here.
    InScene("Game");
    ShowTournaments();
    EXPECT_FALSE(Showing(daily));
    InScene("ChooseCards");
    ShowTournaments();
    ASSERT_TRUE(Showing(daily));
    // The list's order, not the ids': tournament 7 came first.
    EXPECT_EQ(Text(daily, "RankCup/Badge"), "2");
    // Asked again while it shows: still one popup, still the first result.
    ShowTournaments();
    EXPECT_EQ(Text(daily, "RankCup/Badge"), "2");
    Tap(daily, "Rank/BtnTournamentPlayNow");
    Frames(30);
    EXPECT_FALSE(Showing(daily));
    // One id only: the repeated request above did not lead to a second collect, and tournament 3
    // was not collected along with 7.
    EXPECT_EQ(Collected(TournamentNoticeKey::CollectTournamentAward), std::vector<std::int32_t>{7});
    EXPECT_FALSE(tournaments->HasData(7));
    // Play now: the card choice of the result's hall once the popup is gone, and the state dropped.
    EXPECT_EQ(spy.On<std::int32_t>(ProjectUINoticeKey::ShowGame), std::vector<std::int32_t>{4});
    EXPECT_TRUE(states->GetComponentStates(daily.AsPopup()).empty());
    // The next reply shows the second result.
    InScene("Lobby");
    ShowTournaments();
    ASSERT_TRUE(Showing(daily));
    // Place 57 is in the silver league, which shows a share and no badge, unlike the place2 result
    // before it.
    EXPECT_FALSE(Shows(daily, "RankCup/Badge"));
    EXPECT_THAT(Text(daily, "Rank/RankPlace"), HasSubstr("57"));
    // A result without a hall (no reply names one) plays the first hall, not a hall 0.
    auto hallless = Tournament(9, 2, "place2", 0);
    // Overrides the hall 4 that the helper sets.
    hallless.HallId = 0;
    // Added while tournament 3 is still showing, so the next press plays tournament 3 and this
    // result has to wait for another request.
    tournaments->SetData(9, hallless);
    Tap(daily, "Rank/BtnTournamentPlayNow");
    Frames(30);
    ShowTournaments();
    ASSERT_TRUE(Showing(daily));
    Tap(daily, "Rank/BtnTournamentPlayNow");
    Frames(30);
    // In order of the presses: tournament 7 in hall 4, tournament 3 in hall 4, then tournament 9,
    // whose hall 0 became 1.
    EXPECT_EQ(spy.On<std::int32_t>(ProjectUINoticeKey::ShowGame), (std::vector<std::int32_t>{4, 4, 1}));
}

// ---- tournament ----

TEST_F(EndRewardPopupsTest, TheTournamentLeagueLayoutShowsTheBadgeOrTheShare) {
    // A null percent means the share line must be hidden, and a null title means that no term may
    // be set.
    struct Case {
        std::int32_t place;
        const char* league;
        double share;
        bool badge;
        const char* title;
        const char* percent;
    };
    // The share is cut to a whole percent, not rounded. As a double, 0.57 * 100 comes out just
    // below 57, so the line reads 56.
    const Case cases[] = {
        {2, "place2", 0, true, "tournament_took_medal_place2", nullptr},
        {57, "silver", 0.3, false, "tournament_took_medal_silver", "Top 30%"},
        {40, "gold", 0.57, false, "tournament_took_medal_gold", "Top 56%"},
        {12, "diamond", 0.2, false, nullptr, "Top 20%"},  // a league the table lacks: no title
    };
    for (const auto& c : cases) {
        // The cases share id 1. Emptying the list leaves the new result as the only one waiting,
        // so nothing from the case before can be shown first.
        tournaments->PurgeList();
        tournaments->SetData(1, Tournament(1, c.place, c.league, c.share));
        ShowTournaments();
        ASSERT_TRUE(Showing(daily)) << c.league;
        EXPECT_EQ(Shows(daily, "RankCup/Badge"), c.badge) << c.league;
        EXPECT_TRUE(Shows(daily, "RankCup")) << c.league;
        EXPECT_EQ(Shows(daily, "Rank/RankPercent"), c.percent != nullptr) << c.league;
        if (c.percent) {
            EXPECT_EQ(Text(daily, "Rank/RankPercent"), c.percent) << c.league;
        }
        EXPECT_EQ(Text(daily, "Rank/RankPlace"), "Place " + std::to_string(c.place)) << c.league;
        EXPECT_EQ(Term(daily, "Rank/RankTitle"), c.title ? c.title : "<none>") << c.league;
        if (!c.title) {
            // An unset term does not by itself prove that no words are drawn. This case follows
            // gold, so the text must be empty too.
            EXPECT_EQ(Text(daily, "Rank/RankTitle"), "");
        }
        EXPECT_FALSE(Shows(daily, "BtnTournamentEndClose")) << c.league;
        EXPECT_FALSE(Shows(daily, "NoPlace")) << c.league;
        // Hides the popup without pressing a button, which also leaves it closed for the next
        // case. The cast makes the notice carry the base config pointer.
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(daily.AsPopup()));
        Frames(30);
        // Closed by someone else: nothing collected, the result still waits.
        EXPECT_TRUE(tournaments->HasData(1));
    }
    EXPECT_TRUE(Collected(TournamentNoticeKey::CollectTournamentAward).empty());
}

TEST_F(EndRewardPopupsTest, WithoutALeagueTheTournamentShowsTheShareMissedAndCloseCollects) {
    tournaments->SetData(9, Tournament(9, 212, nullptr, 0));
    ShowTournaments();
    ASSERT_TRUE(Showing(daily));
    EXPECT_EQ(Term(daily, "Title"), "TOURNAMENT_ENDED");
    EXPECT_TRUE(Shows(daily, "NoPlace/BtnTournamentNoPlaceClose2"));
    EXPECT_FALSE(Shows(daily, "NoPlace/BtnTournamentNoPlaceClose1"));
    EXPECT_TRUE(Shows(daily, "BtnTournamentEndClose"));
    EXPECT_FALSE(Shows(daily, "Rank"));
    // The 50% is the lowest league's share, the least the player had to reach, and not a share of
    // the player's own.
    EXPECT_EQ(Text(daily, "NoPlace/HaveNotReached"), "Reach the top 50% to win an award");
    EXPECT_EQ(Text(daily, "NoPlace/Rank"), "Your place: 212 of 300");
    Tap(daily, "NoPlace/BtnTournamentNoPlaceClose2");
    Frames(30);
    EXPECT_FALSE(Showing(daily));
    EXPECT_EQ(Collected(TournamentNoticeKey::CollectTournamentAward), std::vector<std::int32_t>{9});
    EXPECT_FALSE(tournaments->HasData(9));
    // Closing collects the result just as play now does, but it must not start a game.
    EXPECT_TRUE(spy.On<std::int32_t>(ProjectUINoticeKey::ShowGame).empty());
}

TEST_F(EndRewardPopupsTest, GoOnShowsTheAwardThatFliesOutOfTheChestAndCollectCloses) {
    tournaments->SetData(5, Tournament(5, 3, "place3", 0, 1500, 3));
    ShowTournaments();
    // Go on swaps the layout inside the open popup. No frames run before the checks, so the swap
    // has to be immediate, and nothing is collected until the Collect button is pressed.
    Tap(daily, "Rank/BtnTournamentGoOn");
    EXPECT_TRUE(Collected(TournamentNoticeKey::CollectTournamentAward).empty());
    EXPECT_TRUE(Shows(daily, "Award"));
    EXPECT_FALSE(Shows(daily, "Rank"));
    EXPECT_TRUE(Shows(daily, "BtnTournamentEndClose"));
    EXPECT_EQ(Text(daily, "Award/AwardTickets"), "1,500");
    EXPECT_EQ(Text(daily, "Award/AwardBoosters"), "3");
    EXPECT_EQ(Text(daily, "Award/AwardCup/Badge"), "3");
    EXPECT_EQ(Term(daily, "Award/AwardTitle"), "tournament_award_place3");
    auto chest = Part(daily, "Window/Award/ChestOpened")->GetComponent<Platform::UI::Image>();
    EXPECT_EQ(chest->Sprite(), "chest_open_place3");
    // The tickets, then the boosters, come out of the opened chest after a second.
    auto tickets = Part(daily, "Window/Tickets");
    auto boosters = Part(daily, "Window/Boosters");
    // The resting position is taken before the flight starts, because the tickets must end up back
    // at it.
    const auto home = tickets->GetComponent<Platform::Scene::Transform>()->Position();
    // Times count from the press of Go on. At 0.9 s nothing is out, at 1.05 s only the tickets
    // are, and at 1.35 s the boosters have followed while the tickets have already landed.
    engine.Step(0.9);
    EXPECT_FALSE(tickets->IsActiveSelf());
    engine.Step(0.15);
    EXPECT_TRUE(tickets->IsActiveSelf());
    EXPECT_FALSE(boosters->IsActiveSelf());
    engine.Step(0.3);
    EXPECT_TRUE(boosters->IsActiveSelf());
    const auto at = tickets->GetComponent<Platform::Scene::Transform>()->Position();
    EXPECT_NEAR(at.x, home.x, 0.5f);
    EXPECT_NEAR(at.y, home.y, 0.5f);
    // Collect: the close starts at once, the bursts play while it hides.
    auto burst = Part(daily, "Window/Award/TicketsBurst");
    Tap(daily, "Award/BtnTournamentCollect");
    // The notice goes out with the press itself, before any frame runs, so the award does not wait
    // for the closing animation.
    EXPECT_EQ(Collected(TournamentNoticeKey::CollectTournamentAward), std::vector<std::int32_t>{5});
    EXPECT_TRUE(burst->IsActiveSelf());
    EXPECT_TRUE(burst->GetComponent<Platform::UI::Animator>()->GetBool("CollectTrigger"));
    Frames(30);
    EXPECT_FALSE(Showing(daily));
    EXPECT_FALSE(tournaments->HasData(5));
}

// ---- star tourney ----

TEST_F(EndRewardPopupsTest, TheStarTourneyLeagueLayoutByLeagueAndPlace) {
    // One flag covers both the place line and the share line, since they show or hide together. A
    // null title again means an unset term.
    struct Case {
        std::int32_t place;
        const char* league;
        double share;
        const char* title;
        bool ranked;
        const char* percent;
    };
    // A placeN league shows neither place nor share. The others show both, with the same cut to
    // whole percents: 0.57 reads "Top 56%".
    const Case cases[] = {
        {3, "place3", 0, "star_tournament_place3", false, nullptr},
        {40, "silver", 0.1, "star_tournament_took_medal_silver", true, "Top 10%"},
        {41, "gold", 0.57, "star_tournament_took_medal_gold", true, "Top 56%"},
        {8, "platinum", 0.05, nullptr, true, "Top 5%"},  // not a star tourney title
    };
    for (const auto& c : cases) {
        leaderboards->PurgeList();
        leaderboards->SetData(2, Leaderboard(2, c.place, c.league, c.share));
        ShowLeaderboards();
        ASSERT_TRUE(Showing(star)) << c.league;
        EXPECT_TRUE(Shows(star, "League")) << c.league;
        EXPECT_FALSE(Shows(star, "NoPlace")) << c.league;
        EXPECT_EQ(Term(star, "League/RankTitle"), c.title ? c.title : "<none>") << c.league;
        EXPECT_EQ(Text(star, "League/Tickets/Amount"), "250");
        EXPECT_EQ(Text(star, "League/Boosters/Amount"), "2");
        EXPECT_EQ(Shows(star, "League/Rank"), c.ranked) << c.league;
        EXPECT_EQ(Shows(star, "League/RankPercent"), c.ranked) << c.league;
        if (c.ranked) {
            EXPECT_EQ(Text(star, "League/Rank"), "Place " + std::to_string(c.place));
            EXPECT_EQ(Text(star, "League/RankPercent"), c.percent);
        }
        const auto* cup = Part(star, "Window/League/Cup")->GetComponent<Platform::UI::Image>().get();
        // The sprite's name is built from the league code, so gold gives "cup_gold" and place3
        // gives "cup_place3". For platinum the sprite must stay empty.
        EXPECT_EQ(cup->Sprite(), std::string(c.league) == "platinum" ? "" : "cup_" + std::string(c.league));
        facade->SendNotice(UINoticeKey::HideUIComponent, static_cast<const Engine::UI::UIComponentConfigBase*>(star.AsPopup()));
        Frames(30);
    }
}

TEST_F(EndRewardPopupsTest, StarTourneyCollectFliesTheAwardWithAPlaceAndClosesAtOnceWithout) {
    // Both results wait from the start. The one without a league goes in first, so it is shown
    // first and the one with a place is left for the second half.
    leaderboards->SetData(11, Leaderboard(11, 60, nullptr, 0));
    leaderboards->SetData(12, Leaderboard(12, 4, "place4", 0));
    ShowLeaderboards();
    ASSERT_TRUE(Showing(star));
    EXPECT_EQ(Term(star, "Title"), "STAR_TOURNEY_ENDED");
    EXPECT_EQ(Text(star, "NoPlace/HaveNotReached"), "Reach the top 35% to win an award");
    EXPECT_EQ(Text(star, "NoPlace/Rank"), "Your place: 60 of 120");
    Tap(star, "BtnStarTourneyCollect");
    Frames(30);
    EXPECT_FALSE(Showing(star));
    EXPECT_EQ(Collected(LeaderboardNoticeKey::CollectLeaderboardAward), std::vector<std::int32_t>{11});
    EXPECT_FALSE(leaderboards->HasData(11));

    // The second result needs a request of its own; closing the first popup did not bring it up
    // within the frames above.
    ShowLeaderboards();
    ASSERT_TRUE(Showing(star));
    auto tickets = Part(star, "Window/League/Tickets");
    const auto target = Part(star, "Window/TargetTickets")->GetComponent<Platform::Scene::Transform>()->Position();
    Tap(star, "BtnStarTourneyCollect");
    // The collect is sent at the press, while the flight has yet to run. The list still holds 11
    // from the first half.
    EXPECT_EQ(Collected(LeaderboardNoticeKey::CollectLeaderboardAward), (std::vector<std::int32_t>{11, 12}));
    // At 0.45 s the popup is up, by 0.55 s the tickets have reached the target and faded out, and
    // at 0.85 s the popup still holds. The remaining frames carry it past the pause.
    engine.Step(0.45);
    EXPECT_TRUE(Showing(star));
    engine.Step(0.1);
    const auto at = tickets->GetComponent<Platform::Scene::Transform>()->Position();
    EXPECT_NEAR(at.x, target.x, 0.5f);
    EXPECT_NEAR(at.y, target.y, 0.5f);
    EXPECT_NEAR(tickets->GetComponent<Platform::UI::Image>()->Alpha(), 0.f, 0.01f);
    engine.Step(0.3);
    EXPECT_TRUE(Showing(star));  // the 0.5 s interval after the flight
    Frames(40);
    EXPECT_FALSE(Showing(star));
    EXPECT_TRUE(leaderboards->GetList().empty());
    EXPECT_TRUE(states->GetComponentStates(star.AsPopup()).empty());
}

}  // namespace EndRewardPopupsTest
