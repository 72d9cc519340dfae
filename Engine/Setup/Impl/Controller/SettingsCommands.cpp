/*
 * Asks the server for the settings and catalogues at start-up and distributes the reply. The
 * request command sends the versions held on the device. The response command passes the reply on
 * as notices in a fixed sequence: game data, game config, mobile settings, loading progress, cache
 * clean-up, social network. A missing required section or a failed call ends in StopHere, so the
 * notices after that point are not sent.
 */
#include "Engine/Setup/Impl/Controller/SettingsCommands.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Http/API/RawDataKey.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Settings/API/SettingsNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"
#include "Engine/Setup/Impl/Model/SocialNetworkKeys.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <memory>

namespace Engine::Setup {

using Http::RawDataKey;
using LoadingProgress::LoadingNoticeKey;
using LoadingProgress::LoadingProgressNotice;
using LoadingProgress::LoadingProgressState;
using Utils::Log;

namespace {

constexpr const char kNoKey[] = "Dictionary has no key \"{0}\". Using the {1} from device";

}  // namespace

void SettingsRequestCommand::Execute() {
    auto versions = GetProxy<Settings::VersionSettingsProxy>();
    auto service = GetService<SetupApiService>();
    if (!service) {
        Log::Error("The setup service is not registered, so the settings are not asked for");
    } else {
        // Without the version proxy both versions go out absent, and the call is still made.
        service->LoadSettings(versions ? versions->GameData() : std::nullopt,
                              versions ? versions->Tokens() : std::nullopt);
    }
    // Sent on both branches, so the loading bar gets its notice even when no service was found.
    SendNotice(LoadingNoticeKey::SetLoadingProgress,
               LoadingProgressNotice{LoadingProgressState::Default, LoadingProgressState::SettingsLoaded});
}

void SettingsResponseCommand::OnFailure(const Http::HttpResponsePtr&) {
    StopHere();
}

void SettingsResponseCommand::StopHere() {
    Log::Error(NotLoaded, __FILE__, "Execute");
    // Without the settings nothing follows: the call stays on the bad-request list and the
    // connection-lost message lets the player ask for it again.
    RefuseReply();
}

void SettingsResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    // if_contains gives null only for a missing key; a key holding JSON null is found and goes on
    // to the kind check below.
    const auto* gameData = body.if_contains(RawDataKey::gameData);
    if (!gameData) {
        Log::Warn(fmt::format(kNoKey, RawDataKey::gameData, "GameData"));
        StopHere();
        return;
    }
    if (!gameData->is_object()) {
        // Each catalogue parser takes its own section; with none they keep what they hold.
        Log::Warn("The game data is not a dictionary, so the catalogues keep what they hold");
    }
    // An empty object stands in for data of another kind, so the parsers are notified either way.
    SendNotice(App::ApplicationNoticeKey::ParseGameData,
               gameData->is_object() ? gameData->get_object() : boost::json::object());

    const auto* gameConfig = body.if_contains(RawDataKey::gameConfig);
    if (!gameConfig) {
        Log::Warn(fmt::format(kNoKey, RawDataKey::gameConfig, "Settings"));
        StopHere();
        return;
    }
    // Copies the section into shared, read-only ownership, so a receiver can hold it after the
    // reply body is gone. An empty {} becomes a pointer to an empty object, while null, 5 or []
    // become a null pointer. Unlike a missing "gameConfig", one of the wrong kind does not stop
    // the start-up.
    const auto section = [](const boost::json::value& value) -> Settings::RawSettings {
        return value.is_object() ? std::make_shared<const boost::json::object>(value.get_object()) : nullptr;
    };
    SendNotice(Settings::SettingsNoticeKey::ParseSettings, section(*gameConfig));
    if (const auto* mobile = body.if_contains(RawDataKey::mobileSettings)) {
        SendNotice(Settings::SettingsNoticeKey::ParseMobileSettings, section(*mobile));
    }
    SendNotice(LoadingNoticeKey::SetLoadingProgress,
               LoadingProgressNotice{LoadingProgressState::SettingsLoaded, LoadingProgressState::Default});

    // The removal of old cache folders is housekeeping: its failure must not keep the player out
    // of the game, so it is logged and the start-up goes on.
    try {
        SendNotice(LocalStorage::LocalStorageNoticeKey::RemoveOutdatedAssetsCache);
    } catch (const std::exception& error) {
        Log::Error("The outdated asset cache could not be removed: {0}", error.what());
    }

    auto common = GetProxy<Settings::CommonSettingsProxy>();
    FacebookInitializeRequestNotice request;
    // Without the proxy the request still goes out, with its fields as constructed; with it, an
    // absent value becomes an empty string.
    if (common) {
        request.AppId = common->AppId().value_or("");
        request.PrivateKey = common->PrivateKey().value_or("");
    }
    SendNotice(FacebookNoticeKey::InitializeRequest, request);
}

}  // namespace Engine::Setup
