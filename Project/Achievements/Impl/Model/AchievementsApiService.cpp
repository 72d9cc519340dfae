/*
 * Turns both achievement calls into requests with one string argument each. The counters become a
 * JSON object keyed by name before packing, and if packing yields nothing, the request still goes
 * out with an empty string.
 */
#include "Project/Achievements/Impl/Model/AchievementsApiService.h"

#include "Engine/Utils/API/ConvertUtil.h"

#include <boost/json.hpp>

namespace Project::Achievements {

void AchievementsApiService::GetNewAchievements(const Counters& counters) {
    boost::json::object values;
    for (const auto& [name, value] : counters) values[name] = value;
    Request(AchievementsApiConfig::GetNewAchievements(),
            {Engine::Utils::ConvertUtil::ToBase64ZipJson(values).value_or("")});
}

void AchievementsApiService::CollectAchievementAward(std::int32_t achievementId) {
    Request(AchievementsApiConfig::CollectAchievementAward(), {std::to_string(achievementId)});
}

}  // namespace Project::Achievements
