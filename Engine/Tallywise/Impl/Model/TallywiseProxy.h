#pragma once
// The statistics queue (registered under ITallywiseProxy): events wait in arrival order and one
// at a time is handed to its call, on a loop of 200 ms in game time that starts with the first
// accepted event of a run and runs until the proxy is removed.
//
//     queue->AddEventDataToQueue(event);  // the first of a run goes out at once
//     ...                                 // the call's response command:
//     queue->ResponseReceived();          // the head leaves; the next goes at the next pass
//
// Nothing is handed over before this run's settings answer (SettingsAnswered) and while the
// statistics address, client id or salt is empty: the loop keeps passing and the events keep
// their order, and go from the first pass after the answer.
//
// In flight: "loading" and "funnel" events go to "StatisticLoadingAndFunnelRequest", "send"
// events to "SendEventRequest". A guard of 5000 ms frees the queue when no release came, and the
// next pass sends the same head again.
//
// Releases are paid, not counted blindly: each hand-over (Send) owes one. A release that nobody
// owes is ignored with an info line, and one that is owed takes the head off only when the
// current head was handed over since it became the head. So the two answers of a guarded resend,
// or a failed call and the later good reply of its replay, never take off an event that was
// never sent. A late answer may still free the next head while that one's own call is out: then
// two events are briefly in flight, and every event removed was sent.
#include "Engine/Tallywise/API/ITallywiseProxy.h"
#include "Framework/Patterns/Proxy.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace Engine::Tallywise {

class TallywiseProxy : public Quillon::Patterns::Proxy<std::deque<TallywiseEventData>>,
                       public ITallywiseProxy {
public:
    static constexpr std::int32_t QueueTimeout = 200;         // ms between passes of the loop
    static constexpr std::int32_t SendingNowTimeout = 5000;   // ms before an unanswered head is resent

    TallywiseProxy() = default;

    void ResponseReceived() override;
    void AddEventDataToQueue(TallywiseEventData eventData) override;
    void SettingsAnswered() override;

    // Tests and diagnostics.
    bool IsInitialized() const { return _initialized; }
    bool IsSendingNow() const { return _isSendingNow; }
    std::uint32_t OwedReleases() const { return _owedReleases; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void ProcessQueue();
    void Send(const TallywiseEventData& eventData);
    void ResetSendingNow();
    // Whether the local player may be reported: only the role Default is.
    bool IsTracked() const;
    // Whether this run's settings have named where and how to send.
    bool CanSend() const;

    bool _initialized = false;
    bool _isSendingNow = false;
    bool _settingsAnswered = false;
    bool _headSent = false;  // the current head was handed to Send since it became the head
    std::uint32_t _owedReleases = 0;
    std::uint64_t _sendingNowTimeout = 0;
    std::uint64_t _queueTimeout = 0;
    // Timers hold this weakly: an action that fires after removal finds the proxy gone.
    std::shared_ptr<bool> _alive;
};

}  // namespace Engine::Tallywise
