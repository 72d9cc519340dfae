#pragma once
// The achievement catalogue ("AchievementList", keyed by code), filled from the stored file at
// start-up and replaced as a whole by each game data's "achievements"; never written back.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Achievements/API/AchievementData.h"

#include <string>

namespace Project::Achievements {

class AchievementListProxy : public Engine::DataLists::ListProxyBase<std::string, AchievementData> {
public:
    AchievementListProxy() : ListProxyBase("AchievementList") {}
};

}  // namespace Project::Achievements
