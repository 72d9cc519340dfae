/*
 * Makes the device's guest the current player and settles that identity with the reply. The
 * request writes the guest into the player and the common settings before it calls the service, so
 * an identity is already held while the call runs; the response then overwrites the parts that the
 * reply carries. Success and failure both end in PlayerAuthorized, on which the start-up goes on.
 */
#include "Engine/Setup/Impl/Controller/AuthCommands.h"

#include "Engine/App/API/ApplicationData.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Setup/API/SetupNoticeKey.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RandomUtil.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Engine::Setup {

using Http::RawDataKey;
using Utils::ConvertUtil;
using Utils::Log;

void AuthRequestCommand::Execute() {
    auto device = GetProxy<App::DeviceInfoProxy>();
    const std::optional<std::string> deviceId = device ? device->UniqueDeviceId() : std::nullopt;
    if (!deviceId) Log::Error("The device has no unique id, so the guest id is incomplete");
    const std::string guest(App::NetworkName::Guest);
    // Device "abc" gives "abc|gst"; without a unique id the result is "|gst", and the request is
    // still made with the device id unset.
    const std::string externalId = deviceId.value_or("") + "|" + guest;

    if (auto player = GetProxy<Users::IPlayerProxy>()) {
        player->SetExternalId(externalId);
        player->SetFirstName(fmt::format("Guest {0}", Utils::RandomUtil::Random(0, GuestNumberBound)));
        player->SetNetwork(guest);
    } else {
        Log::Error("The player is not registered, so the guest's identity is not kept");
    }
    if (auto common = GetProxy<Settings::CommonSettingsProxy>()) common->SetNetwork(guest);

    if (auto service = GetService<SetupApiService>()) {
        service->Auth(externalId, deviceId);
    } else {
        Log::Error("The setup service is not registered, so the guest is not authorised");
    }
}

void AuthResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    auto player = GetProxy<Users::IPlayerProxy>();
    // A missing player does not end the command: the network still reaches the common settings and
    // the closing notice is still sent.
    if (player) {
        if (const auto* id = body.if_contains(RawDataKey::idExternal))
            player->SetExternalId(ConvertUtil::ToText(*id));
        if (const auto* key = body.if_contains(RawDataKey::authKey))
            player->SetAuthKey(ConvertUtil::ToText(*key));
        if (const auto* connected = body.if_contains(RawDataKey::connected))
            player->SetSocialNetworkConnected(ConvertUtil::ToBoolean(*connected));
    }
    if (const auto* network = body.if_contains(RawDataKey::network)) {
        const std::string text = ConvertUtil::ToText(*network);
        if (auto common = GetProxy<Settings::CommonSettingsProxy>()) common->SetNetwork(text);
        if (player) player->SetNetwork(text);
    }
    if (player) {
        auto ids = std::make_shared<std::vector<std::string>>();
        // Read back from the player after the setters, so the list holds the reply's id when it
        // had one and the id held before otherwise; with no id at all the notice carries an empty
        // list.
        if (auto id = player->GetExternalId()) ids->push_back(*id);
        SendNotice(UsersStorage::UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey(),
                   UsersStorage::ExternalIdList(std::move(ids)));
    }
    SendNotice(SetupNoticeKey::PlayerAuthorized);
}

void AuthResponseCommand::OnFailure(const Http::HttpResponsePtr&) {
    SendNotice(SetupNoticeKey::PlayerAuthorized);
}

}  // namespace Engine::Setup
