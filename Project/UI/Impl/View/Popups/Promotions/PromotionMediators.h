#pragma once
// The promotion popups' mediators. Each fills its view within its registration (its requests
// are answered during the send), then shows it.
//
// Get boosters: the owned boosters as counters ("x3" at once, later changes counted up one
// after another) and the packs of "first_time_pack_boosters" as cards, one a frame after the
// template's delay. A card's buy sends Purchase; after it the next booster change counts up and
// closes the popup 1.5 s later. A new card list (a currency change) stops the running card
// routine before it starts its own. A card's buy is refused while the purchase it started is in
// flight (until a PurchaseResult for that product, or one tied to no product), since the popup
// stays open after a purchase that was cancelled or failed.
//
// Hot deal: the bonus of "rewards_collect_first_buy" ({"credits": 11, "boosters": 10} without
// one). Default: the button opens the shop at "Tickets". Collect: the button and the close
// control collect (once an opening); a popup removed in Collect that has not collected (the
// back key hides without the close control) collects from its removal, so the bonus is never
// lost.
//
// Starter pack and limited time bundle: the pack's texts; the buy sends Purchase of
// "exclusive_starter_pack" or "limited_time_bundle_pack" once an opening and hides. The bundle
// follows the time left of "limited_time_bundle" as "mm:ss" and hides itself at 0 whole seconds.
//
// Rate us: the click sound, the completion of "rate_us", the analytics event, the version into
// "RateUsLatestVersion", then the store page (or, on the first rating on iOS, the store's review
// prompt), then hide; once an opening. Like us: out of full screen and the host's like control
// while open.
//
// Return: the gift of "return" flies out of the chest after the show; OK collects it once and
// closes.
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/Promo/API/PromoPopupNotices.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/UI/Impl/View/Common/PurchasesInFlight.h"
#include "Project/UI/Impl/View/Popups/Promotions/Behaviours/PromotionBehaviours.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class HintAreaBehaviour;

// The store's review prompt, asked of the platform's store review slot (nothing when none is set).
class NativeReviewRequest {
public:
    static void RequestReview();
};

class GetBoostersPromoMediator final : public Engine::UI::UIPopupMediator<GetBoostersPromoBehaviour> {
public:
    GetBoostersPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    const std::vector<std::shared_ptr<Platform::SceneObject>>& ProductElements() const { return _cards.Cards(); }
    bool BuyClicked() const { return _buyClicked; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBoosterProductsUpdated(const BingoGame::BoosterOfferList& list);
    void OnBoostersUpdated(const std::map<std::string, std::int32_t>& amounts);
    void OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnCurrencyChanged(const std::string& currency);
    void OnPurchaseResult(const Engine::Billing::PurchaseDataPtr& purchase);
    void BuyProduct(const std::string& code);

    HintAreaConnection _hintAreas;
    ShopCardList _cards;
    bool _buyClicked = false;
    // The product whose purchase this popup started and that has no result yet.
    PurchasesInFlight _purchasesInFlight;
};

class HotDealPromoMediator final : public Engine::UI::UIPopupMediator<HotDealPromoBehaviour> {
public:
    HotDealPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Buy();
    void Collect();

    bool _collectState = false;
    bool _collected = false;
};

class StarterPackPromoMediator final : public Engine::UI::UIPopupMediator<StarterPackPromoBehaviour> {
public:
    StarterPackPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnStarterPackUpdated(const Promo::StarterPackNotice& notice);
    void Buy();

    bool _bought = false;
};

class LimitedTimeBundlePromoMediator final : public Engine::UI::UIPopupMediator<LimitedTimeBundlePromoBehaviour> {
public:
    LimitedTimeBundlePromoMediator(const Engine::UI::UIComponentConfigBase* config,
                                   const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    // "mm:ss" of the minutes and seconds parts.
    static std::string TimerText(const Platform::TimeSpan& timeLeft);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnPackUpdated(const Promo::LimitedTimeBundlePackNotice& notice);
    void OnTimeLeftChanged(const Engine::Promo::PromoTimeLeftNotice& notice);
    void Buy();

    bool _bought = false;
};

class RateUsPromoMediator final : public Engine::UI::UIPopupMediator<RateUsPromoBehaviour> {
public:
    RateUsPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Rate();

    bool _rated = false;  // the rate button ran in this opening
};

class LikeUsPromoMediator final : public Engine::UI::UIPopupMediator<LikeUsPromoBehaviour> {
public:
    LikeUsPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, true) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
};

class ReturnPromoMediator final : public Engine::UI::UIPopupMediator<ReturnPromoBehaviour> {
public:
    ReturnPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void GetAward();

    bool _collected = false;
};

}  // namespace Project::UI
