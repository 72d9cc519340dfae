#pragma once
// PLACEHOLDERS (see Placeholder.h) of the bingo rounds: the booster and collection catalogues,
// each with its module under its real name, installed by the round feature in their real
// positions.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(BoosterListProxy, "BoosterList", "powerUps", InitializeBoosterListCommand,
                 ParseBoostersCommand)
PLACEHOLDER_LIST(CollectionListProxy, "CollectionList", "collections", InitializeCollectionListCommand,
                 ParseCollectionsCommand)

class BoostersExtension final
    : public ListPlaceholderExtension<BoosterListProxy, InitializeBoosterListCommand, ParseBoostersCommand> {
};
class CollectionsExtension final
    : public ListPlaceholderExtension<CollectionListProxy, InitializeCollectionListCommand,
                                      ParseCollectionsCommand> {};

}  // namespace Project::Placeholders
