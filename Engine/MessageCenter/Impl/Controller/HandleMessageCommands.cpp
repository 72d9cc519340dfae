// The replies that take, drop or mark single messages: handle (one or several), ignore and read.
#include "Engine/MessageCenter/API/MessageNoticeKey.h"
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json.hpp>

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace Engine::MessageCenter {

namespace {

// A decimal whole number, white space around it and a sign allowed.
std::optional<std::int32_t> ParseId(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return id;
}

// The id a one-message reply carries (its raw text, double quotes removed); nothing, after the log
// line, for a failed or unreadable reply.
std::optional<std::int32_t> ReplyId(const Http::HttpResponsePtr& response, std::string_view file) {
    if (!response) {
        Utils::Log::Error("Raw text of response is null", file, "Execute");
        return std::nullopt;
    }
    if (response->Error.HasError()) {
        Utils::Log::Warn(response->Error.ToString(), file, "Execute");
        return std::nullopt;
    }
    std::string text = response->ResponseText;
    std::erase(text, '"');
    const auto id = ParseId(text);
    if (!id) Utils::Log::Warn("The reply names no message id", file, "Execute");
    return id;
}

// The player's messages (an empty map when there are none yet), changed by `edit` and set back, so
// the proxy announces one change however many messages the edit touched.
template <typename Edit>
void EditMessages(Users::IPlayerProxy& player, Edit&& edit) {
    auto messages = player.GetMessages();
    if (!messages) messages = std::make_shared<Users::PlayerMessageMap>();
    edit(*messages);
    player.SetMessages(messages);
}

}  // namespace

void HandleMessageResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    const auto id = ReplyId(response, __FILE__);
    auto player = id ? GetProxy<Users::IPlayerProxy>() : nullptr;
    if (!player) return;
    EditMessages(*player, [&](Users::PlayerMessageMap& messages) { messages.erase(*id); });
    SendNotice(MessageNoticeKey::MessageHandled, *id);
    SendNotice(Users::PlayerNoticeKey::UpdatePlayer, false);
}

void HandleMessagesResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    // Every key is read before anything is announced, so a bad key leaves everything as it was.
    std::vector<std::int32_t> ids;
    for (const auto& [key, value] : body) {
        if (key.empty()) continue;
        const auto id = ParseId(std::string_view(key));
        if (!id) {
            Utils::Log::Warn("The reply names a message id that is not a number", __FILE__, "Execute");
            return;
        }
        ids.push_back(*id);
    }
    auto player = GetProxy<Users::IPlayerProxy>();
    if (!player) return;
    EditMessages(*player, [&](Users::PlayerMessageMap& messages) {
        for (const std::int32_t id : ids) {
            SendNotice(MessageNoticeKey::MessageHandled, id);
            messages.erase(id);
        }
    });
    SendNotice(Users::PlayerNoticeKey::UpdatePlayer, false);
}

void IgnoreMessageResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    const auto id = ReplyId(response, __FILE__);
    auto player = id ? GetProxy<Users::IPlayerProxy>() : nullptr;
    if (!player) return;
    EditMessages(*player, [&](Users::PlayerMessageMap& messages) { messages.erase(*id); });
    SendNotice(MessageNoticeKey::MessageIgnored, *id);
}

void ReadMessageResponseCommand::Execute(const Http::HttpResponsePtr& response) {
    const auto id = ReplyId(response, __FILE__);
    auto player = id ? GetProxy<Users::IPlayerProxy>() : nullptr;
    if (!player) return;
    EditMessages(*player, [&](Users::PlayerMessageMap& messages) {
        if (auto* message = messages.Find(*id)) message->Read = true;
    });
    SendNotice(MessageNoticeKey::MessageReaded, *id);
}

}  // namespace Engine::MessageCenter
