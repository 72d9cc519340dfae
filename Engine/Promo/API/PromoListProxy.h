#pragma once
// The promotion list: the server's definitions by code, seeded from the data file "PromoList" at
// Initialize and merged with every game data's "promos" (never purged, never written back), and,
// in memory only, the time each promotion was last chosen for display. Registered under
// IPromoListProxy; the promotion feature's commands take it as itself:
//
//     auto list = FindProxy<IPromoListProxy, PromoListProxy>();
//     list->SavePromoShownTime("rate_us");              // the server clock's UTC time
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Engine/Promo/API/PromoModels.h"
#include "Platform/Time/DateTime.h"

#include <optional>
#include <string>

namespace Engine::Promo {

class PromoListProxy : public DataLists::ListProxyBase<std::string, PromoData>, public IPromoListProxy {
public:
    PromoListProxy() : ListProxyBase("PromoList") {}

    PromoList GetList() const override { return ListProxyBase::GetList(); }

    // The code's choice time becomes the server clock's current UTC time (no clock: the device's).
    void SavePromoShownTime(const std::string& code);
    // The last choice time, or the smallest date-time when the code was not chosen since start-up.
    Platform::DateTime GetPromoShownTime(const std::string& code) const;

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::optional<Quillon::OrderedMap<std::string, Platform::DateTime>> _shownPromos;
};

}  // namespace Engine::Promo
