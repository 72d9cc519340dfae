#pragma once
// PLACEHOLDERS (see Placeholder.h) of the bingo rounds: the booster catalogue with its module
// under its real name, installed by the round feature in its real position.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(BoosterListProxy, "BoosterList", "powerUps", InitializeBoosterListCommand,
                 ParseBoostersCommand)

class BoostersExtension final
    : public ListPlaceholderExtension<BoosterListProxy, InitializeBoosterListCommand, ParseBoostersCommand> {
};

}  // namespace Project::Placeholders
