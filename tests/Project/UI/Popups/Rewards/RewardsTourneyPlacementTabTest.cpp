// The tourney placement tab over the real popup and the placement data command: the standings
// list and its names, the player's row moving up while the list scrolls with the rank shift
// halfway, the league banner and icons, the timer, the name updates, the removal, and standings
// that lack the player's places or leagues.
#include "RewardsTabFixture.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTourneyPlacementTab.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"

#include <gmock/gmock.h>

namespace RewardsTourneyPlacementTabTest {

using namespace RewardsTabTesting;
using Project::Tournament::TournamentData;
using Project::Tournament::TournamentLeagueData;
using Project::Tournament::TournamentUserData;
using Project::UI::RewardsTournamentElementBehaviour;
using Project::UI::RewardsTourneyPlacementTabBehaviour;

// Plays a tournament tab on simulated frames against hand-made standings and reads back what its
// scene objects show. Each test fills the shared `tournament` object through Standings(), then
// calls Open(), which shows the popup and runs frames until the tab has asked for its standings.
// View(), Rows() and Part() read the result, and StepUntilDone() plays the move to its end.
// Changes to the leagues come before Standings(), which copies league codes into the users, and
// both come before Open(). Tests that loop over cases close the popup before the next one opens.
TournamentLeagueData League(const char* code, std::int32_t limit, double percent) {
    TournamentLeagueData league;
    league.Code = code;
    league.Limit = limit;
    league.PercentUsers = percent;
    return league;
}

class RewardsTourneyPlacementTabTest : public RewardsTabFixture {
protected:
    void SetUp() override {
        RewardsTabFixture::SetUp();
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>(), others);
        // Open() counts these notices to learn that the tab is ready, so the spy has to listen
        // before the first opening.
        spy.Bind<std::int32_t>(*facade, RewardsNoticeKey::UpdateTournaments);
        UseTournaments();
        tournament = std::make_shared<TournamentData>();
        // The order is best to worst with rising limits, because CodeAt() takes the first league
        // that covers a place. Tests also reach leagues by index, such as gold at 4.
        tournament->Leagues = Project::Tournament::TournamentLeagueArray{
            League("place1", 1, 0),      League("place2", 2, 0),    League("place3", 3, 0),
            League("platinum", 10, 0.1), League("gold", 25, 0.25), League("silver", 50, 0.5),
            League("bronze", 75, 0.75)};
        // The pointer is shared, so what a test changes later through `tournament` needs no second
        // assignment here.
        tournaments->active = tournament;
    }
    std::string TabAsset() const override { return "RewardsTourneyPlacementTab"; }
    // A limit is the last place inside its league. With the limits from SetUp(), place 50 gives
    // "silver", 51 gives "bronze" and 76, past the last limit of 75, gives "other".
    std::string CodeAt(std::int32_t place) const {
        for (const auto& league : *tournament->Leagues)
            if (league.Limit >= place) return *league.Code;
        return "other";
    }
    // 100 users "u<place>" nicknamed "n<place>", the player ("me", no nickname) at `oldPlace`
    // (0: none) going to `newPlace`.
    void Standings(std::int32_t oldPlace, std::int32_t newPlace) {
        tournament->TotalUsers = 100;
        // Both the user list and the current user start afresh, so a test can call this once per
        // case without leftovers from the case before.
        tournament->Users.emplace();
        tournament->CurrentUser = {};
        for (std::int32_t place = 1; place <= 100; ++place) {
            TournamentUserData user;
            const bool mine = place == oldPlace;
            user.ExternalId = mine ? "me" : "u" + std::to_string(place);
            user.Place = place;
            // Only the player gets a new place. The overtaken users keep their own here, so the
            // one-place shift the tests see on their rows is not in this data.
            user.NewPlace = mine ? newPlace : place;
            user.LeagueCode = CodeAt(place);
            // Place 50 scores 2000 - 500 = 1500, the figure the rating check builds on.
            user.Score = 2000 - 10 * place;
            if (!mine) user.Nickname = "n" + std::to_string(place);
            tournament->Users->push_back(user);
            // Copied last, when every field of the row is filled in, so the current user and the
            // row agree.
            if (mine) tournament->CurrentUser = user;
        }
        // No row belongs to the player in this case, so only the id and the new place are set; the
        // old place, league and score keep their defaults.
        if (oldPlace == 0) {
            tournament->CurrentUser.ExternalId = "me";
            tournament->CurrentUser.NewPlace = newPlace;
        }
    }
    void Open() {
        RoundAwardData award;
        award.Rating = 30;
        // The spy keeps notices from earlier openings in the same test, so the wait below compares
        // with the count taken before this one.
        const auto asked = spy.On<std::int32_t>(RewardsNoticeKey::UpdateTournaments).size();
        OpenTab(award, RewardsTabOrder::Tournaments, "TourneyPlacements");
        // The standings come once the view has shown (its fade-in).
        for (int i = 0; i < 10 && spy.On<std::int32_t>(RewardsNoticeKey::UpdateTournaments).size() == asked; ++i)
            Frames(1, 0.05);
    }
    // Gives null while the popup has no root. The pointer does not own the view, so fetch it again
    // after the popup is closed and reopened.
    RewardsTourneyPlacementTabBehaviour* View() const {
        auto root = TabRoot();
        return root ? root->GetComponent<RewardsTourneyPlacementTabBehaviour>().get() : nullptr;
    }
    RewardsTournamentElementBehaviour* You() const { return View() ? View()->ElementYou() : nullptr; }
    bool YouShown() const { return You() && You()->Object()->IsActiveSelf(); }
    // The shown rows as "#place name", top to bottom; a gold frame is marked "*".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        // View() is used unchecked here, so a test has to assert it before calling Rows() or
        // RowAt().
        for (const auto& row : View()->ScrollList()->ScrollListElements()) {
            if (!row->Object()->IsActiveSelf()) continue;
            rows.push_back(row->Rank()->Content() + " " + row->Nickname()->Content() +
                           (row->GoldFrame()->Object()->IsActiveSelf() ? "*" : ""));
        }
        return rows;
    }
    std::string RowAt(std::int32_t place) const {
        for (const auto& row : Rows())
            if (row.starts_with("#" + std::to_string(place) + " ")) return row;
        return "<none>";
    }
    std::string BannerSprite() const { return Part("ImgLeftTopPanel")->GetComponent<Platform::UI::Image>()->Sprite(); }
    std::optional<std::string> TermOf(const std::string& path) const {
        auto part = Part(path);
        auto localize = part ? part->GetComponent<Platform::UI::Localize>() : nullptr;
        return localize ? localize->Term() : std::nullopt;
    }
    float AlphaOf(const std::string& path) const {
        auto part = Part(path);
        auto image = part ? part->GetComponent<Platform::UI::Image>() : nullptr;
        return image ? image->Alpha() : -1;
    }

    // Holds other players' first names by external id, for standings rows that carry no nickname.
    std::shared_ptr<Project::Users::ProjectAnotherPlayerProxy> others =
        std::make_shared<Project::Users::ProjectAnotherPlayerProxy>();
    std::shared_ptr<TournamentData> tournament;
};

TEST_F(RewardsTourneyPlacementTabTest, TheListShowsTheStandingsWithTheirNamesAndTheFrameOnThePlayer) {
    Standings(50, 40);
    (*tournament->Users)[50].Nickname = "<b>Bo</b>";  // place 51
    (*tournament->Users)[51].Nickname = std::nullopt;  // place 52, a known player
    // The entry has to exist before its name is set. The user list counts from 0, so "u52" is the
    // user at index 51 whose nickname was just removed.
    others->AddData(std::string("u52"), others->GetDataOrNew(std::string("u52")));
    others->SetFirstName(std::string("u52"), std::string("Bee"));
    (*tournament->Users)[52].Nickname = std::nullopt;  // place 53, unknown
    Open();
    ASSERT_TRUE(View());
    // Sent once, with what the list can hold: a 300-high viewport of 44-high rows, plus one.
    EXPECT_THAT(spy.On<std::int32_t>(RewardsNoticeKey::UpdateTournaments), ::testing::ElementsAre(8));
    // Window 37..54 (up 4, down 3), scrolled to its end.
    const auto* list = View()->ScrollList();
    // 37 is three places above the target 40, and 54 is four below the start 50, so the window has
    // 54 - 37 + 1 = 18 entries.
    EXPECT_EQ(list->ElementsCount(), 18);
    const auto& rows = list->ScrollListElements();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->Object()->IsActiveSelf()) {
            // Row view i shows entry ScrollElementsIndex() + i, and entry 0 is place 37. With an
            // index of 10, the first view reads "#47".
            EXPECT_EQ(rows[i]->Rank()->Content(), "#" + std::to_string(37 + list->ScrollElementsIndex() + i));
        }
    EXPECT_EQ(RowAt(50), "#50 Ada*");
    EXPECT_EQ(RowAt(52), "#52 Bee");
    EXPECT_EQ(RowAt(53), "#53 Guest");
    EXPECT_EQ(RowAt(54), "#54 n54");
    // A name is shown as typed: its tags do not restyle the row.
    EXPECT_EQ(RowAt(51), "#51 " + Platform::UI::EscapeRichText("<b>Bo</b>"));
    for (const auto& row : rows)
        if (row->Rank()->Content() == "#51") {
            // Content() holds the escaped text and VisibleText() what the player reads, so the two
            // checks together show that the tags are neither applied nor lost.
            EXPECT_EQ(row->Nickname()->VisibleText(), "<b>Bo</b>");
        }

    EXPECT_GT(StepUntilDone(), 0);
    // The frame moved with the player, on row views the list reused while scrolling.
    EXPECT_EQ(RowAt(40), "#40 Ada*");
    EXPECT_EQ(RowAt(41), "#41 n40");
    // Counts frames over all shown rows, because a reused view could keep the frame from the time
    // it showed the player, and looking only at places 40 and 41 would miss it.
    std::size_t framed = 0;
    for (const auto& row : Rows()) framed += row.ends_with("*") ? 1 : 0;
    EXPECT_EQ(framed, 1u);
    // Still the single request from opening, so the move asks for nothing more. Its value follows
    // from 300 / 44 = 6.8, rounded up to 7 rows, plus one.
    EXPECT_THAT(spy.On<std::int32_t>(RewardsNoticeKey::UpdateTournaments), ::testing::ElementsAre(8));
}

TEST_F(RewardsTourneyPlacementTabTest, TheRowMovesUpAndTheOvertakenShiftHalfway) {
    // Gold down to place 45: the climb from 50 to 40 reaches it.
    (*tournament->Leagues)[4].Limit = 45;
    // Called after the limit changes, because the users take their league codes here: place 50
    // stays silver while 40 is gold, so the climb crosses into a new league.
    Standings(50, 40);
    Open();
    ASSERT_TRUE(View());
    // Each moment is only known to the nearest frame, so the checks below allow two frames, 0.04
    // s.
    const double dt = 0.02;
    double t = 0, shown = -1, shifted = -1, arrived = -1;
    // The times stay at -1 until first seen. The loop ends on arrival or after 20 s, so a move
    // that gets stuck fails the checks instead of hanging the test.
    for (; t < 20 && arrived < 0; t += dt) {
        Frames(1, dt);
        if (shown < 0 && YouShown()) shown = t;
        // The user "n45" started at place 45, so reading it at #46 marks the frame in which the
        // overtaken rows shifted.
        if (shifted < 0 && RowAt(46) == "#46 n45") shifted = t;
        // `shown` is tested first, so You() is known to have returned a row before it is
        // dereferenced.
        if (shown >= 0 && You()->Rank()->Content() == "#40") arrived = t;
    }
    ASSERT_GE(shown, 0);
    // Ten places at 2 s a twenty: a one-second move, the shift at its middle.
    EXPECT_NEAR(shifted - shown, 0.5, 2 * dt);
    EXPECT_NEAR(arrived - shown, 1.0, 2 * dt);
    // The overtaken keep their places' leagues.
    for (const auto& row : View()->ScrollList()->ScrollListElements())
        if (row->Rank()->Content() == "#45") {
            // After the shift this row holds "n44". Place 45 is the last one inside the changed
            // gold limit, so the row's name, which carries the league code, must still be gold.
            EXPECT_EQ(row->Name, "gold");
        }
    EXPECT_GT(StepUntilDone(), 0);
    ASSERT_TRUE(YouShown()) << "the congratulation is shown on the player's row";
    EXPECT_EQ(You()->Rank()->Content(), "#40");
    // The 1500 points of place 50 plus the rating of 30 that Open() puts in the award, 1530 in
    // all.
    EXPECT_EQ(You()->Rating()->Content(), std::to_string(2000 - 500 + 30));
    EXPECT_EQ(You()->CongratulationTerm(), "tournament_gold");
    EXPECT_TRUE(You()->ShadowShown());
}

TEST_F(RewardsTourneyPlacementTabTest, TheBannerAndTheIconsSwapOnlyForANewLeague) {
    struct Case {
        std::int32_t from, to;
        const char* start;  // the banner: the league to reach next
        const char* end;
        const char* oldIcon;
        const char* newIcon;
    };
    // Place 60 is bronze, so the banner offers silver; place 48 is silver, so it then offers gold.
    // Places 50 and 40 are both silver, so the gold banner stays and the icons must not swap.
    for (const Case& c : {Case{60, 48, "Banner_silver", "Banner_gold", "RewardsIconBronze", "RewardsIconSilver"},
                          Case{50, 40, "Banner_gold", "Banner_gold", "RewardsIconSilver", "RewardsIconSilver"}}) {
        Standings(c.from, c.to);
        Open();
        ASSERT_TRUE(View()) << c.from;
        EXPECT_EQ(BannerSprite(), c.start) << c.from;
        const auto icons = Part("IconRoot")->Children();
        ASSERT_EQ(icons.size(), 2u) << c.from;
        // Both icons exist from the start, even when old and new league are the same. Only their
        // alpha, checked after the move, tells which one is seen.
        EXPECT_EQ(icons[0]->Name(), c.oldIcon);
        EXPECT_EQ(icons[1]->Name(), c.newIcon);
        EXPECT_GT(StepUntilDone(), 0) << c.from;
        EXPECT_EQ(BannerSprite(), c.end) << c.from;
        // Making one side a std::string compares the texts; two plain char pointers would be
        // compared by address.
        const bool swapped = std::string(c.start) != c.end;
        EXPECT_FLOAT_EQ(icons[0]->GetComponent<Platform::UI::Image>()->Alpha(), swapped ? 0.0f : 1.0f) << c.from;
        EXPECT_FLOAT_EQ(icons[1]->GetComponent<Platform::UI::Image>()->Alpha(), swapped ? 1.0f : 0.0f) << c.from;
        EXPECT_EQ(You()->CongratulationTerm().has_value(), swapped) << c.from;
        // The popup has to be gone before the next case opens it again, hence the frames after the
        // notice.
        facade->SendNotice(UINoticeKey::HideAllPopups, false);
        Frames(10);
    }
}

TEST_F(RewardsTourneyPlacementTabTest, TheTopPanelTheMoveTimesAndTheTimer) {
    Standings(50, 40);
    Open();
    auto* view = View();
    ASSERT_TRUE(view);
    // The calls from here on run on one view in order, so each also checks that it hides or
    // replaces what the call before it left.
    view->SetTopPanel("place1", 1, 0);
    EXPECT_TRUE(Active("ImgLeftTopPanel/TxtLeftPlaceTop3"));
    EXPECT_EQ(TermOf("ImgLeftTopPanel/TxtLeftPlaceTop3"), "place1");
    EXPECT_FALSE(Active("ImgLeftTopPanel/TxtLeftPlacementPercents"));
    view->SetTopPanel("place2", 2, 0);
    EXPECT_EQ(TermOf("ImgLeftTopPanel/TxtLeftPlaceTop3"), "place2");
    view->SetTopPanel("platinum", 1234, 0.1);
    EXPECT_EQ(TextOf("ImgLeftTopPanel/TxtLeftPlacementPercents"), "Top 10%");
    EXPECT_EQ(TextOf("ImgLeftTopPanel/TxtLeftRankValue"), "1,234");
    EXPECT_FALSE(Active("ImgLeftTopPanel/TxtLeftPlaceTop3"));
    view->SetTopPanel("gold", 25, 0.25);
    EXPECT_EQ(TextOf("ImgLeftTopPanel/TxtLeftPlacementPercents"), "Top 25%");
    EXPECT_EQ(TermOf("ImgLeftTopPanel/TxtLeftPlacement"), "gold");
    EXPECT_EQ(BannerSprite(), "Banner_gold");
    // Depends on the gold call just before: "place3" has no title of its own, so the old term must
    // still be there.
    view->SetTopPanel("place3", 3, 0.5);
    EXPECT_EQ(TermOf("ImgLeftTopPanel/TxtLeftPlacement"), "gold") << "only the four leagues name the title";

    struct Case {
        std::int32_t places, before, after;
        double tBefore, tScroll, tAfter;
    };
    // At 2 s per twenty places, the 100 places of the first case would take 10 s and the 3 of the
    // second 0.3 s, yet the expected parts add up to 5 s and 1 s. Each part gets its share by
    // places: 5 * 96 / 100 = 4.8. With no places at all, every part is zero.
    for (const Case& c : {Case{96, 2, 2, 0.1, 4.8, 0.1}, Case{1, 1, 1, 1.0 / 3, 1.0 / 3, 1.0 / 3},
                          Case{10, 0, 0, 0, 1.0, 0}, Case{0, 0, 0, 0, 0, 0}}) {
        const auto times = RewardsTourneyPlacementTabBehaviour::ComputeMoveTimes(c.places, c.before, c.after, 2);
        EXPECT_NEAR(times.before, c.tBefore, 1e-9) << c.places;
        EXPECT_NEAR(times.scroll, c.tScroll, 1e-9) << c.places;
        EXPECT_NEAR(times.after, c.tAfter, 1e-9) << c.places;
    }

    // With an hour or more left the four digits are hours and minutes, "0105"; below an hour they
    // become minutes and seconds, "0509".
    facade->SendNotice(Project::Tournament::TournamentNoticeKey::UpdateTournamentTimer, Platform::TimeSpan(1, 5, 9));
    auto timer = Part("Timer")->GetComponent<Project::UI::TournamentTimerBehaviour>();
    EXPECT_EQ(timer->Digits(), "0105");
    facade->SendNotice(Project::Tournament::TournamentNoticeKey::UpdateTournamentTimer, Platform::TimeSpan(0, 5, 9));
    EXPECT_EQ(timer->Digits(), "0509");

    // An old place past the shown rows starts the player's row at the last row view.
    view->Animate(60, 40, 0, 0, 100, 500, 4, {"silver", std::nullopt}, {"silver", std::nullopt});
    const auto& rows = view->ScrollList()->ScrollListElements();
    const auto at = [](const Platform::UI::ViewBehaviour& row) {
        return row.Object()->GetComponent<Platform::Scene::Transform>()->Position();
    };
    // The list's window ends at place 54, so an old place of 60 has no entry to start from.
    EXPECT_FLOAT_EQ(at(*You()).y, at(*rows.back()).y);
}

TEST_F(RewardsTourneyPlacementTabTest, AFirstNameShowsAtOnceOnAShownRowAndNowhereElse) {
    Standings(50, 40);
    Open();
    ASSERT_TRUE(View());
    const auto before = Rows();
    // No standings row has the id "ghost", so the shown rows must stay exactly as they were.
    facade->SendNotice(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
                       Engine::Users::PlayerNotice<Engine::Users::OptionalText>(std::string("Zed"), std::string("ghost")));
    EXPECT_EQ(Rows(), before);
    facade->SendNotice(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged,
                       Engine::Users::PlayerNotice<Engine::Users::OptionalText>(std::string("Zed"), std::string("u52")));
    // No frame runs between the notice and this check, so the row has to change while the notice
    // is handled. The new name also replaces the nickname "n52" from the standings.
    EXPECT_EQ(RowAt(52), "#52 Zed");
}

TEST_F(RewardsTourneyPlacementTabTest, ClosingMidMoveDestroysTheRowsAndNothingCallsBack) {
    Standings(50, 40);
    Open();
    ASSERT_TRUE(View());
    // Weak pointers, so the test itself does not keep the rows alive past the popup.
    std::vector<std::weak_ptr<Platform::SceneObject>> rows;
    for (const auto& row : View()->ScrollList()->ScrollListElements()) rows.push_back(row->Object()->shared_from_this());
    // Stops on the first frame that shows the player's row, when the one-second move over ten
    // places still lies ahead.
    for (int i = 0; i < 100 && !YouShown(); ++i) Frames(1, 0.05);
    const std::size_t asks = NextTabAsks();
    facade->SendNotice(UINoticeKey::HideAllPopups, false);
    Frames(100);
    for (const auto& row : rows) EXPECT_TRUE(row.expired() || !row.lock()->IsAlive());
    // The count was taken before closing, so an end-of-move callback that still fired in the
    // frames above would show up as a further ask.
    EXPECT_EQ(NextTabAsks(), asks);
    EXPECT_FALSE(PopupRoot());
}

TEST_F(RewardsTourneyPlacementTabTest, StandingsWithoutThePlayersPlacesOrLeaguesStillPlayToTheEnd) {
    struct Case {
        const char* what;
        std::int32_t from, to;
        std::size_t icons;
        const char* banner;
        bool texts;
    };
    // Without a place the player's league is "other": the banner shows the league above it.
    for (const Case& c : {Case{"no place before the round", 0, 40, 0, "Banner_bronze", true},
                          Case{"second to first", 2, 1, 2, "Banner_place1", true},
                          Case{"no better league than gold", 20, 15, 2, "Banner_gold", false}}) {
        // Leaves gold as the best league. The change stays in `tournament` for the rest of the
        // test, so this case has to come last.
        if (std::string(c.what) == "no better league than gold")
            tournament->Leagues->erase(tournament->Leagues->begin(), tournament->Leagues->begin() + 4);
        Standings(c.from, c.to);
        Open();
        ASSERT_TRUE(View()) << c.what;
        EXPECT_EQ(Part("IconRoot")->Children().size(), c.icons) << c.what;
        // From place 2 the next league is "place1", and at place 1 there is nothing higher, so
        // that banner stays. With gold on top, the banner is the player's own league and the rank
        // text is hidden.
        EXPECT_EQ(BannerSprite(), c.banner) << c.what;
        EXPECT_EQ(Active("ImgLeftTopPanel/TxtLeftRankValue"), c.texts) << c.what;
        EXPECT_GT(StepUntilDone(), 0) << c.what;
        EXPECT_EQ(BannerSprite(), c.banner) << c.what << ": nothing to swap";
        facade->SendNotice(UINoticeKey::HideAllPopups, false);
        Frames(10);
    }
}

}  // namespace RewardsTourneyPlacementTabTest
