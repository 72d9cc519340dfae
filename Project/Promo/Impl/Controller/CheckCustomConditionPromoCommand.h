#pragma once
// The game's own promotion rules (the Custom condition), per code, answered in place:
// "return" follows NeedShowReturnPromo; "first_time_buyer_special" needs BingoCount >=
// "minBingoCount"; "buy_boosters" needs BoosterCount < "maxBoostersCount" (either passes without
// its key); "new_quests_available" needs an allowed quest the player never took, or one that
// expired unawarded; "rate_us" needs the stored "RateUsLatestVersion" ("0.0.0" when absent) to
// differ from the running version. Every other code passes.
#include "Engine/Promo/API/PromoNotices.h"
#include "Framework/Patterns/Command.h"

#include <memory>

namespace Project::Promo {

class CheckCustomConditionPromoCommand final
    : public Quillon::Patterns::CustomCommand<std::shared_ptr<Engine::Promo::PromoCustomConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Engine::Promo::PromoCustomConditionNotice>& notice) override;
};

}  // namespace Project::Promo
