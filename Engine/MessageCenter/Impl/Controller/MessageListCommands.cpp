// The catalogue's game data parse and the once-a-minute refresh of the player's messages.
#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Engine::MessageCenter {

namespace {
namespace RawRead = Utils::RawRead;
namespace RawConvert = Utils::RawConvert;
using DataLists::GameDataSection;
const GameDataSection::Names kNames{"ParseMessagesCommand", "messages", "id"};
}  // namespace

// Parse is static and gets the catalogue by reference, so it runs without a command instance;
// without a catalogue proxy the game data is passed over here.
void ParseMessagesCommand::Execute(const App::GameData& gameData) {
    if (auto list = GetProxy<MessageListProxy>()) Parse(&gameData, *list);
}

void ParseMessagesCommand::Parse(const App::GameData* gameData, MessageListProxy& list) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip,
                           [&](const boost::json::object& raw) {
                               MessageData message;
                               // The id is read first and through Require because it is the key
                               // the record is stored under. The record starts as a fresh
                               // MessageData, so nothing carries over from an earlier definition
                               // of the same id.
                               message.Id = RawRead::Require(raw, "id", RawConvert::Int);
                               RawRead::Into(raw, "code", message.Code, RawConvert::Text);
                               RawRead::Into(raw, "type", message.Type, RawConvert::Text);
                               RawRead::Into(raw, "tokenId", message.TokenId, RawConvert::Text);
                               RawRead::Int(raw, "duration", message.Duration);
                               RawRead::Flag(raw, "removable", message.Removable);
                               RawRead::Flag(raw, "global", message.Global);
                               // Without the key Actions keeps its default; with it the map is
                               // created even when the value is no object, and then stays empty.
                               // For {"a": null, "b": 5}, "a" is kept with an empty optional and
                               // "b" gets the text conversion of 5.
                               if (const auto* actions = raw.if_contains("actions")) {
                                   message.Actions = std::make_shared<Users::TextMap>();
                                   if (const auto* object = actions->if_object())
                                       for (const auto& [key, value] : *object)
                                           (*message.Actions)[std::string(key)] =
                                               value.is_null() ? Users::OptionalText()
                                                               : Users::OptionalText(RawConvert::Text(value));
                               }
                               // The id is copied out before the move, so the key depends neither
                               // on argument evaluation order nor on the moved-from record.
                               const std::int32_t id = message.Id;
                               list.SetData(id, std::move(message));
                           });
}

void UpdateMessagesCommand::Execute(const Platform::DateTime&) {
    // Goes through the request notice rather than the service, so the timed refresh takes the same
    // route as any other request for messages.
    SendNotice(MessageCenterApiConfig::GetMessages().RequestNoticeKey());
}

}  // namespace Engine::MessageCenter
