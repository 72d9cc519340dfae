/*
 * Looks a promotion up by code in the promo list proxy and answers with an empty optional, not an
 * error, when the proxy or the code is missing.
 */
#include "Project/UI/Impl/View/Popups/Promotions/PromoPopupSupport.h"

#include "Engine/Promo/API/PromoListProxy.h"

namespace Project::UI {

std::optional<Engine::Promo::PromoData> PromoRecord(const Quillon::Patterns::Communicator& mediator,
                                                    const std::string& code) {
    const auto list = mediator.FindProxy<Engine::Promo::IPromoListProxy, Engine::Promo::PromoListProxy>();
    if (!list || !list->HasData(code)) return std::nullopt;
    return list->GetData(code);
}

}  // namespace Project::UI
