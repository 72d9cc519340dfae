#include "Engine/Tallywise/Impl/Model/TallywiseProxy.h"

#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Tallywise/Impl/Configs/TallywiseApiConfig.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"

#include <fmt/format.h>

namespace Engine::Tallywise {

using Utils::Log;
using Utils::TimerUtil;

namespace {
// The request key of the loading statistic call ("lt"), which carries "loading" and "funnel" events.
constexpr const char* kLoadingAndFunnelRequest = "StatisticLoadingAndFunnelRequest";
}  // namespace

void TallywiseProxy::OnRegister() {
    _alive = std::make_shared<bool>(true);
}

void TallywiseProxy::OnRemove() {
    TimerUtil::Clear(std::ref(_sendingNowTimeout));
    TimerUtil::Clear(std::ref(_queueTimeout));
    _initialized = false;
    _settingsAnswered = false;
    _alive.reset();
}

bool TallywiseProxy::IsTracked() const {
    if (!HasProxy<Users::IPlayerProxy>()) return true;
    const auto player = GetProxy<Users::IPlayerProxy>();
    return !player || player->GetUserRole() == Users::UserRole::Default;
}

void TallywiseProxy::AddEventDataToQueue(TallywiseEventData eventData) {
    if (!IsTracked()) return;
    Data.push_back(std::move(eventData));
    if (_initialized) return;
    _initialized = true;
    ProcessQueue();
}

bool TallywiseProxy::CanSend() const {
    if (!_settingsAnswered || !HasProxy<Settings::TallywiseSettingsProxy>()) return false;
    const auto settings = GetProxy<Settings::TallywiseSettingsProxy>();
    const auto known = [](const std::optional<std::string>& value) { return value && !value->empty(); };
    return settings && known(settings->StatisticServerApi()) && known(settings->StatisticCid()) &&
           known(settings->StatisticSalt());
}

void TallywiseProxy::SettingsAnswered() {
    // Only marked: the settings' own parsers may run after this in the same notice, so the values
    // are read at the next pass, never while the previous run's may still stand.
    _settingsAnswered = true;
}

void TallywiseProxy::ProcessQueue() {
    // A copy: the head may leave the queue while it is being sent (a refused call answers at once).
    if (!Data.empty() && !_isSendingNow && CanSend()) Send(TallywiseEventData(Data.front()));
    if (!_alive) return;  // removed while sending
    std::weak_ptr<bool> alive = _alive;
    TimerUtil::SetTimeout(
        _queueTimeout,
        [this, alive] {
            if (alive.lock()) ProcessQueue();
        },
        QueueTimeout);
}

void TallywiseProxy::Send(const TallywiseEventData& eventData) {
    _isSendingNow = true;
    std::weak_ptr<bool> alive = _alive;
    TimerUtil::SetTimeout(
        _sendingNowTimeout,
        [this, alive] {
            if (alive.lock()) ResetSendingNow();
        },
        SendingNowTimeout);
    // Owed before the notice: a refusal releases inside it.
    ++_owedReleases;
    _headSent = true;
    if (eventData.Type == TallywiseEventType::Funnel || eventData.Type == TallywiseEventType::Loading) {
        SendNotice(Quillon::NoticeKey(std::string(kLoadingAndFunnelRequest)), eventData);
    } else if (eventData.Type == TallywiseEventType::Send) {
        SendNotice(TallywiseApiConfig::SendEvent().RequestNoticeKey(), eventData);
    } else {
        Log::Warn("The type \"{0}\" of statistic event is not supported", eventData.Type);
        ResponseReceived();
    }
}

void TallywiseProxy::ResetSendingNow() {
    if (_sendingNowTimeout != 0) _isSendingNow = false;
}

void TallywiseProxy::ResponseReceived() {
    if (_owedReleases == 0) {
        Log::Info("A statistic event release came with no event in flight; ignored");
        return;
    }
    --_owedReleases;
    if (!Data.empty() && _headSent) {
        Data.pop_front();
        _headSent = false;
    }
    _isSendingNow = false;
    TimerUtil::Clear(std::ref(_sendingNowTimeout));
}

}  // namespace Engine::Tallywise
