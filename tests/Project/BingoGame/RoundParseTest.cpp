// The round's parse steps and its polling: the room table's ball and user-list rules, winners,
// the card merge with awards and rubies, the additional info's bet rule, and the format errors
// that end a step at the bad value.
#include "Project/Broker/BrokerTestSupport.h"

#include "Project/Halls/API/HallListProxy.h"
#include "Project/Rooms/API/RoomListProxy.h"

namespace {

using namespace BrokerTesting;

// The helpers send raw JSON under the parse notices, so a test goes through the bound command and
// then reads the model. Several calls in one test act on the same model, which is how the merge
// rules are checked.
class RoundParseTest : public BrokerFixture {
protected:
    void Room(std::string_view json) { facade->SendNotice(BingoGameNoticeKey::ParseRoom, Raw(json)); }
    void Cards(std::string_view json) { facade->SendNotice(BingoGameNoticeKey::ParseCards, Raw(json)); }
    void Info(std::string_view json) {
        facade->SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, Raw(json));
    }
};

TEST_F(RoundParseTest, ANewRoundEmptiesTheBallsAndBallsOnlyGrow) {
    // Twenty old balls make the new list of three the shorter one. It is accepted because round id
    // 4 replaces -1 and empties the old list first.
    model->SetDroppedBalls(std::make_shared<NumberArray>(NumberArray(20, 7)));
    Room(R"({"roundId":4,"isRoundStarted":true,"droppedBalls":"3,9,12"})");
    EXPECT_EQ(*model->DroppedBalls(), (NumberArray{3, 9, 12}));
    Room(R"({"isRoundStarted":true,"droppedBalls":"3,9"})");  // a late, shorter list
    EXPECT_EQ(*model->DroppedBalls(), (NumberArray{3, 9, 12}));
    // An empty string removes no balls. The fields this message does not mention, such as the
    // round id and the started flag, keep their values too.
    Room(R"({"droppedBalls":""})");
    EXPECT_EQ(model->DroppedBalls()->size(), 3u);
    EXPECT_EQ(model->RoundId(), 4);
    EXPECT_TRUE(model->IsRoundStarted());
}

TEST_F(RoundParseTest, UserListsAreRebuiltAndBadPairsDoNotUnseatThePlayer) {
    Room(R"({"userList":"old$1"})");
    // The empty entry is passed over, "broken" is logged for lacking a "$", and of "me$b$c" only
    // the part up to the second "$" is used, which gives "b".
    Room(R"({"userList":"me$a,,broken,me$b$c,you$d","usersAwards":"x"})");
    ASSERT_NE(model->UserList()->Find("me"), nullptr);
    EXPECT_EQ(*model->UserList()->Find("me"), "b");  // the later value of a repeated key
    EXPECT_EQ(model->UserList()->Find("old"), nullptr);
    // Two users, "me" and "you": the list is built anew from each message, so "old" is gone.
    EXPECT_EQ(model->UserList()->size(), 2u);
    EXPECT_TRUE(model->IsUserHaveAwards());
    EXPECT_TRUE(Logged("An entry of \"userList\" has no \"$\""));
}

TEST_F(RoundParseTest, ABadRoomValueEndsTheStepThereKeepingWhatCameBefore) {
    // The bad "x" stops the step. Room id and bingo count were already written and are not rolled
    // back, while the users count, read later, stays 0.
    Room(R"({"roomId":5,"bingoCount":2,"droppedBalls":"1,x","usersCount":9})");
    EXPECT_EQ(model->RoomId(), 5);
    EXPECT_EQ(model->BingoCount(), 2);
    EXPECT_EQ(model->UsersCount(), 0);
    EXPECT_TRUE(Logged("\"droppedBalls\""));
    facade->SendNotice(BingoGameNoticeKey::ParseRoom, Engine::Users::RawDictionary());
    EXPECT_TRUE(Logged("Raw data is null"));
}

TEST_F(RoundParseTest, WinnersAreStoredByPlaceAndNeverRemoved) {
    facade->SendNotice(
        BingoGameNoticeKey::ParseWinners,
        Raw(R"({"winners":{"a":{"place":2,"time":5,"user":77,"coins":10,"credits":1},"b":3}})"));
    // An empty list is valid and removes nothing, so the winner from the first message must still
    // be there.
    facade->SendNotice(BingoGameNoticeKey::ParseWinners, Raw(R"({"winners":{}})"));
    // The key is the place, 2, and not the name "a" from the message. The bad entry "b" is logged
    // without costing the good one.
    ASSERT_TRUE(model->HasWinner(2));
    EXPECT_EQ(model->GetWinner(2).ExternalId, "77");
    EXPECT_TRUE(Logged("Value is null"));
    facade->SendNotice(BingoGameNoticeKey::ParseWinners, Raw(R"({})"));
    EXPECT_TRUE(Logged("List is null"));
}

TEST_F(RoundParseTest, TheCardMergeSizesCellsByEntriesAndKeepsBingosAwardsAndCards) {
    Cards(
        R"({"cards":{"8589934597":{"0":{"value":5,"item":3},"1":{"value":9,"powerUp":1003,"item":0},"2":"x","7":{"value":1}},
                       "12":{"0":{"value":2}}},
              "bingosCards":"12"})");
    // This id is 2^33 + 5. Cut to 32 bits it would become 5, so card ids must stay 64 bits wide
    // from parsing to lookup.
    auto card = model->GetCard(8'589'934'597);
    ASSERT_TRUE(card.Cells);
    EXPECT_EQ(card.Cells->size(), 4u);  // four entries; "7" is outside and skipped
    EXPECT_EQ((*card.Cells)[1].Value, 9);
    // An entry that is not an object leaves its cell at the defaults and does not end the parse.
    EXPECT_EQ((*card.Cells)[2], CellData{});
    // The 3 comes from the first cell; the item 0 in the second must not overwrite it.
    EXPECT_EQ(card.CollectionItemId, 3);
    EXPECT_TRUE(card.LeaderboardStar);
    EXPECT_EQ(model->GetCard(12).Bingo, 1);
    EXPECT_TRUE(Logged("outside its 4 cells"));

    Cards(R"({"cards":{"12":{"0":{"value":2}}},"cardsAwards":{"12":{"coins":40,"places":"1,2"}}})");
    EXPECT_EQ(model->GetCard(12).Bingo, 1);  // kept without "bingosCards"
    EXPECT_EQ(model->GetCard(12).Award.Coins, 40);
    Cards(R"({"cards":{"12":{"0":{"value":2}}}})");
    EXPECT_EQ(model->GetCard(12).Award.Coins, 40);  // kept without an award
    EXPECT_TRUE(model->HasCard(8'589'934'597));     // not mentioned: stays

    // An array in place of an object and a missing property are told apart in the log.
    Cards(R"({"cards":[]})");
    EXPECT_TRUE(Logged("Data with property name \"cards\" is null or not IDictionary<string, object>"));
    Cards(R"({})");
    EXPECT_TRUE(Logged("Property name \"cards\" is not found"));
}

TEST_F(RoundParseTest, RubiesFollowTheAwardsAndTheJackpotRule) {
    auto halls = Register<Project::Halls::HallListProxy>();
    auto rooms = Register<Project::Rooms::RoomListProxy>();
    Project::Halls::HallData hall;
    hall.Code = "meadow";
    hall.Id = 1;
    // The hall and the room are joined by this type. If the two strings differed, the payoff table
    // would not be found for hall 1.
    hall.RoomType = "default";
    halls->SetData("meadow", hall);
    Project::Rooms::RoomData room;
    room.Id = 1;
    room.Type = "default";
    room.Settings.RubyPayoffs = std::make_shared<Project::Rooms::RubyPayoffTable>();
    (*room.Settings.RubyPayoffs)[2] = std::vector<std::int32_t>{10, 20, 30, 40, 50};
    rooms->SetData(1, room);
    model->SetHallId(1);
    model->SetBet(2);

    Cards(R"({"cards":{"1":{},"2":{},"3":{},"4":{}},"bingosCards":"1,2,3",
              "cardsAwards":{"1":{"places":"1","items":{"1001":2}}}})");
    // Three bingos are no jackpot, so the amount is the 2 from card 1's award. The payoff is the
    // second entry of the row for bet 2, which is 20.
    EXPECT_EQ(model->RubyAmount(), 2);
    EXPECT_EQ(model->RubyPayoff(), 20);
    // Names only card 4, but the bingos of cards 1 to 3 are kept from before, which makes four and
    // lifts the amount to 5, the fifth entry of the row.
    Cards(R"({"cards":{"4":{}},"bingosCards":"4"})");
    EXPECT_EQ(model->RubyAmount(), 5);  // four bingos at bet 2
    EXPECT_EQ(model->RubyPayoff(), 50);
    model->SetBet(1);
    Cards(R"({"cards":{"4":{}}})");
    EXPECT_EQ(model->RubyAmount(), 2);  // the plain sum at bet 1
    EXPECT_EQ(model->RubyPayoff(), 0);  // no row for bet 1
    // One announcement for each card message, with the new amount as payload.
    EXPECT_EQ(SpiedOn<std::int32_t>(BingoGameNoticeKey::RubyAmountChanged),
              (std::vector<std::int32_t>{2, 5, 2}));
}

TEST_F(RoundParseTest, TheServerRestoresABetOnlyIntoTheDefaultOne) {
    Info(R"({"bet":3,"charging":4,"usedPowerUps":"1,2","collingTime":6})");
    EXPECT_EQ(model->Bet(), 3);
    // The bet is now 3 and no longer the default 1, so the server's 2 is ignored. The cooling
    // time, absent here, keeps its 6.
    Info(R"({"bet":2})");
    EXPECT_EQ(model->Bet(), 3);
    EXPECT_EQ(model->CoolingTime(), 6);
    EXPECT_EQ(*model->UsedBoosters(), (BoosterArray{BoosterType::SingleDaub, BoosterType::DoubleDaub}));
    // Both messages announce the room state, including the second, whose bet was not taken.
    EXPECT_EQ(SpiedOn<std::shared_ptr<RoomStateData>>(BingoGameNoticeKey::RoomStateUpdated).size(), 2u);
    facade->SendNotice(BingoGameNoticeKey::ParseAdditionalRoundInfo, Engine::Users::RawDictionary());
    EXPECT_TRUE(Logged("RoomStateData is null"));
}

TEST_F(RoundParseTest, ThePollRunsWhileUpdatableAndTheCheckAtEveryFifthSecondOfAnUpdatingServer) {
    // Both commands hang on the same notice, so each tick runs the poll and the broker check, and
    // each has to decide for itself whether to act.
    facade->BindCommand<UpdateRoomStateCommand>(Engine::ServerTime::TimeNoticeKey::EverySecond);
    facade->BindCommand<CheckBrokerStateCommand>(Engine::ServerTime::TimeNoticeKey::EverySecond);
    facade->BindCommand<AllowRoomStateToUpdateCommand>(RoomStateNoticeKey::AllowToUpdate);
    brokers->SetData(3, BrokerData{3, "u.example", "/", "updating", 0});
    player->SetBrokerId(3);
    const auto tick = [&](int second) {
        Frames(10);
        facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond,
                           Platform::DateTime(2024, 1, 1, 0, 0, second));
    };
    for (int second = 0; second < 11; ++second) tick(second);
    EXPECT_TRUE(transport->Sent().empty());  // not Updatable: no poll
    EXPECT_EQ(SpiedOn<std::int32_t>(Quillon::NoticeKey(std::string("CheckBrokerStateRequest"))),
              (std::vector<std::int32_t>{3, 3, 3}));  // seconds 0, 5, 10

    facade->SendNotice(RoomStateNoticeKey::AllowToUpdate);
    // Second 12 is no multiple of five, so this tick adds a poll but no broker check.
    tick(12);
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_NE(transport->LastRequest().WireUrl().find("/getRoomState?"), std::string::npos);

    brokers->SetData(3, BrokerData{3, "u.example", "/", "active", 0});
    tick(15);
    // Broker 9 is not in the list. The check has to cope with the missing record and send nothing,
    // as it does for the "active" broker at second 15.
    player->SetBrokerId(9);
    tick(20);
    EXPECT_EQ(SpiedOn<std::int32_t>(Quillon::NoticeKey(std::string("CheckBrokerStateRequest"))).size(), 3u);
}

}  // namespace
