#pragma once
// PLACEHOLDER (see Placeholder.h) of the bingo rounds: the collection catalogue, with its module
// under its real name, installed by the round feature in its real position.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(CollectionListProxy, "CollectionList", "collections", InitializeCollectionListCommand,
                 ParseCollectionsCommand)

class CollectionsExtension final
    : public ListPlaceholderExtension<CollectionListProxy, InitializeCollectionListCommand,
                                      ParseCollectionsCommand> {};

}  // namespace Project::Placeholders
