/*
 * Asks the server for the player's account and carries the start-up past the reply. The request
 * gathers the identity from whichever proxies are registered and leaves the rest unset; only the
 * setup service is required. The response hands the account on by notice and then runs Complete,
 * which the failure path reaches too, so a failed call does not hold up the user interface.
 */
#include "Engine/Setup/Impl/Controller/PlayerCommands.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Http/API/RawDataKey.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Setup/API/SetupCallSourcesProxy.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>
#include <boost/json.hpp>

namespace Engine::Setup {

using Http::RawDataKey;
using LoadingProgress::LoadingProgressState;
using Utils::Log;

void PlayerRequestCommand::Execute() {
    auto service = GetService<SetupApiService>();
    if (!service) {
        Log::Error("The setup service is not registered, so the account is not asked for");
        return;
    }
    auto player = GetProxy<Users::IPlayerProxy>();
    // Calls a getter of the player through a member pointer, or gives an unset value when no
    // player is registered, so the calls below need no null check of their own.
    const auto read = [&](auto getter) { return player ? ((*player).*getter)() : std::nullopt; };
    const auto externalId = read(&Users::IPlayerProxy::GetExternalId);
    const auto authKey = read(&Users::IPlayerProxy::GetAuthKey);

    auto options = GetProxy<App::ApplicationOptionsProxy>();
    // Without the options proxy the platform is unknown, and the phone path below is taken.
    if (options && !options->IsMobilePlatform() && !options->IsEditor()) {
        // The browser build: its session key is its device.
        service->LoadPlayer(externalId, authKey, authKey, std::nullopt,
                            read(&Users::IPlayerProxy::GetAdditionalData));
        return;
    }
    auto device = GetProxy<App::DeviceInfoProxy>();
    auto sources = GetProxy<SetupCallSourcesProxy>();
    std::optional<std::string> additionalData;
    if (sources) {
        if (const auto parameters = sources->DynamicLinkParameters()) {
            boost::json::object json;
            // A name that occurs twice keeps its last value: a=1 and a=2 give {"a": "2"}.
            for (const auto& [name, value] : *parameters) json[name] = value;
            additionalData = Utils::ConvertUtil::ToBase64Json(json);
        }
    }
    service->LoadPlayer(externalId, authKey, device ? device->UniqueDeviceId() : std::nullopt,
                        sources ? sources->AccessToken() : std::nullopt, additionalData);
    // Cleared only after the values were handed to LoadPlayer, and without waiting for the reply,
    // so a repeated request goes without them.
    if (sources) sources->ClearDynamicLinkParameters();
}

void PlayerResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    const auto* account = body.if_contains(RawDataKey::account);
    if (!account) {
        Log::Error("Property name \"{0}\" is not found", RawDataKey::account);
    } else if (!account->is_object()) {
        Log::Error("The property \"{0}\" is not a dictionary, so the player keeps its data",
                   RawDataKey::account);
    } else {
        // A parse pass that fails leaves the stored player as it was; the start-up still goes on.
        try {
            // The account is copied into a shared object, so a receiver that keeps the dictionary
            // does not depend on the lifetime of body.
            SendNotice(
                Users::PlayerNoticeKey::PrepareToParsePlayer,
                Users::RawDictionary(std::make_shared<const boost::json::object>(account->get_object())));
        } catch (const std::exception& error) {
            Log::Error("The player's account could not be parsed, so the player keeps its data: {0}",
                       error.what());
        }
    }
    Complete();
}

void PlayerResponseCommand::OnFailure(const Http::HttpResponsePtr&) {
    Complete();
}

void PlayerResponseCommand::Complete() {
    SendNotice(LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
               LoadingProgress::LoadingProgressNotice{LoadingProgressState::UserAutorized,
                                                      LoadingProgressState::Ready});
    SendNotice(Users::PlayerNoticeKey::UpdatePlayer, false);
    // Comes last, after the notices for the loading bar and the player.
    SendNotice(UI::UINoticeKey::InitializeUI);
}

}  // namespace Engine::Setup
