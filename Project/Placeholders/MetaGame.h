#pragma once
// PLACEHOLDERS (see Placeholder.h) of the meta-game: quests, achievements, tournaments and
// leaderboards, with the catalogues the start-up loads.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(QuestListProxy, "QuestList", "quests", InitializeQuestListCommand, ParseQuestsCommand)

class AchievementListProxy : public RawListProxy {
public:
    AchievementListProxy() : RawListProxy("AchievementList", "achievements") {}
};
class InitializeAchievementListCommand final : public InitializeListCommand<AchievementListProxy> {};
// Empties the list before taking the new records.
class ParseAchievementsCommand final : public ParseListCommand<AchievementListProxy, true> {};

class QuestsExtension final
    : public ListPlaceholderExtension<QuestListProxy, InitializeQuestListCommand, ParseQuestsCommand> {};
class AchievementsExtension final
    : public ListPlaceholderExtension<AchievementListProxy, InitializeAchievementListCommand,
                                      ParseAchievementsCommand> {};

}  // namespace Project::Placeholders
