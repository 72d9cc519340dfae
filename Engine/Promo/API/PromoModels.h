#pragma once
// What other features read of the promotion models: the promotion list (code to record, in list
// order) and the promotion model (the place the promotions were last updated for, and the game's
// configuration of a code). The promotion feature registers its list under IPromoListProxy and its
// model under IPromoProxy.
#include "Engine/Promo/API/PromoData.h"
#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/OrderedMap.h"

#include <string>

namespace Engine::UI {
class UIComponentConfigBase;
}

namespace Engine::Promo {

// One row of the game's promotion table: how a promotion code is shown. ShowNoticeKey is sent
// with the row as payload (const PromoConfigBase*) to show the promotion; Component is the popup
// or UI component that shows it (null: the promotion choice never picks the row).
class PromoConfigBase {
public:
    PromoConfigBase(std::string code, Quillon::NoticeKey showNoticeKey)
        : PromoConfigBase(std::move(code), nullptr, std::move(showNoticeKey)) {}
    PromoConfigBase(std::string code, const Engine::UI::UIComponentConfigBase* component,
                    Quillon::NoticeKey showNoticeKey)
        : _code(std::move(code)), _component(component), _showNoticeKey(std::move(showNoticeKey)) {}
    virtual ~PromoConfigBase() = default;
    const std::string& Code() const { return _code; }
    const Engine::UI::UIComponentConfigBase* Component() const { return _component; }
    const Quillon::NoticeKey& ShowNoticeKey() const { return _showNoticeKey; }

private:
    std::string _code;
    const Engine::UI::UIComponentConfigBase* _component;
    Quillon::NoticeKey _showNoticeKey;
};

using PromoList = Quillon::OrderedMap<std::string, PromoData>;

class IPromoListProxy {
public:
    virtual ~IPromoListProxy() = default;
    // A new copy of the list, in its order.
    virtual PromoList GetList() const = 0;
};

class IPromoProxy {
public:
    virtual ~IPromoProxy() = default;
    // "lobby", "login", "choose_cards", or empty before the first update.
    virtual std::string CurrentPlace() const = 0;
    // The game's row for the code, or null.
    virtual const PromoConfigBase* GetPromoConfig(const std::string& code) const = 0;
};

}  // namespace Engine::Promo
