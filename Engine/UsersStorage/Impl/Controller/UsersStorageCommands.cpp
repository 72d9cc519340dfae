/*
 * Carries user records between the proxies and the server. The request commands turn a list of ids
 * into service calls, the update one first collecting a record for each known user. The response
 * command takes the reply apart and sends each user's object on as a notice, choosing the player's
 * or the other users' key by comparing ids with the local player's.
 */
#include "Engine/UsersStorage/API/UsersStorageCommands.h"

#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/UsersStorage/Impl/Model/UsersStorageApiService.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json.hpp>

namespace Engine::UsersStorage {
namespace {

using Users::OptionalText;

constexpr const char* NullListMessage = "The list of ids of users is null";

// The local player's external id, when a player is registered.
OptionalText PlayerExternalId(const Quillon::Patterns::Communicator& command) {
    // The check comes before GetProxy so that both directions also work with no player registered.
    // No id then matches, and every user is handled as another one.
    if (!command.HasProxy<Users::IPlayerProxy>()) return std::nullopt;
    const auto player = command.GetProxy<Users::IPlayerProxy>();
    return player ? player->GetExternalId() : std::nullopt;
}

}  // namespace

void GetUsersDataRequestCommand::Execute(const ExternalIdList& ids) {
    if (!ids) {
        Utils::Log::Error(NullListMessage);
        return;
    }
    // Without a registered service the request is dropped with no log entry.
    if (auto service = GetService<UsersStorageApiService>()) service->StorageGetUsersData(*ids);
}

void UpdateUsersDataRequestCommand::Execute(const ExternalIdList& ids) {
    if (!ids) {
        Utils::Log::Error(NullListMessage);
        return;
    }
    const OptionalText playerId = PlayerExternalId(*this);
    // A player is fetched only when its id is known, so a non-null player guarantees that the loop
    // may dereference playerId.
    const auto player = playerId ? GetProxy<Users::IPlayerProxy>() : nullptr;
    const auto others =
        HasProxy<Users::IAnotherPlayerProxy>() ? GetProxy<Users::IAnotherPlayerProxy>() : nullptr;

    boost::json::object users;
    for (const auto& id : *ids) {
        if (users.contains(id)) continue;
        std::shared_ptr<Users::UserData> data;
        std::string_view type;
        // The player's own id is tested first, so it goes out as Me even if the other users' map
        // holds the same id.
        if (player && id == *playerId) {
            data = player->GetData();
            type = Users::PlayerType::Me;
        } else if (others && others->HasData(id)) {
            data = others->GetData(id);
            type = Users::PlayerType::Friend;
        }
        // Covers both an unknown id and a record without the user component; neither gets an entry
        // in the document.
        const auto user = data ? data->GetComponent<Users::UserDataComponent>() : nullptr;
        if (!user) continue;
        users[id] = UsersStorageApiService::MakeUserRecord(*user, type);
    }
    if (auto service = GetService<UsersStorageApiService>()) service->StorageUpdateUsersData(users);
}

void GetUsersDataResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    const OptionalText playerId = PlayerExternalId(*this);
    for (const auto& member : body) {
        const auto* user = member.value().if_object();
        if (!user) continue;
        // The notice gets its own shared copy, so a receiver may hold it after the reply body is
        // gone.
        auto raw = std::make_shared<const boost::json::object>(*user);
        if (playerId && member.key() == *playerId) {
            SendNotice(Users::PlayerNoticeKey::PrepareToParsePlayer, Users::RawDictionary(std::move(raw)));
            continue;
        }
        // Stays absent when "idExternal" is missing or is not a string, for example a number; the
        // notice is sent all the same.
        OptionalText externalId;
        if (const auto* found = user->if_contains(Http::RawDataKey::idExternal))
            if (const auto* text = found->if_string()) externalId = std::string(*text);
        SendNotice(Users::AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer,
                   Users::RawAnotherPlayerDataNotice{std::move(raw), std::move(externalId)});
    }
}

}  // namespace Engine::UsersStorage
