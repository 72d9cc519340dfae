// The round model: its initial values, the setters that look up or announce, Reset, and what is
// shared between the model, its copies and the RoomStateUpdated payload. Also the booster
// vocabulary and the round feature's module.
#include "CatalogueTestSupport.h"
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/BingoGame/API/BoosterType.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/BingoGameExtension.h"
#include "Project/Boosters/BoostersExtension.h"
#include "Project/Broker/BrokerExtension.h"
#include "Project/Collections/CollectionsExtension.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Halls/HallsExtension.h"
#include "Project/Items/ItemsExtension.h"
#include "Project/Levels/LevelsExtension.h"
#include "Project/Ranks/RanksExtension.h"
#include "Project/Rooms/RoomsExtension.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <gmock/gmock.h>

#include <map>

namespace RoundModelTest {

using namespace CatalogueTesting;
using namespace Project::BingoGame;
using Project::Halls::HallListProxy;

// Clears the first card's list of balls and cells through the payload it is handed.
class TamperWithPayloadCommand : public Quillon::Patterns::CustomCommand<std::shared_ptr<RoomStateData>> {
public:
    // Each statement writes through a pointer held in the payload and leaves the payload's own
    // scalar fields alone. Whether the model notices therefore depends on its containers being the
    // same objects as the payload's.
    void Execute(const std::shared_ptr<RoomStateData>& state) override {
        state->DroppedBalls->push_back(42);
        (*state->Cards)[9].Bingo = 1;
        state->Winners->clear();
    }
};

// Runs the model inside the fully installed extension rather than alone, with a catalogue that
// holds a single hall: id 1, code "meadow", type "classic". Any other hall id is an unknown hall
// to these tests.
class RoundModelTest : public CatalogueFixture {
protected:
    // The order matters. The extension brings the proxy, so it has to be installed before Get, and
    // the sent list is cleared last so that notices from installing and from parsing the catalogue
    // do not enter the counts.
    void SetUp() override {
        CatalogueFixture::SetUp();
        Install<BingoGameExtension>();
        roomState = Get<RoomStateProxy>();
        ParseGameData(R"({"halls":{"m":{"code":"meadow","id":1,"type":"classic","settings":{}}}})");
        facade->sent.clear();
    }
    // Counts since the last clear of facade->sent, so a test that wants the notices of one call
    // alone clears the list just before it.
    std::size_t Sent(BingoGameNoticeKey key) { return facade->Count(key); }
    // Allocates a new vector of 25 default cells on each call. Two cards built with the same id
    // therefore share no cells, which the copy test relies on when it overwrites an entry.
    static CardData Card(std::int64_t id) {
        CardData card;
        card.Id = id;
        card.Cells = std::make_shared<std::vector<CellData>>(25);
        return card;
    }
    std::shared_ptr<RoomStateProxy> roomState;
};

// The round counts as ending while the id is -1. Id 0 is already a real round, so a check for
// "greater than zero" in IsRoundEnding would break the last expectation.
TEST_F(RoundModelTest, AFreshModelWaitsForItsFirstRound) {
    const auto state = roomState->GetData();
    EXPECT_EQ(state->Bet, 1);
    EXPECT_EQ(state->RoomId, -1);
    EXPECT_EQ(state->RoundId, -1);
    EXPECT_EQ(state->HallId, -1);
    EXPECT_EQ(state->UpdateCardsTrigger, -1);
    EXPECT_EQ(state->ReservedBooster, BoosterType::None);
    EXPECT_EQ(state->HallType, "default");
    EXPECT_TRUE(state->Cards->empty() && state->Winners->empty() && state->DroppedBalls->empty() &&
                state->UserList->empty() && state->UsedBoosters->empty());
    EXPECT_EQ(state->RoundAward.Items, nullptr);
    EXPECT_TRUE(roomState->IsRoundEnding());
    EXPECT_FALSE(roomState->Updatable());
    roomState->SetRoundId(0);
    EXPECT_FALSE(roomState->IsRoundEnding());
}

TEST_F(RoundModelTest, TheHallIsLookedUpAndTheAnnouncingSettersAlwaysSend) {
    roomState->SetHallId(1);
    EXPECT_EQ(roomState->HallCode(), "meadow");
    EXPECT_EQ(roomState->HallType(), "classic");
    // Id 7 is not in the catalogue. The setter still stores it, and the lookups then give nullopt
    // instead of keeping "meadow" and "classic" from the previous hall.
    roomState->SetHallId(7);
    EXPECT_EQ(roomState->HallId(), 7);
    EXPECT_EQ(roomState->HallCode(), std::nullopt);
    EXPECT_EQ(roomState->HallType(), std::nullopt);

    // The second pass sets the same values again. A setter that compared with the old value and
    // stayed silent would leave each count at 1 instead of 2.
    for (int i = 0; i < 2; ++i) {
        roomState->SetRubyAmount(3);
        roomState->SetRubyPayoff(0);
        roomState->SetReservedBooster(BoosterType::InstantWin);
    }
    EXPECT_EQ(Sent(BingoGameNoticeKey::RubyAmountChanged), 2u);
    EXPECT_EQ(Sent(BingoGameNoticeKey::RubyPayoffChanged), 2u);
    EXPECT_EQ(Sent(BingoGameNoticeKey::BoosterReserved), 2u);
    // The reserved booster is set last in the loop, so the last notice sent is its own and carries
    // the enum value itself as payload.
    EXPECT_EQ(std::any_cast<BoosterType>(facade->sent.back().payload), BoosterType::InstantWin);
}

// Every field is first moved away from its initial value, so that a field Reset forgets, or one it
// clears by mistake, shows up in the expectations below.
TEST_F(RoundModelTest, ResetKeepsTheHallTheBetAndTheSwitchAndAnnouncesOnce) {
    roomState->SetHallId(1);
    roomState->SetBet(4);
    roomState->SetAutoUseBoosters(true);
    roomState->SetUpdatable(true);
    roomState->SetRoundId(12);
    roomState->SetCard(9, Card(9));
    roomState->SetWinner(1, WinnerData{std::string("p1"), 1, 0, 0, 0});
    roomState->DroppedBalls()->push_back(5);
    roomState->UsedBoosters()->push_back(BoosterType::GiftBox);
    roomState->SetRubyAmount(2);
    RoundAwardData award;
    award.Coins = 50;
    roomState->SetRoundAward(award);
    // The catalogue changes under the model: the hall is looked up again.
    ParseGameData(R"({"halls":{"m":{"code":"meadow","id":1,"type":"renamed","settings":{}}}})");
    // Drops the notices of the setters and of the second parse; what is counted afterwards comes
    // from Reset alone.
    facade->sent.clear();

    roomState->Reset();
    EXPECT_EQ(Sent(BingoGameNoticeKey::RoomStateUpdated), 1u);
    // The ruby amount falls from 2 to 0 here, yet the single notice is RoomStateUpdated. Reset
    // must therefore not go through the announcing setters.
    EXPECT_EQ(facade->sent.size(), 1u);
    EXPECT_FALSE(roomState->Updatable());
    EXPECT_EQ(roomState->HallId(), 1);
    EXPECT_EQ(roomState->HallType(), "renamed");
    EXPECT_EQ(roomState->Bet(), 4);
    EXPECT_TRUE(roomState->AutoUseBoosters());
    EXPECT_EQ(roomState->RoundId(), -1);
    EXPECT_FALSE(roomState->HasCard(9));
    EXPECT_FALSE(roomState->HasWinner(1));
    EXPECT_TRUE(roomState->DroppedBalls()->empty());
    EXPECT_TRUE(roomState->UsedBoosters()->empty());
    EXPECT_EQ(roomState->RubyAmount(), 0);
    EXPECT_EQ(roomState->RoundAward().Coins, 0);
    const auto payload = std::any_cast<std::shared_ptr<RoomStateData>>(facade->sent.back().payload);
    // Compares the pointers, not the contents: the payload carries the very card list that the
    // model holds after Reset.
    EXPECT_EQ(payload->Cards, roomState->GetData()->Cards);
    // The notice line writes the scalar fields only.
    const auto line = Engine::App::NoticeTracking::Line(BingoGameNoticeKey::RoomStateUpdated, payload);
    EXPECT_NE(line.find("RoomId:-1"), std::string::npos) << line;
    EXPECT_NE(line.find("Bet:4"), std::string::npos) << line;
    // The leading space restricts the search to a field named exactly Cards; a longer name that
    // merely ends that way would not match.
    EXPECT_EQ(line.find(" Cards:"), std::string::npos) << line;
}

TEST_F(RoundModelTest, CardsShareTheirCellsButTheListIsACopy) {
    roomState->SetCard(9, Card(9));
    // Cards() returns the list by value, but each copied card still points to the model's cells.
    // The write to cell 3 below is therefore seen by the model, while replacing, erasing or adding
    // entries is not.
    CardList cards = roomState->Cards();
    (*cards.at(9).Cells)[3].Selected = CellSelectedState::Right;
    EXPECT_EQ((*roomState->GetCard(9).Cells)[3].Selected, CellSelectedState::Right);
    cards[9] = Card(9);
    cards.erase(9);
    cards[10] = Card(10);
    EXPECT_TRUE(roomState->HasCard(9));
    EXPECT_FALSE(roomState->HasCard(10));

    // Missing records read as the defaults.
    EXPECT_EQ(roomState->GetCard(77).Id, 0);
    // A card that is not held comes back with a null cell pointer, so a caller has to test Cells
    // or HasCard before dereferencing.
    EXPECT_EQ(roomState->GetCard(77).Cells, nullptr);
    EXPECT_EQ(roomState->GetWinner(3).ExternalId, std::nullopt);

    // The award is copied, its collections shared.
    RoundAwardData award;
    award.Items = std::make_shared<BoosterAmounts>();
    roomState->SetRoundAward(award);
    // This write comes after the award was handed over. Coins is a plain field of the copy, so the
    // model keeps 0, whereas the booster added to Items reaches it through the shared pointer.
    award.Coins = 9;
    (*award.Items)[BoosterType::Ruby] = 2;
    EXPECT_EQ(roomState->RoundAward().Coins, 0);
    // Stops the test on a missing entry, since the next line dereferences the result of Find.
    ASSERT_NE(roomState->RoundAward().Items->Find(BoosterType::Ruby), nullptr);
    EXPECT_EQ(*roomState->RoundAward().Items->Find(BoosterType::Ruby), 2);

    // DroppedBalls() hands out the live list. IsBallWasDropped sees the added 17 at once, without
    // any setter being called.
    roomState->DroppedBalls()->push_back(17);
    EXPECT_TRUE(roomState->IsBallWasDropped(17));
    EXPECT_FALSE(roomState->IsBallWasDropped(18));
}

TEST_F(RoundModelTest, AHandlerThatChangesThePayloadChangesTheModel) {
    facade->BindCommand<TamperWithPayloadCommand>(BingoGameNoticeKey::RoomStateUpdated);
    roomState->SetWinner(1, WinnerData{std::string("p1"), 1, 0, 0, 0});
    const auto clone = roomState->GetData();
    // Card 9 is stored after the clone was taken. The handler still reaches it through the clone's
    // Cards, which shows that the container itself is shared and not just the cards that were in
    // it at that time.
    roomState->SetCard(9, Card(9));
    facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, clone);
    EXPECT_TRUE(roomState->IsBallWasDropped(42));
    EXPECT_EQ(roomState->GetCard(9).Bingo, 1);
    EXPECT_FALSE(roomState->HasWinner(1));
    // A clone's own fields are its own.
    clone->Bet = 3;
    EXPECT_EQ(roomState->Bet(), 1);
}

TEST_F(RoundModelTest, TheModuleInstallsItsCataloguesAndWalksItsCommandTable) {
    // The extensions that installing the round feature must bring along. The same list is checked
    // again after removal, so nothing may stay behind.
    const std::vector<Quillon::TypeKey> nested{
        Quillon::TypeKey::Of<Project::Broker::BrokerExtension>(),
        Quillon::TypeKey::Of<Project::Halls::HallsExtension>(),
        Quillon::TypeKey::Of<Project::Rooms::RoomsExtension>(),
        Quillon::TypeKey::Of<Project::Ranks::RanksExtension>(),
        Quillon::TypeKey::Of<Project::Boosters::BoostersExtension>(),
        Quillon::TypeKey::Of<Project::Collections::CollectionsExtension>(),
        Quillon::TypeKey::Of<Project::Items::ItemsExtension>(),
        Quillon::TypeKey::Of<Project::Levels::LevelsExtension>()};
    for (const auto& key : nested) EXPECT_TRUE(facade->HasExtension(key)) << key.Name();
    const auto table = BingoGameExtension::CommandTable();
    // An assertion rather than an expectation, because the lines below index up to 14, the last
    // row of a table of 15.
    ASSERT_EQ(table.size(), 15u);
    EXPECT_EQ(table[0].command, "ParseCardsCommand");
    EXPECT_EQ(table[9].command, "ShowNoBingoLeftCommand");
    // The table is a description; this checks that the row at index 9 has also led to a real
    // binding on the facade.
    EXPECT_TRUE(facade->IsCommandBound(Project::UI::ProjectUINoticeKey::ShowNoBingoLeft,
                                       Quillon::TypeKey::Of<Project::UI::ShowNoBingoLeftCommand>()));
    EXPECT_EQ(table[13].key, Quillon::NoticeKey(Engine::ServerTime::TimeNoticeKey::EverySecond));
    EXPECT_EQ(table[14].command, "CheckBrokerStateCommand");

    // Removing the outer extension alone must take the nested ones and their proxies with it,
    // including the hall list that belongs to the catalogue side.
    facade->RemoveExtension(Quillon::TypeKey::Of<BingoGameExtension>());
    for (const auto& key : nested) EXPECT_FALSE(facade->HasExtension(key)) << key.Name();
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<RoomStateProxy>()));
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<HallListProxy>()));
    Install<BingoGameExtension>();  // for the fixture's removal
}

TEST(BoosterVocabularyTest, AProductsBoostersAreSummedByGroup) {
    std::map<std::string, Project::Users::PlayerBoosterData> boosters{
        {"single_daub", {1, std::string("single_daub"), 2}},
        {"gift_box", {4, std::string("gift_box"), 1}},
        {"instant_win", {7, std::string("instant_win"), 3}},
        {"tickets", {0, std::string("tickets"), 50}}};
    // The slots are Basic, Advanced and Unique. The daub and the gift box give 2 + 1 = 3 in the
    // first, instant_win gives 3 in the last, and the 50 tickets have no group and add nothing.
    EXPECT_EQ(SumBoostersByGroup(boosters), (BoosterGroupAmounts{3, 0, 3}));
    // The function also takes a plain map from code to amount; both codes are Advanced, so 2 + 1 =
    // 3 lands in the middle slot.
    EXPECT_EQ(SumBoostersByGroup(std::map<std::string, int>{{"double_xp", 2}, {"double_daub", 1}}),
              (BoosterGroupAmounts{0, 3, 0}));
    EXPECT_EQ(BoosterGroup::Of("double_payout"), BoosterGroup::Unique);
    EXPECT_EQ(BoosterGroup::Of("tickets"), std::nullopt);
    // A kind the list does not name stays as the server sent it.
    EXPECT_EQ(static_cast<std::int32_t>(static_cast<BoosterType>(42)), 42);
}

}  // namespace RoundModelTest
