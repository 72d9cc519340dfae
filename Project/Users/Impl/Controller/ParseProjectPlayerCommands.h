#pragma once
// The game's half of the player parse chain.
//
// The two entry commands run one synchronous pass each: copy the stored user, send the parse
// notice so that every bound parser writes into the copy, and store the copy back (the change
// notices go out during that store). A value that a parser cannot take ends the pass: one error
// line names the key, nothing is stored, and the sender of the raw data carries on.
//
// The six game parsers, bound to ParsePlayer after the engine's seven, write into the copy's
// ProjectPlayerDataComponent; an absent key leaves its field as it was.
#include "Engine/Users/API/ParsePlayerCommands.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Framework/Patterns/Command.h"

namespace Project::Users {

// On PrepareToParsePlayer (a RawDictionary): the local player's pass.
class ParseProjectPlayerCommand : public Quillon::Patterns::CustomCommand<Engine::Users::RawDictionary> {
public:
    void Execute(const Engine::Users::RawDictionary& raw) override;
};

// On PrepareToParseAnotherPlayer (a RawAnotherPlayerDataNotice): another user's pass, through
// GetDataOrNew and AddData of the other players' proxy.
class ParseProjectAnotherPlayerCommand
    : public Quillon::Patterns::CustomCommand<Engine::Users::RawAnotherPlayerDataNotice> {
public:
    void Execute(const Engine::Users::RawAnotherPlayerDataNotice& notice) override;
};

// Bonus times, counters, chat font, dauber, hall, stars, view flags.
ENGINE_USERS_PARSE_COMMAND(ParseProjectPlayerFieldsCommand)
// "achievements" replaces the array; "achievementsCounters" is merged into the counters.
ENGINE_USERS_PARSE_COMMAND(ParseProjectPlayerAchievementsCommand)
// "availablePowerUps" (or else "powerUps") replaces the booster table.
ENGINE_USERS_PARSE_COMMAND(ParseProjectPlayerBoostersCommand)
// "activeEpisode" and "collections" (episodes with their items); broken entries are logged and
// skipped.
ENGINE_USERS_PARSE_COMMAND(ParseProjectPlayerCollectionsCommand)
// "questsShowHistory" and "quests", each replacing its table.
ENGINE_USERS_PARSE_COMMAND(ParseProjectPlayerQuestsCommand)
// "rank": the parts present replace those of the current rank.
ENGINE_USERS_PARSE_COMMAND(ParseProjectPlayerRankCommand)

}  // namespace Project::Users
