#pragma once
// The item catalogue's start-up commands: InitializeItemListCommand merges the stored
// "ItemList" (on Initialize), ParseItemsCommand takes the "items" section of the game data
// (on ParseGameData). An entry without "id" is skipped; a value that cannot be taken ends
// the parse at that entry with one error line, and never reaches the sender.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/DataLists/API/InitializeListCommand.h"
#include "Engine/Items/API/ItemListProxy.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Items {

class InitializeItemListCommand final : public DataLists::InitializeListCommand<ItemListProxy> {};

class ParseItemsCommand final : public Quillon::Patterns::CustomCommand<App::GameData> {
public:
    void Execute(const App::GameData& gameData) override;
    // The parse itself; a null game data logs "Raw data is null".
    static void Parse(const App::GameData* gameData, ItemListProxy& items);
};

}  // namespace Engine::Items
