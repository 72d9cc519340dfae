#pragma once
// The achievement feature's notice keys. Payloads:
//   ParseList              none; nothing sends or handles it
//   CalculateAchievements  BingoGame::RoundAwardData, the award of the round just ended
//   UpdateAchievements     AchievementCounterValuesPtr (counter name -> value, sorted by name)
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Achievements {

enum class ProjectAchievementNoticeKey : std::int32_t {
    ParseList = 0,
    CalculateAchievements = 1,
    UpdateAchievements = 2,
};
BOOST_DESCRIBE_ENUM(ProjectAchievementNoticeKey, ParseList, CalculateAchievements, UpdateAchievements)

}  // namespace Project::Achievements
