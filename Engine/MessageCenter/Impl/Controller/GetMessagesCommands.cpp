// The reply of "get_messages": the player's messages as a whole.
#include "Engine/MessageCenter/API/MessageNoticeKey.h"
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

namespace Engine::MessageCenter {

namespace {
namespace RawRead = Utils::RawRead;
namespace RawConvert = Utils::RawConvert;

// An object's values as texts (null stays null); an empty map for a value that is not an object.
std::shared_ptr<Users::TextMap> ReadTexts(const boost::json::value& value) {
    auto texts = std::make_shared<Users::TextMap>();
    if (const auto* object = value.if_object())
        for (const auto& [key, entry] : *object)
            (*texts)[std::string(key)] =
                entry.is_null() ? Users::OptionalText() : Users::OptionalText(RawConvert::Text(entry));
    return texts;
}

// An absent text is the empty text, a null one none, any other kind an error.
void ReadText(const boost::json::object& raw, std::string_view key, Users::OptionalText& field) {
    field = std::string();
    RawRead::String(raw, key, field);
}

Users::PlayerMessageData ReadMessage(const boost::json::object& raw) {
    Users::PlayerMessageData message;
    message.Id = RawRead::Require(raw, "id", RawConvert::Int);
    ReadText(raw, "code", message.Code);
    ReadText(raw, "type", message.Type);
    ReadText(raw, "tokenId", message.TokenId);
    ReadText(raw, "from", message.From);
    RawRead::Flag(raw, "removable", message.Removable);
    RawRead::Flag(raw, "global", message.Global);
    RawRead::Flag(raw, "readed", message.Read);
    // The server names the send time with a capital S; a message the client writes has "sendTime".
    RawRead::Int(raw, "SendTime", message.SendTime);
    if (const auto* values = raw.if_contains("tokensValues")) message.TokensValues = ReadTexts(*values);
    if (const auto* actions = raw.if_contains("actions")) message.Actions = ReadTexts(*actions);
    return message;
}

}  // namespace

void GetMessagesResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    auto messages = std::make_shared<Users::PlayerMessageMap>();
    try {
        RawRead::Entries(body, [&](std::string_view key, const boost::json::value& entry) {
            const auto* raw = entry.if_object();
            if (!raw || !raw->contains("id")) return;
            Users::PlayerMessageData message = ReadMessage(*raw);
            const std::int32_t id = message.Id;
            RawRead::AddUnique(*messages, id, std::move(message), key);
        });
    } catch (const Utils::RawDataError& error) {
        Utils::Log::Warn("The messages are not taken: {0} {1}", error.Key(), error.Reason(), __FILE__,
                         "Execute");
        return;
    }
    auto player = GetProxy<Users::IPlayerProxy>();
    if (!player) return;
    player->SetMessages(messages);
    SendNotice(MessageNoticeKey::MessagesReceived, player->GetMessages());
}

}  // namespace Engine::MessageCenter
