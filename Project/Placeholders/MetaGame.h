#pragma once
// PLACEHOLDERS (see Placeholder.h) of the meta-game: quests, achievements, tournaments,
// leaderboards and bonuses, with the catalogues the start-up loads.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(QuestListProxy, "QuestList", "quests", InitializeQuestListCommand, ParseQuestsCommand)
PLACEHOLDER_FILE_LIST(WheelSectorListProxy, "WheelSectorList", InitializeWheelSectorListCommand)

class AchievementListProxy : public RawListProxy {
public:
    AchievementListProxy() : RawListProxy("AchievementList", "achievements") {}
};
class InitializeAchievementListCommand final : public InitializeListCommand<AchievementListProxy> {};
// Empties the list before taking the new records.
class ParseAchievementsCommand final : public ParseListCommand<AchievementListProxy, true> {};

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

class QuestsExtension final
    : public ListPlaceholderExtension<QuestListProxy, InitializeQuestListCommand, ParseQuestsCommand> {};
class AchievementsExtension final
    : public ListPlaceholderExtension<AchievementListProxy, InitializeAchievementListCommand,
                                      ParseAchievementsCommand> {};

class BonusExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Placeholders
