#pragma once
// The start of the round-over chain. ShowRoundOverCommand (on ShowRoundOver of the game UI, no
// payload) enables the tournament's placement tab when a tournament model is registered, writes
// the round-over queue as the cards component's "StateQueue" (replacing any queue there):
//
//     Default  -> ShowRoundOver     always
//     Scale    -> ScaleCards        on a phone screen type
//     Jackpot  -> ShowJackpot       exactly four cards with a bingo and a bet above 1
//     Misses   -> ShowMisses        a card without a bingo has a drawn number not marked Right
//     Chest    -> ShowBingoChest    a card has a bingo and the "chest" item holds at most 9
//     Scores   -> ShowScore         always
//     Rewards  -> the award request key ("GetUserAwardRequest")   always
//
// then hides the called-balls panels (Balls, BallsMobile) and the phone boosters panel, and sends
// StartNextAnimation. The steps are taken off the queue by PreRewardsStartNextAnimationCommand.
#include "Framework/Patterns/Command.h"

namespace Project::Rewards {

class ShowRoundOverCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::Rewards
