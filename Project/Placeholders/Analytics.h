#pragma once
// PLACEHOLDERS (see Placeholder.h) of analytics, attribution and push services: the attribution
// extension with the commands bound to the start-up and click notices, and the Firebase
// dependency check that installs the Firebase services once the check has passed.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Proxy.h"
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Project::Placeholders {

// The attribution service's start-up values; the developer key is a secret.
struct AppsFlyerInitializeNotice {
    static constexpr std::array<std::string_view, 1> SecretProperties{"DeveloperKey"};
    std::optional<std::string> AppId;
    std::optional<std::string> DeveloperKey;
    std::optional<std::string> GcmProjectNumber;
    bool IsDebug = false;
};
BOOST_DESCRIBE_STRUCT(AppsFlyerInitializeNotice, (), (AppId, DeveloperKey, GcmProjectNumber, IsDebug))

// ---- attribution ----

// Hands the developer key, the debug flag and the application id to the attribution SDK and
// starts it.
class AppsFlyerInitializeCommand : public Quillon::Patterns::CustomCommand<AppsFlyerInitializeNotice> {
public:
    void Execute(const AppsFlyerInitializeNotice& notice) override;
};
// "af_loaded".
class AppsFlyerSendAppLoadedEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// "af_platform_amazon", "af_platform_android" or "af_platform_ios" by the store vendor.
class AppsFlyerSendPlatformEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};
// "af_first_click", once a run (it unbinds itself).
class AppsFlyerSendFirstClickEventCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ProjectAppsFlyerExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

// ---- Firebase ----

// Starts the platform's dependency check when registered and polls it every 100 ms: success
// sends Ready, anything else logs a warning; either way the polling stops.
class FirebaseDependencyService : public Quillon::Patterns::Service {
public:
    static constexpr std::int32_t PollMilliseconds = 100;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Poll();
    std::uint64_t _timer = 0;
};

// Installs the Firebase services.
class InitializeFirebaseCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class FirebaseDependencyExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

// Push tokens go to the device facts.
class FirebaseCloudMessagingService : public Quillon::Patterns::Service {
protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::shared_ptr<bool> _alive;
};

// The query parameters of the last received dynamic link, each announced on DynamicLinkReceived.
class FirebaseDynamicLinkProxy : public Quillon::Patterns::Proxy<std::optional<DynamicLinkParameters>> {
public:
    const std::optional<DynamicLinkParameters>& GetData() const { return Data; }
    void SetData(std::optional<DynamicLinkParameters> parameters) { Data = std::move(parameters); }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::shared_ptr<bool> _alive;
};

// The remote configuration values, with the game's defaults until a fetch brings others.
class FirebaseRemoteConfigProxy : public Quillon::Patterns::Proxy<int> {
public:
    std::optional<std::string> GetValue(const std::string& key) const;

protected:
    void OnRegister() override;
};

// The Firebase services, installed once the dependency check has passed.
class FirebaseExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

// Payloads of the notice tracking.
ENGINE_TRACKED(AppsFlyerInitializeNotice)

}  // namespace Project::Placeholders
