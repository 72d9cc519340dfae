#pragma once
// The model of a competition (a daily tournament or a 30-day leaderboard), written once over the
// feature's traits: the competitions by id in insertion order (shared records), the cached active
// one, and the timer tick.
//
//     class TournamentProxy final : public CompetitionProxy<TournamentTraits>, public ITournamentProxy {...};
//
// The tick sends the settings load on every 300th tick and the time left on every tick; the
// tournament also asks for the participant lists while no tournament runs or its day is over,
// but only while no such load of its own awaits a reply: a slow or unreachable server would
// otherwise collect one request per second in the request queue. Any reply of the loads clears
// the mark (MarkLoadAnswered).
//
// A reply that is no good (an error envelope, no body, a network failure) holds the timer's loads
// back: the next one waits 1 tick (one second of the server clock), then 2, 4, ... up to 60 after
// each further bad reply, so a refusing server is asked a few times a minute, not every second.
// A good reply ends the wait, and so does a load sent from outside the timer (the scene steps'
// loads when the lobby or the card choice is shown: ResetRetryWait). A settings load falling due
// during a wait goes out when the wait ends. Main thread only.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Time/DateTime.h"
#include "Project/Competition/API/CompetitionKey.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Project::Competition {

template <class Traits>
class CompetitionProxy : public Quillon::Patterns::Proxy<typename Traits::Map> {
public:
    using Record = typename Traits::Data;
    using Map = typename Traits::Map;
    using LeagueArray = typename Traits::LeagueArray;

    static constexpr std::int64_t UpdateSettingsInterval = 300;

    void ResetActive() { _active.reset(); }

    void Add(std::int32_t id, std::shared_ptr<Record> competition) {
        this->Data[id] = std::move(competition);
    }
    void Remove(std::int32_t id) { this->Data.erase(id); }
    Map GetAll() const { return this->Data; }
    std::shared_ptr<Record> GetById(std::int32_t id) const {
        const auto* found = this->Data.Find(id);
        return found ? *found : nullptr;
    }

    std::shared_ptr<Record> GetFirstActive() {
        if (_active && !_active->Completed) return _active;
        _active.reset();
        for (const auto& [id, competition] : this->Data)
            if (competition && competition->Running && !competition->Hidden) {
                _active = competition;
                break;
            }
        return _active;
    }

    static std::int32_t LeagueIndex(std::int32_t place, const std::optional<LeagueArray>& leagues) {
        if (!leagues) return -1;
        for (std::size_t i = 0; i < leagues->size(); ++i)
            if ((*leagues)[i].Limit >= place) return static_cast<std::int32_t>(i);
        return -1;
    }

    // The longest wait, in ticks, after a run of bad replies.
    static constexpr std::int64_t MaxRetryWait = 60;

    void Tick(const Platform::DateTime& serverTime) {
        Platform::TimeSpan left = Platform::TimeSpan::Zero();
        if (const auto active = GetFirstActive())
            left = active->StartDate + Platform::TimeSpan::FromDays(Traits::LengthDays) - serverTime;
        ++_intervalTicks;
        if (_waitTicks > 0) --_waitTicks;
        const bool mayLoad = _waitTicks == 0;
        if (_intervalTicks % UpdateSettingsInterval == 0) _settingsDue = true;
        if (_settingsDue && mayLoad) {
            _settingsDue = false;
            SendFromTimer(CompetitionKey::LoadSettings);
        }
        if constexpr (Traits::IsTournament) {
            if (left <= Platform::TimeSpan::Zero() && !_loadAwaitingReply && mayLoad) {
                _loadAwaitingReply = true;
                SendFromTimer(CompetitionKey::LoadWithUsers);
            }
        }
        this->SendNotice(KeyOf<Traits>(CompetitionKey::UpdateTimer),
                         left > Platform::TimeSpan::Zero() ? left : Platform::TimeSpan::Zero());
    }

    // A reply of the competition loads arrived (one per request outcome): the timer may ask again,
    // at once after a good reply, after the doubled wait after a bad one.
    void MarkLoadAnswered(bool good) {
        _loadAwaitingReply = false;
        if (good) {
            ResetRetryWait();
            return;
        }
        _retryWait = _retryWait == 0 ? 1 : std::min(_retryWait * 2, MaxRetryWait);
        _waitTicks = _retryWait;
    }
    void ResetRetryWait() {
        _retryWait = 0;
        _waitTicks = 0;
    }
    bool LoadAwaitingReply() const { return _loadAwaitingReply; }
    // Ticks left before the timer may load again (0: it may).
    std::int64_t RetryWaitLeft() const { return _waitTicks; }
    // Whether the load being sent comes from the timer's own tick.
    bool TimerIsLoading() const { return _timerLoading; }

protected:
    CompetitionProxy() : Quillon::Patterns::Proxy<Map>(Map{}) {}
    void OnRemove() override { _active.reset(); }

private:
    void SendFromTimer(CompetitionKey key) {
        _timerLoading = true;
        this->SendNotice(KeyOf<Traits>(key));
        _timerLoading = false;
    }

    std::int64_t _intervalTicks = 0;
    std::shared_ptr<Record> _active;
    bool _loadAwaitingReply = false;
    bool _settingsDue = false;
    bool _timerLoading = false;
    std::int64_t _retryWait = 0;  // the last wait given, 0 after a good reply
    std::int64_t _waitTicks = 0;
};

// The finished competitions waiting for their end-reward popup, by id. Memory only: nothing
// loads it from or flushes it to its file.
template <class TResult>
class CompetitionResultListProxy : public Engine::DataLists::ListProxyBase<std::int32_t, TResult> {
protected:
    explicit CompetitionResultListProxy(std::string fileName)
        : Engine::DataLists::ListProxyBase<std::int32_t, TResult>(std::move(fileName)) {}
};

}  // namespace Project::Competition
