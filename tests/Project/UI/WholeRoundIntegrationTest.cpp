// A whole round played by scripted input in a spawned client against heathmoor-server: a new
// guest (the tutorial on) enters the hall from the lobby's play button, buys two cards, daubs a
// line as its balls come, spends the charged booster, looks at the history board and the booster
// packs, claims the bingo, sees the round end with its award, watches the rewards popup play its
// tabs and goes on to the next round's card choice. The fixed round and the
// room-state clock make the balls come at known seconds of the client's own (virtual) time.
#include "Support/FixedRound.h"
#include "Support/SpawnedClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace WholeRoundIntegrationTest {

namespace fs = std::filesystem;
using TestSupport::DumpTexts;
using TestSupport::Occurrences;

class WholeRoundIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    WholeRoundIntegrationTest() : SpawnedClientTest("round") {}

    // A run of the test's device: the guest's way in, the lobby's play button awaited, then `text`.
    TestSupport::ClientRun FromLobby(const std::string& name, const std::string& text, int seconds) {
        TestSupport::ClientOptions options;
        options.seconds = seconds;
        return RunScript(name,
                         TestSupport::GuestStart() +
                             "await VeltraUI/Canvas/Primary/LobbyTournamentPanel/BtnPlay 40\n" + text,
                         options);
    }
};

TEST_F(WholeRoundIntegrationTest, AGuestPlaysARoundFromTheLobbyToItsAwardByScriptedInput) {
    TestSupport::FixedRoundPlan plan;
    plan.cards = {TestSupport::FixedCard(TestSupport::ColumnCardNumbers(false)),
                  TestSupport::FixedCard(TestSupport::ColumnCardNumbers(true))};
    plan.balls = {1, 16, 31, 46, 61};
    plan.countdown = 5;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 1;
    ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");

    const std::string primary = "VeltraUI/Canvas/Primary/", tutorial = "VeltraUI/Canvas/PrimaryOver/Tutorial";
    const std::string cardsLayout = primary + "ChooseCards/PanelChooseCards/CardsLayout/";
    const std::string card = primary + "Cards/Positioner0/Card", cell = card + "/CellRect/CellsLayout/Cell";
    const std::string boosters = primary + "BoostersPanel", history = primary + "HistoryPanel";
    const std::string popup = "VeltraUI/Canvas/Popups/Rewards/";
    std::ostringstream script;
    script << TestSupport::GuestStart()
           // The lobby settles before its play button can switch the scene.
           << "await " << primary << "LobbyTournamentPanel/BtnPlay 40\nwait 2\n"
           << "dump " << tutorial << "\n"
           << "click " << primary << "LobbyTournamentPanel/BtnPlay\n"
           << "await " << cardsLayout << "BtnCard2 20\nwait 1\n"
           << "dump " << primary << "ChooseCards\ndump " << tutorial << "\n"
           << "click " << cardsLayout << "BtnCard2\nwait 1.5\n"
           << "dump " << primary
           << "ChooseCards\n"
           // The cards show with the round's first poll; ball k comes 3k polls (seconds) later,
           // and each daub lands half-way to the next ball.
           << "await " << cell << "[0] 30\nwait 4.5\n";
    for (int i = 0; i < 5; ++i) {
        if (i > 0) script << "wait 3\n";
        script << "click " << cell << "[" << i << "]\n";
        if (i == 0) script << "dump " << tutorial << "\n";
    }
    script << "await " << boosters << "/BoosterReadyPanel 10\n"
           << "dump " << boosters << "\n"
           << "click " << boosters << "/BoosterReadyPanel\nwait 2\n"
           << "click " << history << "/HistoryToggle\nwait 1\n"
           << "dump " << history << "\n"
           << "click " << history << "/HistoryToggle\n"
           << "await " << history << "/BoostersInfo/BtnBuy 5\n"
           << "click " << history << "/BoostersInfo/BtnBuy\n"
           << "await " << primary << "BuyBoosters/BtnClose 10\nwait 1\n"
           << "dump " << primary << "BuyBoosters\n"
           << "click " << primary << "BuyBoosters/BtnClose\n"
           << "await " << history << "/HistoryToggle 10\n"
           << "await " << card << "/BtnBingo 10\n"
           << "dump " << card << "\n"
           << "dump " << primary << "Cards/Positioner1/Card\n"
           << "click " << card
           << "/BtnBingo\n"
           // The round ends at the next poll; its chain fetches the award and the rewards open
           // with the round's points.
           << "await " << popup << "BtnFastForward 30\nwait 1\n"
           << "dump " << popup << "RewardsTourneyPointsTab\n"
           << "shot " << (root / "rewards.png").string() << "\n"
           << "await " << popup << "BtnNextRound 60\n"
           << "dump " << popup << "\n"
           << "click " << popup << "BtnNextRound\n"
           << "await " << cardsLayout << "BtnCard2 30\n"
           << "dump " << primary << "ChooseCards\nquit\n";
    const auto run = RunScript("round", script.str());
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;

    // The dumps, in the order the script wrote them.
    const auto dumps = TestSupport::SplitDumps(run.out);
    ASSERT_EQ(dumps.size(), 13u) << run.out;
    EXPECT_NE(dumps[0].find("\"Pick a hall and play your first bingo!\""), std::string::npos) << dumps[0];
    EXPECT_EQ(DumpTexts(dumps[1], "TxtPrice"), (std::vector<std::string>{"2", "4", "6", "8"})) << dumps[1];
    EXPECT_NE(dumps[2].find("\"Choose how many cards to play\""), std::string::npos) << dumps[2];
    EXPECT_EQ(DumpTexts(dumps[3], "TxtTitle"), std::vector<std::string>{"Game starts in"}) << dumps[3];
    const auto countdown = DumpTexts(dumps[3], "TxtCountdown");
    ASSERT_EQ(countdown.size(), 1u) << dumps[3];
    EXPECT_TRUE(countdown[0] >= "1" && countdown[0] <= "5") << countdown[0];
    EXPECT_EQ(DumpTexts(dumps[3], "TxtTooltip"), std::vector<std::string>{"You have just bought 2 cards"});
    EXPECT_NE(dumps[4].find("CellArrow rect="), std::string::npos) << "the arrow shows the called ball";
    EXPECT_NE(dumps[5].find("BoosterReadyPanel rect="), std::string::npos) << dumps[5];
    EXPECT_NE(dumps[5].find("image=\"BoosterSingleDaub\""), std::string::npos) << dumps[5];
    EXPECT_EQ(DumpTexts(dumps[6], "Letter"), (std::vector<std::string>{"B", "I", "N", "G", "O"})) << dumps[6];
    EXPECT_EQ(dumps[6].find("BoostersInfo rect="), std::string::npos)
        << "the board replaces the boosters page";
    EXPECT_EQ(DumpTexts(dumps[7], "TxtPrice"), (std::vector<std::string>{"2.99", "4.99"})) << dumps[7];
    EXPECT_EQ(DumpTexts(dumps[7], "Amount"), (std::vector<std::string>{"+7", "+1", "+3", "+7"})) << dumps[7];
    // The line by clicks and one more cell by the booster; the lit claim button.
    EXPECT_EQ(Occurrences(dumps[8], "CellDaub rect="), 6u) << dumps[8];
    EXPECT_NE(dumps[8].find("BtnBingo rect=(492,260,94,22) button animator=\"Lit\""), std::string::npos)
        << dumps[8];
    // The rewards' first tab: the two cards, the one bingo, the cells daubed right on both cards
    // (the dumps' daub marks) and the award's points, which the stand-in pays per daub.
    const std::size_t daubs = Occurrences(dumps[8], "CellDaub rect=") + Occurrences(dumps[9], "CellDaub rect=");
    EXPECT_EQ(DumpTexts(dumps[10], "TxtLeftCards"), std::vector<std::string>{"2 cards played"}) << dumps[10];
    EXPECT_EQ(DumpTexts(dumps[10], "TxtRightBingosAmount"), std::vector<std::string>{"1"}) << dumps[10];
    EXPECT_EQ(DumpTexts(dumps[10], "TxtRightSpotsAmount"), std::vector<std::string>{std::to_string(daubs)})
        << dumps[10];
    std::smatch rating;
    const std::regex awarded("ProjectUINoticeKey\\.ShowRewards, Value:\\{[^}]*Rating:([0-9]+)");
    ASSERT_TRUE(std::regex_search(run.log, rating, awarded)) << run.log;
    EXPECT_EQ(rating[1].str(), std::to_string(2 * daubs));
    EXPECT_EQ(DumpTexts(dumps[10], "TxtLeftScore"), std::vector<std::string>{rating[1].str()}) << dumps[10];
    EXPECT_TRUE(fs::exists(root / "rewards.png"));
    // The last tab has played: the next-round button stands where fast-forward was.
    EXPECT_NE(dumps[11].find("BtnNextRound rect="), std::string::npos) << dumps[11];
    EXPECT_EQ(dumps[11].find("BtnFastForward rect="), std::string::npos) << dumps[11];
    // Next round goes back to the card choice of the same hall.
    EXPECT_NE(dumps[12].find("BtnCard2 rect="), std::string::npos) << dumps[12];

    // The round's requests, in order: the round server's state, the cards, the polls, a daub per
    // click, the booster, the claim and the award.
    std::vector<TestSupport::RecordedRequest> round;
    for (auto& one : Requests())
        if ((one.server == "game" && one.action == "brokerState") ||
            (one.server == "broker" && one.action != "updateUserData"))
            round.push_back(std::move(one));
    // The five-second broker check may come again, and the polls fall anywhere between the steps.
    std::vector<std::string> steps;
    for (const auto& one : round)
        if (one.action != "getRoomState" && (one.action != "brokerState" || steps.empty()))
            steps.push_back(one.action);
    EXPECT_EQ(steps, (std::vector<std::string>{"brokerState", "getCards", "updateCell", "updateCell",
                                               "updateCell", "updateCell", "updateCell", "applyPowerUp",
                                               "bingo", "getUserAward", "logOut"}));
    const auto find = [&](const std::string& action) {
        for (const auto& one : round)
            if (one.action == action) return one;
        return TestSupport::RecordedRequest{};
    };
    EXPECT_EQ(find("brokerState").Field("brokerId"), "1");
    const auto cards = find("getCards");
    EXPECT_EQ(cards.Field("cardsCount"), "2");
    EXPECT_EQ(cards.Field("hallId"), "1");
    EXPECT_EQ(cards.Field("bet"), "1");
    std::vector<std::string> cells;
    std::string cardId;
    for (const auto& one : round)
        if (one.action == "updateCell") {
            cells.push_back(one.Field("cellId"));
            if (cardId.empty()) cardId = one.Field("cardId");
            EXPECT_EQ(one.Field("cardId"), cardId);
            EXPECT_EQ(one.Field("automark"), "0");
        }
    EXPECT_EQ(cells, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(find("applyPowerUp").Field("fields"), "e30=");
    EXPECT_EQ(find("bingo").Field("cardId"), cardId);
    EXPECT_EQ(find("getUserAward").Field("roundId"), "1");
    EXPECT_EQ(find("logOut").Field("force"), "0");
    // Between the award and the log-out exactly one refresh (the points tab's); the log-out's reply
    // asks for another after it.
    {
        const auto all = Requests();
        std::size_t award = all.size(), logOut = all.size(), logOuts = 0, refreshes = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].server != "broker") continue;
            if (all[i].action == "getUserAward" && award == all.size()) award = i;
            if (all[i].action == "logOut") {
                ++logOuts;
                if (logOut == all.size()) logOut = i;
            }
        }
        for (std::size_t i = award; i < logOut && logOut < all.size(); ++i)
            refreshes += all[i].server == "broker" && all[i].action == "updateUserData";
        EXPECT_EQ(logOuts, 1u);
        EXPECT_EQ(refreshes, 1u);
    }
    // Polls run through the round: from the cards to the award.
    const auto polls = std::count_if(round.begin(), round.end(), [](const TestSupport::RecordedRequest& one) {
        return one.action == "getRoomState";
    });
    EXPECT_GE(polls, 20);

    EXPECT_EQ(Occurrences(run.log, "A routine cannot start"), 0u) << "an idle player switched on while hidden";

    // The tutorial began once; the award reached the rewards step.
    EXPECT_EQ(Occurrences(run.log, "SendNotice(Key:AnalyticsNoticeKey.TutorialBegin)"), 1u);
    const auto rewards = run.log.find("(Key:ProjectUINoticeKey.ShowRewards, ");
    EXPECT_NE(rewards, std::string::npos);
    EXPECT_LT(run.log.find("TutorialBegin"), rewards);
}

// A round that lifts a guest from just below level 2 shows the level's bonus flying into the
// totals, then the player's place in the daily tournament.
TEST_F(WholeRoundIntegrationTest, ALevelUpRoundShowsItsBonusAndThePlacementInTheDailyTournament) {
    TestSupport::FixedRoundPlan plan;
    plan.cards = {TestSupport::FixedCard(TestSupport::ColumnCardNumbers(false)),
                  TestSupport::FixedCard(TestSupport::ColumnCardNumbers(true))};
    plan.balls = {1, 16, 31, 46, 61};
    plan.countdown = 5;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 1;
    ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "DeviceId") << "levelup-device";
    const std::string primary = "VeltraUI/Canvas/Primary/", popup = "VeltraUI/Canvas/Popups/Rewards/";
    const std::string cardsLayout = primary + "ChooseCards/PanelChooseCards/CardsLayout/";
    const std::string card = primary + "Cards/Positioner0/Card", cell = card + "/CellRect/CellsLayout/Cell";
    const auto run = [&](const std::string& name, const std::string& text) { return FromLobby(name, text, 200); };
    // The first run makes the guest; its rating is then set just below level 2 (100).
    ASSERT_EQ(run("guest", "quit\n").status, 0);
    ASSERT_EQ(Post("_test/account", {{"id", "levelup-device|gst"}, {"keys", R"({"rating":95})"}}).statusCode, 200);
    // An earlier round's 995 tournament points put the guest at 101, just behind the generated
    // 1000, so this round's points climb past it.
    ASSERT_EQ(Post("_test/competitions/award", {{"eid", "levelup-device|gst"}, {"round", "900001"}, {"rating", "995"}})
                  .statusCode,
              200);

    std::ostringstream script;
    script << "wait 2\nclick " << primary << "LobbyTournamentPanel/BtnPlay\n"
           << "await " << cardsLayout << "BtnCard2 20\nwait 1\nclick " << cardsLayout << "BtnCard2\nwait 1.5\n"
           << "await " << cell << "[0] 30\nwait 4.5\n";
    for (int i = 0; i < 5; ++i) script << (i > 0 ? "wait 3\n" : "") << "click " << cell << "[" << i << "]\n";
    // The tourney points tab plays 4 s, the level-up tab 5 s, the placement tab 3 s.
    script << "await " << card << "/BtnBingo 10\nclick " << card << "/BtnBingo\n"
           << "await " << popup << "BtnFastForward 30\nwait 6.5\n"
           << "dump " << popup << "RewardsLevelUpTab\nshot " << (root / "levelup.png").string() << "\n"
           << "wait 4\ndump " << popup << "RewardsTourneyPlacementTab/ScrollList\n"
           << "shot " << (root / "placement1.png").string() << "\n"
           << "wait 1.3\ndump " << popup << "RewardsTourneyPlacementTab/ScrollList\n"
           << "shot " << (root / "placement2.png").string() << "\n"
           << "await " << popup << "BtnNextRound 60\nclick " << popup << "BtnNextRound\n"
           << "await " << cardsLayout << "BtnCard2 30\nquit\n";
    const auto round = run("round", script.str());
    ASSERT_EQ(round.status, 0) << round.log;
    EXPECT_EQ(TestSupport::InputComplaints(round.log), 0u) << round.log;
    const auto dumps = TestSupport::SplitDumps(round.out);
    ASSERT_EQ(dumps.size(), 3u) << round.out;
    // Level 2's bonus: its credits and two double daubs, which count the running total up.
    EXPECT_EQ(DumpTexts(dumps[0], "TxtLeftTickets"), std::vector<std::string>{"10"}) << dumps[0];
    EXPECT_EQ(DumpTexts(dumps[0], "TxtLeftBoosters"), std::vector<std::string>{"2"}) << dumps[0];
    const auto amounts = DumpTexts(dumps[0], "Amount");
    ASSERT_EQ(amounts.size(), 7u) << dumps[0];
    EXPECT_EQ(amounts[3], "2") << "the double daubs from 0" << dumps[0];
    EXPECT_NE(round.log.find("LevelUpBonus:{Credits:10"), std::string::npos);

    // The standings: "#N" rows, and the gold frame on the player's row, which ends at the new
    // place with the new score.
    std::smatch placed;
    const std::regex result("UpdateTournamentsResult, Value:\\{CurrentRank:([0-9]+), NewRank:([0-9]+), "
                            "StartMove:[0-9]+, EndMove:[0-9]+, NewRating:([0-9]+)");
    ASSERT_TRUE(std::regex_search(round.log, placed, result)) << round.log;
    // The server answers the place and score before the round: the row climbs, and the new score
    // is the earlier points plus this round's, counted once.
    std::smatch award;
    ASSERT_TRUE(std::regex_search(round.log, award,
                                  std::regex("ProjectUINoticeKey\\.ShowRewards, Value:\\{[^}]*Rating:([0-9]+)")))
        << round.log;
    EXPECT_EQ(placed[1].str(), "101");
    EXPECT_LT(std::stoi(placed[2].str()), 101);
    EXPECT_EQ(std::stoi(placed[3].str()), 995 + std::stoi(award[1].str()));
    for (const auto* dump : {&dumps[1], &dumps[2]}) {
        const auto ranks = DumpTexts(*dump, "TxtRank");
        ASSERT_FALSE(ranks.empty()) << *dump;
        for (const auto& rank : ranks) EXPECT_EQ(rank[0], '#') << rank;
        EXPECT_GE(Occurrences(*dump, "ImgGoldFrame rect="), 1u) << *dump;
    }
    // Past the climb's middle the list holds the player's framed row at the new place (the
    // moving row takes its new place at the end of the move).
    bool atNewPlace = false;
    for (auto at = dumps[2].find("ImgGoldFrame rect="); at != std::string::npos;
         at = dumps[2].find("ImgGoldFrame rect=", at + 1)) {
        const auto framed = dumps[2].substr(at);
        atNewPlace = atNewPlace || (DumpTexts(framed, "TxtRank").front() == "#" + placed[2].str() &&
                                    DumpTexts(framed, "TxtRating").front() == placed[3].str());
    }
    EXPECT_TRUE(atNewPlace) << dumps[2];

    // The tournaments' results load comes between the award and the log-out.
    std::vector<std::string> steps;
    for (const auto& one : Requests())
        if ((one.server == "broker" && (one.action == "getUserAward" || one.action == "logOut")) ||
            (one.action == "loadTournaments" && one.Field("type_action") == "get_result"))
            steps.push_back(one.action);
    EXPECT_EQ(steps, (std::vector<std::string>{"getUserAward", "loadTournaments", "logOut"}));
}

// One round brings all eight rewards tabs: the guest stands just below level 2 with 9 stars, a
// running "rounds" quest and the meadow episode one item short, and its card's daubed line holds
// a gift box and the missing item.
TEST_F(WholeRoundIntegrationTest, ARoundOfEveryGainPlaysTheEightRewardsTabs) {
    TestSupport::FixedRoundPlan plan;
    plan.cards = {TestSupport::FixedCard(TestSupport::ColumnCardNumbers(false)),
                  TestSupport::FixedCard(TestSupport::ColumnCardNumbers(true))};
    plan.cards[0][1].booster = 4;  // a gift box on 16
    plan.cards[0][2].item = 24;    // the episode's last item on 31
    plan.balls = {1, 16, 31, 46, 61};
    plan.countdown = 5;
    plan.secondsPerBall = 3;
    plan.bingoCountToStopRound = 1;
    ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");
    fs::create_directories(root / "data");
    std::ofstream(root / "data" / "DeviceId") << "eight-device";
    const std::string primary = "VeltraUI/Canvas/Primary/", popup = "VeltraUI/Canvas/Popups/Rewards/";
    const std::string cardsLayout = primary + "ChooseCards/PanelChooseCards/CardsLayout/";
    const std::string card = primary + "Cards/Positioner0/Card", cell = card + "/CellRect/CellsLayout/Cell";
    const auto run = [&](const std::string& name, const std::string& text) { return FromLobby(name, text, 300); };
    ASSERT_EQ(run("guest", "quit\n").status, 0);
    std::string items;
    for (int id = 1; id <= 23; ++id)
        items += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\":{\"id\":" + std::to_string(id) +
                 ",\"idInCollection\":" + std::to_string(id) + ",\"code\":\"meadow_e1_item" + std::to_string(id) +
                 "\",\"count\":1}";
    const auto now = std::to_string(std::time(nullptr));
    const auto prepared = Post(
        "_test/account",
        {{"id", "eight-device|gst"},
         {"keys", R"({"rating":95,"stars":9,"quests":{"1":{"idQuests":1,"added":)" + now +
                      R"(,"count":0,"completed":0,"completedDate":0,"awarded":0,"expired":0}},)"
                      R"("collections":{"101":{"id":101,"hallId":1,"code":"meadow_episode1","award":1000,)"
                      R"("allowedCompletion":1,"exchangedCount":0,"count":0,"items":{)" +
                      items + "}}}}"}});
    ASSERT_EQ(prepared.statusCode, 200) << prepared.body;

    const char* tabs[] = {"RewardsTourneyPointsTab", "RewardsLevelUpTab",   "RewardsTourneyPlacementTab",
                          "RewardsCollectionsTab",   "RewardsStarTourneyTab", "RewardsChestsTab",
                          "RewardsQuestsTab",        "RewardsAchievementsTab"};
    std::ostringstream script;
    script << "wait 2\nclick " << primary << "LobbyTournamentPanel/BtnPlay\n"
           << "await " << cardsLayout << "BtnCard2 20\nwait 1\nclick " << cardsLayout << "BtnCard2\nwait 1.5\n"
           << "await " << cell << "[0] 30\nwait 4.5\n";
    for (int i = 0; i < 5; ++i) script << (i > 0 ? "wait 3\n" : "") << "click " << cell << "[" << i << "]\n";
    script << "await " << card << "/BtnBingo 10\nclick " << card << "/BtnBingo\n"
           << "await " << popup << "BtnFastForward 30\n";
    // The popup every half second while its tabs play (a tab's root takes no click, so it cannot
    // be awaited), with a picture every two seconds; the achievements tab, the last, stays.
    for (int i = 0; i < 120; ++i) {
        script << "wait 0.5\ndump " << popup << "\n";
        if (i % 4 == 3) script << "shot " << (root / ("tab" + std::to_string(i / 4) + ".png")).string() << "\n";
    }
    script << "await " << popup << "RewardsAchievementsTab/BtnGetReward 30\n"
           << "click " << popup << "RewardsAchievementsTab/BtnGetReward\n"
           << "wait 1\ndump VeltraUI/Canvas/ModalPopups\ndump " << popup << "\nback\nwait 1\n";
    script << "await " << popup << "BtnNextRound 60\nclick " << popup << "BtnNextRound\n"
           << "await " << cardsLayout << "BtnCard2 30\nquit\n";
    const auto round = run("round", script.str());
    ASSERT_EQ(round.status, 0) << round.log;
    EXPECT_EQ(TestSupport::InputComplaints(round.log), 0u) << round.log;
    const auto dumps = TestSupport::SplitDumps(round.out);
    ASSERT_EQ(dumps.size(), 122u) << round.out;
    // Each tab's dumps, in the order they came.
    std::vector<std::string> seen;
    std::map<std::string, std::vector<std::string>> of;
    for (std::size_t i = 0; i < 120; ++i)
        for (const char* tab : tabs)
            if (dumps[i].find(std::string("  ") + tab + " rect=") != std::string::npos) {
                if (seen.empty() || seen.back() != tab) seen.push_back(tab);
                of[tab].push_back(dumps[i]);
            }
    EXPECT_EQ(seen, std::vector<std::string>(std::begin(tabs), std::end(tabs)));
    const auto anyHas = [&](const char* tab, const std::string& part) {
        for (const auto& dump : of[tab])
            if (dump.find(part) != std::string::npos) return true;
        return false;
    };
    // The collection: the last piece lands and the heading announces the episode.
    EXPECT_TRUE(anyHas("RewardsCollectionsTab", "\"Episode completed!\"")) << round.out;
    EXPECT_TRUE(anyHas("RewardsCollectionsTab", "ActiveImage rect=")) << round.out;
    // The stars: ten slots, then the chest's bonus.
    EXPECT_NE(round.log.find("StarTourneyBonus:{Credits:50"), std::string::npos);
    EXPECT_TRUE(anyHas("RewardsStarTourneyTab", "ItemsContainer rect=")) << round.out;
    // The quest's title (its term's text), its progress and its credits.
    EXPECT_TRUE(anyHas("RewardsQuestsTab", "text=\"1/1\"")) << round.out;
    EXPECT_FALSE(anyHas("RewardsQuestsTab", "text=\"quest_")) << "a raw term key";
    // The achievement, and under the profile the rewards popup still there.
    EXPECT_NE(round.log.find("achievements/bingo"), std::string::npos);
    EXPECT_NE(dumps[120].find("Profile"), std::string::npos) << dumps[120];
    EXPECT_NE(dumps[121].find("RewardsAchievementsTab rect="), std::string::npos) << dumps[121];

    // Between the award and the log-out: the quest collected once, the badge and episode pictures.
    const auto all = Requests();
    std::size_t award = all.size(), logOut = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].server == "broker" && all[i].action == "getUserAward" && award == all.size()) award = i;
        if (all[i].server == "broker" && all[i].action == "logOut" && logOut == all.size()) logOut = i;
    }
    ASSERT_LT(award, logOut);
    std::vector<std::string> collects;
    std::size_t badges = 0;
    for (std::size_t i = award; i < logOut; ++i) {
        if (all[i].action == "collectQuestsReward") collects.push_back(all[i].Field("ids"));
        if (all[i].server == "content" && all[i].action.find("achievements/") != std::string::npos) ++badges;
    }
    EXPECT_EQ(collects, std::vector<std::string>{"[1]"});
    EXPECT_GE(badges, 1u);
}

}  // namespace WholeRoundIntegrationTest
