#pragma once
// The round's parse steps and its polling commands.
//
// Parse steps (payload: a raw dictionary of a round-server reply; null logs "Raw data is null",
// or "RoomStateData is null" for the additional info):
//   ParseRoomCommand        the room table, in order: a new round empties the balls, the balls
//                           only grow, the user lists are rebuilt on every occurrence;
//   ParseWinnersCommand     "winners" by place; winners are never removed (Reset clears them);
//   ParseCardsCommand       merges "cards" (no card is ever removed), then the rubies and their
//                           payoff, both announced after every card parse;
//   ParseAdditionalRoundInfoCommand  booster fields and the bet (only while the model's bet is
//                           1), then RoomStateUpdated with a clone of the model.
// A value that cannot be taken ends its step there with one error line naming the key; what was
// written before it stays. Where a step can simply go on it does: a cell key outside its card is
// skipped, a pair-list entry without "$" is skipped (warning) and a repeated key keeps the later
// value, a ruby amount past the payoff row pays 0.
//
// Polling (on EverySecond, in this order): UpdateRoomStateCommand asks for the room state while
// the model is Updatable; CheckBrokerStateCommand, at seconds divisible by 5, asks the game
// server for the player's round server's state while the list says "updating".
// AllowRoomStateToUpdateCommand sets Updatable.
#include "Engine/Users/API/PlayerNotice.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"

namespace Project::BingoGame {

using RawBody = Engine::Users::RawDictionary;

class ParseRoomCommand final : public Quillon::Patterns::CustomCommand<RawBody> {
public:
    void Execute(const RawBody& room) override;
};

class ParseWinnersCommand final : public Quillon::Patterns::CustomCommand<RawBody> {
public:
    void Execute(const RawBody& room) override;
};

class ParseCardsCommand final : public Quillon::Patterns::CustomCommand<RawBody> {
public:
    void Execute(const RawBody& body) override;
};

class ParseAdditionalRoundInfoCommand final : public Quillon::Patterns::CustomCommand<RawBody> {
public:
    void Execute(const RawBody& body) override;
};

class UpdateRoomStateCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& serverTime) override;
};

class CheckBrokerStateCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& serverTime) override;
};

class AllowRoomStateToUpdateCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::BingoGame
