#pragma once
// The round's game logic of a daub, a bingo claim and a card purchase, judged against the round
// model at once, with the player's immediate feedback, then forwarded to the round server.
//
//   CellClickedCommand (UpdateCellNotice)  a drawn number: BoosterCollected (gift box, double
//       payout, double experience), the daub sound, ShowCellClick, SendFirstDaub, the cell Right;
//       a number not drawn: the wrong-daub sound, ShowWrongCellClick. Then, always (also for a
//       card or cell the model does not hold, a negative cell among them), the UpdateCell request.
//   BingoClickedCommand (CheckBingoNotice)  asks CheckInstantWin or CheckBingoLines by the claim's
//       type; a claim that holds sends the Bingo request, else the bad-bingo sound and ShowBadBingo.
//   CheckBingoLinesCommand                 answers in place from the room's bingo lines: every
//       cell of every complete line once, in order of first appearance (an empty list, not null).
//       A line with a position outside the card never completes; a card the model does not hold,
//       or a room without lines, answers no bingo.
//   CheckInstantWinCommand                 answers in place: the cell's number was drawn.
//   BuyCardsCommand (number of cards)      within the tickets: the GetCards request, then
//       SendFirstBuyCard; beyond them the affordable count (never below 0, computed in 64 bits) as
//       the OutOfTickets popup's "BuyCardsCount", then that popup.
#include "Framework/Patterns/Command.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/GameUI/API/SharedUINotices.h"

#include <cstdint>
#include <memory>

namespace Project::BingoGame {

class CellClickedCommand final : public Quillon::Patterns::CustomCommand<GameUI::UpdateCellNotice> {
public:
    void Execute(const GameUI::UpdateCellNotice& notice) override;
};

class BingoClickedCommand final : public Quillon::Patterns::CustomCommand<std::shared_ptr<CheckBingoNotice>> {
public:
    void Execute(const std::shared_ptr<CheckBingoNotice>& check) override;
};

class CheckBingoLinesCommand final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<CheckBingoNotice>> {
public:
    void Execute(const std::shared_ptr<CheckBingoNotice>& check) override;
};

class CheckInstantWinCommand final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<CheckBingoNotice>> {
public:
    void Execute(const std::shared_ptr<CheckBingoNotice>& check) override;
};

class BuyCardsCommand final : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& count) override;
};

// The sounds of a daub and a claim.
enum class RoundSound { DaubClick, WrongDaub, BadBingo };
void PlayRoundSound(Quillon::Patterns::Command& command, RoundSound sound);

}  // namespace Project::BingoGame
