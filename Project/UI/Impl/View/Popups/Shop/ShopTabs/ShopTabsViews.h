#pragma once
// The shop's two tabs. Each fills itself within its registration (its request notices are
// answered during the send), then shows its product cards one a frame after the template's
// appearance delay, named "element_" and the product code, and starts the idle shine of the
// cards once the last is made. A new list (a currency change) stops the running card routine
// before it starts the next, so the cards of two lists never mix.
//
// Tickets tab: the player's ticket and booster counters (written at once on opening, counted up
// later), or the first-time-buyer panel while that offer is active (with the hot deal button
// when the hot deal is active too), the ticket packs and the currency line.
// Boosters tab: one row per booster code (counted up one after another), the booster packs, hint
// areas over the category labels and the currency line.
//
// Templates "Popups/ShopTabs/ShopTicketsTab" and "ShopBoostersTab" (parts in WireParts below);
// the cards are "ShopTicketElement", "ShopBoosterElement" and, for exactly four packs,
// "ShopBoosterElementWide".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/Engine/Routine.h"
#include "Platform/UI/Tween/Tween.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/Promo/API/PromoCheckedNotice.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"
#include "Engine/Users/API/PlayerNotice.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Shop {
class ShopElementBehaviour;
}

namespace Project::UI {

class IdleAnimationsBehaviour;
class HintAreaBehaviour;
class ScrollHintBehaviour;

// What both tabs share: the card root, the idle shine, the currency line and the appearance delay.
class ShopTabBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    IdleAnimationsBehaviour* IdleAnimations() const;
    Platform::SceneObject* ElementRoot() const { return _elementRoot.get(); }
    // The marks on the cards' row that show it scrolls (on the row's scroll rect); none without.
    ScrollHintBehaviour* ScrollHint() const;
    float AppearanceDelay() const { return _appearanceDelay; }
    // The "CURRENCY" parameter of the currency line.
    void SetCurrency(const std::string& currency);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _idleAnimations, _elementRoot, _currencyLine;
    float _appearanceDelay = 0.2f;
};

class ShopTicketsTabBehaviour final : public ShopTabBehaviour {
public:
    static constexpr const char* ClassName = "ShopTicketsTabBehaviour";

    std::function<void()> HotDealAction;

    // Counters empty, first-time-buyer panel and hot deal button hidden, counters shown.
    void ResetView();
    void ShowFirstTimeBuyer(bool hotDeal);
    void SetTicketCount(std::int32_t value);
    void SetBoosterCount(std::int32_t value);
    // The picture of `id`; none when the list has no such picture.
    std::optional<std::string> GetTicketSpriteById(std::int32_t id) const;
    void OnHotDealClick();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void SetCount(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t value);

    std::vector<std::string> _ticketSprites;
    std::shared_ptr<Platform::SceneObject> _firstTimeBuyerPanel, _hotDealButton, _counters;
    std::shared_ptr<Platform::UI::Text> _txtTicketCount, _txtBoosterCount;
    std::shared_ptr<Platform::UI::Button> _btnHotDeal;
    std::uint64_t _hotDealListener = 0;
    float _counterDuration = 1;
};

class ShopBoostersTabBehaviour final : public ShopTabBehaviour {
public:
    static constexpr const char* ClassName = "ShopBoostersTabBehaviour";

    struct ShopBooster {
        std::string Name;  // a booster code
        std::shared_ptr<Platform::UI::Text> TxtAmount;
    };

    // Every row's text empty.
    void ResetView();
    // Rows with empty text get "x" and the amount at once; the others count up one after another.
    void SetBoosters(const ShopBoosterAmounts& amounts);
    void CleanTweens();
    const std::vector<ShopBooster>& Boosters() const { return _boosters; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::vector<ShopBooster> _boosters;
    Platform::UI::SequencePtr _sequence;
    float _countDuration = 1;
};

// The card list of a tab's mediator: the running card routine and the cards it made.
class ShopCardList {
public:
    using Fill = std::function<void(Shop::ShopElementBehaviour&, std::size_t index)>;
    using Buy = std::function<void(const std::string&)>;

    // Stops the running routine, then starts one on `view` that removes the old cards, waits the
    // appearance delay and makes `count` cards from `card`, one a frame, then starts the shine.
    void Start(ShopTabBehaviour& view, Engine::UI::ViewTemplate card, std::size_t count,
               std::vector<std::string> codes, Fill fill, Buy buy);
    // Stops the routine (on `view`, its host, when alive) and destroys the cards (their buy
    // actions cleared first).
    void Clear(ShopTabBehaviour* view);
    const std::vector<std::shared_ptr<Platform::SceneObject>>& Cards() const { return _cards; }

private:
    Platform::Routine Make(ShopTabBehaviour* view, Engine::UI::ViewTemplate card, std::size_t count,
                           std::vector<std::string> codes, Fill fill, Buy buy);
    void RemoveCards();

    Platform::RoutineHandle _routine;
    std::vector<std::shared_ptr<Platform::SceneObject>> _cards;
};

class ShopTicketsTabMediator final : public Engine::UI::UIComponentMediator<ShopTicketsTabBehaviour> {
public:
    ShopTicketsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    ShopTicketsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                           Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}
    const ShopCardList& Cards() const { return _cards; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnCreditsChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnProductsUpdated(const BingoGame::TicketOfferList& list);
    void OnPromoChecked(const Promo::PromoCheckedNotice& notice);
    void OnCurrencyChanged(const std::string& currency);
    void BuyProduct(const std::string& code);

    ShopCardList _cards;
};

class ShopBoostersTabMediator final : public Engine::UI::UIComponentMediator<ShopBoostersTabBehaviour> {
public:
    ShopBoostersTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    ShopBoostersTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                            Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}
    const ShopCardList& Cards() const { return _cards; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnProductsUpdated(const BingoGame::BoosterOfferList& list);
    void OnBoostersUpdated(const ShopBoosterAmounts& amounts);
    void OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnCurrencyChanged(const std::string& currency);
    void BuyProduct(const std::string& code);

    ShopCardList _cards;
    HintAreaConnection _hintAreas;
};

}  // namespace Project::UI
