#pragma once
// The catalogue's start-up commands: InitializeCollectionListCommand merges the stored
// "CollectionList" (on Initialize); ParseCollectionsCommand takes the "collections" section of
// every game data (on ParseGameData), one episode an entry, and registers each new episode's
// two picture groups.
//
// The parse merges: an episode replaces the one of the same hall and number, episodes a reply
// does not name stay, a hall keeps its first position, and the collection code comes from the
// hall's last episode parsed. An entry that cannot be read is skipped with one error line naming
// the entry and the key (a code without "_episode" or without a decimal number after it, a field
// of the wrong type); an item that cannot be read, or repeats an "idInCollection" of its episode,
// is skipped alone. Nothing raises out of the parse.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Collections/Impl/Model/CollectionListProxy.h"

namespace Project::Collections {

class CollectionAssetGroupConfigProxy;

class InitializeCollectionListCommand final
    : public Engine::DataLists::InitializeListCommand<CollectionListProxy, ICollectionListProxy> {};

class ParseCollectionsCommand final : public Quillon::Patterns::CustomCommand<Engine::App::GameData> {
public:
    void Execute(const Engine::App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null". `pictures` may be null (no
    // groups are registered then).
    static void Parse(const Engine::App::GameData* gameData, CollectionListProxy& collections,
                      CollectionAssetGroupConfigProxy* pictures);
};

}  // namespace Project::Collections
