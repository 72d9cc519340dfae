/*
 * Carries one remote configuration fetch from registration to its outcome. OnRegister runs
 * Initialize, which hands over the defaults, starts the poll and then the fetch. The completion
 * and the poll share just the atomic flag, so the SDK's result is read and the notices are sent
 * from the timer's call to CheckFetched. Values are not copied here: GetValue asks the SDK on
 * every call.
 */
#include "Engine/FirebaseRemoteConfig/API/FirebaseRemoteConfigProxy.h"

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Time/DateTime.h"

#include <exception>

namespace Engine::FirebaseRemoteConfig {
namespace {

using Platform::Firebase::FetchFailureReason;
using Platform::Firebase::LastFetchStatus;
using Utils::Log;

Platform::Firebase::IRemoteConfig& Sdk() {
    return Platform::Firebase::FirebaseSlot::Get()->RemoteConfig();
}

// One millisecond is 10,000 ticks, so 1,000 ms lands 10,000,000 ticks after the Unix epoch.
std::string TimeText(std::uint64_t unixMilliseconds) {
    const auto ticks =
        Platform::DateTime::UnixEpochTicks + static_cast<std::int64_t>(unixMilliseconds) * 10'000;
    return Platform::DateTime(ticks, Platform::DateTimeKind::Utc).ToString();
}

}  // namespace

FirebaseRemoteConfigProxy::FirebaseRemoteConfigProxy(RemoteConfigDefaults defaults) {
    Data = std::move(defaults);
}

void FirebaseRemoteConfigProxy::OnRegister() {
    Proxy::OnRegister();
    Initialize();
}

void FirebaseRemoteConfigProxy::Initialize() {
    try {
        Sdk().SetDefaults(Data);
        Log::Info("RemoteConfig configured and ready!");
        // shared_from_this needs an owning shared_ptr, so this cannot run from the constructor.
        // The weak pointer keeps the timer from holding the proxy alive.
        std::weak_ptr<FirebaseRemoteConfigProxy> weak =
            std::static_pointer_cast<FirebaseRemoteConfigProxy>(shared_from_this());
        _fetchInterval = Utils::TimerUtil::SetInterval(
            [weak] {
                if (auto self = weak.lock()) self->CheckFetched();
            },
            PollMilliseconds, 0);
        // The completion only raises the flag; it keeps the flag alive, never the proxy.
        Sdk().FetchAsync(0, [fetched = _fetched] { fetched->store(true, std::memory_order_release); });
    } catch (const std::exception& error) {
        Log::Error("Could not initialize FirebaseRemoteConfig: {0}", error.what());
        SetFailed(true);
    }
}

void FirebaseRemoteConfigProxy::OnRemove() {
    Utils::TimerUtil::Clear(std::ref(_fetchInterval));
    Proxy::OnRemove();
}

void FirebaseRemoteConfigProxy::CheckFetched() {
    // The acquire load pairs with the completion's release store. Ticks before the flag is raised
    // leave here and the timer goes on.
    if (!_fetched->load(std::memory_order_acquire)) return;
    const auto info = Sdk().Info();
    switch (info.lastFetchStatus) {
        case LastFetchStatus::Success:
            // Activation comes before SetReady, so whoever reacts to the Ready notice reads the
            // fetched values, not the defaults.
            Sdk().ActivateFetched();
            SetReady(true);
            Log::Info("RemoteConfig data loaded and ready (last fetch time {0}).", TimeText(info.fetchTime));
            break;
        case LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Error("RemoteConfig fetch throttled until {0}", TimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == FetchFailureReason::Error)
                Log::Error("RemoteConfig fetch failed for unknown reason");
            SetFailed(true);
            break;
        case LastFetchStatus::Pending:
            Log::Warn("RemoteConfig latest fetch call still pending.");
            break;
    }
    Utils::TimerUtil::Clear(std::ref(_fetchInterval));
}

std::optional<std::string> FirebaseRemoteConfigProxy::GetValue(std::string_view key) const {
    return Sdk().GetValue(key);
}

void FirebaseRemoteConfigProxy::SetReady(bool ready) {
    _ready = ready;
    // The field is already set when the notice goes out. Setting false, or setting it without a
    // facade, changes the field silently.
    if (ready && Facade()) SendNotice(FirebaseRemoteConfigNoticeKey::Ready);
}

void FirebaseRemoteConfigProxy::SetFailed(bool failed) {
    _failed = failed;
    if (failed && Facade()) SendNotice(FirebaseRemoteConfigNoticeKey::Failed);
}

std::optional<std::string> RemoteConfigValuesProxy::GetValue(std::string_view key) const {
    // Looked up on each call, so the answer follows the proxy's registration.
    const auto config = GetProxy<FirebaseRemoteConfigProxy>();
    if (!config) return std::nullopt;
    return config->GetValue(key);
}

}  // namespace Engine::FirebaseRemoteConfig
