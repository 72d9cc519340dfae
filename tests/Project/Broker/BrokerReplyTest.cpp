// The round server's replies: the common start with the double session, the click counter of
// each reply, the scene decision of the room state, late room states, and the daub, bingo,
// booster, user-data and log-out effects.
#include "Project/Broker/BrokerTestSupport.h"

#include "Project/GameUI/API/SharedUINotices.h"

namespace {

using namespace BrokerTesting;
using Engine::UI::UINoticeKey;
using Project::GameUI::ActivateBoosterNoticePtr;
using Project::GameUI::ShowCellXpDataPtr;

// Feeds replies to the broker's commands and checks the round model against the notices that go
// out. Most replies are put straight on their response key; the test of overtaken polls sends
// requests and answers them out of order. Whether a reply counts depends on state the tests set
// first: Updatable for the polling, UpdateCardsTrigger for the last click applied, and the scene
// given to Show. Counts run over the whole test, so a repeated check with the same number means
// that nothing more was sent.
const Quillon::NoticeKey kUpdateCards(BingoGameNoticeKey::UpdateCards);
const Quillon::NoticeKey kShowRoundOver(Project::UI::ProjectUINoticeKey::ShowRoundOver);
const Quillon::NoticeKey kNoBingoLeft(Project::UI::ProjectUINoticeKey::ShowNoBingoLeft);
const Quillon::NoticeKey kDoubleSession(Project::UI::ProjectUINoticeKey::ShowDoubleSession);

class BrokerReplyTest : public BrokerFixture {
protected:
    void SetUp() override {
        BrokerFixture::SetUp();
        Spy<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::CheckBingoLines);
        Spy<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::BingoClicked);
        Spy<ShowCellXpDataPtr>(BingoGameNoticeKey::ShowCellXp);
        Spy<ActivateBoosterNoticePtr>(BingoGameNoticeKey::ShowActivateBoosterAnimation);
        Spy<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimation);
    }
    void RoomState(const std::string& body) { Deliver(BrokerApiConfig::GetRoomState(), body); }
    // A card of 25 cells, cell 3 carrying the booster.
    void HoldCard(std::int64_t id, BoosterType booster = BoosterType::None) {
        // The daub replies name cell 3, and the booster there decides what a daub sets off: the
        // tests use a gift box for the activation animation and an instant win for the bingo
        // claim.
        CardData card;
        card.Id = id;
        card.Cells = std::make_shared<std::vector<CellData>>(25);
        (*card.Cells)[3].Booster = booster;
        model->SetCard(id, card);
    }
    // Gives the "room" member without the outer braces, so a test can put "correctClickId" beside
    // it. The "me$me" entry seats the player; the tests use "you$you" for a room without them.
    static std::string SeatedRoom(bool started = true) {
        return std::string(R"("room":{"roundId":2,"isRoundStarted":)") + (started ? "true" : "false") +
               R"(,"isRoundEnded":false,"userList":"me$me"})";
    }
};

TEST_F(BrokerReplyTest, TheRoomStateClickCounterAppliesOnlyNewerCardsAndRaises) {
    // A room state is dropped while the polling is off, so tests that expect an effect from one
    // turn it on first.
    model->SetUpdatable(true);
    model->SetUpdateCardsTrigger(5);
    Show("ChooseCards");
    // Click 5 is not above the held 5, so card 1 is not taken. The next reply, with 6, is newer:
    // it brings the card in and raises the counter to 6.
    RoomState(R"({"correctClickId":5,"cards":{"1":{}},"room":{}})");
    EXPECT_EQ(Count(kUpdateCards), 0u);
    EXPECT_FALSE(model->HasCard(1));
    RoomState(R"({"correctClickId":6,"cards":{"1":{}},"room":{}})");
    EXPECT_EQ(Count(kUpdateCards), 1u);
    EXPECT_TRUE(model->HasCard(1));
    EXPECT_EQ(model->UpdateCardsTrigger(), 6);
}

TEST_F(BrokerReplyTest, TheSceneFollowsTheRoundAndThePlayersSeat) {
    model->SetUpdatable(true);
    HoldCard(1);
    Show("ChooseCards");
    model->SetUpdateCardsTrigger(4);
    // A started round with the player seated leads from the card choice to the game.
    RoomState("{" + SeatedRoom() + "}");
    EXPECT_EQ(SpiedOn<std::string>(UINoticeKey::ShowScene), std::vector<std::string>{"Game"});
    EXPECT_EQ(model->UpdateCardsTrigger(), -1);  // the next cards of any click id apply
    Show("Game");
    // With the counter back at -1 even click 0 is newer, so this reply updates the cards. The one
    // before had no click id and updated none.
    RoomState(R"({"correctClickId":0,)" + SeatedRoom() + "}");
    EXPECT_EQ(Count(kUpdateCards), 1u);
    EXPECT_EQ(SpiedOn<std::string>(UINoticeKey::ShowScene).size(), 1u);  // already shown

    // Not seated any more: back to the card choice, once.
    RoomState(R"({"room":{"userList":"you$you"}})");
    // Puts the requested scene in place, so the empty room that follows finds the card choice
    // already showing and asks for nothing.
    Show("ChooseCards");
    RoomState(R"({"room":{}})");
    EXPECT_EQ(SpiedOn<std::string>(UINoticeKey::ShowScene),
              (std::vector<std::string>{"Game", "ChooseCards"}));
    // Each of the four replies reached the listeners, including the two that changed the scene.
    EXPECT_EQ(SpiedOn<std::shared_ptr<RoomStateData>>(BingoGameNoticeKey::RoomStateUpdated).size(), 4u);
}

TEST_F(BrokerReplyTest, AwardsStopThePollingAndAnEndingRoundShowsThePendingScreen) {
    model->SetUpdatable(true);
    HoldCard(1);
    // Seated in a round that has neither started nor ended: the pending screen covers the wait and
    // the room update is held back.
    RoomState(R"({"room":{"roundId":3,"isRoundStarted":false,"isRoundEnded":false,"userList":"me$me"}})");
    EXPECT_EQ(Count(Quillon::NoticeKey(UINoticeKey::ShowPendingScreen)), 1u);
    EXPECT_TRUE(SpiedOn<std::shared_ptr<RoomStateData>>(BingoGameNoticeKey::RoomStateUpdated).empty());

    // Awards in the room end the round: the polling stops, the pending screen goes and the
    // round-over screen comes, again without a room update.
    RoomState(R"({"room":{"usersAwards":"1","isRoundEnded":true}})");
    EXPECT_FALSE(model->Updatable());
    EXPECT_EQ(Count(kShowRoundOver), 1u);
    EXPECT_EQ(Count(Quillon::NoticeKey(UINoticeKey::HidePendingScreen)), 1u);
    EXPECT_TRUE(SpiedOn<std::shared_ptr<RoomStateData>>(BingoGameNoticeKey::RoomStateUpdated).empty());

    // A poll still in flight: dropped, so the round-over steps are not started again.
    RoomState(R"({"room":{"usersAwards":"1"}})");
    // Still 1, because the reply before had already turned the polling off.
    EXPECT_EQ(Count(kShowRoundOver), 1u);
    EXPECT_TRUE(Logged("dropped"));
}

// Back at the card choice with a card just bought, the room still holds the round that ended with
// the player's cards while they were away: that round is let go (its cards, balls and award), the
// poll goes on and the card choice hears the room. In the game the same reply ends the round.
TEST_F(BrokerReplyTest, AtTheCardChoiceARoundThatEndedWhileAwayIsLetGoAndThePollGoesOn) {
    // Carries everything that must not leak into the next round: a card, an award and dropped
    // balls, with a click id high enough to count as newer.
    const std::string ended =
        R"({"correctClickId":9,"cards":{"5":{"0":{"value":1}}},"room":{"roundId":3,"isRoundStarted":false,)"
        R"("isRoundEnded":true,"usersAwards":"me$3","userList":"me$me","droppedBalls":"1,2,3"}})";
    model->SetUpdatable(true);
    HoldCard(7);
    Show("ChooseCards");
    RoomState(ended);
    EXPECT_TRUE(model->Updatable());
    EXPECT_EQ(Count(kShowRoundOver), 0u);
    EXPECT_FALSE(model->IsUserHaveAwards());
    // The one card is the bought card 7.
    EXPECT_EQ(model->Cards().size(), 1u) << "the ended round's cards are not taken";
    EXPECT_TRUE(model->DroppedBalls()->empty());
    EXPECT_EQ(SpiedOn<std::shared_ptr<RoomStateData>>(BingoGameNoticeKey::RoomStateUpdated).size(), 1u);

    // The reply is the same text; only the scene differs, and with it the outcome.
    Show("Game");
    RoomState(ended);
    EXPECT_EQ(Count(kShowRoundOver), 1u);
    EXPECT_FALSE(model->Updatable());
}

TEST_F(BrokerReplyTest, ALateRoomStateAfterTheLobbyDoesNotPullThePlayerBack) {
    HoldCard(1);
    Show("Lobby");
    RoomState("{" + SeatedRoom() + "}");  // the polling stopped with the log-out
    EXPECT_TRUE(SpiedOn<std::string>(UINoticeKey::ShowScene).empty());
    // Even the double session code is ignored once the polling is off.
    RoomState(R"({"error":{"code":"0111"}})");
    EXPECT_EQ(Count(kDoubleSession), 0u);
}

TEST_F(BrokerReplyTest, ARoomStateOvertakenByANewerOneOrFromAnEarlierPollingIsDropped) {
    model->SetUpdatable(true);
    HoldCard(1);
    Show("ChooseCards");
    // Each call puts one more request on the transport, and AnswerSent picks a request by its
    // place in that order, from 0.
    const auto poll = [&] {
        Frames(10);
        facade->SendNotice(BrokerApiConfig::GetRoomState().RequestNoticeKey());
    };
    poll();
    poll();
    ASSERT_EQ(transport->Sent().size(), 2u);
    // The second poll is answered first, with two balls and a room without the player.
    AnswerSent(1, MakeHttpResult(
                      200, R"({"room":{"droppedBalls":"1,2","isRoundStarted":true,"userList":"you$you"}})"));
    Frame();
    AnswerSent(0, MakeHttpResult(200, "{" + SeatedRoom() + "}"));  // older: would seat the player
    Frame();
    EXPECT_TRUE(SpiedOn<std::string>(UINoticeKey::ShowScene).empty());
    // The balls of the newer reply are still there, so the older one changed neither the scene nor
    // the model.
    EXPECT_EQ(model->DroppedBalls()->size(), 2u);

    // A poll in flight while the polling stops and starts again belongs to the earlier polling.
    poll();
    // Off and on again leaves the flag true, so the flag alone cannot show that the open request
    // is stale. The polling that sent it has to be told apart from the current one.
    model->SetUpdatable(false);
    model->SetUpdatable(true);
    AnswerSent(2, MakeHttpResult(200, "{" + SeatedRoom() + "}"));
    Frame();
    EXPECT_TRUE(SpiedOn<std::string>(UINoticeKey::ShowScene).empty());
    // A poll sent after the restart is taken as usual, which shows that the drop is limited to the
    // earlier polling.
    poll();
    AnswerSent(3, MakeHttpResult(200, "{" + SeatedRoom() + "}"));
    Frame();
    EXPECT_EQ(SpiedOn<std::string>(UINoticeKey::ShowScene), std::vector<std::string>{"Game"});
}

TEST_F(BrokerReplyTest, TheDoubleSessionCodeOpensTheMessageOnFourReplies) {
    // With the polling off, a room state's error would be dropped before its code is looked at.
    model->SetUpdatable(true);
    const std::string reply = R"({"error":{"code":"0111","message":"another device"}})";
    for (const auto* call :
         {&BrokerApiConfig::GetCards(), &BrokerApiConfig::GetRoomState(), &BrokerApiConfig::GetUserData(),
          &BrokerApiConfig::UpdateUserData(), &BrokerApiConfig::UpdateCell(), &BrokerApiConfig::LogOut()})
        Deliver(*call, reply);
    // Six calls get the same error, so for two of them the code does not open the message.
    EXPECT_EQ(Count(kDoubleSession), 4u);
    EXPECT_TRUE(
        SpiedOn<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).empty());  // an error refreshes nothing
}

TEST_F(BrokerReplyTest, ACardPurchaseStoresTheRoomStartsThePollAndRefreshesThePlayer) {
    // The purchase reply alone leaves the polling on; the test does not set it. The player refresh
    // goes out once and carries false.
    Deliver(BrokerApiConfig::GetCards(), R"({"cards":{"5":{"0":{"value":3}}},"roomId":2})");
    EXPECT_TRUE(model->HasCard(5));
    EXPECT_EQ(model->RoomId(), 2);
    EXPECT_TRUE(model->Updatable());
    EXPECT_EQ(SpiedOn<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
}

TEST_F(BrokerReplyTest, ADaubReplyComparesTheCounterButNeverRaisesIt) {
    model->SetUpdateCardsTrigger(5);
    // The id is 2^33 + 5. Cut to 32 bits it would become 5 and no longer match the held card.
    HoldCard(8'589'934'597, BoosterType::GiftBox);
    // Click 7 is newer than 5, so the daub plays its effects, and the result 2 arrives as the
    // experience.
    Deliver(BrokerApiConfig::UpdateCell(),
            R"({"correctClickId":7,"result":2,"cellId":3,"cardId":8589934597})");
    // The counter is only compared here; it stays at 5 after a reply with 7.
    EXPECT_EQ(model->UpdateCardsTrigger(), 5);
    EXPECT_EQ(Count(kUpdateCards), 1u);
    ASSERT_EQ(SpiedOn<ActivateBoosterNoticePtr>(BingoGameNoticeKey::ShowActivateBoosterAnimation).size(), 1u);
    const auto xp = SpiedOn<ShowCellXpDataPtr>(BingoGameNoticeKey::ShowCellXp);
    ASSERT_EQ(xp.size(), 1u);
    EXPECT_EQ(xp[0]->CardId, 8'589'934'597);
    EXPECT_EQ(xp[0]->Xp, 2);
    ASSERT_EQ(SpiedOn<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::CheckBingoLines).size(), 1u);

    // An older click id: no effects. A daub on an instant win with no experience claims nothing.
    Deliver(BrokerApiConfig::UpdateCell(),
            R"({"correctClickId":5,"result":2,"cellId":3,"cardId":8589934597})");
    // On the instant win cell a result of 0 claims nothing, while 1 sends one claim. Both replies
    // can use click 8 because the first did not raise the counter.
    HoldCard(9, BoosterType::InstantWin);
    Deliver(BrokerApiConfig::UpdateCell(), R"({"correctClickId":8,"result":0,"cellId":3,"cardId":9})");
    EXPECT_TRUE(SpiedOn<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::BingoClicked).empty());
    Deliver(BrokerApiConfig::UpdateCell(), R"({"correctClickId":8,"result":1,"cellId":3,"cardId":9})");
    EXPECT_EQ(SpiedOn<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::BingoClicked).size(), 1u);
    // One update each for the clicks 7, 8 and 8; the reply with click 5 added none.
    EXPECT_EQ(Count(kUpdateCards), 3u);
}

TEST_F(BrokerReplyTest, ABingoReplyMarksItsCardsAndAppliesCardsWhateverTheClickId) {
    // Click 3 in the reply is behind this 9, so card 4 can only come in if the bingo reply skips
    // the comparison.
    model->SetUpdateCardsTrigger(9);
    HoldCard(1);
    HoldCard(2);
    HoldCard(3);
    // The cards stand at the top level under their ids, next to "place" and "cards". Card 1 has a
    // line, so it gets the bingo and the place 2; cards 2 and 3 have only the "no_more_bingo"
    // mark, which gives two messages.
    Deliver(BrokerApiConfig::Bingo(), R"({"place":2,"1":{"winLines":{"0":[0,1,2,3,4]}},
        "2":{"winLines":{"no_more_bingo":1}},"3":{"winLines":{"no_more_bingo":1}},
        "correctClickId":3,"cards":{"4":{}}})");
    EXPECT_EQ(model->GetCard(1).Bingo, 1);
    EXPECT_EQ(model->GetCard(1).Place, 2);
    EXPECT_EQ(model->GetCard(2).Bingo, 0);
    EXPECT_EQ(Count(kNoBingoLeft), 2u);
    EXPECT_TRUE(model->HasCard(4));
    // Neither raised nor lowered by the reply's 3.
    EXPECT_EQ(model->UpdateCardsTrigger(), 9);
    EXPECT_EQ(Count(kUpdateCards), 1u);
}

TEST_F(BrokerReplyTest, NoMoreBingosIsShownOnlyForACardNotAlreadyWon) {
    HoldCard(1);
    HoldCard(2);
    // GetCard hands back a value, so the win counts only once SetCard has stored it.
    auto won = model->GetCard(1);
    won.Bingo = 1;
    won.Place = 1;
    model->SetCard(1, won);
    // Card 1 has won already, so the mark shows no message and must not wipe its bingo or place.
    Deliver(BrokerApiConfig::Bingo(), R"({"1":{"winLines":{"no_more_bingo":1}}})");
    EXPECT_EQ(Count(kNoBingoLeft), 0u);
    EXPECT_EQ(model->GetCard(1).Bingo, 1);
    EXPECT_EQ(model->GetCard(1).Place, 1);
    Deliver(BrokerApiConfig::Bingo(), R"({"2":{"winLines":{"no_more_bingo":1}}})");
    EXPECT_EQ(Count(kNoBingoLeft), 1u);
}

TEST_F(BrokerReplyTest, ABoosterReplyChecksTheLinesOfADaubBoosterOnlyWhenNewer) {
    HoldCard(1);
    HoldCard(2);
    // Card 2 gets a bingo, so its lines need no check and only card 1 is left to be checked.
    auto card = model->GetCard(2);
    card.Bingo = 1;
    model->SetCard(2, card);
    Deliver(BrokerApiConfig::ApplyPowerUp(),
            R"({"powerUpId":2,"correctClickId":4,"cards":{"1":{}},"boosterData":{"1":"3,4"}})");
    EXPECT_EQ(SpiedOn<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::CheckBingoLines).size(),
              1u);  // card 1 only
    const auto used =
        SpiedOn<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimation);
    ASSERT_EQ(used.size(), 1u);
    // The text "3,4" under card "1" becomes the cells 3 and 4 of that card.
    EXPECT_EQ(used[0].TargetCells()->at(1), (std::vector<std::int32_t>{3, 4}));
    // Click 4 was used already, so this repeat does nothing. The booster 3 after it is newer and
    // plays its animation, the second in all, but it is no daub booster and its lines are not
    // checked.
    Deliver(BrokerApiConfig::ApplyPowerUp(), R"({"powerUpId":2,"correctClickId":4,"cards":{"1":{}}})");
    Deliver(BrokerApiConfig::ApplyPowerUp(), R"({"powerUpId":3,"correctClickId":5,"cards":{"1":{}}})");
    EXPECT_EQ(SpiedOn<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::CheckBingoLines).size(), 1u);
    EXPECT_EQ(
        SpiedOn<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimation).size(), 2u);
}

TEST_F(BrokerReplyTest, ABoosterReplyThatComesAfterTheRoomStateHasPassedItsClickStillPlaysOnce) {
    HoldCard(1);
    model->SetUpdateCardsTrigger(7);  // a room state applied the use's click 5 and two daubs since
    // Click 5 is behind the counter at 7, yet the first delivery plays and checks the lines. The
    // second carries the same click and is recognised as a repeat, so a use must be remembered
    // apart from the counter.
    for (int delivery = 0; delivery < 2; ++delivery)
        Deliver(BrokerApiConfig::ApplyPowerUp(),
                R"({"powerUpId":1,"correctClickId":5,"cards":{},"boosterData":{"1":"3"}})");
    EXPECT_EQ(
        SpiedOn<Project::GameUI::ApplyBoosterNotice>(BingoGameNoticeKey::ShowUseBoosterAnimation).size(), 1u);
    EXPECT_EQ(SpiedOn<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::CheckBingoLines).size(), 1u);
    // The reply's "cards" is empty, and applying it would have removed card 1.
    EXPECT_TRUE(model->HasCard(1)) << "the newer cards stay";
    EXPECT_EQ(model->UpdateCardsTrigger(), 7);
}

TEST_F(BrokerReplyTest, AUserDataReplyParsesThePlayerTheHallAndTheRoom) {
    Deliver(BrokerApiConfig::UpdateUserData(),
            R"({"userData":{"hallId":0,"bet":4},"roomData":{"roomId":6}})");
    EXPECT_EQ(model->HallId(), -1);  // hall 0 leaves the hall
    EXPECT_EQ(model->Bet(), 4);
    EXPECT_EQ(model->RoomId(), 6);
    // The raw user data is also handed on once for the player's own parsing.
    EXPECT_EQ(
        SpiedOn<Engine::Users::RawDictionary>(Engine::Users::PlayerNoticeKey::PrepareToParsePlayer).size(),
        1u);
    // An array for the user data and a number for the room data are each reported, and neither
    // keeps the other from being looked at.
    Deliver(BrokerApiConfig::GetUserData(), R"({"userData":[1],"roomData":3})");
    EXPECT_TRUE(Logged("User data is null or doesn't match IDictionary<string, object> type"));
    EXPECT_TRUE(Logged("Raw data is null"));
    // Without room data the user data still applies, so the hall becomes 2 while the missing key
    // is logged.
    Deliver(BrokerApiConfig::GetUserData(), R"({"userData":{"hallId":2}})");
    EXPECT_EQ(model->HallId(), 2);
    EXPECT_TRUE(Logged("Response doesn't contain key named \"roomData\""));
}

TEST_F(BrokerReplyTest, OnlyAJsonTrueLogOutResetsTheRound) {
    HoldCard(1);
    // The text "true" and the number 1 count no more than false does; the held card shows that no
    // reset took place.
    for (const char* reply : {R"({"logOut":false})", R"({"logOut":"true"})", R"({"logOut":1})"})
        Deliver(BrokerApiConfig::LogOut(), reply);
    EXPECT_TRUE(model->HasCard(1));
    Deliver(BrokerApiConfig::LogOut(), R"({"logOut":true})");
    EXPECT_FALSE(model->HasCard(1));
    Deliver(BrokerApiConfig::LogOut(), "not json");
    // Three refused replies, the accepted one and the unreadable text make five: the player is
    // refreshed whatever the log-out reply says.
    EXPECT_EQ(SpiedOn<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size(), 5u);
}

TEST_F(BrokerReplyTest, TheNoobRoundAndGameStateRepliesFillTheModel) {
    // Balls of an earlier round, which the start of the new round must empty.
    model->SetDroppedBalls(std::make_shared<NumberArray>(NumberArray{1, 2}));
    Deliver(BrokerApiConfig::StartNoobRound(),
            R"({"roundId":8,"cardsCount":2,"isRoundStarted":1,"userList":"me$1,bad"})");
    EXPECT_EQ(model->RoundId(), 8);
    EXPECT_TRUE(model->DroppedBalls()->empty());
    // The entry "bad" has no "$" part, and "me" is read all the same.
    EXPECT_NE(model->UserList()->Find("me"), nullptr);
    EXPECT_TRUE(Logged("Response doesn't contain key named \"usersCount\""));
    Deliver(BrokerApiConfig::GetGameState(), R"({"totalUsersCount":17})");
    // The game state's "totalUsersCount" ends up in the same users count that the round start
    // reported as missing.
    EXPECT_EQ(model->UsersCount(), 17);
}

}  // namespace
