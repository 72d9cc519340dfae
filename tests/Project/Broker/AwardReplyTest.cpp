// The round award reply: the award read from the body (defaults, wrong types), where it is
// stored, the five notices in order (the two scores only with an active tournament or
// leaderboard), the finish of the first round read the same way, and an award applied once.
#include "Project/Broker/BrokerTestSupport.h"

#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/Broker/Impl/Controller/BrokerAwardCommands.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Support/CompetitionFakes.h"

#include <gmock/gmock.h>

namespace AwardReplyTest {

using namespace BrokerTesting;
using Project::Quests::QuestTriggersNotice;
using ::testing::ElementsAre;

const Quillon::NoticeKey kTriggers(Project::Quests::QuestNoticeKey::ParseQuestsTriggers);
const Quillon::NoticeKey kRewards(Project::UI::ProjectUINoticeKey::ShowRewards);
const Quillon::NoticeKey kAchievements(
    Project::Achievements::ProjectAchievementNoticeKey::CalculateAchievements);
const Quillon::NoticeKey kTournament(Project::Tournament::TournamentNoticeKey::CalculateTournamentScores);
const Quillon::NoticeKey kLeaderboard(Project::Leaderboard::LeaderboardNoticeKey::CalculateLeaderboardScores);

class AwardReplyTest : public BrokerFixture {
protected:
    void SetUp() override {
        BrokerFixture::SetUp();
        Spy<QuestTriggersNotice>(kTriggers);
        Spy<RoundAwardData>(kRewards);
        Spy<RoundAwardData>(kAchievements);
        Spy<std::int32_t>(kTournament);
        Spy<std::int32_t>(kLeaderboard);
        model->SetRoundId(31);
        tournament->active = std::make_shared<Project::Tournament::TournamentData>();
    }
    void WithScores() {
        facade->RegisterProxy<Project::Tournament::ITournamentProxy>(tournament);
        auto leaderboards = std::make_shared<TestSupport::FakeLeaderboards>();
        leaderboards->active = std::make_shared<Project::Leaderboard::LeaderboardData>();
        facade->RegisterProxy<Project::Leaderboard::ILeaderboardProxy>(leaderboards);
    }
    void Award(const std::string& body, const BrokerApiConfig& call = BrokerApiConfig::GetUserAward()) {
        spy.Clear();
        Deliver(call, body);
    }
    std::vector<std::string> AwardKeys() const {
        std::vector<std::string> keys;
        for (const auto& key : spy.Keys())
            if (key != Quillon::NoticeKey(BingoGameNoticeKey::RoomStateUpdated).ToString())
                keys.push_back(key);
        return keys;
    }
    std::vector<std::string> ErrorLines() { return TestSupport::LinesWith(LogLines(), "", "E"); }
    // Active (SetUp) until a test takes it away.
    std::shared_ptr<TestSupport::FakeTournaments> tournament =
        std::make_shared<TestSupport::FakeTournaments>();
};

TEST_F(AwardReplyTest, TheAwardIsStoredThenTheFeaturesHearOfItInOrder) {
    WithScores();
    for (std::int64_t id : {1, 2, 3}) {
        CardData card;
        card.Id = id;
        card.Bingo = id == 3 ? 0 : 1;
        model->SetCard(id, card);
    }
    model->UsedBoosters()->push_back(BoosterType::DoubleDaub);
    Award(R"({"coins":100,"rating":40,"items":{"1003":2,"1001":1},"places":"1,3","collectionItemId":6})");
    EXPECT_THAT(AwardKeys(), ElementsAre(kTriggers.ToString(), kRewards.ToString(), kAchievements.ToString(),
                                         kTournament.ToString(), kLeaderboard.ToString()));
    const auto stored = model->RoundAward();
    EXPECT_EQ(stored.Coins, 100);
    EXPECT_EQ(stored.Rating, 40);
    ASSERT_NE(stored.Items, nullptr);
    EXPECT_EQ(*stored.Items->Find(BoosterType::LeaderboardStar), 2);
    EXPECT_EQ(SpiedOn<std::int32_t>(kTournament), std::vector<std::int32_t>{40});
    EXPECT_EQ(SpiedOn<std::int32_t>(kLeaderboard), std::vector<std::int32_t>{2});
    const auto triggers = SpiedOn<QuestTriggersNotice>(kTriggers);
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0].BingoCount, 2);
    EXPECT_EQ(triggers[0].CollectionItemId, 6);
    ASSERT_TRUE(triggers[0].Places && triggers[0].UsedBoosters);
    EXPECT_THAT(*triggers[0].Places, ElementsAre(1, 3));
    EXPECT_THAT(*triggers[0].UsedBoosters, ElementsAre(BoosterType::DoubleDaub));
    EXPECT_EQ(SpiedOn<RoundAwardData>(kRewards).at(0).Places, triggers[0].Places);
}

TEST_F(AwardReplyTest, MissingKeysTakeTheirDefaultsAndNoActiveScoresSendOnlyThree) {
    Award(R"({"levelUpBonus":5,"starsAward":{"credits":3,"items":{"4":1}}})");
    EXPECT_THAT(AwardKeys(),
                ElementsAre(kTriggers.ToString(), kRewards.ToString(), kAchievements.ToString()));
    const auto award = model->RoundAward();
    EXPECT_EQ(award.RoundId, 0);
    EXPECT_EQ(award.Items, nullptr);
    ASSERT_NE(award.Places, nullptr);
    EXPECT_TRUE(award.Places->empty());
    EXPECT_EQ(award.CollectionCode, "");
    EXPECT_EQ(award.Quests, nullptr);
    EXPECT_EQ(award.LevelUpBonus.Credits, 0);
    EXPECT_EQ(award.LevelUpBonus.Items, nullptr);
    EXPECT_EQ(award.StarTourneyBonus.Credits, 3);
    ASSERT_NE(award.StarTourneyBonus.Items, nullptr);
    EXPECT_EQ(*award.StarTourneyBonus.Items->Find(BoosterType::GiftBox), 1);
    EXPECT_TRUE(ErrorLines().empty());

    // An active leaderboard with an award without items scores 0.
    model->Reset();
    model->SetRoundId(32);
    WithScores();
    tournament->active = nullptr;
    Award(R"({"coins":1})");
    EXPECT_EQ(SpiedOn<std::int32_t>(kLeaderboard), std::vector<std::int32_t>{0});
    EXPECT_TRUE(SpiedOn<std::int32_t>(kTournament).empty());
}

TEST_F(AwardReplyTest, AValueOfTheWrongTypeTakesItsDefaultAndTheRestIsRead) {
    std::int32_t round = 0;
    struct Case {
        const char* body;
        const char* key;
    };
    for (const Case& c :
         {Case{R"({"coins":"many","rating":7})", "coins"},
          Case{R"({"items":{"star":1},"rating":7})", "items"},
          Case{R"({"places":[1,2],"rating":7})", "places"}, Case{R"({"places":"1,,2","rating":7})", "places"},
          Case{R"({"collectionCode":5,"rating":7})", "collectionCode"},
          Case{R"({"levelUpBonus":{"credits":{}},"rating":7})", "credits"}}) {
        // A round of its own each: an award already applied to a round is not applied again.
        model->Reset();
        model->SetRoundId(40 + round++);
        const auto errorsBefore = ErrorLines().size();
        Award(c.body);
        EXPECT_EQ(SpiedOn<RoundAwardData>(kRewards).size(), 1u) << c.body;
        EXPECT_EQ(model->RoundAward().Rating, 7) << c.body;
        const auto errors = ErrorLines();
        ASSERT_EQ(errors.size(), errorsBefore + 1) << c.body;
        EXPECT_THAT(errors.back(), ::testing::HasSubstr(std::string("\"") + c.key + "\"")) << c.body;
    }
}

TEST_F(AwardReplyTest, AnAwardIsAppliedOncePerRoundAndTheNoobRoundFinishReadsTheSame) {
    Award(R"({"coins":5})");
    Award(R"({"coins":6})");  // a replay of the request
    EXPECT_TRUE(spy.Notices().empty());
    EXPECT_EQ(model->RoundAward().Coins, 5);
    EXPECT_TRUE(Logged("was applied already"));

    model->Reset();  // the log-out: the next round's award applies
    model->SetRoundId(32);
    Award(R"({"coins":7})", BrokerApiConfig::FinishNoobRound());
    EXPECT_EQ(model->RoundAward().Coins, 7);
    EXPECT_THAT(AwardKeys(),
                ElementsAre(kTriggers.ToString(), kRewards.ToString(), kAchievements.ToString()));

    // An error reply applies nothing and leaves the round open for a later good reply.
    model->Reset();
    model->SetRoundId(33);
    Award(R"({"error":{"code":"0106","message":"no award"}})");
    EXPECT_TRUE(spy.Notices().empty());
    Award(R"({"coins":8})");
    EXPECT_EQ(model->RoundAward().Coins, 8);
}

// The award request names its round; a replay of it answering after the log-out's Reset (which
// forgets the round) is still that round's and is dropped, for this account only.
TEST_F(AwardReplyTest, ALateReplayAfterTheLogOutIsDroppedForTheAccountThatHadTheAward) {
    player->SetUid(7);
    model->SetRoundId(40);
    Call(BrokerApiConfig::GetUserAward(), R"({"coins":5})");
    ASSERT_EQ(model->RoundAward().Coins, 5);
    Call(BrokerApiConfig::LogOut(), R"({"logOut":true})", false);
    ASSERT_EQ(model->RoundId(), -1);  // the model forgot the round

    spy.Clear();
    Deliver(BrokerApiConfig::GetUserAward(), R"({"coins":6})");  // the late replay
    EXPECT_EQ(Count(kRewards), 0u);
    EXPECT_TRUE(Logged("The award of the round 40 was applied already"));

    model->SetRoundId(41);  // the next round's award still applies
    Call(BrokerApiConfig::GetUserAward(), R"({"coins":7})");
    EXPECT_EQ(Count(kRewards), 1u);
    EXPECT_EQ(model->RoundAward().Coins, 7);

    player->SetUid(8);  // another account on the device has its own awards
    spy.Clear();
    Deliver(BrokerApiConfig::GetUserAward(), R"({"coins":9})");
    EXPECT_EQ(Count(kRewards), 1u);
}

TEST(ParseAwardsTest, ANullBodyGivesTheDefaultAward) {
    const auto award = Project::Broker::ParseAwards(nullptr);
    EXPECT_EQ(award.Coins, 0);
    EXPECT_EQ(award.Items, nullptr);
    EXPECT_EQ(award.Places, nullptr);
}

}  // namespace AwardReplyTest
