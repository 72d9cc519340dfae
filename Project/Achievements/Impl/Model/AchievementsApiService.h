#pragma once
// The achievement calls: the common form plus "ak". "counters" is the counters' JSON object
// (name -> value) compressed with zlib and encoded in Base64; "idAchievements" the decimal id.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Framework/Core/OrderedMap.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"

#include <cstdint>
#include <string>

namespace Project::Achievements {

class AchievementsApiService final : public Engine::Http::AuthKeyApiServiceBase<AchievementsApiConfig> {
public:
    using Counters = Quillon::OrderedMap<std::string, std::int32_t>;

    void GetNewAchievements(const Counters& counters);
    void CollectAchievementAward(std::int32_t achievementId);
};

}  // namespace Project::Achievements
