// The placement tab's data: the window of places around the player's climb, the estimated rows,
// the scroll offsets, the league map, and the predicted result written back into the shared
// tournament record.
#include "RewardsTestSupport.h"

#include "Engine/Utils/LogTestSupport.h"
#include "Project/Rewards/API/RewardsUpdateTournamentsCommand.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace RewardsUpdateTournamentsTest {

using namespace RewardsTesting;
using Project::Rewards::TournamentsUpdatedNotice;
using Project::Tournament::TournamentData;
using Project::Tournament::TournamentLeagueData;
using Project::Tournament::TournamentUserData;
using Project::UI::RewardsNoticeKey;

using Tournaments = TestSupport::LeagueTournaments;

// A league reaches down to place `limit`, inclusive; `percent` is the share that the write-back
// test expects in the player's Percents.
TournamentLeagueData League(const char* code, std::int32_t limit, double percent) {
    TournamentLeagueData league;
    league.Code = code;
    league.Limit = limit;
    league.PercentUsers = percent;
    return league;
}

// Runs the real command through the facade against one shared tournament record. The `model` here
// hides the base fixture's round model of the same name, and the base's `tournaments` fake stays
// unregistered, so UseTournament has no part in these tests.
class RewardsUpdateTournamentsTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        facade->BindCommand<Project::Rewards::RewardsUpdateTournamentsCommand>(RewardsNoticeKey::UpdateTournaments);
        tournament = std::make_shared<TournamentData>();
        tournament->Id = 7;
        // Ordered from the best league down, with rising limits; CodeAt depends on that order.
        // Places beyond 75 belong to no league.
        tournament->Leagues = Project::Tournament::TournamentLeagueArray{
            League("place1", 1, 0),     League("place2", 2, 0),    League("place3", 3, 0),
            League("platinum", 10, 0.1), League("gold", 25, 0.25), League("silver", 50, 0.5),
            League("bronze", 75, 0.75)};
        model->active = tournament;
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>(), model);
        Store(Award(30));
    }
    static RoundAwardData Award(std::int32_t rating) {
        RoundAwardData award;
        award.Rating = rating;
        return award;
    }
    // The first league whose limit reaches the place wins: for 50, gold's 25 is too small and
    // silver's 50 fits, while 76 passes every limit and gives "other".
    std::string CodeAt(std::int32_t place) const {
        for (const auto& league : *tournament->Leagues)
            if (league.Limit >= place) return *league.Code;
        return "other";
    }
    static std::string IdOf(std::int32_t place) { return "u" + std::to_string(place); }
    // Users at `places` (score 1000 - 5 x place), the player among them at `oldPlace`, going to `newPlace`.
    void Standings(std::vector<std::int32_t> places, std::int32_t total, std::int32_t oldPlace,
                   std::int32_t newPlace) {
        // Replaces the whole list, so each call starts from standings no earlier run has changed.
        // CurrentUser becomes a copy of the player's row, and only if `oldPlace` is among
        // `places`; otherwise the previous CurrentUser stays.
        tournament->TotalUsers = total;
        tournament->Users.emplace();
        for (const auto place : places) {
            TournamentUserData user;
            user.ExternalId = place == oldPlace ? "me" : IdOf(place);
            user.Place = place;
            // Only the player is given a move; everyone else's new place equals the present one.
            user.NewPlace = place == oldPlace ? newPlace : place;
            user.LeagueCode = CodeAt(place);
            user.Score = 1000 - 5 * place;
            tournament->Users->push_back(user);
            if (place == oldPlace) tournament->CurrentUser = user;
        }
    }
    static std::vector<std::int32_t> Range(std::int32_t from, std::int32_t to) {
        std::vector<std::int32_t> places;
        for (std::int32_t p = from; p <= to; ++p) places.push_back(p);
        return places;
    }
    // Clears the recorded notices first, so the returned results belong to this run alone. A
    // successful run gives one result and a refused one gives none.
    std::vector<TournamentsUpdatedNotice> Run(std::int32_t maxCount) {
        facade->sent.clear();
        facade->SendNotice(RewardsNoticeKey::UpdateTournaments, maxCount);
        return Payloads<TournamentsUpdatedNotice>(RewardsNoticeKey::UpdateTournamentsResult);
    }
    // Taken in the map's own order; comparing with a Range therefore also shows a gap in the
    // window.
    static std::vector<std::int32_t> Places(const TournamentsUpdatedNotice& result) {
        std::vector<std::int32_t> places;
        for (const auto& [place, user] : *result.Users) places.push_back(place);
        return places;
    }
    std::vector<std::int32_t> ListPlaces() const {
        std::vector<std::int32_t> places;
        for (const auto& user : *tournament->Users) places.push_back(user.Place);
        return places;
    }

    std::shared_ptr<Tournaments> model = std::make_shared<Tournaments>();
    std::shared_ptr<TournamentData> tournament;
};

TEST_F(RewardsUpdateTournamentsTest, TheWindowAndTheMovesFollowTheClimb) {
    struct Case {
        std::int32_t maxCount, total, oldPlace, newPlace;
        std::int32_t first, last, startMove, endMove;
    };
    // With a count of 7 the window reaches three places past both ends of the climb: 50 to 40
    // shows 37 to 53. Near the top it stops at place 1, and near the bottom it ends at the total
    // of 100 and starts at 94, which still makes seven rows. These two cases are the ones with a
    // non-zero scroll offset. A count of 0 leaves just the climb, 40 to 50.
    for (const Case& c : {Case{7, 100, 50, 40, 37, 53, 0, 0}, Case{7, 100, 3, 1, 1, 6, 0, 2},
                          Case{7, 100, 99, 98, 94, 100, 1, 0}, Case{0, 100, 50, 40, 40, 50, 0, 0}}) {
        Standings(Range(1, c.total), c.total, c.oldPlace, c.newPlace);
        const auto results = Run(c.maxCount);
        ASSERT_EQ(results.size(), 1u) << c.oldPlace;
        const auto& result = results[0];
        EXPECT_EQ(Places(result), Range(c.first, c.last)) << c.oldPlace << " -> " << c.newPlace;
        EXPECT_EQ(result.StartMove, c.startMove) << c.oldPlace;
        EXPECT_EQ(result.EndMove, c.endMove) << c.oldPlace;
        EXPECT_EQ(result.CurrentRank, c.oldPlace);
        EXPECT_EQ(result.NewRank, c.newPlace);
        // The new rating is the old score plus the award: from place 50, 750 + 30 = 780.
        EXPECT_EQ(result.NewRating, 1000 - 5 * c.oldPlace + 30);
        // The window is the standings before the round: the player still at the old place.
        EXPECT_EQ(result.Users->at(c.oldPlace).ExternalId, "me");
    }
}

// Places between two known users are filled in on a straight line between their scores. From 500
// at place 10 to 420 at place 14 the step is 20. From 500 to 490 over three places the exact
// values are 496.67 and 493.33, shown as 496 and 493. With a single known user there is nothing to
// draw a line between, so no row is added even though the count of 20 leaves room.
TEST_F(RewardsUpdateTournamentsTest, MissingPlacesGetEstimatedScoresRoundedDown) {
    struct Case {
        std::vector<std::pair<std::int32_t, std::int32_t>> sent;
        std::vector<std::pair<std::int32_t, std::int32_t>> shown;
    };
    for (const Case& c : {Case{{{10, 500}, {14, 420}}, {{10, 500}, {11, 480}, {12, 460}, {13, 440}, {14, 420}}},
                          Case{{{10, 500}, {13, 490}}, {{10, 500}, {11, 496}, {12, 493}, {13, 490}}},
                          Case{{{12, 500}}, {{12, 500}}}}) {
        tournament->TotalUsers = 100;
        tournament->Users.emplace();
        for (const auto& [place, score] : c.sent) {
            TournamentUserData user;
            user.ExternalId = IdOf(place);
            user.Place = place;
            user.NewPlace = place;
            user.Score = score;
            tournament->Users->push_back(user);
        }
        tournament->CurrentUser = tournament->Users->front();
        tournament->CurrentUser.ExternalId = "me";
        // The player stands still at 12 so that the climb adds no places of its own. In the first
        // two cases the list has no row for 12, and the player's place is itself shown as an
        // estimate.
        tournament->CurrentUser.Place = tournament->CurrentUser.NewPlace = 12;
        const auto results = Run(20);
        ASSERT_EQ(results.size(), 1u);
        std::vector<std::pair<std::int32_t, std::int32_t>> shown;
        for (const auto& [place, user] : *results[0].Users) {
            shown.emplace_back(place, user.Score);
            // A row without an id is an estimated one. It has no name and no new place, but it
            // does get the league of its own place, such as gold for 11.
            if (user.ExternalId) continue;
            EXPECT_EQ(user.LeagueCode, CodeAt(place)) << place;
            EXPECT_FALSE(user.Nickname);
            EXPECT_EQ(user.NewPlace, 0);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// The map answers which league comes next: a player in bronze looks up "bronze" and finds silver,
// and one outside all leagues looks up "other" and finds bronze. The winner's league has nothing
// above it and maps to itself.
TEST_F(RewardsUpdateTournamentsTest, EachLeagueIsKeyedByTheCodeBelowIt) {
    Standings(Range(1, 100), 100, 50, 40);
    auto results = Run(7);
    ASSERT_EQ(results.size(), 1u);
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& [code, league] : results[0].Leagues) keys.emplace_back(code, *league.Code);
    EXPECT_THAT(keys, ::testing::UnorderedElementsAre(
                          std::pair<std::string, std::string>{"other", "bronze"}, std::pair{"bronze", "silver"},
                          std::pair{"silver", "gold"}, std::pair{"gold", "platinum"}, std::pair{"platinum", "place3"},
                          std::pair{"place3", "place2"}, std::pair{"place2", "place1"},
                          std::pair{"place1", "place1"}));

    tournament->Leagues->erase(tournament->Leagues->begin());  // no winner's league
    // The first run wrote its result into the shared record and trimmed the list, so the standings
    // have to be built again before the second.
    Standings(Range(1, 100), 100, 50, 40);
    results = Run(7);
    ASSERT_EQ(results.size(), 1u);
    // place2 is now the best league, but it gets no entry pointing to itself; that entry depends
    // on place1 being present.
    EXPECT_FALSE(results[0].Leagues.contains("place1"));
    EXPECT_FALSE(results[0].Leagues.contains("place2"));
}

// After the notice the shared tournament has to look as if the climb had already happened, since
// later readers take their standings from it. Place and NewPlace both become 40, so reading the
// record again shows no further move. League and percentage are those of the new place, and the
// score includes the award.
TEST_F(RewardsUpdateTournamentsTest, TheClimbIsWrittenBackIntoTheSharedRecord) {
    Standings(Range(1, 100), 100, 50, 40);
    ASSERT_EQ(Run(7).size(), 1u);
    const auto& me = model->GetFirstActiveTournament()->CurrentUser;
    EXPECT_EQ(me.ExternalId, "me");
    EXPECT_EQ(me.Place, 40);
    EXPECT_EQ(me.NewPlace, 40);
    EXPECT_EQ(me.LeagueCode, "silver");
    EXPECT_DOUBLE_EQ(me.Percents, 0.5);
    EXPECT_EQ(me.Score, 1000 - 5 * 50 + 30);
    // Ten above, the player, the ten overtaken one place down; exactly ten overtaken keeps no more.
    EXPECT_EQ(ListPlaces(), Range(30, 50));
    const auto& users = *tournament->Users;
    EXPECT_EQ(users[10], me);
    // Each overtaken user has moved down one, so the row at place 41 holds u40 and the row at 50
    // holds u49. The league is that of the new place, not the one the user came with.
    for (std::size_t i = 11; i < users.size(); ++i) {
        EXPECT_EQ(users[i].ExternalId, IdOf(users[i].Place - 1)) << i;
        EXPECT_EQ(users[i].LeagueCode, CodeAt(users[i].Place)) << i;
    }

    // A player outside every league, climbing three places: the rows below run to new + 10.
    Standings(Range(70, 100), 100, 90, 87);
    // Here three users are overtaken, fewer than ten, so the list goes on with unmoved users: 77
    // to 86 above, the player at 87, the overtaken at 88 to 90, then 91 to 97. Outside every
    // league the percentage falls back to 1.0.
    ASSERT_EQ(Run(7).size(), 1u);
    EXPECT_EQ(tournament->CurrentUser.LeagueCode, "other");
    EXPECT_DOUBLE_EQ(tournament->CurrentUser.Percents, 1.0);
    EXPECT_EQ(ListPlaces(), Range(77, 97));
    // Index 13 is place 77 + 13 = 90, the place the player left, now held by the last of the
    // overtaken.
    EXPECT_EQ((*tournament->Users)[13].ExternalId, IdOf(89));
    EXPECT_EQ((*tournament->Users)[13].Place, 90);
    EXPECT_EQ((*tournament->Users)[13].LeagueCode, "other");  // nobody else at place 90
}

// Calls the list rebuilding directly, without facade or award, because the player can also fall
// here. Giving each place a league of its own makes it visible which place a moved row took its
// league from.
TEST(RewardsRebuiltUsersTest, EachPlayerIsListedOnceWhicheverWayThePlayerMoves) {
    // Users u1..u30 at their places with the league "L<place>", the player "me" among them.
    const auto users = [](std::int32_t oldPlace) {
        Project::Tournament::TournamentUserArray list;
        for (std::int32_t place = 1; place <= 30; ++place) {
            TournamentUserData user;
            user.ExternalId = place == oldPlace ? "me" : "u" + std::to_string(place);
            user.Place = place;
            user.LeagueCode = "L" + std::to_string(place);
            list.push_back(user);
        }
        return list;
    };
    // id@place:league, in list order; "u3-9" stands for u3..u9, each at its own place and league.
    const auto expand = [](std::vector<std::string> rows) {
        std::vector<std::string> out;
        for (const auto& row : rows) {
            const auto dash = row.find('-');
            if (row[0] != 'u' || dash == std::string::npos) {
                out.push_back(row);
                continue;
            }
            // For "u7-16" the dash is at index 2, so the numbers read are 7 and 16. Rows that
            // spell out a move contain no dash and pass through unchanged.
            for (int p = std::stoi(row.substr(1, dash - 1)); p <= std::stoi(row.substr(dash + 1)); ++p)
                out.push_back("u" + std::to_string(p) + "@" + std::to_string(p) + ":L" + std::to_string(p));
        }
        return out;
    };
    struct Case {
        const char* what;
        std::int32_t oldPlace, newPlace;
        std::vector<std::string> rows;
    };
    // In the climb from 20 to 17, users 17 to 19 each go down one into the gap at 20, and the rest
    // run to 17 + 10 = 27. In the fall from 10 to 14, users 11 to 14 each go up one. The list
    // stops at either end of the standings: place 10 has only nine users above it, and the last
    // place has none below.
    const Case cases[] = {
        {"a climb moves the overtaken down", 20, 17,
         {"u7-16", "me@17:", "u17@18:L18", "u18@19:L19", "u19@20:L20", "u21-27"}},
        {"a kept place keeps ten above and ten below", 10, 10, {"u1-9", "me@10:", "u11-20"}},
        {"a fall moves the passed players up", 10, 14,
         {"u4-9", "u11@10:L10", "u12@11:L11", "u13@12:L12", "u14@13:L13", "me@14:", "u15-24"}},
        {"a fall to the last place", 25, 30,
         {"u20-24", "u26@25:L25", "u27@26:L26", "u28@27:L27", "u29@28:L28", "u30@29:L29", "me@30:"}},
    };
    for (const auto& c : cases) {
        const auto list = users(c.oldPlace);
        // The list starts at place 1 without gaps, so the player's row is at index place - 1.
        const TournamentUserData me = list[static_cast<std::size_t>(c.oldPlace - 1)];
        TournamentUserData entry = me;
        entry.Place = entry.NewPlace = c.newPlace;
        // The league is cleared to show that the player's entry goes into the list as given; the
        // expected rows therefore end in "me@17:" with nothing after the colon.
        entry.LeagueCode.reset();
        std::vector<std::string> rows;
        std::set<std::string> ids;
        for (const auto& user : Project::Rewards::RewardsUpdateTournamentsCommand::RebuiltUsers(list, me, entry)) {
            rows.push_back(*user.ExternalId + "@" + std::to_string(user.Place) + ":" + user.LeagueCode.value_or(""));
            // A rebuilt list could hold a mover at both the old and the new place; the set catches
            // this by id, whatever the places say.
            EXPECT_TRUE(ids.insert(*user.ExternalId).second) << c.what << ": " << *user.ExternalId << " twice";
        }
        EXPECT_EQ(rows, expand(c.rows)) << c.what;
    }
}

// Without a move there is nobody to shift: the rows are 40 to 49, the player at index 10, and 51
// to 60. The award still counts, 750 + 30 = 780.
TEST_F(RewardsUpdateTournamentsTest, APlayerWhoKeepsThePlaceKeepsTenAboveAndTenBelow) {
    Standings(Range(1, 100), 100, 50, 50);
    const auto results = Run(7);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].StartMove, 0);
    EXPECT_EQ(results[0].EndMove, 0);
    EXPECT_EQ(ListPlaces(), Range(40, 60));
    EXPECT_EQ((*tournament->Users)[10].ExternalId, "me");
    EXPECT_EQ((*tournament->Users)[10].Score, 1000 - 250 + 30);
    EXPECT_EQ((*tournament->Users)[11].ExternalId, IdOf(51));
}

TEST_F(RewardsUpdateTournamentsTest, TwoUsersAtOnePlaceShowTheFirstWithOneWarning) {
    Standings(Range(1, 100), 100, 50, 40);
    // Index 44 is place 45, inside the window of 37 to 53. Two copies go in behind it, so three
    // rows share the place, and the warning must still come once per place, not once per extra
    // row.
    auto twin = (*tournament->Users)[44];
    twin.ExternalId = "twin";
    tournament->Users->insert(tournament->Users->begin() + 45, twin);
    tournament->Users->insert(tournament->Users->begin() + 46, twin);
    const auto results = Run(7);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Users->at(45).ExternalId, IdOf(45));
    EXPECT_EQ(TestSupport::CountLines(LogTesting::KeptLines(*sink), "two users at place 45", "W"), 1u);
}

// Three ways to lack an input are tried in turn: no stored award, no active tournament, no
// tournament proxy at all. Each has to end before anything is written.
TEST_F(RewardsUpdateTournamentsTest, WithoutAnAwardOrAnActiveTournamentNothingIsSentOrWritten) {
    Standings(Range(1, 100), 100, 50, 40);
    // A full copy of the record, because the command would write into the shared one.
    const auto before = *tournament;
    states->RemoveComponentState(Popup());
    EXPECT_TRUE(Run(7).empty());
    EXPECT_EQ(tournament->CurrentUser, before.CurrentUser);

    // The award is put back so that the missing tournament is the only reason left for the next
    // run to send nothing.
    Store(Award(30));
    model->active = nullptr;
    EXPECT_TRUE(Run(7).empty());

    facade->RemoveProxy(Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>());
    EXPECT_TRUE(Run(7).empty());
    EXPECT_EQ(tournament->Users, before.Users);
}

}  // namespace RewardsUpdateTournamentsTest
