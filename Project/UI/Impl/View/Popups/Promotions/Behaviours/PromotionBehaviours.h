#pragma once
// The views of the promotion popups. Each view only shows what its mediator gives it and runs
// the action its mediator set when one of its buttons is pressed; none sends a notice.
//
//     view->SetBonusValues(bonus);          // hot deal: {"credits": 50, "boosters": 5}
//     view->ShowStateCollect();             // "buy_any_tickets" and "COLLECT"
//     view->ButtonAction = [this] { Collect(); };
//
// Templates and their parts (a part a template lacks is skipped):
// - "Popups/GetBoostersPromo": GetBoostersPromoBehaviour, the shop tab's parts "elementRoot",
//   "currencyLine" (the all-values text with its "CURRENCY") and "appearanceDelay", the counters
//   "booster{i}" from 0 with the settings "booster{i}.name" (a booster code), the setting
//   "countersRaiseDuration" (seconds for all counters together), "cardWidth" and "cardSpacing" (the
//   row's layout) and "btnClose"; the cards are
//   "Popups/GetBoostersPromoElement" (a ShopBoosterElementBehaviour card).
// - "Popups/HotDealPromo": "txtTickets", "txtBoosters", "txtButton", "txtDescription", "btnMain",
//   "btnClose".
// - "Popups/StarterPackPromo": "txtValue", "txtAmountBoostersBasic", "txtAmountBoostersAdvanced",
//   "txtAmountBoostersUnique", "txtAmountTickets", "txtAmountBoosters", "price", "btnBuy",
//   "btnClose".
// - "Popups/LimitedTimeBundlePromo": "txtPrice", "txtPriceOld", "txtGiftBox", "txtDoubleDaub",
//   "txtDoubleXp", "txtDoublePayout", "txtInstantWin", "txtTicket", "txtTimer", "timer", "btnBuy",
//   "btnClose".
// - "Popups/RateUsPromo": "btnRate", "btnClose". "Popups/LikeUsPromo": "btnClose".
// - "Popups/ReturnPromo": "buttonOk", "startPosition", "tickets" and "tickets.amount", "boosters",
//   "boosters.amount" and "boosters.icon", "chest", and the icons "itemIcon{i}.name" /
//   "itemIcon{i}.icon" from 0 (a booster code and its picture).
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Tween/Tween.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopTabs/ShopTabsViews.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace boost::json {
class object;
}  // namespace boost::json

namespace Platform::UI {
class Localize;
class Text;
class Image;
}  // namespace Platform::UI

namespace Project::UI {

// Wires a button part to `action`; the object, or null without the part.
std::shared_ptr<Platform::SceneObject> WirePromoButton(const Platform::UI::PartBinder& parts, std::string_view name,
                                                        std::function<void()> action);

// ---- get boosters ----

class GetBoostersPromoBehaviour final : public ShopTabBehaviour {
public:
    static constexpr const char* ClassName = "GetBoostersPromoBehaviour";

    struct ShopBooster {
        std::string Name;  // a booster code
        std::shared_ptr<Platform::UI::Text> TxtAmount;
    };

    // Every counter empty.
    void Reset();
    // An empty counter gets "x" and its amount at once; the others count up one after another,
    // in the list's order, from the number they show.
    void SetBoosters(const std::map<std::string, std::int32_t>& amounts);
    void CleanTweens();
    // Makes the card row as wide as `count` cards, so the row stays centred.
    void FitCards(std::size_t count);
    // Runs `hide` 1.5 s of game time later; the wait dies with the view.
    void DelayedHide(std::function<void()> hide);
    void OnClose();

    Platform::SceneObject* BoosterElementRoot() const { return ElementRoot(); }
    const std::vector<ShopBooster>& Boosters() const { return _listStructBoosters; }
    float CountersRaiseDuration() const { return _animCountersBoostersRaiseDuration; }
    const Platform::UI::SequencePtr& SequenceBoosters() const { return sequenceBoosters; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    Platform::UI::SequencePtr sequenceBoosters;
    std::vector<ShopBooster> _listStructBoosters;
    float _animCountersBoostersRaiseDuration = 1;
    float _cardWidth = 200, _cardSpacing = 16;
};

// ---- hot deal ----

class HotDealPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "HotDealPromoBehaviour";

    std::function<void()> ButtonAction;

    // The "credits" entry's text into the tickets, the "boosters" entry's into the boosters; an
    // entry the bonus lacks leaves its text as it is.
    void SetBonusValues(const boost::json::object& bonus);
    void ShowStateBuy();
    void ShowStateCollect();
    void OnButtonClick();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtTickets, _txtBoosters;
    std::shared_ptr<Platform::UI::Localize> _txtButton, _txtDescription;
};

// ---- starter pack and limited time bundle ----

class StarterPackPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "StarterPackPromoBehaviour";

    std::function<void()> BuyNowAction;

    void InitializeProduct(float price, float priceOld, const std::map<std::string, float>& boosters,
                           std::int32_t boosterAmount, const std::string& currency, std::int32_t creditsAmount);
    void OnBuyNow();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtValue, _txtAmountBoostersBasic, _txtAmountBoostersAdvanced,
        _txtAmountBoostersUnique, _txtAmountTickets, _txtAmountBoosters, _price;
};

class LimitedTimeBundlePromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "LimitedTimeBundlePromoBehaviour";

    std::function<void()> BuyNowAction;

    // Booster amounts by booster code.
    void InitializeProduct(float price, float priceOld, const std::map<std::string, std::int32_t>& boosters,
                           const std::string& currency, std::int32_t creditsAmount);
    // Shows the timer with `text`.
    void SetTimer(const std::string& text);
    void SetActiveTimer(bool active);
    void OnBuyNow();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtPrice, _txtPriceOld, _txtGiftBox, _txtDoubleDaub, _txtDoubleXp,
        _txtDoublePayout, _txtInstantWin, _txtTicket, _txtTimer;
    std::shared_ptr<Platform::SceneObject> _timer;
};

// ---- rate us and like us ----

class RateUsPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "RateUsPromoBehaviour";

    std::function<void()> RateUsAction;

    void OnRateUsClick();
    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;
};

class LikeUsPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "LikeUsPromoBehaviour";

    void OnClose();

    void WireParts(const Platform::UI::PartBinder& parts) override;
};

// ---- return ----

class ReturnPromoBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ReturnPromoBehaviour";

    struct ItemIcon {
        std::string Name;  // a booster code
        std::string Icon;  // its picture
    };
    struct FlyElement {
        std::shared_ptr<Platform::SceneObject> Object;
        std::shared_ptr<Platform::UI::Text> Amount;
    };

    std::function<void()> GetAwardAction;

    // "tickets" to the tickets' amount; any other entry sets the booster's icon and amount (the
    // last such entry wins). Amounts are written as their JSON text.
    void SetAwards(const boost::json::object& reward);
    // Tickets, booster and chest one after another, then the OK button.
    void StartAnimation();
    // The award action, then the close action.
    void OnOk();

    const Platform::UI::SequencePtr& Sequence() const { return _sequence; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AppendFlight(const FlyElement& element, double delay);

    std::vector<ItemIcon> _listStructItemIcons;
    std::shared_ptr<Platform::SceneObject> _buttonOk, _startPosition, _chest;
    std::shared_ptr<Platform::UI::Image> _boosterIcon;
    FlyElement _tickets, _boosters;
    Platform::UI::SequencePtr _sequence;
};

}  // namespace Project::UI
