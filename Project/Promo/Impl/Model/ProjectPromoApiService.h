#pragma once
// The promotion bonus calls: the common form plus "ak", nothing of their own. It also keeps
// whether a return award answered "false" while the player still held the return flag: a retry
// answers so when the reply to the first try was lost after the server granted, so the next
// player refresh decides whether the award was taken.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"

namespace Project::Promo {

class ProjectPromoApiService final : public Engine::Http::AuthKeyApiServiceBase<ProjectPromoApiConfig> {
public:
    void PromoReturn() { Request(ProjectPromoApiConfig::CollectReturnPromoAward(), {}); }
    void CollectHotDealAward() { Request(ProjectPromoApiConfig::CollectHotDealAward(), {}); }

    bool ReturnAwardUnconfirmed() const { return _returnAwardUnconfirmed; }
    void SetReturnAwardUnconfirmed(bool on) { _returnAwardUnconfirmed = on; }

private:
    bool _returnAwardUnconfirmed = false;
};

}  // namespace Project::Promo
