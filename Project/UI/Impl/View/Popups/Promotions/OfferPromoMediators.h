#pragma once
// The offer promotion popups' mediators: more games, hump day sale and boosters super pack.
//
// More games: the banners of "banners" in the custom settings of "more_games" ({"banner", "url"}
// each), one banner view a banner once shown; a banner whose name is one of the eight icons asks
// for it, and an arriving icon goes to the first banner of its name. A press plays the click,
// opens the address (the platform opener on a phone, OpenUrl elsewhere) once it passed the
// address check (a refused one is treated as empty: nothing opens), completes "MoreGames" and
// hides.
//
// Hump day sale and boosters super pack: the products of "hump_day_sale" (every kind) and the
// booster products of "boosters_super_pack", one a slot in catalogue order; a slot without a
// product is hidden. A buy plays the click, sends Purchase of the slot's product and hides, at
// most once an opening (the buttons stay pressable while the popup hides, and a second Purchase
// would start a second payment). The promotion completes from the purchase result (the guarded
// completion rows of the family), not here.
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/Products/API/ProductData.h"
#include "Engine/Promo/API/PromoData.h"
#include "Engine/UI/API/UIPopups.h"
#include "Project/UI/Impl/View/Popups/Promotions/Behaviours/OfferPromoBehaviours.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

struct MoreGamesBannerData {
    std::string ImageName;
    std::string Url;
    bool operator==(const MoreGamesBannerData&) const = default;
};

class MoreGamesPromoMediator final : public Engine::UI::UIPopupMediator<MoreGamesPromoBehaviour> {
public:
    MoreGamesPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    const std::vector<MoreGamesBannerData>& Banners() const { return _banners; }
    const std::vector<std::shared_ptr<Platform::SceneObject>>& BannerViews() const { return _views; }

protected:
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnIconReceived(const Engine::Assets::AssetResponseNotice& notice);
    void Press(const std::string& url);

    std::vector<std::shared_ptr<Platform::SceneObject>> _views;
    std::vector<MoreGamesBannerData> _banners;
    Engine::UI::ViewTemplate _item;
    std::vector<std::string> _iconKeys;
    bool _pressed = false;
};

// The hump day sale's and the super pack's shared flow; `TBehaviour` is the popup's view.
template <class TBehaviour>
class OfferPacksMediator : public Engine::UI::UIPopupMediator<TBehaviour> {
public:
    OfferPacksMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : Engine::UI::UIPopupMediator<TBehaviour>(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
    // The products, one a slot, in catalogue order.
    virtual std::vector<Engine::Products::ProductDataPtr> Products() const = 0;
    virtual void Fill(OfferSlot& slot, const Engine::Products::ProductData& product) = 0;
    // After the slots: the views' common parts.
    virtual void Filled(const std::vector<Engine::Products::ProductDataPtr>& products) { (void)products; }

private:
    void Buy(std::size_t slot);

    std::vector<Engine::Products::ProductDataPtr> _products;
    bool _bought = false;
};

class HumpDaySalePromoMediator final : public OfferPacksMediator<HumpDaySalePromoBehaviour> {
public:
    using OfferPacksMediator::OfferPacksMediator;

protected:
    std::vector<Engine::Products::ProductDataPtr> Products() const override;
    void Fill(OfferSlot& slot, const Engine::Products::ProductData& product) override;
};

class BoostersSuperPackPromoMediator final : public OfferPacksMediator<BoostersSuperPackPromoBehaviour> {
public:
    using OfferPacksMediator::OfferPacksMediator;

protected:
    std::vector<Engine::Products::ProductDataPtr> Products() const override;
    void Fill(OfferSlot& slot, const Engine::Products::ProductData& product) override;
    void Filled(const std::vector<Engine::Products::ProductDataPtr>& products) override;
};

// Out of tickets: the affordable count of "BuyCardsCount" (0 when absent). Shop opens the shop at
// "Tickets" in front; the popup, put aside, keeps its count and is queued again behind the shop,
// so it comes back when the shop closes. Play records the choice and closes, and the cards are
// asked for (BuyCards with the count) after the popup is gone. It completes no promotion.
class OutOfTicketsMediator final : public Engine::UI::UIPopupMediator<OutOfTicketsBehaviour> {
public:
    OutOfTicketsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void UpdateBehaviour();

    bool _buy = false;
    std::int32_t _cardsCount = 0;
};

// New quests: the allowed quests the player has not started, or let expire without an award,
// counted once at registration. Get started opens the available quests popup, completes
// "new_quests_available" and hides.
class NewQuestsPromoMediator final : public Engine::UI::UIPopupMediator<NewQuestsPromoBehaviours> {
public:
    NewQuestsPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::int32_t CountNewQuests();
    void GetStarted();
};

// Buy boosters: refill opens the shop at "Boosters" and hides; the guarded completion row
// completes "buy_boosters" on the first completed booster purchase, wherever it was bought.
class BuyBoostersPromoMediator final : public Engine::UI::UIPopupMediator<BuyBoostersPromoBehaviour> {
public:
    BuyBoostersPromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;
};

// Play mobile: the promotion "play_mobile" copied at registration; a store button opens the
// store page of its settings key ("android" "googleplay", "ios" "appstore", "amazon" "amazon")
// once it passed the address check (a refused one is sent as empty), completes "PlayMobile" and
// hides, without a click sound. An unknown button or a missing promotion does nothing.
class PlayMobilePromoMediator final : public Engine::UI::UIPopupMediator<PlayMobileBehaviour> {
public:
    PlayMobilePromoMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    void ClickBtnStore(const std::string& nameBtn);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    Engine::Promo::PromoData _promo;
};

}  // namespace Project::UI
