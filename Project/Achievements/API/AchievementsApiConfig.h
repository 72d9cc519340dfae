/*
 * Ties the feature's two server calls to POST and the game script, giving each a name in code, a
 * quoted server name and a parameter; the feature's bindings take their request and response
 * notice keys from here.
 */
#pragma once
// The achievement calls of the game script.
//
//     SendNotice(AchievementsApiConfig::CollectAchievementAward().RequestNoticeKey(), achievementId);
#include "Engine/Http/API/ApiConfigBase.h"
#include "Project/Http/ProjectRequestParameter.h"

namespace Project::Achievements {

class AchievementsApiConfig final
    : public Engine::Http::ApiConfigClass<AchievementsApiConfig, Engine::Http::ApiMethod::Post,
                                          Engine::Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    using Parameter = Http::ProjectRequestParameter;

    HEATHMOOR_API_CALL(GetNewAchievements, "getNewAchievements", Parameter::Counters)
    HEATHMOOR_API_CALL(CollectAchievementAward, "getAwardForAchievements", Parameter::IdAchievements)
};

}  // namespace Project::Achievements
