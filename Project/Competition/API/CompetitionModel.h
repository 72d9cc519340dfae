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
// the mark (MarkLoadAnswered). Main thread only.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Time/DateTime.h"
#include "Project/Competition/API/CompetitionKey.h"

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

    void Tick(const Platform::DateTime& serverTime) {
        Platform::TimeSpan left = Platform::TimeSpan::Zero();
        if (const auto active = GetFirstActive())
            left = active->StartDate + Platform::TimeSpan::FromDays(Traits::LengthDays) - serverTime;
        ++_intervalTicks;
        if (_intervalTicks % UpdateSettingsInterval == 0)
            this->SendNotice(KeyOf<Traits>(CompetitionKey::LoadSettings));
        if constexpr (Traits::IsTournament) {
            if (left <= Platform::TimeSpan::Zero() && !_loadAwaitingReply) {
                _loadAwaitingReply = true;
                this->SendNotice(KeyOf<Traits>(CompetitionKey::LoadWithUsers));
            }
        }
        this->SendNotice(KeyOf<Traits>(CompetitionKey::UpdateTimer),
                         left > Platform::TimeSpan::Zero() ? left : Platform::TimeSpan::Zero());
    }

    // A reply of the competition loads arrived (one per request outcome): the timer may ask again.
    void MarkLoadAnswered() { _loadAwaitingReply = false; }
    bool LoadAwaitingReply() const { return _loadAwaitingReply; }

protected:
    CompetitionProxy() : Quillon::Patterns::Proxy<Map>(Map{}) {}
    void OnRemove() override { _active.reset(); }

private:
    std::int64_t _intervalTicks = 0;
    std::shared_ptr<Record> _active;
    bool _loadAwaitingReply = false;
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
