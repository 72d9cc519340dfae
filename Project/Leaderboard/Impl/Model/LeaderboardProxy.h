/*
 * Joins the shared competition model to the leaderboard interface: each override passes its
 * arguments to the matching method of the base and returns what that gives back. The class adds no
 * state or rules of its own.
 */
#pragma once
// The 30-day leaderboards' model (ILeaderboardProxy) over the shared competition model.
#include "Project/Competition/API/CompetitionModel.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/Impl/LeaderboardTraits.h"

namespace Project::Leaderboard {

class LeaderboardProxy final : public Competition::CompetitionProxy<LeaderboardTraits>,
                               public ILeaderboardProxy {
public:
    void ResetActiveLeaderboard() override { ResetActive(); }
    void Update(const Platform::DateTime& serverTime) override { Tick(serverTime); }
    void AddLeaderboard(std::int32_t id, std::shared_ptr<LeaderboardData> leaderboard) override {
        // The move hands this reference to the base without another count change; the parameter is
        // empty afterwards.
        Add(id, std::move(leaderboard));
    }
    void RemoveLeaderboard(std::int32_t id) override { Remove(id); }
    LeaderboardMap GetLeaderboards() const override { return GetAll(); }
    std::shared_ptr<LeaderboardData> GetLeaderboardById(std::int32_t id) const override {
        return GetById(id);
    }
    // Unlike the other lookups this one is not const, so a const ILeaderboardProxy cannot call it.
    std::shared_ptr<LeaderboardData> GetFirstActiveLeaderboard() override { return GetFirstActive(); }
    std::int32_t GetLeagueIndex(std::int32_t place,
                                const std::optional<LeaderboardLeagueArray>& leagues) const override {
        return LeagueIndex(place, leagues);
    }
};

}  // namespace Project::Leaderboard
