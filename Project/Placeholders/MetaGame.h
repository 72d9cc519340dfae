#pragma once
// PLACEHOLDERS (see Placeholder.h) of the meta-game: tournaments, leaderboards and bonuses,
// with the catalogues the start-up loads.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_FILE_LIST(WheelSectorListProxy, "WheelSectorList", InitializeWheelSectorListCommand)

// The bonus sections of the game data (the wheels, the return bonus, the gift descriptions)
// belong to the bonus feature; these take nothing yet.
class ParseWheelsCommand : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData&) override {}
};
class ParseReturnBonusCommand : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData&) override {}
};
class ParseGiftDescriptionsCommand : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData&) override {}
};

class TournamentExtension : public EmptyPlaceholderExtension<TournamentExtension> {};
class LeaderboardExtension : public EmptyPlaceholderExtension<LeaderboardExtension> {};

class BonusExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Placeholders
