#pragma once
// The promotion model: the game's promotion table (code to row, as the game's extension hands it
// over at install) and the place of the last update that named one. Registered under IPromoProxy.
#include "Engine/Promo/API/PromoModels.h"
#include "Framework/Patterns/Proxy.h"

#include <optional>
#include <string>

namespace Engine::Promo {

// The rows are the game's static table's: they outlive every install.
using PromoConfigMap = Quillon::OrderedMap<std::string, const PromoConfigBase*>;

class PromoProxy : public Quillon::Patterns::Proxy<PromoConfigMap>, public IPromoProxy {
public:
    explicit PromoProxy(PromoConfigMap configs = {}) { Data = std::move(configs); }

    std::string CurrentPlace() const override { return _currentPlace.value_or(std::string()); }
    // Null until the first update with a place.
    const std::optional<std::string>& Place() const { return _currentPlace; }
    void SetCurrentPlace(std::optional<std::string> place) { _currentPlace = std::move(place); }
    const PromoConfigBase* GetPromoConfig(const std::string& code) const override {
        const auto* found = Data.Find(code);
        return found ? *found : nullptr;
    }

private:
    std::optional<std::string> _currentPlace;
};

}  // namespace Engine::Promo
