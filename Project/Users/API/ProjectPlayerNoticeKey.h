#pragma once
// The notices of the game's player fields. Payloads (sent by the game's player proxies):
//   ActiveEpisodeChanged       PlayerNotice<std::int32_t>, the new episode id
//   BoosterCountChanged        PlayerNotice<std::int32_t>, the new booster total
//   PlayerRankChanged          ProjectPlayerRankData itself
//   AchievementsUpdated        PlayerNotice<AchievementArrayPtr>, the array given to the setter
//   QuestsUpdated              none
//   AnotherPlayerRankChanged   PlayerNotice<ProjectPlayerRankData>, with the user's external id
// The game's proxy also sends two engine keys: LastDailyBonusChanged of PlayerNoticeKey with a
// PlayerNotice<Platform::DateTime>, and LastHourlyBonusChanged with the Platform::DateTime itself.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Users {

enum class ProjectPlayerNoticeKey : std::int32_t {
    ActiveEpisodeChanged = 0,
    BoosterCountChanged = 1,
    PlayerRankChanged = 2,
    AchievementsUpdated = 3,
    QuestsUpdated = 4,
};
BOOST_DESCRIBE_ENUM(ProjectPlayerNoticeKey, ActiveEpisodeChanged, BoosterCountChanged, PlayerRankChanged,
                    AchievementsUpdated, QuestsUpdated)

enum class ProjectAnotherPlayerNoticeKey : std::int32_t { AnotherPlayerRankChanged = 0 };
BOOST_DESCRIBE_ENUM(ProjectAnotherPlayerNoticeKey, AnotherPlayerRankChanged)

}  // namespace Project::Users
