#pragma once
// The attribution service's notice and its start-up values. The mobile platform set-up sends
// Initialize once, before AppLoaded, with the store's app id and the attribution developer key
// that the server's mobile settings give for the build's vendor:
//
//     SendNotice(AppsFlyerNoticeKey::Initialize, AppsFlyerInitializeNotice(appId, developerKey));
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::AppsFlyer {

enum class AppsFlyerNoticeKey : std::int32_t { Initialize = 0 };  // AppsFlyerInitializeNotice
BOOST_DESCRIBE_ENUM(AppsFlyerNoticeKey, Initialize)

// A value. The developer key is a secret: the notice tracking masks it.
struct AppsFlyerInitializeNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"DeveloperKey"};

    AppsFlyerInitializeNotice(std::optional<std::string> appId, std::optional<std::string> developerKey)
        : AppId(std::move(appId)), DeveloperKey(std::move(developerKey)) {}
    AppsFlyerInitializeNotice(std::optional<std::string> appId, std::optional<std::string> developerKey,
                              std::optional<std::string> gcmProjectNumber)
        : AppId(std::move(appId)),
          DeveloperKey(std::move(developerKey)),
          GcmProjectNumber(std::move(gcmProjectNumber)) {}
    AppsFlyerInitializeNotice(std::optional<std::string> appId, std::optional<std::string> developerKey,
                              bool isDebug)
        : AppId(std::move(appId)), DeveloperKey(std::move(developerKey)), IsDebug(isDebug) {}
    AppsFlyerInitializeNotice(std::optional<std::string> appId, std::optional<std::string> developerKey,
                              std::optional<std::string> gcmProjectNumber, bool isDebug)
        : AppId(std::move(appId)),
          DeveloperKey(std::move(developerKey)),
          GcmProjectNumber(std::move(gcmProjectNumber)),
          IsDebug(isDebug) {}

    std::optional<std::string> AppId;             // the store's id of the app
    std::optional<std::string> DeveloperKey;      // the attribution account's key
    std::optional<std::string> GcmProjectNumber;  // null unless given
    bool IsDebug = false;
};
BOOST_DESCRIBE_STRUCT(AppsFlyerInitializeNotice, (), (AppId, DeveloperKey, GcmProjectNumber, IsDebug))

ENGINE_TRACKED(AppsFlyerInitializeNotice)

}  // namespace Engine::AppsFlyer
