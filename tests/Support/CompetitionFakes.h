/*
 * Implements the tournament and leaderboard proxy interfaces with plain public fields instead of a
 * working model. A test assigns the fields, and code that holds the object through its interface
 * reads them back. Additions, removals, updates and resets change nothing, so the active entry
 * stays until the test replaces it. Lookups by id and the full maps stay empty even while an
 * active entry is set.
 */
#pragma once
// Tournament and leaderboard models that answer only with the active one the test sets (null:
// none) and, for the tournament, the placement tab's switch; the rest is empty.
//
//     auto tournaments = std::make_shared<TestSupport::FakeTournaments>();
//     tournaments->active = std::make_shared<Project::Tournament::TournamentData>();
//     facade->RegisterProxy<Project::Tournament::ITournamentProxy>(tournaments);
#include "Framework/Patterns/Proxy.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Tournament/API/ITournamentProxy.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace TestSupport {

class FakeTournaments : public Quillon::Patterns::Proxy<int>, public Project::Tournament::ITournamentProxy {
public:
    // Shared with the test, so edits to the pointed-to data show up in whatever later reads it
    // through this pointer.
    std::shared_ptr<Project::Tournament::TournamentData> active;
    bool placementTab = false;

    bool IsPlacementTabEnabled() const override { return placementTab; }
    void SetIsPlacementTabEnabled(bool value) override { placementTab = value; }
    // Leaves `active` in place; a test that needs it gone sets it to null itself.
    void ResetActiveTournament() override {}
    void Update(const Platform::DateTime&) override {}
    // The entry is dropped: it neither becomes active nor can be found by id afterwards.
    void AddTournament(std::int32_t, std::shared_ptr<Project::Tournament::TournamentData>) override {}
    void RemoveTournament(std::int32_t) override {}
    Project::Tournament::TournamentMap GetTournaments() const override { return {}; }
    std::shared_ptr<Project::Tournament::TournamentData> GetTournamentById(std::int32_t) const override {
        return nullptr;
    }
    // Hands out the field as it is, without looking at dates or state.
    std::shared_ptr<Project::Tournament::TournamentData> GetFirstActiveTournament() override {
        return active;
    }
    // Virtual, so LeagueTournaments can replace this answer alone and keep the rest.
    std::int32_t GetLeagueIndex(
        std::int32_t, const std::optional<Project::Tournament::TournamentLeagueArray>&) const override {
        return -1;
    }
};

// The same, with the model's league rule: the first league whose Limit is at least the place.
class LeagueTournaments : public FakeTournaments {
public:
    // With limits 3, 10 and 50, place 3 gives index 0, place 4 gives 1 and place 51 gives -1. The
    // first match wins, so the limits need ascending order for the narrowest league to be chosen.
    std::int32_t GetLeagueIndex(
        std::int32_t place, const std::optional<Project::Tournament::TournamentLeagueArray>& leagues) const override {
        // No list and an empty list both end in -1.
        if (!leagues) return -1;
        for (std::size_t i = 0; i < leagues->size(); ++i)
            if ((*leagues)[i].Limit >= place) return static_cast<std::int32_t>(i);
        return -1;
    }
};

class FakeLeaderboards : public Quillon::Patterns::Proxy<int>,
                         public Project::Leaderboard::ILeaderboardProxy {
public:
    // Null until the test sets it, and ResetActiveLeaderboard does not clear it.
    std::shared_ptr<Project::Leaderboard::LeaderboardData> active;

    void ResetActiveLeaderboard() override {}
    void Update(const Platform::DateTime&) override {}
    void AddLeaderboard(std::int32_t, std::shared_ptr<Project::Leaderboard::LeaderboardData>) override {}
    void RemoveLeaderboard(std::int32_t) override {}
    Project::Leaderboard::LeaderboardMap GetLeaderboards() const override { return {}; }
    std::shared_ptr<Project::Leaderboard::LeaderboardData> GetLeaderboardById(std::int32_t) const override {
        return nullptr;
    }
    std::shared_ptr<Project::Leaderboard::LeaderboardData> GetFirstActiveLeaderboard() override {
        return active;
    }
    std::int32_t GetLeagueIndex(
        std::int32_t, const std::optional<Project::Leaderboard::LeaderboardLeagueArray>&) const override {
        // The result is -1 for every place, whatever leagues are passed.
        return -1;
    }
};

}  // namespace TestSupport
