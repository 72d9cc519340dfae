// The daily tournaments: the model and its timer, the load's "tournaments" text, the reply
// dispatch, the tournaments and results parsers (with the mended league names, rows and values
// that do not convert), the round score's place estimate, the award collection and the history.
#include "CompetitionTestSupport.h"

#include <gmock/gmock.h>

namespace TournamentTest {

using namespace CompetitionTesting;
using namespace Project::Tournament;
using ::testing::ElementsAre;

// Tests hold the same records as the model, so they set up a state through the returned pointer
// and read the result from it after a notice.
class TournamentTest : public CompetitionFixture {
protected:
    std::shared_ptr<TournamentData> AddRunning(std::int32_t id, DateTime start = At(0)) {
        auto record = Running<TournamentData>(id, start);
        tournaments->AddTournament(id, record);
        return record;
    }
    // The time travels in the notice, so a test can jump a whole day in one call without waiting.
    void Tick(const DateTime& now) {
        facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, now);
    }
    // Sends the request notice directly, past the load notices and the timer, with the action that
    // ends up in "type_action". The field is then read from the request just sent.
    std::string ListSent(const std::string& action) {
        facade->SendNotice(TournamentApiConfig::Tournaments().RequestNoticeKey(), action);
        Frames(10);  // the queue starts one request at a time
        return Field("tournaments");
    }
    // The lookup by place depends on the limits alone, so the other values are fillers.
    static TournamentLeagueArray Limits(std::vector<std::int32_t> limits) {
        TournamentLeagueArray leagues;
        for (const auto limit : limits) leagues.push_back({std::string("l"), {}, 0, limit, 0, 0});
        return leagues;
    }
    // Leagues "place1".."place3", "platinum" .05, "gold" .15, "silver" .35, "bronze" .6.
    static std::string Leagues() {
        // The three place leagues carry no share and get one place each. The share of "silver" is
        // written as text to show that the parser converts it to a number.
        return R"({"0":{"code":"place1","award":{"credits":1000,"boosters":10}},"1":{"code":"place2"},)"
               R"("2":{"code":"place3"},"3":{"code":"platinum","percentUsers":0.05},)"
               R"("4":{"code":"gold","percentUsers":0.15},"5":{"code":"silver","percentUsers":"0.35"},)"
               R"("6":{"code":"bronze","percentUsers":0.6}})";
    }
};

// ---- model and timer ----

TEST_F(TournamentTest, TheActiveTournamentIsTheFirstRunningVisibleOneCachedUntilCompleted) {
    // The hidden record and the stopped one each fail a single condition, which shows that both
    // are needed.
    auto hidden = AddRunning(1);
    hidden->Hidden = true;
    auto stopped = std::make_shared<TournamentData>();
    tournaments->AddTournament(2, stopped);
    EXPECT_EQ(tournaments->GetFirstActiveTournament(), nullptr);

    // Both records qualify, and the earlier one wins.
    auto first = AddRunning(3);
    auto second = AddRunning(4);
    EXPECT_EQ(tournaments->GetFirstActiveTournament(), first);
    first->Running = false;  // still cached: only completion or a reset drops it
    EXPECT_EQ(tournaments->GetFirstActiveTournament(), first);
    // Completion drops the cached record and starts a new search, which passes over 3 and lands on
    // 4.
    first->Completed = true;
    EXPECT_EQ(tournaments->GetFirstActiveTournament(), second);
    // The stopped record would still be returned from the cache, so the reset is what lets the
    // search find nothing.
    second->Running = false;
    tournaments->ResetActiveTournament();
    EXPECT_EQ(tournaments->GetFirstActiveTournament(), nullptr);
}

TEST_F(TournamentTest, LeagueIndexIsTheFirstLeagueWhoseLimitReachesThePlace) {
    // A league holds the places up to and including its limit. Place 4 is above 3 but within 13,
    // giving index 3; place 40 still fits the last league, and 41 is past it, giving -1. Place 0
    // fits the first league.
    const auto leagues = Limits({1, 2, 3, 13, 40});
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{0, 0}, {1, 0},  {3, 2},
                                                                      {4, 3}, {40, 4}, {41, -1}};
    for (const auto& [place, index] : cases)
        EXPECT_EQ(tournaments->GetLeagueIndex(place, leagues), index) << place;
    // Limits of zero reach no place, which is the state of leagues whose user total is not known.
    EXPECT_EQ(tournaments->GetLeagueIndex(1, Limits({0, 0, 0})), -1);
    EXPECT_EQ(tournaments->GetLeagueIndex(1, std::nullopt), -1);
}

TEST_F(TournamentTest, GetTournamentsIsACopyThatSurvivesRemovalWhileWalking) {
    AddRunning(1);
    AddRunning(2);
    const auto copy = tournaments->GetTournaments();
    // Removing while walking the model's own container would invalidate the iteration; the copy
    // keeps its two entries while the model empties.
    for (const auto& [id, record] : copy) tournaments->RemoveTournament(id);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_TRUE(tournaments->GetTournaments().empty());
    EXPECT_EQ(tournaments->GetTournamentById(1), nullptr);
}

TEST_F(TournamentTest, TheTimerAsksForUsersAtZeroTimeLeftAndNotASecondBefore) {
    AddRunning(7, At(1000));
    // A tournament lasts 86400 seconds, so a start at 1000 ends at 87400. At 87399 one second is
    // left and nothing is asked; at 87400 the time left is zero and the load goes out.
    const DateTime end = At(1000 + 86400);
    Tick(end - TimeSpan::FromSeconds(1));
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsWithUsers), 0u);
    EXPECT_EQ(spy.On<TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer).back(), TimeSpan::FromSeconds(1));
    Tick(end);
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsWithUsers), 1u);
    // Past the end the time left stays at zero and does not turn negative.
    Tick(end + TimeSpan::FromSeconds(5));
    EXPECT_EQ(spy.On<TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer).back(), TimeSpan::Zero());
}

// Without a tournament the time left is zero on every tick; the with-users load goes out once and
// again only after a reply of the loads, so a slow server does not collect one load a second.
TEST_F(TournamentTest, WithoutATournamentOneWithUsersLoadAwaitsItsReplyAtATime) {
    // No reply arrives between these ticks, so the first load is still pending and holds back the
    // other four.
    for (int i = 0; i < 5; ++i) Tick(At(50));
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsWithUsers), 1u);
    EXPECT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(Field("type_action"), "with_users");
    EXPECT_EQ(Field("tournaments"), "{}");
    EXPECT_THAT(spy.On<TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer),
                ::testing::Each(TimeSpan::Zero()));

    // An unreadable reply also ends the pending state. Its wait is one tick, so the very next tick
    // asks again.
    facade->SendNotice(TournamentApiConfig::Tournaments().ResponseNoticeKey(), ReplyOf("not json"));
    Tick(At(51));
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsWithUsers), 2u);
}

// Against a server that refuses every load with an error envelope, the timer's next try waits
// 1, 2, 4, ... up to 60 ticks (seconds of the server clock) after each refusal.
TEST_F(TournamentTest, RefusedLoadsWaitLongerEachTimeUpToAMinute) {
    // The refusal comes with status 200, so it has to be recognised by the error object in the
    // body.
    transport->SetHandler([](const Platform::Http::HttpRequest&) {
        return std::optional(MakeHttpResult(200, R"({"error":{"code":"0503","message":"busy"}})"));
    });
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 200; ++tick) {
        const auto before = transport->Sent().size();
        Tick(At(50 + tick));
        // The refusal has to arrive before the next tick; otherwise the load would still be
        // pending and the tick would be held for that reason instead of the wait.
        Frames(20);  // the queue sends, the reply comes back
        if (transport->Sent().size() > before) sentAt.push_back(tick);
    }
    // The gaps are 1, 2, 4, 8, 16 and 32 ticks. The next doubling would be 64 but is held at 60,
    // so loads follow at 64 + 60 = 124 and 184, and the one after would fall at 244, past the
    // loop.
    EXPECT_EQ(sentAt, (std::vector<int>{1, 2, 4, 8, 16, 32, 64, 124, 184}));
    // The wait holds back the notice itself, not just the request behind it.
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsWithUsers), sentAt.size());
    EXPECT_EQ(Field("type_action"), "with_users");
}

// A good reply ends the wait, and so does a scene's load (the card choice asks with users); the
// results load after a round does not.
TEST_F(TournamentTest, AGoodReplyOrASceneLoadEndsTheWait) {
    // The wait is reset and read through the concrete proxy, which is registered under the
    // interface's key.
    const auto tournament = TestSupport::Retrieve<TournamentProxy, ITournamentProxy>(*facade);
    const std::string refused = R"({"error":{"code":"0503"}})";
    const auto answer = [&](const std::string& body) {
        facade->SendNotice(TournamentApiConfig::Tournaments().ResponseNoticeKey(), ReplyOf(body));
    };
    struct Case {
        const char* name;
        std::function<void()> after;
        std::int64_t waitLeft;
    };
    // Each case starts with 8 ticks left. A further refusal doubles that to 16, the results load
    // leaves it alone, and the other two clear it.
    const std::vector<Case> cases = {
        {"good reply", [&] { answer(R"({"tournaments":{}})"); }, 0},
        {"scene load", [&] { facade->SendNotice(TournamentNoticeKey::LoadTournamentsWithUsers); }, 0},
        {"results load", [&] { facade->SendNotice(TournamentNoticeKey::GetTournamentsResults); }, 8},
        {"bad reply", [&] { answer(refused); }, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait lives in the proxy and would carry over from the case before.
        tournament->ResetRetryWait();
        // Four refusals in a row give 1, 2, 4 and then 8. A new wait replaces the one before it,
        // so the result is 8 and not their sum of 15.
        for (int i = 0; i < 4; ++i) answer(refused);
        ASSERT_EQ(tournament->RetryWaitLeft(), 8);
        c.after();
        EXPECT_EQ(tournament->RetryWaitLeft(), c.waitLeft);
    }
    // After the good reply the next tick asks at once.
    tournament->ResetRetryWait();
    answer(R"({"tournaments":{}})");
    // The cases above already sent such loads, so the check is on the difference.
    const auto before = Count(TournamentNoticeKey::LoadTournamentsWithUsers);
    Tick(At(60));
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsWithUsers), before + 1);
}

// The leaderboards' timer loads only the settings, every 300th tick; one falling due while bad
// replies hold the timer back goes out on the tick the wait ends.
TEST_F(TournamentTest, ALeaderboardSettingsLoadDueDuringTheWaitGoesOutWhenItEnds) {
    // This stops three ticks short of the 300th, so the settings load falls due inside the wait
    // that starts next.
    for (int i = 1; i <= 297; ++i) Tick(At(i));
    // The refusals go to the leaderboards' own response notice, so they hold back that timer
    // alone.
    for (int i = 0; i < 3; ++i)  // waits 1, 2, then 4 ticks
        facade->SendNotice(Project::Leaderboard::LeaderboardApiConfig::Leaderboards().ResponseNoticeKey(),
                           ReplyOf("{\"error\":{\"code\":\"1\"}}"));
    std::vector<int> sentAt;
    for (int i = 298; i <= 305; ++i) {
        const auto before = Count(LeaderboardNoticeKey::LoadLeaderboardsSettings);
        Tick(At(i));
        if (Count(LeaderboardNoticeKey::LoadLeaderboardsSettings) > before) sentAt.push_back(i);
    }
    // The wait of 4 covers ticks 298 to 301. The load falls due at 300, is kept, and leaves at 301
    // when the wait reaches zero; it is sent once and not repeated up to 305.
    EXPECT_EQ(sentAt, (std::vector<int>{301}));
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsSettings), 1u);  // its own timer was not held
}

TEST_F(TournamentTest, EveryThreeHundredthTickReloadsTheSettingsOfBoth) {
    // With its start at 0 this tournament has most of a day left throughout the 600 ticks, so no
    // load for a finished tournament mixes in.
    AddRunning(7, At(0));
    leaderboards->AddLeaderboard(8, Running<Project::Leaderboard::LeaderboardData>(8));
    // Ticks 300 and 600 are the two that fall due.
    for (int i = 1; i <= 600; ++i) Tick(At(i));
    EXPECT_EQ(Count(TournamentNoticeKey::LoadTournamentsSettings), 2u);
    EXPECT_EQ(Count(LeaderboardNoticeKey::LoadLeaderboardsSettings), 2u);
}

TEST_F(TournamentTest, TheExtensionBindsItsFourteenKeysInOrderAndTheTournamentTimerRunsFirst) {
    // The census lists the commands under their keys. Filtering by type name leaves out the
    // leaderboards' commands, including the one that shares the EverySecond key.
    const auto census = facade->TakeCensus();
    std::vector<std::string> tournamentCommands;
    for (const auto& entry : census.commands)
        for (const auto& type : entry.types)
            if (type.Name().find("Tournament") != std::string::npos)
                tournamentCommands.push_back(entry.key.ToString());
    EXPECT_THAT(
        tournamentCommands,
        ElementsAre("TournamentsRequest", "TournamentsRewardRequest", "TournamentsUsersPlacesRequest",
                    "TournamentsResponse", "TournamentsRewardResponse", "TournamentsUsersPlacesResponse",
                    "TournamentNoticeKey.ParseTournaments", "TournamentNoticeKey.ParseTournamentsResults",
                    "TournamentNoticeKey.CalculateTournamentScores",
                    "TournamentNoticeKey.CollectTournamentAward", "TournamentNoticeKey.GetTournamentsResults",
                    "TournamentNoticeKey.LoadTournamentsSettings",
                    "TournamentNoticeKey.LoadTournamentsWithUsers", "TimeNoticeKey.EverySecond"));
    Tick(At(5));
    // The spy keeps the order of arrival, so positions in this list show which timer ran first
    // within the tick.
    const auto keys = spy.Keys();
    const auto tournamentTimer =
        std::find(keys.begin(), keys.end(), "TournamentNoticeKey.UpdateTournamentTimer");
    const auto leaderboardTimer =
        std::find(keys.begin(), keys.end(), "LeaderboardNoticeKey.UpdateLeaderboardTimer");
    EXPECT_LT(tournamentTimer, leaderboardTimer);
}

// ---- the load request and the reply dispatch ----

TEST_F(TournamentTest, TheTournamentsTextHoldsEachRunningTournamentsScoresAndStamps) {
    // Without a running tournament the text is an empty object and the request is still sent.
    EXPECT_EQ(ListSent("with_users"), "{}");
    auto record = AddRunning(7);
    record->UserScores = 120;
    record->Mtime = 5;
    record->Updated = 9;
    // "userExist" tells whether the held record has a row of the player: an id in CurrentUser
    // gives 1, and the cleared CurrentUser further down gives 0.
    record->CurrentUser.ExternalId = "me";
    tournaments->AddTournament(8, std::make_shared<TournamentData>());  // not running: left out
    EXPECT_EQ(ListSent("with_users"), R"({"7":{"scores":120,"mtime":5,"updated":9,"userExist":1}})");
    EXPECT_EQ(Field("type_action"), "with_users");
    // A settings load leaves out "userExist", even though the record still has the player's row.
    EXPECT_EQ(ListSent("only_settings"), R"({"7":{"scores":120,"mtime":5,"updated":9}})");
    // The flag adds "force" to the text. Sending does not clear it, so it appears in the next
    // request too; it goes when a reply for the tournament is parsed.
    record->NeedForceLoad = true;
    record->CurrentUser = {};
    EXPECT_EQ(ListSent("with_users"),
              R"({"7":{"scores":120,"mtime":5,"updated":9,"userExist":0,"force":1}})");
    EXPECT_EQ(ListSent(""), R"({"7":{"scores":120,"mtime":5,"updated":9,"force":1}})");
    EXPECT_EQ(Field("type_action"), "only_settings");
    // The comparison covers the order of the fields as well as their names.
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action",
                                                      "type_action", "tournaments", "ak"}));
    EXPECT_EQ(Field("action"), "loadTournaments");
}

TEST_F(TournamentTest, EveryReplyIsParsedThenItsResultsThenTheRewardsCheckThenThePlacementTab) {
    tournaments->SetIsPlacementTabEnabled(true);
    // An error reply goes through the whole chain too, so the rewards check and the tab do not
    // depend on a good load.
    facade->SendNotice(TournamentApiConfig::Tournaments().ResponseNoticeKey(),
                       ReplyOf(R"({"error":{"code":"7"}})"));
    std::vector<std::string> order;
    for (const auto& key : spy.Keys())
        if (key.find("Parse") != std::string::npos || key.find("TryToShow") != std::string::npos ||
            key.find("AddTourney") != std::string::npos)
            order.push_back(key);
    EXPECT_THAT(order, ElementsAre("TournamentNoticeKey.ParseTournaments",
                                   "TournamentNoticeKey.ParseTournamentsResults",
                                   "ProjectUINoticeKey.TryToShowTournamentRewards",
                                   "RewardsNoticeKey.AddTourneyPlacementTab"));
    // Adding the tab switches the flag off, so the second reply below adds no other tab.
    EXPECT_FALSE(tournaments->IsPlacementTabEnabled());
    facade->SendNotice(TournamentApiConfig::Tournaments().ResponseNoticeKey(), ReplyOf("{}"));
    EXPECT_EQ(Count(RewardsNoticeKey::AddTourneyPlacementTab), 1u);
}

// ---- the tournaments parse ----

TEST_F(TournamentTest, ParsedTournamentsGetTheirLeagueLimitsAndRowsAndTheListReplacesTheModel) {
    // This record is not in the reply, and the parse removes it.
    AddRunning(99);
    // Ann is known beforehand, which leaves Bob as the one row whose name has to be requested; the
    // player's own row is not asked for either.
    AddNamed("ann", "Ann");
    // The member names of the list do not matter: "x" is stored under its id 7. The number 1 is
    // accepted for "running".
    ParseTournaments(
        R"({"tournaments":{"x":{"id":7,"startDateTimestamp":86400,"updated":3,"lastRoomShift":2,)"
        R"("running":1,"hidden":false,"mtime":4,"totalUsers":200,"leagues":)" +
        Leagues() +
        R"(,"users":{"a":{"idExternal":"ann","place":1,"score":900},"b":5,)"
        R"("c":{"idExternal":"bob","place":14,"score":400,"league":"ignored"},)"
        R"("d":{"idExternal":"me","place":124,"newPlace":120,"score":10}},)"
        R"("scores":{"daub":1,"bingo3":40}},"y":{"noId":1}}})");
    EXPECT_EQ(tournaments->GetTournamentById(99), nullptr);
    const auto record = tournaments->GetTournamentById(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->StartDate, At(86400));
    EXPECT_EQ(record->Updated, 3);
    EXPECT_EQ(record->LastHallShift, 2);
    EXPECT_TRUE(record->Running);
    EXPECT_EQ(record->Mtime, 4);

    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const auto& league : *record->Leagues) ranges.emplace_back(league.StartPlace, league.Limit);
    // A share league ends at its share of the users, rounded up, plus 3: 0.05 x 200 + 3 = 13, then
    // 30 + 3 = 33, 70 + 3 = 73 and 120 + 3 = 123. Shares count from the top and are not added
    // together. A league starts one place after the limit before it.
    EXPECT_EQ(ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                          {1, 1}, {2, 2}, {3, 3}, {4, 13}, {14, 33}, {34, 73}, {74, 123}}));
    EXPECT_EQ((*record->Leagues)[0].Award, (TournamentAwardData{1000, 10}));
    EXPECT_EQ((*record->Leagues)[1].Code, "place2");

    // One slot per object member: the number member takes none.
    ASSERT_EQ(record->Users->size(), 3u);
    // Bob is at index 1 because "b" was passed over. His place 14 falls in 14 to 33, so his league
    // is "gold" with its share; the "league" text in the reply has no effect.
    const auto& bob = (*record->Users)[1];
    EXPECT_EQ(bob.LeagueCode, "gold");
    EXPECT_DOUBLE_EQ(bob.Percents, 0.15);
    EXPECT_EQ(bob.Nickname, std::nullopt);
    EXPECT_EQ(record->CurrentUser.ExternalId, "me");
    // Place 124 is one past the last limit, 123, so the row belongs to no league and gets "other"
    // with a share of 1. The new place 120 would be within "bronze", but the league follows the
    // current place.
    EXPECT_EQ(record->CurrentUser.LeagueCode, "other");
    EXPECT_DOUBLE_EQ(record->CurrentUser.Percents, 1.0);
    EXPECT_EQ(record->CurrentUser.NewPlace, 120);
    EXPECT_EQ(record->Scores->Daub, 1);
    EXPECT_EQ(record->Scores->Bingo3, 40);
    // A score value absent from the reply reads as zero.
    EXPECT_EQ(record->Scores->Bingo, 0);
    EXPECT_THAT(NameRequests(), ElementsAre(ElementsAre("bob")));
    EXPECT_EQ(Count(TournamentNoticeKey::TournamentsUpdated), 1u);
    EXPECT_EQ(tournaments->GetFirstActiveTournament(), record);
}

TEST_F(TournamentTest, RowsAreReadAgainOnlyWhenTheStampGrowsOrAForceLoadWasAsked) {
    auto record = AddRunning(7);
    record->Mtime = 4;
    // The stamp is passed as JSON text, so a test can also leave the member out altogether.
    const auto parse = [&](const std::string& stamp, const std::string& place) {
        ParseTournaments(R"({"tournaments":{"7":{"id":7)" + stamp +
                         R"(,"users":{"0":{"idExternal":"me","place":)" + place + "}}}}}");
    };
    // A stamp equal to the held one means the rows are unchanged, and they are not read.
    parse(R"(,"mtime":4)", "5");
    EXPECT_FALSE(record->Users);
    // A reply without a stamp does not count as newer either.
    parse("", "5");
    EXPECT_FALSE(record->Users);
    // The flag lets the rows in even with the older stamp 3, and that stamp then replaces the held
    // 4. The later 6 is greater than 3, so it needs no flag.
    record->NeedForceLoad = true;
    parse(R"(,"mtime":3)", "5");
    ASSERT_TRUE(record->Users);
    EXPECT_EQ(record->CurrentUser.Place, 5);
    EXPECT_FALSE(record->NeedForceLoad);  // cleared by every parse of the tournament
    EXPECT_EQ(record->Mtime, 3);
    parse(R"(,"mtime":6)", "2");
    EXPECT_EQ(record->CurrentUser.Place, 2);
    // The record stays the model's shared one.
    EXPECT_EQ(tournaments->GetTournamentById(7), record);
}

TEST_F(TournamentTest, ThePlayersRowKeepsTheEstimateWithoutANewPlaceAndAMissingRowKeepsCurrentUser) {
    auto record = AddRunning(7);
    // The player stands at place 9 with an estimate of 6.
    record->CurrentUser = {std::string("me"), 9, 6, std::string("other"), 30, std::nullopt, 1.0};
    ParseTournaments(
        R"({"tournaments":{"7":{"id":7,"mtime":1,"users":{"0":{"idExternal":"me","place":8,"newPlace":0}}}}})");
    // The reply's place 8 is taken, but its new place 0 means there is none, so the estimate 6
    // stays, both in CurrentUser and in the player's row of the list.
    EXPECT_EQ(record->CurrentUser.Place, 8);
    EXPECT_EQ(record->CurrentUser.NewPlace, 6);
    EXPECT_EQ((*record->Users)[0].NewPlace, 6);

    // The stamp has to grow to 2 for these rows to be read. The list is replaced by Ann's row
    // alone, while CurrentUser keeps the values of the previous reply.
    ParseTournaments(
        R"({"tournaments":{"7":{"id":7,"mtime":2,"users":{"0":{"idExternal":"ann","place":1}}}}})");
    EXPECT_EQ(record->CurrentUser.Place, 8);
    EXPECT_EQ(record->Users->size(), 1u);
}

TEST_F(TournamentTest, LeaguesWithoutTotalUsersKeepLimitsZeroSoEveryRowIsOther) {
    // Without a user total no limit can be worked out. All stay at 0, and even place 1 is beyond
    // them.
    ParseTournaments(R"({"tournaments":{"7":{"id":7,"mtime":1,"leagues":)" + Leagues() +
                     R"(,"users":{"0":{"idExternal":"ann","place":1}}}}})");
    const auto record = tournaments->GetTournamentById(7);
    for (const auto& league : *record->Leagues) EXPECT_EQ(league.Limit, 0);
    EXPECT_EQ((*record->Users)[0].LeagueCode, "other");
}

// Limits past the 32-bit places stand at the last place, and the league after them starts there
// too, instead of wrapping round to negative places.
TEST_F(TournamentTest, LimitsPastTheLastPlaceAreClampedWithOneWarning) {
    constexpr std::int32_t last = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::string entry;
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    };
    // In the first case 5E31 x 2 is far past 32 bits. In the second the share alone already
    // reaches the last place, so the next league has nowhere further to start. The third fits: 0.5
    // x 2147483647 rounds up to 1073741824, plus 3 gives 1073741827, and the next league takes the
    // single place after it.
    const std::vector<Case> cases = {
        {R"({"id":2,"leagues":{"0":{"percentUsers":5E31}},"totalUsers":2})", {{1, last}}},
        {R"({"id":2,"leagues":{"0":{"percentUsers":1},"1":{}},"totalUsers":2147483647})",
         {{1, last}, {last, last}}},
        {R"({"id":2,"leagues":{"0":{"percentUsers":0.5},"1":{}},"totalUsers":2147483647})",
         {{1, 1073741827}, {1073741828, 1073741828}}},
    };
    // The cases share id 2, so each parse has to replace the leagues left by the one before.
    for (const auto& c : cases) {
        ParseTournaments(R"({"tournaments":{"":)" + c.entry + "}}");
        const auto record = tournaments->GetTournamentById(2);
        ASSERT_NE(record, nullptr) << c.entry;
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
        for (const auto& league : *record->Leagues) ranges.emplace_back(league.StartPlace, league.Limit);
        EXPECT_EQ(ranges, c.ranges) << c.entry;
    }
    EXPECT_EQ(CountLogged("W", "The league limits for 2 users were clamped to the last place"), 1);
    // Two cases have this total, but the one with share 0.5 needs no clamping. The other clamps
    // two leagues and still logs a single line.
    EXPECT_EQ(CountLogged("W", "The league limits for 2147483647 users were clamped to the last place"), 1);
}

TEST_F(TournamentTest, AnEmptyListRemovesEveryTournamentAndStillAnnouncesTheUpdate) {
    AddRunning(1);
    AddRunning(2);
    // An empty object is a valid list that names no tournament, unlike the replies in the next
    // test, which leave the model alone.
    ParseTournaments(R"({"tournaments":{}})");
    EXPECT_TRUE(tournaments->GetTournaments().empty());
    EXPECT_EQ(Count(TournamentNoticeKey::TournamentsUpdated), 1u);
}

TEST_F(TournamentTest, RepliesWithoutAUsableListChangeNothingAndSayWhy) {
    AddRunning(1);
    struct Case {
        std::string reply;
        std::string line;
    };
    // The array and the absent member fail the same check, so their line is expected twice below.
    const std::vector<Case> cases = {
        {"not json", "Response is null"},
        {R"({"tournaments":[]})",
         R"(Response doesn't contain "tournaments" field or its value doesn't match IDictionary<string, object> type)"},
        {R"({"other":1})",
         R"(Response doesn't contain "tournaments" field or its value doesn't match IDictionary<string, object> type)"},
    };
    for (const auto& c : cases) ParseTournaments(c.reply);
    EXPECT_EQ(CountLogged("E", cases[0].line), 1);
    EXPECT_EQ(CountLogged("E", cases[1].line), 2);
    // The error is looked at before the list. Otherwise the empty list beside it would remove
    // tournament 1.
    ParseTournaments(R"({"error":{"code":"0111","message":"bad key"},"tournaments":{}})");
    EXPECT_TRUE(Logged("bad key"));
    EXPECT_NE(tournaments->GetTournamentById(1), nullptr);
    // None of the four replies announces an update, so listeners are not told of a change that did
    // not happen.
    EXPECT_EQ(Count(TournamentNoticeKey::TournamentsUpdated), 0u);
}

// A value that does not convert: the entry is read on a copy; its previous record stays, whole
// and still named, and the other entries go on.
TEST_F(TournamentTest, AnEntryWithAValueThatDoesNotConvertKeepsItsPreviousRecord) {
    // The held record has a known stamp of 3, so a half-applied entry would show as 11.
    auto kept = AddRunning(7);
    kept->Updated = 3;
    // In entry 7 "updated" converts and "totalUsers" does not. The good value must not reach the
    // held record, or it would mix old and new data.
    ParseTournaments(R"({"tournaments":{"7":{"id":7,"updated":11,"totalUsers":"many"},)"
                     R"("8":{"id":8,"running":true,"updated":4},"9":{"id":9,"hidden":{"x":1}}}})");
    EXPECT_EQ(tournaments->GetTournamentById(7), kept);
    EXPECT_EQ(kept->Updated, 3);
    EXPECT_EQ(tournaments->GetTournamentById(8)->Updated, 4);
    // A new entry that fails has no previous record to fall back on, so none is created.
    EXPECT_EQ(tournaments->GetTournamentById(9), nullptr);
    EXPECT_EQ(CountLogged("E", R"(The entry 7 of "tournaments" was kept as it was: "totalUsers")"), 1);
    EXPECT_EQ(CountLogged("E", R"(The entry 9 of "tournaments" was kept as it was: "hidden")"), 1);
    EXPECT_EQ(Count(TournamentNoticeKey::TournamentsUpdated), 1u);
}

// A repeated name cannot reach the parser (the JSON reader keeps one member per name); a
// padded one ("01") is not an index.
TEST_F(TournamentTest, LeagueMembersMustBeIndexesBelowTheirCount) {
    // With five members the valid names are 0 to 4. "7" is too high, "01" is padded and "one" is
    // no number, which makes three errors. The order of the members is free: "1" comes before "0"
    // here.
    ParseTournaments(
        R"({"tournaments":{"7":{"id":7,"totalUsers":10,"leagues":{"1":{"code":"b"},"7":{"code":"x"},)"
        R"("01":{"code":"again"},"one":{"code":"y"},"0":{"code":"a"}}}}})");
    const auto& leagues = *tournaments->GetTournamentById(7)->Leagues;
    // The array's size comes from the number of members, including the rejected ones, so unfilled
    // slots remain.
    ASSERT_EQ(leagues.size(), 5u);
    EXPECT_EQ(leagues[0].Code, "a");
    EXPECT_EQ(leagues[1].Code, "b");
    EXPECT_EQ(leagues[2].Code, std::nullopt);  // no member fills it: all-default
    EXPECT_EQ(CountLogged("E", "was skipped: its name is not a free index below 5"), 3);
}

// ---- results ----

TEST_F(TournamentTest, ResultsAreReadUpToTheFirstMemberThatIsNotAnObject) {
    // The number under "b" ends the reading, so the valid result for tournament 6 after it is not
    // stored. User rows differ: there such a member is passed over and the rest are read.
    facade->SendNotice(
        TournamentNoticeKey::ParseTournamentsResults,
        Engine::Users::RawDictionary(
            ReplyOf(
                R"({"awards":{"a":{"idTournament":5,"place":4,"totalUsers":200,)"
                R"("league":{"code":"platinum","percentUsers":0.05,"limit":13,"count":2,"award":{"credits":300}},)"
                R"("minLeague":{"code":"bronze"}},"b":3,"c":{"idTournament":6}}})")
                ->Body));
    const auto results = TestSupport::Retrieve<TournamentResultListProxy>(*facade);
    ASSERT_EQ(results->GetList().size(), 1u);
    const auto result = results->GetData(5);
    EXPECT_EQ(result.Place, 4);
    EXPECT_EQ(result.TotalUsers, 200);
    // Values absent from the reply stay at zero, here the hall and, below, the boosters of the
    // award.
    EXPECT_EQ(result.HallId, 0);
    EXPECT_EQ(result.League, (TournamentLeagueData{std::string("platinum"), {300, 0}, 0.05, 13, 2, 0}));
    EXPECT_EQ(result.MinLeague.Code, "bronze");

    // A null dictionary is reported in the log and is not read.
    facade->SendNotice(TournamentNoticeKey::ParseTournamentsResults, Engine::Users::RawDictionary());
    EXPECT_EQ(CountLogged("E", "Raw data is null"), 1);
}

// ---- round score, estimate, collection, history ----

TEST_F(TournamentTest, TheRoundScoreClimbsTheHeldRowsAndAsksForceWhenTheyDoNotReachTheEstimate) {
    struct Case {
        std::string name;
        std::vector<std::int32_t> scores;  // the held rows, places from `firstPlace`
        std::int32_t firstPlace;
        std::size_t playerIndex;
        std::int32_t round;
        std::int32_t newPlace;
        bool force;
    };
    // The round is added to the player's score and compared with the rows above. 100 + 150 = 250
    // passes 200 but not 300, giving place 3; 100 + 100 = 200 ties and stays. In the longer list
    // the player is at place 45 with 40: 55 passes one row to 44, while 71 passes three to 42,
    // close enough to the top held row to need a forced load. At the first held row, place 1 has
    // nobody above it, but place 40 does, so force is asked.
    const std::vector<Case> cases = {
        {"passes 200, stops at 300", {500, 300, 200, 100}, 1, 3, 150, 3, false},
        {"a tie does not pass", {500, 300, 200, 100}, 1, 3, 100, 4, false},
        {"one row climbed far down", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 40, 5, 15, 44, false},
        {"three rows climbed far down", {90, 80, 70, 60, 50, 40, 30, 20, 10, 5}, 40, 5, 31, 42, true},
        {"first held row, place 1", {100, 50}, 1, 0, 10, 1, false},
        {"first held row, place 40", {100, 50}, 40, 0, 10, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record under the same id keeps the estimate and the flag of the previous case
        // out of this one.
        auto record = AddRunning(7);
        record->Users = TournamentUserArray{};
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            const std::int32_t place = c.firstPlace + static_cast<std::int32_t>(i);
            // The new place starts equal to the place, as in a list without an estimate.
            record->Users->push_back({std::string(i == c.playerIndex ? "me" : "u" + std::to_string(i)), place,
                                      place, std::string("other"), c.scores[i], std::nullopt, 1.0});
        }
        // CurrentUser has to be a full copy of the row, because the climb finds its starting row
        // by comparing the two.
        record->CurrentUser = (*record->Users)[c.playerIndex];
        facade->SendNotice(TournamentNoticeKey::CalculateTournamentScores, c.round);
        // The stored score is the round's own rating, not its sum with the score in the row.
        EXPECT_EQ(record->UserScores, c.round);
        EXPECT_EQ(record->CurrentUser.NewPlace, c.newPlace);
        EXPECT_EQ(record->NeedForceLoad, c.force);
        // The estimate is written to CurrentUser and leaves the row in the held list as it was.
        EXPECT_EQ((*record->Users)[c.playerIndex].NewPlace,
                  c.firstPlace + static_cast<std::int32_t>(c.playerIndex));
    }
}

// After an earlier estimate the row no longer equals CurrentUser, so it is not found and the
// force flag follows whenever the place is above 0.
TEST_F(TournamentTest, AfterAnEarlierEstimateThePlayersRowIsNotFoundAndForceFollows) {
    auto record = AddRunning(7);
    // The player is second with 100 points. A round of 10 makes 110, well under 500, so the place
    // does not change in either call.
    record->Users =
        TournamentUserArray{{std::string("u"), 1, 1, std::string("place1"), 500, std::nullopt, 0},
                            {std::string("me"), 2, 2, std::string("place2"), 100, std::nullopt, 0}};
    record->CurrentUser = (*record->Users)[1];
    facade->SendNotice(TournamentNoticeKey::CalculateTournamentScores, 10);
    // The row was found and the held rows reach up to place 1, so nothing more has to be loaded.
    EXPECT_FALSE(record->NeedForceLoad);
    record->CurrentUser.NewPlace = 1;  // as an earlier estimate left it
    facade->SendNotice(TournamentNoticeKey::CalculateTournamentScores, 10);
    // With no row to climb from, the estimate falls back to the current place 2, replacing the
    // earlier 1.
    EXPECT_EQ(record->CurrentUser.NewPlace, 2);
    EXPECT_TRUE(record->NeedForceLoad);
}

TEST_F(TournamentTest, AStoppedTournamentGetsNoScoreAndTheResultsLoadGoesOutAnyway) {
    // The old score of 50 shows that a stopped tournament is reset to zero rather than left alone.
    auto stopped = std::make_shared<TournamentData>();
    stopped->UserScores = 50;
    tournaments->AddTournament(3, stopped);
    facade->SendNotice(TournamentNoticeKey::CalculateTournamentScores, 80);
    EXPECT_EQ(stopped->UserScores, 0);
    // The results load does not depend on a running tournament, since the server may have results
    // of one that has ended.
    EXPECT_EQ(Count(TournamentNoticeKey::GetTournamentsResults), 1u);
    EXPECT_EQ(Field("type_action"), "get_result");
}

TEST_F(TournamentTest, CollectingSendsTheIdAloneAndItsReplyReloadsThePlayer) {
    // An id of 0 names no tournament, so no request is made.
    facade->SendNotice(TournamentNoticeKey::CollectTournamentAward, 0);
    EXPECT_TRUE(transport->Sent().empty());
    facade->SendNotice(TournamentNoticeKey::CollectTournamentAward, 12);
    EXPECT_EQ(Field("action"), "collectTournamentsReward");
    EXPECT_EQ(Field("ids"), "[12]");
    // Even an unreadable reply reloads the player, as the award may have been granted before the
    // reply was spoiled.
    facade->SendNotice(TournamentApiConfig::TournamentsReward().ResponseNoticeKey(), ReplyOf("not json"));
    EXPECT_THAT(spy.On<bool>(PlayerNoticeKey::UpdatePlayer), ElementsAre(false));
    // A null list is stopped with a warning, so the transport still holds just the one request
    // from before.
    facade->SendNotice(TournamentApiConfig::TournamentsReward().RequestNoticeKey(),
                       Project::Competition::IdList());
    EXPECT_EQ(CountLogged("W", "The list of identifiers is null"), 1);
    EXPECT_EQ(transport->Sent().size(), 1u);
}

TEST_F(TournamentTest, TheHistoryReplyReplacesTheTournamentInfo) {
    // The info is read after each reply, so successive calls show whether anything of the previous
    // one is left.
    const auto history = [&](const std::string& body) {
        facade->SendNotice(TournamentApiConfig::TournamentsUsersPlaces().ResponseNoticeKey(), ReplyOf(body));
        return game->GetTournamentInfo();
    };
    // The number under "1" takes no slot, while the object under "2" does, although its award is
    // not an object.
    auto info = history(
        R"({"places":{"place1":2,"gold":3,"count":9},"history":{"0":{"idTournaments":5,)"
        R"("league":"gold","place":20,"dateEnd":86400,"award":{"credits":200}},"1":7,"2":{"award":4}}})");
    EXPECT_EQ(info.Places.Place1, 2);
    EXPECT_EQ(info.Places.Gold, 3);
    EXPECT_EQ(info.Places.Count, 9);
    ASSERT_TRUE(info.History);
    ASSERT_EQ(info.History->size(), 2u);
    const auto& first = (*info.History)[0];
    EXPECT_EQ(first.TournamentId, 5);
    EXPECT_EQ(first.League, "gold");
    EXPECT_EQ(first.DateEnd, At(86400));
    EXPECT_EQ(first.Award->at("credits"), 200);
    // This is the member named "2", moved up to index 1. Its date falls back to second 0 and its
    // unusable award to null, without losing the entry.
    const auto& second = (*info.History)[1];
    EXPECT_EQ(second.League, "");
    EXPECT_EQ(second.DateEnd, At(0));
    EXPECT_EQ(second.Award, nullptr);

    // The earlier places and history are gone: a reply replaces the info and is not merged into
    // it.
    info = history("{}");
    EXPECT_EQ(info.Places, Project::Users::ProjectPlayerTournamentPlaces{});
    EXPECT_FALSE(info.History);
    // An empty array gives a history that is present but has no entries, which differs from the
    // absent history of the reply before.
    info = history(R"({"places":1,"history":[]})");
    ASSERT_TRUE(info.History);
    EXPECT_TRUE(info.History->empty());
}

}  // namespace TournamentTest
