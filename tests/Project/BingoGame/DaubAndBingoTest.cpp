// The daub, the bingo claim and its two checks, the card purchase, and entering and leaving a
// hall: the feedback in order, what reaches the model, and what goes to the round server.
#include "RoundCommandsTestSupport.h"

#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/Impl/Controller/DaubCommands.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gmock/gmock.h>

namespace DaubAndBingoTest {

using namespace RoundCommandsTesting;
using Project::Audio::SoundConfig;
using Project::GameUI::UpdateCellNotice;
using ::testing::ElementsAre;

// Sends notices to the bound round commands and compares what the recording facade saw: the keys
// in order, the sounds, and the payloads bound for the server. Model state such as drawn numbers,
// cell marks, credits and bet is set directly before the notice goes out. The two check commands
// answer by writing into the shared notice they receive, so the sender keeps its pointer and reads
// the result after the send. The facade's record grows through a test, so it is cleared before a
// step whose full trace is compared.
const std::string kUpdateCell = "UpdateCellRequest";
const std::string kBingo = "BingoRequest";

class DaubAndBingoTest : public RoundCommandsFixture {
protected:
    // The base set-up has to run first, since binding needs its facade and HoldCard its model.
    // Both check commands are bound beside BingoClicked because a claim sends one of them and acts
    // on the answer. Card 7 is therefore held at the start of each test; its cell at position p
    // carries the number p + 1, so position 3 holds 4.
    void SetUp() override {
        RoundCommandsFixture::SetUp();
        Bind<CellClickedCommand>(BingoGameNoticeKey::CellClicked);
        Bind<BingoClickedCommand>(BingoGameNoticeKey::BingoClicked);
        Bind<CheckBingoLinesCommand>(BingoGameNoticeKey::CheckBingoLines);
        Bind<CheckInstantWinCommand>(BingoGameNoticeKey::CheckInstantWin);
        Bind<BuyCardsCommand>(BingoGameNoticeKey::BuyCards);
        HoldCard(7);
    }
    void Daub(std::int64_t card, std::int32_t cell) {
        facade->SendNotice(BingoGameNoticeKey::CellClicked, UpdateCellNotice(0, card, cell, {}, 0));
    }
    // The type selects which of the two check commands runs. The notice is returned because
    // IsBingo and Cells are filled in on that same object while it is being sent.
    std::shared_ptr<CheckBingoNotice> Check(std::int64_t card, BingoType type = BingoType::Default,
                                            std::int32_t cell = 0) {
        auto check = std::make_shared<CheckBingoNotice>(card, type, cell);
        facade->SendNotice(type == BingoType::Default ? BingoGameNoticeKey::CheckBingoLines
                                                      : BingoGameNoticeKey::CheckInstantWin,
                           check);
        return check;
    }
};

TEST_F(DaubAndBingoTest, ADaubOnADrawnNumberGivesFeedbackInOrderThenMarksTheStoredCell) {
    Cell(7, 3).Booster = BoosterType::GiftBox;
    Draw({4});
    Daub(7, 3);
    // The record includes the CellClicked notice that started it. The server request comes last,
    // after the local feedback.
    EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.CellClicked", "BingoGameNoticeKey.BoosterCollected",
                                    "AudioNoticeKey.Request", "BingoGameNoticeKey.ShowCellClick",
                                    "ProjectAnalyticsNoticeKey.SendFirstDaub", kUpdateCell));
    EXPECT_THAT(Sounds(), ElementsAre(&SoundConfig::DaubClick()));
    // The mark is set by the command itself; no server answer is played in this test.
    EXPECT_EQ(Cell(7, 3).Selected, CellSelectedState::Right);

    // Other boosters are not collected; a second tap sends everything again.
    Cell(7, 3).Booster = BoosterType::InstantWin;
    // Without the clear, the first tap's keys would stand in front of the second's and the exact
    // comparison would fail.
    facade->sent.clear();
    Daub(7, 3);
    // The cell is already marked Right, yet the trace differs just by the missing
    // BoosterCollected. SendFirstDaub goes out again too, so the command does not keep count of
    // daubs.
    EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.CellClicked", "AudioNoticeKey.Request",
                                    "BingoGameNoticeKey.ShowCellClick",
                                    "ProjectAnalyticsNoticeKey.SendFirstDaub", kUpdateCell));
}

TEST_F(DaubAndBingoTest, ADaubOnANumberNotDrawnIsWrongAndLeavesTheCell) {
    // No number has been drawn, so the 4 at position 3 is a wrong daub. The server is still told,
    // but the model keeps None: the Wrong mark is not stored here.
    Daub(7, 3);
    EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.CellClicked", "AudioNoticeKey.Request",
                                    "BingoGameNoticeKey.ShowWrongCellClick", kUpdateCell));
    EXPECT_THAT(Sounds(), ElementsAre(&SoundConfig::WrongDaub()));
    EXPECT_EQ(Cell(7, 3).Selected, CellSelectedState::None);
}

TEST_F(DaubAndBingoTest, ADaubOutsideTheModelGivesNoFeedbackButStillGoesToTheServer) {
    Draw({1});
    // Card 8 is not held, 25 is one past the last position of a 25-cell card, and -1 lies below
    // the first. None of them may be used as an index into the model.
    for (const auto& [card, cell] :
         std::vector<std::pair<std::int64_t, std::int32_t>>{{8, 0}, {7, 25}, {7, -1}}) {
        facade->sent.clear();
        Daub(card, cell);
        EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.CellClicked", kUpdateCell))
            << card << "/" << cell;
        ASSERT_EQ(Payloads<UpdateCellNotice>(kUpdateCell).size(), 1u);
        // The cell id travels unchanged, even when it is -1 or 25.
        EXPECT_EQ(Payloads<UpdateCellNotice>(kUpdateCell)[0].CellId(), cell);
    }
}

TEST_F(DaubAndBingoTest, TheLineCheckAnswersFromTheRoomsLines) {
    // Row 0 (1..5 all drawn and daubed) and column 0 (1, 6, 11, 16, 21) share position 0; the
    // centre row is complete through the free cell.
    Draw({1, 2, 3, 4, 5, 6, 11, 16, 21, 12, 13, 14, 15});
    // Position 12 is left out on purpose: the centre counts without a daub. The other positions
    // match the numbers drawn above less one, so position 20 goes with ball 21.
    for (std::size_t p : {0u, 1u, 2u, 3u, 4u, 5u, 10u, 15u, 20u, 11u, 13u, 14u})
        Cell(7, p).Selected = CellSelectedState::Right;
    const auto check = Check(7);
    EXPECT_TRUE(check->IsBingo);
    ASSERT_NE(check->Cells, nullptr);
    // Cells are listed line by line, and a shared cell is kept where it first appears. The top row
    // gives 0 to 4 and the centre row 10 to 14; column 0 then adds just 5, 15 and 20, since 0 and
    // 10 are already there.
    EXPECT_THAT(*check->Cells, ElementsAre(0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 5, 15, 20));

    // A daubed cell whose number was never drawn breaks its lines (and a Wrong mark on a drawn
    // number counts as daubed).
    Cell(7, 14).Value = 99;
    Cell(7, 5).Selected = CellSelectedState::Wrong;
    // With the centre row broken, cell 10 is now reached through column 0, so it moves to its
    // place between 5 and 15.
    EXPECT_THAT(*Check(7)->Cells, ElementsAre(0, 1, 2, 3, 4, 5, 10, 15, 20));
}

TEST_F(DaubAndBingoTest, WithoutACompleteLineTheAnswerIsAnEmptyListNeverNull) {
    struct Case {
        const char* what;
        std::int64_t card;
        bool noLines;
    };
    // The line [12, 30] reaches past the card: with only the free centre it would be complete.
    for (const Case& c : {Case{"no complete line", 7, false}, Case{"a card not held", 8, false},
                          Case{"a room without lines", 7, true}}) {
        // This replaces room 1 in the catalogue for the rest of the test, so the case without
        // lines has to stay last in the table.
        if (c.noLines) ParseGameData(R"({"rooms":{"1":{"id":1,"type":"classic","settings":{}}}})");
        const auto check = Check(c.card);
        EXPECT_FALSE(check->IsBingo) << c.what;
        // An empty list and a null one are different answers: the line check gives the first,
        // while a failed instant-win check leaves Cells null.
        ASSERT_NE(check->Cells, nullptr) << c.what;
        EXPECT_TRUE(check->Cells->empty()) << c.what;
    }
}

TEST_F(DaubAndBingoTest, AClaimLeavesOnlyWithACompleteLineOrADrawnInstantWin) {
    Draw({1, 2, 3, 4, 5});
    // Card 7 gets a complete top row. Card 9, held next, shares the drawn numbers but has no
    // daubs, which is why its line claim fails.
    for (std::size_t p = 0; p < 5; ++p) Cell(7, p).Selected = CellSelectedState::Right;
    HoldCard(9);
    facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                       std::make_shared<CheckBingoNotice>(7, BingoType::Default));
    EXPECT_EQ(Payloads<std::int64_t>(kBingo), std::vector<std::int64_t>{7});

    facade->sent.clear();
    facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                       std::make_shared<CheckBingoNotice>(9, BingoType::Default));
    // The refused claim runs the check first, then gives the sound and the notice that names the
    // card. No BingoRequest appears in the trace.
    EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.BingoClicked", "BingoGameNoticeKey.CheckBingoLines",
                                    "AudioNoticeKey.Request", "BingoGameNoticeKey.ShowBadBingo"));
    EXPECT_THAT(Sounds(), ElementsAre(&SoundConfig::BadBingo()));
    EXPECT_EQ(Payloads<std::int64_t>(BingoGameNoticeKey::ShowBadBingo), std::vector<std::int64_t>{9});

    // The instant win looks at the drawn ball only: cell 3 holds 4 (drawn), cell 20 holds 21.
    auto instant = std::make_shared<CheckBingoNotice>(9, BingoType::InstantWin, 3);
    facade->sent.clear();
    facade->SendNotice(BingoGameNoticeKey::BingoClicked, instant);
    ASSERT_NE(instant->Cells, nullptr);
    // Cell 3 of card 9 was never daubed, so an instant win needs the drawn ball and no mark. The
    // answer lists the single winning cell.
    EXPECT_THAT(*instant->Cells, ElementsAre(3));
    EXPECT_EQ(Payloads<std::int64_t>(kBingo), std::vector<std::int64_t>{9});
    // Cell 20 holds a number that was not drawn, 25 and -1 lie outside the card, and card 8 is not
    // held, although cell 3 would win on card 9.
    for (const auto& [card, cell] :
         std::vector<std::pair<std::int64_t, std::int32_t>>{{9, 20}, {9, 25}, {9, -1}, {8, 3}}) {
        const auto check = Check(card, BingoType::InstantWin, cell);
        EXPECT_FALSE(check->IsBingo) << card << "/" << cell;
        EXPECT_EQ(check->Cells, nullptr) << card << "/" << cell;
    }
}

TEST_F(DaubAndBingoTest, BuyingCardsChecksThePriceAgainstTheTickets) {
    struct Case {
        std::int32_t credits, bet, count;
        std::int32_t price;
        std::optional<std::int32_t> affordable;  // none: the purchase goes out
    };
    // The total is price times bet times count. 10 * 2 * 5 = 100 is just covered by 100 tickets;
    // 10 * 2 * 6 = 120 is not, and 100 / 20 leaves 5 cards affordable. With 9 tickets at 10 a card
    // the answer is 0. 2^30 cards at 4 come to 4294967296, which needs more than 32 bits, and 100
    // / 4 gives 25. With a negative balance even a price of 0 or -3 is refused, and the count is 0
    // with no division by the price.
    for (const Case& c : {Case{100, 2, 5, 10, std::nullopt}, Case{100, 2, 6, 10, 5}, Case{9, 1, 1, 10, 0},
                          // 32 bits would wrap the total to a small positive number
                          Case{100, 1, 1 << 30, 4, 25}, Case{-5, 1, 1, 0, 0}, Case{-5, 1, 1, -3, 0}}) {
        // Parsing the hall again under the same code replaces its record, so each case gets its
        // own card price.
        ParseGameData(R"({"halls":{"meadow":{"code":"meadow","id":1,"type":"default","subtype":"classic",
                         "settings":{"CARD_BASE_PRICE":)" +
                      std::to_string(c.price) + "}}}}");
        player->SetCredits(c.credits);
        model->SetBet(c.bet);
        // Cleared after the model and player are set, so that the trace holds the purchase alone.
        facade->sent.clear();
        facade->SendNotice(BingoGameNoticeKey::BuyCards, c.count);
        const auto trace = ::testing::PrintToString(Keys());
        if (!c.affordable) {
            EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.BuyCards", "GetCardsRequest",
                                            "ProjectAnalyticsNoticeKey.SendFirstBuyCard"));
            // The request carries the number of cards and no price.
            EXPECT_EQ(Payloads<std::int32_t>("GetCardsRequest"), std::vector<std::int32_t>{c.count});
            continue;
        }
        const auto stored =
            Payloads<Engine::UI::UIComponentStateNotice>(Engine::UI::UINoticeKey::SetComponentState);
        ASSERT_EQ(stored.size(), 1u) << trace;
        // Popup configs are compared by address: OutOfTickets() has to return the same object each
        // time.
        EXPECT_EQ(stored[0].Config, &Project::UI::PopupConfig::OutOfTickets());
        EXPECT_EQ(stored[0].StateName, "BuyCardsCount");
        // any_cast needs the exact stored type: if the command stored the count as another integer
        // type, this would throw.
        EXPECT_EQ(std::any_cast<std::int32_t>(stored[0].StateValue), *c.affordable) << c.count;
        EXPECT_EQ(Payloads<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup),
                  std::vector<const Engine::UI::PopupConfigBase*>{&Project::UI::PopupConfig::OutOfTickets()});
        EXPECT_THAT(Keys(), ::testing::Not(::testing::Contains("GetCardsRequest")));
    }
    // A count below one is turned away before any price check, with a warning in the log, no popup
    // and no request.
    for (std::int32_t count : {0, -1}) {
        facade->sent.clear();
        facade->SendNotice(BingoGameNoticeKey::BuyCards, count);
        EXPECT_THAT(Keys(), ElementsAre("BingoGameNoticeKey.BuyCards"));
        EXPECT_THAT(
            TestSupport::LinesWith(LogLines(), "", "W"),
            ::testing::Contains(::testing::HasSubstr("You cannot buy " + std::to_string(count) + " cards")));
    }
}

TEST_F(DaubAndBingoTest, EnteringAHallResetsButKeepsTheBetAndLeavingAsksWhileARoundRuns) {
    Bind<ShowGameCommand>(Project::UI::ProjectUINoticeKey::ShowGame);
    Bind<HideGameCommand>(Project::UI::ProjectUINoticeKey::HideGame);
    Bind<ExitToLobbyCommand>(Project::UI::ProjectUINoticeKey::ExitToLobby);
    // Bet, Updatable and the held card 7 start with values a full reset would change, which shows
    // that the bet alone of the three survives.
    model->SetBet(2);
    model->SetUpdatable(true);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    EXPECT_EQ(model->HallId(), 1);
    EXPECT_EQ(model->HallCode(), "meadow");
    EXPECT_EQ(model->Bet(), 2);
    EXPECT_FALSE(model->Updatable());
    EXPECT_TRUE(model->Cards().empty());
    // The model's update is announced before the scene is shown, so listeners hear of the new hall
    // first.
    EXPECT_THAT(Keys(), ElementsAre("ProjectUINoticeKey.ShowGame", "BingoGameNoticeKey.RoomStateUpdated",
                                    "UINoticeKey.ShowScene", "ProjectAnalyticsNoticeKey.SendFirstShowGame"));
    EXPECT_EQ(Payloads<std::string>(Engine::UI::UINoticeKey::ShowScene),
              std::vector<std::string>{"ChooseCards"});

    // Entering the hall dropped card 7, so it is held again to show below whether leaving clears
    // it.
    HoldCard(7);
    model->SetIsRoundStarted(true);
    facade->sent.clear();
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    EXPECT_THAT(Keys(), ElementsAre("ProjectUINoticeKey.ExitToLobby", "UINoticeKey.ShowPopup"));
    EXPECT_EQ(Payloads<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup)[0],
              &Project::UI::PopupConfig::RoundInProgress());
    // Asking to leave during a round just opens the popup; the round's cards are untouched.
    EXPECT_TRUE(model->HasCard(7));

    model->SetIsRoundStarted(false);
    facade->sent.clear();
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    // Leaving passes through HideGame, whose bound command resets the model and shows the lobby.
    // The log-out request follows last.
    EXPECT_THAT(Keys(),
                ElementsAre("ProjectUINoticeKey.ExitToLobby", "ProjectUINoticeKey.HideGame",
                            "BingoGameNoticeKey.RoomStateUpdated", "UINoticeKey.ShowScene", "LogOutRequest"));
    EXPECT_EQ(Payloads<std::string>(Engine::UI::UINoticeKey::ShowScene), std::vector<std::string>{"Lobby"});
    EXPECT_EQ(Payloads<bool>("LogOutRequest"), std::vector<bool>{false});
    EXPECT_FALSE(model->HasCard(7));
}

TEST_F(DaubAndBingoTest, TheRewardsOfARoundThePlayerAskedToLeaveReturnToTheLobbyOnce) {
    Bind<ShowGameCommand>(Project::UI::ProjectUINoticeKey::ShowGame);
    Bind<HideGameCommand>(Project::UI::ProjectUINoticeKey::HideGame);
    Bind<ExitToLobbyCommand>(Project::UI::ProjectUINoticeKey::ExitToLobby);
    // Leaving once a won round is over waits for its award; asked again, the player leaves.
    HoldCard(7);
    // The card is a copy, so setting Bingo has no effect on the model until SetCard writes it
    // back. The copy is used again further down.
    auto won = model->GetCard(7);
    won.Bingo = 1;
    model->SetCard(7, won);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    // The first request sends nothing on and sets LeaveAfterAward instead. The flag is what lets
    // the second request through.
    EXPECT_THAT(Keys(), ElementsAre("ProjectUINoticeKey.ExitToLobby"));
    EXPECT_TRUE(model->LeaveAfterAward());
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    EXPECT_EQ(Payloads<bool>("LogOutRequest"), std::vector<bool>{false});
    EXPECT_FALSE(model->LeaveAfterAward()) << "the leave resets the round";
    // Once the award has come, the rewards' own roads take the player on: leaving is at once.
    facade->sent.clear();
    // The leave emptied the model, so the won card has to be put back before the award case can be
    // tried.
    HoldCard(7);
    model->SetCard(7, won);
    RoundAwardData award;
    // Places is a shared pointer, filled here so that the award counts as having arrived. The won
    // card then no longer delays the leave.
    award.Places = std::make_shared<NumberArray>(NumberArray{1});
    model->SetRoundAward(award);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ExitToLobby);
    EXPECT_EQ(Payloads<bool>("LogOutRequest"), std::vector<bool>{false});
    EXPECT_FALSE(model->LeaveAfterAward());

    facade->sent.clear();
    // The flag is set by hand this time. ShowGame finds it, goes to the lobby instead of the card
    // choice and clears it, so the same notice sent again opens ChooseCards as usual.
    model->SetLeaveAfterAward(true);
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    EXPECT_EQ(Payloads<std::string>(Engine::UI::UINoticeKey::ShowScene), std::vector<std::string>{"Lobby"});
    EXPECT_FALSE(model->LeaveAfterAward());
    facade->sent.clear();
    facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
    EXPECT_EQ(Payloads<std::string>(Engine::UI::UINoticeKey::ShowScene),
              std::vector<std::string>{"ChooseCards"});
}

}  // namespace DaubAndBingoTest
