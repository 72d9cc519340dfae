#pragma once
// The remote configuration: its data is the defaults map given at construction. When registered
// it hands the defaults to the SDK, logs "RemoteConfig configured and ready!", starts a 100 ms
// timer and fetches once with a cache expiry of 0. The fetch's completion (possibly off the main
// thread) only sets an atomic flag; CheckFetched, on the timer, acts on the last fetch's state
// once and clears the timer: success activates the values and sets Ready, a failure logs its
// reason and sets Failed, a pending fetch logs a warning and sets neither. An error while
// starting logs "Could not initialize FirebaseRemoteConfig: {0}" and sets Failed.
//
// Setting Ready or Failed to true sends FirebaseRemoteConfigNoticeKey.Ready or Failed. GetValue
// gives the SDK's current value as text (the activated server value, else the default).
#include "Engine/FirebaseRemoteConfig/API/FirebaseRemoteConfigNames.h"
#include "Engine/Users/API/ParsePayerInfoCommand.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Firebase/Firebase.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::FirebaseRemoteConfig {

using RemoteConfigDefaults = Platform::Firebase::ConfigDefaults;

class FirebaseRemoteConfigProxy : public Quillon::Patterns::Proxy<RemoteConfigDefaults>,
                                  public Users::IRemoteConfigValues {
public:
    static constexpr std::int32_t PollMilliseconds = 100;

    explicit FirebaseRemoteConfigProxy(RemoteConfigDefaults defaults);

    std::optional<std::string> GetValue(std::string_view key) const override;

    bool Ready() const { return _ready; }
    bool Failed() const { return _failed; }
    void SetReady(bool ready);
    void SetFailed(bool failed);

    // The timer's work; public for tests that drive it.
    void CheckFetched();

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Initialize();

    // Shared with the fetch's completion, which may outlive the proxy.
    std::shared_ptr<std::atomic<bool>> _fetched = std::make_shared<std::atomic<bool>>(false);
    std::uint64_t _fetchInterval = 0;
    bool _ready = false;
    bool _failed = false;
};

// What the payer flags read, registered under Users::IRemoteConfigValues beside the proxy: the
// registered FirebaseRemoteConfigProxy's values (nothing while it is not registered).
class RemoteConfigValuesProxy : public Quillon::Patterns::Service, public Users::IRemoteConfigValues {
public:
    std::optional<std::string> GetValue(std::string_view key) const override;
};

}  // namespace Engine::FirebaseRemoteConfig
