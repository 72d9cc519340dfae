/*
 * Reads the device id and copies an account's identity from a reply into the player and the common
 * settings. The response commands first find the "userAuthData" object, then apply it, before they
 * send any notice.
 */
#include "Project/Setup/Impl/Controller/AccountIdentity.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/ConvertUtil.h"

#include <boost/json.hpp>

namespace Project::Setup {

using Engine::Http::RawDataKey;
using Engine::Utils::ConvertUtil;

std::optional<std::string> DeviceId(const Quillon::Patterns::Communicator& participant) {
    auto device = participant.GetProxy<Engine::App::DeviceInfoProxy>();
    return device ? device->UniqueDeviceId() : std::nullopt;
}

void ApplyUserAuthData(const Quillon::Patterns::Communicator& participant,
                       const boost::json::object& authData) {
    // Each key is applied alone: a reply with only "idExternal" leaves the old AuthKey in place.
    auto player = participant.GetProxy<Engine::Users::IPlayerProxy>();
    if (player) {
        if (const auto* id = authData.if_contains(RawDataKey::idExternal))
            player->SetExternalId(ConvertUtil::ToText(*id));
        if (const auto* key = authData.if_contains(RawDataKey::authKey))
            player->SetAuthKey(ConvertUtil::ToText(*key));
    }
    // Kept outside the player check, so the common settings learn the network even when no player
    // is registered.
    if (const auto* network = authData.if_contains(RawDataKey::network)) {
        const std::string text = ConvertUtil::ToText(*network);
        if (auto common = participant.GetProxy<Engine::Settings::CommonSettingsProxy>())
            common->SetNetwork(text);
        if (player) player->SetNetwork(text);
    }
}

// The result points into body, so it must not be used after body is gone.
const boost::json::object* FindUserAuthData(const boost::json::object& body) {
    const auto* data = body.if_contains(RawDataKey::userAuthData);
    return data && data->is_object() ? &data->get_object() : nullptr;
}

}  // namespace Project::Setup
