#pragma once
// The game's two promotion bonus calls of the game script, neither with parameters of its own:
// the return bonus and the hot deal bonus (after the first purchase).
//
//     SendNotice(ProjectPromoApiConfig::CollectHotDealAward().RequestNoticeKey());
#include "Engine/Http/API/ApiConfigBase.h"

namespace Project::Promo {

class ProjectPromoApiConfig final
    : public Engine::Http::ApiConfigClass<ProjectPromoApiConfig, Engine::Http::ApiMethod::Post,
                                          Engine::Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(CollectReturnPromoAward, "promoReturn")
    HEATHMOOR_API_CALL(CollectHotDealAward, "rewards_first_buy")
};

}  // namespace Project::Promo
