#pragma once
// The bonus calls: the common form plus "ak", nothing of their own.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Bonus/API/BonusApiConfig.h"

namespace Project::Bonus {

class BonusApiService final : public Engine::Http::AuthKeyApiServiceBase<BonusApiConfig> {
public:
    void CollectDailyBonus() { Request(BonusApiConfig::CollectDailyBonus(), {}); }
    void CollectDailyWheel() { Request(BonusApiConfig::CollectDailyWheel(), {}); }
    void CollectHourlyBonus() { Request(BonusApiConfig::CollectHourlyBonus(), {}); }
    void OpenChest() { Request(BonusApiConfig::OpenChest(), {}); }
};

}  // namespace Project::Bonus
