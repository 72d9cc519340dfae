/*
 * Moves chat replies into the model and decides when to poll for more. Each command looks up its
 * proxies on every run and does nothing, or skips that step, when one is missing. The flag stored
 * by ChatAuthorizationCommand gates UpdateChatMessagesCommand, whose request leads back to
 * ParseChatMessagesCommand with the reply. Since the proxy drops ids it already holds, overlapping
 * replies can be merged without a check here.
 */
#include "Project/Chat/Impl/Controller/ChatModelCommands.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/UserData.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Chat/API/IChatProxies.h"
#include "Project/UI/API/RoundScenes.h"

#include <boost/json/parse.hpp>

namespace Project::Chat {
namespace {

using Engine::Utils::Log;
namespace RawRead = Engine::Utils::RawRead;
namespace RawConvert = Engine::Utils::RawConvert;

// Tests for the proxy before fetching it, so callers have just one pointer to check.
std::shared_ptr<IChatProxy> Chat(const Quillon::Patterns::Command& command) {
    if (!command.HasProxy<IChatProxy>()) return nullptr;
    return command.GetProxy<IChatProxy, IChatProxy>();
}

}  // namespace

void ChatAuthorizationCommand::Execute(const bool& authorized) {
    if (auto chat = Chat(*this)) chat->SetIsAuthorized(authorized);
}

void ParseChatMessagesCommand::Execute(const Engine::App::GameData& body) {
    auto chat = Chat(*this);
    if (!chat) return;
    for (const auto& member : body) {
        const auto* raw = member.value().if_object();
        if (!raw) continue;
        // A new record for each member, so a field read for one message cannot carry over to the
        // next.
        Data::ChatMessageData message;
        try {
            RawRead::Int(*raw, "id", message.Id);
            RawRead::Into(*raw, "idExternal", message.ExternalId, RawConvert::Text);
            RawRead::Into(*raw, "message", message.Message, RawConvert::Text);
            RawRead::Into(*raw, "nickName", message.Nickname, RawConvert::Text);
            RawRead::Time(*raw, "date", message.Date);
        } catch (const Engine::Utils::RawDataError& error) {
            Log::Warn("The chat message {0} is skipped: \"{1}\" cannot be taken ({2})", std::string(member.key()),
                      error.Key(), error.Reason());
            continue;
        }
        // Reached only when the five reads raised no error, so a message that failed halfway is
        // not stored.
        chat->AddMessage(message);
    }
}

void ParseBlackListCommand::Execute(const std::string& replyText) {
    // With an error code, malformed text does not throw; it ends in the return below and the old
    // ignore list stays. "[]" does parse, so it empties the list and still sends
    // BlackListReceived.
    boost::system::error_code failed;
    const auto parsed = boost::json::parse(replyText, failed);
    const auto* array = failed ? nullptr : parsed.if_array();
    if (!array) return;

    std::vector<std::string> ids;
    ids.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        const auto* id = (*array)[i].if_string();
        if (!id) {
            Log::Warn("The ignored user {0} is skipped: it is not a text", i);
            continue;
        }
        ids.emplace_back(*id);
    }

    auto unknown = std::make_shared<std::vector<std::string>>();
    if (HasProxy<Engine::Users::IAnotherPlayerProxy>()) {
        auto others = GetProxy<Engine::Users::IAnotherPlayerProxy>();
        for (const auto& id : ids) {
            // The placeholder added below lets HasData answer for a repeated id, so ["a","a",""]
            // requests an unknown "a" once. The ignore list itself is not filtered this way and
            // keeps all three entries.
            if (id.empty() || others->HasData(id)) continue;
            auto user = std::make_shared<Engine::Users::UserData>();
            user->GetOrAddComponent<Engine::Users::UserDataComponent>()->ExternalId = id;
            others->AddData(id, user);
            unknown->push_back(id);
        }
    }
    if (!unknown->empty())
        SendNotice(Engine::UsersStorage::UsersStorageApiConfig::GetUsersData().RequestNoticeKey(),
                   Engine::UsersStorage::ExternalIdList(unknown));
    // Stored before the notice goes out, so that a receiver reading the proxy finds the new ids.
    if (HasProxy<IChatBlackListProxy>())
        GetProxy<IChatBlackListProxy, IChatBlackListProxy>()->SetData(ids);
    SendNotice(BlackListNoticeKey::BlackListReceived, ids);
}

void UpdateChatMessagesCommand::Execute(const Platform::DateTime& now) {
    // Passes at seconds 0, 10, 20, 30, 40 and 50. A tick at second 37 does nothing, and if the
    // tick at 40 is missed, the next request waits until 50.
    if (now.Second() % 10 != 0) return;
    auto chat = Chat(*this);
    if (!chat || !chat->IsAuthorized()) return;
    if (!HasProxy<Engine::UI::SceneProxy>()) return;
    const auto* scene = GetProxy<Engine::UI::SceneProxy>()->CurrentScene();
    if (!scene) return;
    if (UI::IsRoundScene(scene->Name())) SendNotice(ChatApiConfig::GetMessages().RequestNoticeKey());
}

}  // namespace Project::Chat
