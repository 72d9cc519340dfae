#pragma once
// The daily tournaments' model: the tournaments by id (shared records, insertion order), the
// cached active tournament, the round-over flag for the rewards' placement tab, and the timer
// tick.
//
//     auto tournaments = GetProxy<ITournamentProxy>();
//     if (tournaments->GetFirstActiveTournament()) SendNotice(CalculateTournamentScores, rating);
//     tournaments->SetIsPlacementTabEnabled(true);   // a round ended
//
// Main thread only.
#include "Platform/Time/TimeFwd.h"
#include "Project/Tournament/API/TournamentData.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Project::Tournament {

class ITournamentProxy {
public:
    virtual ~ITournamentProxy() = default;

    // Set by the round-over step, read and cleared by the next tournaments reply, which then
    // asks for the rewards' placement tab.
    virtual bool IsPlacementTabEnabled() const = 0;
    virtual void SetIsPlacementTabEnabled(bool value) = 0;
    // Drops the cached active tournament.
    virtual void ResetActiveTournament() = 0;
    // One timer tick at the server's UTC time: the time left, the loads it asks for, the timer
    // notice.
    virtual void Update(const Platform::DateTime& serverTime) = 0;
    // Inserts or replaces the entry of the id.
    virtual void AddTournament(std::int32_t id, std::shared_ptr<TournamentData> tournament) = 0;
    virtual void RemoveTournament(std::int32_t id) = 0;
    // A new map of the same shared records: callers may add and remove while walking it.
    virtual TournamentMap GetTournaments() const = 0;
    // Null when the id is not held.
    virtual std::shared_ptr<TournamentData> GetTournamentById(std::int32_t id) const = 0;
    // The cached tournament while it is not completed; otherwise the first running, visible one
    // in insertion order (null when none is), cached.
    virtual std::shared_ptr<TournamentData> GetFirstActiveTournament() = 0;
    // The index of the first league whose Limit is at least the place; -1 when none is or the
    // leagues are absent.
    virtual std::int32_t GetLeagueIndex(std::int32_t place,
                                        const std::optional<TournamentLeagueArray>& leagues) const = 0;
};

}  // namespace Project::Tournament
