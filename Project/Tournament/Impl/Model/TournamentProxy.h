/*
 * Joins two bases: the competition model, which does the work under general names, and the
 * tournament interface, through which the other features reach it. Nearly every method forwards to
 * the base; the placement tab flag is the one piece of state kept here.
 */
#pragma once
// The daily tournaments' model (ITournamentProxy) over the shared competition model.
#include "Project/Competition/API/CompetitionModel.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentTraits.h"

namespace Project::Tournament {

class TournamentProxy final : public Competition::CompetitionProxy<TournamentTraits>,
                              public ITournamentProxy {
public:
    bool IsPlacementTabEnabled() const override { return _isPlacementTabEnabled; }
    void SetIsPlacementTabEnabled(bool value) override { _isPlacementTabEnabled = value; }
    void ResetActiveTournament() override { ResetActive(); }
    void Update(const Platform::DateTime& serverTime) override { Tick(serverTime); }
    void AddTournament(std::int32_t id, std::shared_ptr<TournamentData> tournament) override {
        Add(id, std::move(tournament));
    }
    void RemoveTournament(std::int32_t id) override { Remove(id); }
    TournamentMap GetTournaments() const override { return GetAll(); }
    std::shared_ptr<TournamentData> GetTournamentById(std::int32_t id) const override { return GetById(id); }
    // Not const, unlike the other lookups, because a search may replace the cached tournament.
    std::shared_ptr<TournamentData> GetFirstActiveTournament() override { return GetFirstActive(); }
    std::int32_t GetLeagueIndex(std::int32_t place,
                                const std::optional<TournamentLeagueArray>& leagues) const override {
        // With limits of 3, 10 and 50, place 4 gives index 1 and place 51 gives -1, so check the
        // result before indexing.
        return LeagueIndex(place, leagues);
    }

private:
    // Reading the flag does not reset it: whoever acts on it must set it back to false.
    bool _isPlacementTabEnabled = false;
};

}  // namespace Project::Tournament
