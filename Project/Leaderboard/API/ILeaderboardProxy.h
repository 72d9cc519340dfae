#pragma once
// The 30-day leaderboards' model: the leaderboards by id (shared records, insertion order), the
// cached active leaderboard and the timer tick. It has no placement-tab flag.
//
//     auto leaderboards = GetProxy<ILeaderboardProxy>();
//     if (leaderboards->GetFirstActiveLeaderboard()) SendNotice(CalculateLeaderboardScores, stars);
//
// Main thread only.
#include "Platform/Time/TimeFwd.h"
#include "Project/Leaderboard/API/LeaderboardData.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Project::Leaderboard {

class ILeaderboardProxy {
public:
    virtual ~ILeaderboardProxy() = default;

    virtual void ResetActiveLeaderboard() = 0;
    // One timer tick at the server's UTC time: the time left, the settings load every 300th
    // tick, the timer notice.
    virtual void Update(const Platform::DateTime& serverTime) = 0;
    virtual void AddLeaderboard(std::int32_t id, std::shared_ptr<LeaderboardData> leaderboard) = 0;
    virtual void RemoveLeaderboard(std::int32_t id) = 0;
    // A new map of the same shared records.
    virtual LeaderboardMap GetLeaderboards() const = 0;
    virtual std::shared_ptr<LeaderboardData> GetLeaderboardById(std::int32_t id) const = 0;
    // The cached leaderboard while it is not completed; otherwise the first running, visible one.
    virtual std::shared_ptr<LeaderboardData> GetFirstActiveLeaderboard() = 0;
    virtual std::int32_t GetLeagueIndex(std::int32_t place,
                                        const std::optional<LeaderboardLeagueArray>& leagues) const = 0;
};

}  // namespace Project::Leaderboard
