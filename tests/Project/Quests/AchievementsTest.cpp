// The achievements: the counters a round yields, their update over the server clock, the two
// calls and what their replies change.
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Codec/Codec.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "QuestTestSupport.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace AchievementsTest {

using namespace QuestTesting;
using namespace Project::Achievements;
using Platform::TimeSpan;
using Project::BingoGame::RoundAwardData;
using Project::Users::AchievementArrayPtr;
using Project::Users::ProjectPlayerAchievementCounterData;
using ::testing::ElementsAre;
using ::testing::Pair;

// The stamp given to counters whose age plays no part in a test, since the request sends values
// without their dates.
const DateTime kEpoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);

// The tests drive the achievements through notices rather than direct calls. A
// CalculateAchievements notice yields counter values, these travel as an UpdateAchievements
// notice, the update writes the player's counters, and a request carries the counters out. The
// helpers let a test enter or observe that chain at one stage, and the spy records what is
// announced along the way.
class AchievementsTest : public QuestFixture {
protected:
    // The base set-up has to come first, because the facade, the spy and the levels used below
    // belong to it.
    void SetUp() override {
        QuestFixture::SetUp();
        // A notice is read back with On under the same payload type that is named here, so a
        // changed payload type must be changed in both places.
        spy.Bind<AchievementCounterValuesPtr>(*facade, ProjectAchievementNoticeKey::UpdateAchievements);
        spy.Bind<AchievementDataArrayPtr>(*facade, Project::UI::RewardsNoticeKey::AddAchievementsTab);
        spy.Bind<Engine::Users::PlayerNotice<AchievementArrayPtr>>(
            *facade, Project::Users::ProjectPlayerNoticeKey::AchievementsUpdated);
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        Engine::Levels::LevelData one, two;
        one.Id = 1;
        one.RatingUpperLimit = 1000;
        two.Id = 2;
        // The second level begins at the limit where the first one ends, so a rating of 1500 falls
        // in level 2.
        two.RatingLowerLimit = 1000;
        two.RatingUpperLimit = 2000;
        levels->SetData(1, one);
        levels->SetData(2, two);
    }
    // The values the round's counters came out as.
    std::vector<std::pair<std::string, std::int32_t>> Calculated(const RoundAwardData& award) {
        // Clearing first lets one test calculate several times; otherwise the second call would
        // find two notices and return nothing.
        spy.Clear();
        facade->SendNotice(ProjectAchievementNoticeKey::CalculateAchievements, award);
        const auto sent =
            spy.On<AchievementCounterValuesPtr>(ProjectAchievementNoticeKey::UpdateAchievements);
        // No notice, several notices and a null payload all come back as an empty list, which
        // fails the caller's ElementsAre instead of crashing here.
        if (sent.size() != 1 || !sent[0]) return {};
        return {sent[0]->begin(), sent[0]->end()};
    }
    // Replaces the player's whole map, so names that are not listed are gone and an empty list
    // leaves no counters at all.
    void Counters(std::vector<std::pair<std::string, ProjectPlayerAchievementCounterData>> counters) {
        auto map = std::make_shared<Project::Users::AchievementCounterMap>();
        for (auto& [name, counter] : counters) (*map)[name] = counter;
        player->SetAchievementsCounters(map);
    }
    ProjectPlayerAchievementCounterData Counter(const std::string& name) {
        const auto counters = player->GetAchievementsCounters();
        const auto* found = counters->Find(name);
        // A missing counter reads as -1, which keeps it distinct from a counter that exists with
        // the value 0.
        return found ? *found : ProjectPlayerAchievementCounterData{-1, {}};
    }
    // Enters the chain after the calculation, so a test can pass names and values that a round
    // does not yield.
    void Update(std::map<std::string, std::int32_t> values) {
        facade->SendNotice(ProjectAchievementNoticeKey::UpdateAchievements,
                           std::make_shared<AchievementCounterValues>(std::move(values)));
    }
};

// Traced for the first award: two collections have a count above 0 and the award's code adds one,
// giving 3. The bingo count of 40 plus two places gives 42, while "winBingoOn" holds the two
// places alone. "consecutiveDays" is 1 here whatever the player has, because the update decides
// whether that day counts.
TEST_F(AchievementsTest, ARoundYieldsTheFiveCountersInOrdinalOrder) {
    player->SetBingoCount(40);
    player->SetRating(1500);
    auto collections = std::make_shared<Project::Users::CollectionMap>();
    (*collections)["a_episode1"].Count = 1;
    (*collections)["b_episode1"].Count = 2;
    (*collections)["c_episode1"].Count = 0;
    player->SetCollections(collections);
    RoundAwardData award;
    award.Rating = 30;
    award.Places = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 3});
    award.CollectionCode = "farm";
    EXPECT_THAT(Calculated(award),
                ElementsAre(Pair("completeCollections", 3), Pair("consecutiveDays", 1), Pair("reachLevel", 2),
                            Pair("winBingo", 42), Pair("winBingoOn", 2)));

    // An award without places counts no bingo; an empty collection code no collection.
    RoundAwardData bare;
    bare.CollectionCode = "";
    // "winBingo" is back at 40, which also shows that the first calculation did not write its 42
    // to the player.
    EXPECT_THAT(Calculated(bare),
                ElementsAre(Pair("completeCollections", 2), Pair("consecutiveDays", 1), Pair("reachLevel", 2),
                            Pair("winBingo", 40), Pair("winBingoOn", 0)));
}

// "consecutiveDays" depends on the time since its last change: 20 hours leave it at 4, 25 hours
// make it 5, and five days also make it 5, neither adding five nor starting again.
TEST_F(AchievementsTest, ConsecutiveDaysGrowsByOneAfterADayAndTheOthersAreSetOrAdded) {
    struct Case {
        TimeSpan ago;
        std::int32_t counter;
        bool dateMoves;
    };
    for (const Case& c : {Case{TimeSpan(0, 20, 0, 0), 4, false}, Case{TimeSpan(0, 25, 0, 0), 5, true},
                          Case{TimeSpan(5, 0, 0, 0), 5, true}}) {
        const DateTime changed = clock->now - c.ago;
        // The counters are written afresh for each case, since the update of the case before has
        // changed them.
        Counters({{"consecutiveDays", {4, changed}}, {"winBingo", {7, changed}}, {"spins", {2, changed}}});
        // "winBingo" goes from 7 to 9 because its value is a total and is set, while "spins" goes
        // from 2 to 5 because its value is added.
        Update({{"consecutiveDays", 1}, {"winBingo", 9}, {"spins", 3}, {"newOne", 6}});
        EXPECT_EQ(Counter("consecutiveDays").Counter, c.counter);
        // The date must stay when the day is not counted. If each update moved it, a player with
        // rounds less than a day apart would never reach the next day.
        EXPECT_EQ(Counter("consecutiveDays").CounterChanged, c.dateMoves ? clock->now : changed);
        EXPECT_EQ(Counter("winBingo").Counter, 9);
        EXPECT_EQ(Counter("winBingo").CounterChanged, clock->now);
        EXPECT_EQ(Counter("spins").Counter, 5);
        EXPECT_EQ(Counter("newOne").Counter, 6);  // from {0, the epoch}
    }
    // A missing "consecutiveDays" starts at the epoch, so it counts 1 at once.
    Counters({});
    Update({{"consecutiveDays", 1}});
    EXPECT_EQ(Counter("consecutiveDays").Counter, 1);
}

TEST_F(AchievementsTest, TheUpdateRefusesWhatItCannotUse) {
    facade->SendNotice(ProjectAchievementNoticeKey::UpdateAchievements, AchievementCounterValuesPtr());
    // The flush gives a request the chance to go out, so the empty transport below means that none
    // was made.
    Flush();
    EXPECT_EQ(CountLogged("W", "The list of achievements is null"), 1);
    EXPECT_TRUE(transport->Sent().empty());
}

TEST_F(AchievementsTest, TheCountersGoAsBase64OfZlibJsonAndTheReplyStoresAndAnnounces) {
    Counters({{"winBingo", {42, kEpoch}}, {"consecutiveDays", {3, kEpoch}}});
    facade->SendNotice(AchievementsApiConfig::GetNewAchievements().RequestNoticeKey());
    Flush();
    ASSERT_THAT(Actions(), ElementsAre("getNewAchievements"));
    EXPECT_EQ(Field("ak"), "key-1");
    // Decoding reverses the order of encoding: Base64 is the outer layer and zlib the inner one.
    // The JSON keeps the order in which the counters were stored, not an alphabetical one.
    EXPECT_EQ(Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(Field("counters"))),
              R"({"winBingo":42,"consecutiveDays":3})");

    // Each list has one usable record and one to drop: the account's "2" is a number instead of an
    // object, and the catalogue's "b" has no code.
    Reply(R"({"account":{"achievements":{"1":{"idAchievements":11,"completed":1,"notificated":1,"awarded":0,
                                             "completedDate":"2019-01-07 12:00:00"},"2":7}},
              "achievements":{"a":{"code":"bingo_bronze","id":11,"value":10,"award":"{\"credits\":5}","enabled":1},
                              "b":{"id":3}}})");
    const auto stored = spy.On<Engine::Users::PlayerNotice<AchievementArrayPtr>>(
        Project::Users::ProjectPlayerNoticeKey::AchievementsUpdated);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ExternalId, "me-1");
    ASSERT_EQ(stored[0].Value->size(), 1u);
    EXPECT_EQ(stored[0].Value->at(0).Id, 11);
    EXPECT_TRUE(stored[0].Value->at(0).Completed && stored[0].Value->at(0).Notificated);
    EXPECT_FALSE(stored[0].Value->at(0).Awarded);
    EXPECT_EQ(stored[0].Value->at(0).СompletedDate, "2019-01-07 12:00:00");
    const auto tabs = spy.On<AchievementDataArrayPtr>(Project::UI::RewardsNoticeKey::AddAchievementsTab);
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(tabs[0]->size(), 1u);
    EXPECT_EQ(tabs[0]->at(0).Code, "bingo_bronze");

    // No new achievements: no tab; an empty account list leaves the player's as they are.
    spy.Clear();
    facade->SendNotice(AchievementsApiConfig::GetNewAchievements().RequestNoticeKey());
    Flush();
    Reply(R"({"account":{"achievements":{}}})");
    // The spy also listens for the player's achievements, so an empty account list must not even
    // announce an update.
    EXPECT_TRUE(spy.Empty());
    EXPECT_EQ(player->GetAchievements()->size(), 1u);
}

TEST_F(AchievementsTest, ARoundRunsFromTheAwardToTheRequest) {
    Counters({});
    RoundAwardData award;
    award.Places = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{2});
    // This is the only notice the test sends; the update and the request must follow from it. One
    // place gives 1 for both bingo counters, and "consecutiveDays" counts at once because no
    // counter was stored.
    facade->SendNotice(ProjectAchievementNoticeKey::CalculateAchievements, award);
    Flush();
    ASSERT_THAT(Actions(), ElementsAre("getNewAchievements"));
    EXPECT_EQ(Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(Field("counters"))),
              R"({"completeCollections":0,"consecutiveDays":1,"reachLevel":1,"winBingo":1,"winBingoOn":1})");
}

TEST_F(AchievementsTest, ACollectedAwardReloadsThePlayerOnlyWhenTheReplySaysSo) {
    facade->SendNotice(AchievementsApiConfig::CollectAchievementAward().RequestNoticeKey(), std::int32_t{11});
    Flush();
    EXPECT_EQ(Field("action"), "getAwardForAchievements");
    EXPECT_EQ(Field("idAchievements"), "11");
    Reply(R"({"ok":true})");
    EXPECT_TRUE(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).empty());
    facade->SendNotice(AchievementsApiConfig::CollectAchievementAward().RequestNoticeKey(), std::int32_t{11});
    Flush();
    Reply(R"({"awardAchievements":{"idAchievements":11,"award":{"credits":5}}})");
    // Exactly one notice, with the payload false; the earlier reply without "awardAchievements"
    // added none.
    EXPECT_THAT(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), ElementsAre(false));
    facade->SendNotice(AchievementsApiConfig::CollectAchievementAward().RequestNoticeKey(), std::int32_t{11});
    Flush();
    Reply(R"({"error":{"code":"UNKNOWN_ACHIEVEMENT"}})");
    // The spy was not cleared, so the one notice counted here is still that of the second reply.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), 1u);
    EXPECT_EQ(CountLogged("W", "code:UNKNOWN_ACHIEVEMENT"), 1);
}

}  // namespace AchievementsTest
