/*
 * Fills the item catalogue from the "items" section of the game data. The shared section parser
 * hands raw JSON objects to a lambda, which builds a fresh record from each and stores it under
 * its id. Storing is the last step, so an entry that fails while being read leaves no half-filled
 * item, while those stored before it stay.
 */
#include "Engine/Items/API/ItemCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Engine::Items {

namespace {
namespace RawRead = Utils::RawRead;
using DataLists::GameDataSection;
const GameDataSection::Names kNames{"ParseItemsCommand", "items", "id"};
}  // namespace

void ParseItemsCommand::Execute(const App::GameData& gameData) {
    if (auto items = GetProxy<ItemListProxy>()) Parse(&gameData, *items);
}

void ParseItemsCommand::Parse(const App::GameData* gameData, ItemListProxy& items) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip,
                           [&](const boost::json::object& raw) {
                               ItemData item;
                               // Texts start out empty instead of null, since all texts being null
                               // marks the empty record of a failed lookup.
                               item.Code = item.SubCode = item.Type = std::string();
                               item.Id = RawRead::Require(raw, "id", Utils::RawConvert::Int);
                               RawRead::Text(raw, "code", item.Code);
                               RawRead::Text(raw, "subcode", item.SubCode);
                               RawRead::Text(raw, "type", item.Type);
                               RawRead::Int(raw, "use_count", item.UseCount);
                               RawRead::Int(raw, "free", item.Free);
                               RawRead::Int(raw, "allowed_from_level", item.AllowedFromLevel);
                               RawRead::Flag(raw, "enabled", item.Enabled);
                               RawRead::Int(raw, "duration", item.Duration);
                               // Copied out first so that the key does not refer into the item
                               // being moved from.
                               const std::int32_t id = item.Id;
                               items.SetData(id, std::move(item));
                           });
}

}  // namespace Engine::Items
