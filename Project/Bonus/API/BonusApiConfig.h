#pragma once
// The bonus calls of the game script, none with parameters of its own: the daily and three-hourly
// bonuses, the daily wheel's spin (which takes the daily bonus too) and the bingo chest.
//
//     SendNotice(BonusApiConfig::CollectHourlyBonus().RequestNoticeKey());  // "CollectHourlyBonusRequest"
#include "Engine/Http/API/ApiConfigBase.h"

namespace Project::Bonus {

class BonusApiConfig final
    : public Engine::Http::ApiConfigClass<BonusApiConfig, Engine::Http::ApiMethod::Post,
                                          Engine::Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(CollectDailyBonus, "collect_bonus_daily")
    HEATHMOOR_API_CALL(CollectDailyWheel, "spinWheel")
    HEATHMOOR_API_CALL(CollectHourlyBonus, "collect_bonus_3_hours")
    HEATHMOOR_API_CALL(OpenChest, "openChest")
};

}  // namespace Project::Bonus
