#pragma once
// The round's commands that other modules bind: the game UI binds the scene commands, the cards
// view binds UpdateCardsCommand and the four round-over step commands, the buy-boosters panel
// binds the offers. Each is a plain command made for one send.
//
//   ShowGameCommand (hall id)   Reset, the hall id, the "ChooseCards" scene, SendFirstShowGame
//   HideGameCommand             Reset, the "Lobby" scene
//   ExitToLobbyCommand          the RoundInProgress popup while a started round holds cards;
//                               otherwise HideGame, then the round server's LogOut (not forced)
//   UpdateCardsCommand          CardsUpdated with a copy of the cards (their cells the model's)
//   BuyBoostersUpdateBoosterProductsCommand  the "kassa" booster products by price, stable; the
//                               second and third as offers (fewer when fewer exist), on
//                               BoosterProductsUpdated; a booster code without a group is left
//                               out with a warning
//   PreRewardsStartNextAnimationCommand  the next round-over step on NextAnimationStarted
//   PreRewardsShowMissesCommand          MissesShown: per card without a bingo, the positions of
//                                        drawn numbers not marked Right
//   PreRewardsShowBingoChestCommand      BingoChestShown: the cards with a bingo, the chest amount
//   PreRewardsShowScoreCommand           ScoreShown: the scores and their display positions
#include "Framework/Core/NoticeKey.h"
#include "Framework/Patterns/Command.h"
#include "Project/Rewards/API/PreRewardsTabOrder.h"
#include "Project/Rewards/API/ProjectGetNextStateCommand.h"

#include <cstdint>

namespace Project::BingoGame {

class ShowGameCommand final : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& hallId) override;
};

class HideGameCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ExitToLobbyCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class UpdateCardsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class BuyBoostersUpdateBoosterProductsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class PreRewardsStartNextAnimationCommand final
    : public Rewards::ProjectGetNextStateCommand<Rewards::PreRewardsTabOrder, Quillon::NoticeKey> {
public:
    void Execute() override;

protected:
    void TrySendNextState(const std::optional<Quillon::NoticeKey>& state) override;
};

class PreRewardsShowMissesCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class PreRewardsShowBingoChestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class PreRewardsShowScoreCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::BingoGame
