#pragma once
// The promotion bonus calls: the common form plus "ak", nothing of their own.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"

namespace Project::Promo {

class ProjectPromoApiService final : public Engine::Http::AuthKeyApiServiceBase<ProjectPromoApiConfig> {
public:
    void PromoReturn() { Request(ProjectPromoApiConfig::CollectReturnPromoAward(), {}); }
    void CollectHotDealAward() { Request(ProjectPromoApiConfig::CollectHotDealAward(), {}); }
};

}  // namespace Project::Promo
