/*
 * Fills the promotion popup views and plays their animations. Registering the classes at start-up
 * lets the templates name them; WireParts then fetches the text, image and object parts and hooks
 * the buttons, after which the mediator pushes values in through the setters. Button presses go
 * the other way, through On... handlers that run a stored action if one is set and otherwise do
 * nothing. The get boosters and return views also build tween sequences tied to their scene
 * object, and kill the sequence they hold when destroyed. Parts are null when a template lacks
 * them, so setters go through null-checking helpers or check for themselves.
 */
#include "Project/UI/Impl/View/Popups/Promotions/Behaviours/PromotionBehaviours.h"

#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"

#include <boost/json.hpp>

namespace Project::UI {

using Engine::Utils::Log;
using Shop::ShopNumberFormat;
namespace Tweens = Platform::UI::Tweens;

namespace {

// Runs during static initialisation; the constant exists only to trigger the lambda and is never
// read. A new view class of this file needs its own line here, under the ClassName its template
// uses.
[[maybe_unused]] const bool kRegistered = [] {
    Shop::RegisterShopElementViews();
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<GetBoostersPromoBehaviour>(GetBoostersPromoBehaviour::ClassName);
    registry.Register<HotDealPromoBehaviour>(HotDealPromoBehaviour::ClassName);
    registry.Register<StarterPackPromoBehaviour>(StarterPackPromoBehaviour::ClassName);
    registry.Register<LimitedTimeBundlePromoBehaviour>(LimitedTimeBundlePromoBehaviour::ClassName);
    registry.Register<RateUsPromoBehaviour>(RateUsPromoBehaviour::ClassName);
    registry.Register<LikeUsPromoBehaviour>(LikeUsPromoBehaviour::ClassName);
    registry.Register<ReturnPromoBehaviour>(ReturnPromoBehaviour::ClassName);
    return true;
}();

// All in seconds. The first is the wait of DelayedHide; the other four time the return popup.
constexpr double kDelayedHideSeconds = 1.5;
constexpr double kFlightSeconds = 0.4;
constexpr double kTicketsDelay = 1.0;
constexpr double kChestDelay = 0.5;
constexpr double kChestSeconds = 0.4;

// The null check is what lets a template leave out a text part, so setters call this without
// checking first.
void SetText(const std::shared_ptr<Platform::UI::Text>& text, std::string content) {
    if (text) text->SetText(std::move(content));
}

// A held pointer can outlast the scene object it refers to, so being non-null is not enough; the
// object must also be alive.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object && object->IsAlive()) object->SetActive(active);
}

// A value of a server dictionary as the player reads it: a number in its JSON form (3, not 3.0),
// a text as it stands.
std::string ValueText(const boost::json::value& value) {
    // Strings and doubles are handled before serialize, which would put quotes around a string and
    // write a double with an exponent, such as 3E0. Integers and the other kinds go through
    // serialize, so 50 gives "50".
    if (const auto* text = value.if_string()) return std::string(text->c_str(), text->size());
    if (value.is_double()) return Platform::Invariant::ToString(value.get_double());
    return boost::json::serialize(value);
}

// A missing, unreadable or negative setting gives the fallback; 0 is accepted. Callers pass the
// field itself as the fallback, so the default stays in one place, the field's initialiser.
float SettingOr(const Platform::UI::PartBinder& parts, std::string_view name, float fallback) {
    const auto text = parts.Setting(name);
    const auto value = text ? Platform::Invariant::ParseSingle(*text) : std::nullopt;
    return value && *value >= 0 ? *value : fallback;
}

// The number a counter shows ("x" and "#,0"); 0 and one warning for a text that is no number.
int Shown(const Platform::UI::Text& text) {
    // For "x1,250" the "x" is dropped and "1,250" is parsed as 1250. The prefix is optional, so a
    // template's plain number works too.
    std::string_view content = text.Content();
    if (!content.empty() && content.front() == 'x') content.remove_prefix(1);
    if (const auto value = ShopNumberFormat::ParseGrouped(content)) return static_cast<int>(*value);
    Log::Warn("The booster counter \"{0}\" shows no number; it counts from 0", text.Content());
    return 0;
}

void SetInteger(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t value) {
    SetText(text, std::to_string(value));
}

}  // namespace

// A part without a Button is still returned, only without a listener. The callers' lambdas capture
// the raw view pointer, so the button must not fire once the view is gone.
std::shared_ptr<Platform::SceneObject> WirePromoButton(const Platform::UI::PartBinder& parts, std::string_view name,
                                                        std::function<void()> action) {
    auto object = parts.Object(name);
    if (object)
        if (auto button = object->GetComponent<Platform::UI::Button>()) button->AddClickListener(std::move(action));
    return object;
}

// ---- get boosters ----

void GetBoostersPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ShopTabBehaviour::WireParts(parts);
    // Cleared first so that wiring the view again does not list the counters twice.
    _listStructBoosters.clear();
    // The numbering must have no gap: with booster0, booster1 and booster3, the loop stops at 2
    // and booster3 is never listed.
    for (int i = 0;; ++i) {
        const std::string part = "booster" + std::to_string(i);
        auto text = parts.Get<Platform::UI::Text>(part);
        if (!text) break;
        _listStructBoosters.push_back({parts.Setting(part + ".name").value_or(std::string()), std::move(text)});
    }
    _animCountersBoostersRaiseDuration =
        SettingOr(parts, "countersRaiseDuration", _animCountersBoostersRaiseDuration);
    _cardWidth = SettingOr(parts, "cardWidth", _cardWidth);
    _cardSpacing = SettingOr(parts, "cardSpacing", _cardSpacing);
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

// With no cards the width stays as it was; the formula would otherwise give minus one spacing.
void GetBoostersPromoBehaviour::FitCards(std::size_t count) {
    auto* root = ElementRoot();
    auto rect = root ? root->GetComponent<Platform::Scene::RectTransform>() : nullptr;
    if (!rect || count == 0) return;
    const float n = static_cast<float>(count);
    // With the default sizes, three cards give 3 * 200 + 2 * 16 = 632. The height is kept.
    rect->SetSize({n * _cardWidth + (n - 1) * _cardSpacing, rect->Size().y});
}

// Empty text is also the mark SetBoosters looks for: after a reset its next call writes the
// amounts at once instead of counting up to them.
void GetBoostersPromoBehaviour::Reset() {
    for (const ShopBooster& booster : _listStructBoosters) SetText(booster.TxtAmount, "");
}

void GetBoostersPromoBehaviour::SetBoosters(const std::map<std::string, std::int32_t>& amounts) {
    auto* engine = GetEngine();
    auto* object = Object();
    if (!engine || !object) return;
    // An earlier sequence runs on; this one ends last.
    sequenceBoosters = Platform::UI::TweenManager::Of(*engine).Sequence();
    sequenceBoosters->SetTarget(object->shared_from_this());
    // The duration is shared by the whole list: 1 second over five counters gives 0.2 seconds
    // each. Counters filled at once or skipped still take their share, so the sequence can end
    // sooner than the full duration.
    const double step = _listStructBoosters.empty()
                            ? 0
                            : _animCountersBoostersRaiseDuration / static_cast<double>(_listStructBoosters.size());
    for (const ShopBooster& booster : _listStructBoosters) {
        if (!booster.TxtAmount) continue;
        const auto found = amounts.find(booster.Name);
        // A booster missing from the amounts counts as 0, so a counter showing "x3" runs down to
        // "x0".
        const int target = found == amounts.end() ? 0 : found->second;
        if (booster.TxtAmount->Content().empty()) {
            booster.TxtAmount->SetText("x" + std::to_string(target));
            continue;
        }
        // The tween holds the text weakly, so it neither keeps a destroyed view's text alive nor
        // writes to it once it is gone.
        std::weak_ptr<Platform::UI::Text> weak = booster.TxtAmount;
        auto tween = Tweens::ToInt(
            *engine,
            [weak] {
                const auto shown = weak.lock();
                return shown ? Shown(*shown) : 0;
            },
            [weak](int value) {
                if (const auto shown = weak.lock()) shown->SetText("x" + ShopNumberFormat::Grouped(value));
            },
            target, step);
        // Append places each tween after the previous one, which makes the counters run in turn
        // rather than together.
        sequenceBoosters->Append(tween);
    }
}

// Can be called repeatedly, since the pointer is cleared after the kill. It does not touch the
// wait started by DelayedHide, which is a sequence of its own.
void GetBoostersPromoBehaviour::CleanTweens() {
    if (sequenceBoosters) sequenceBoosters->Kill();
    sequenceBoosters = nullptr;
}

// If the view is already gone, `hide` is dropped and not run, so nothing that must happen in every
// case should depend on it.
void GetBoostersPromoBehaviour::DelayedHide(std::function<void()> hide) {
    auto* object = Object();
    if (!object || !object->IsAlive()) return;
    auto wait = Platform::UI::TweenManager::Of(object->GetEngine()).Sequence();
    wait->SetTarget(object->shared_from_this());
    wait->AppendInterval(kDelayedHideSeconds).AppendCallback(std::move(hide));
}

void GetBoostersPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void GetBoostersPromoBehaviour::OnDestroy() {
    // The tweens are stopped before the counters they write to are released, and the base class is
    // torn down last.
    CleanTweens();
    _listStructBoosters.clear();
    ShopTabBehaviour::OnDestroy();
}

// ---- hot deal ----

void HotDealPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _txtTickets = parts.Get<Platform::UI::Text>("txtTickets");
    _txtBoosters = parts.Get<Platform::UI::Text>("txtBoosters");
    _txtButton = parts.Get<Platform::UI::Localize>("txtButton");
    _txtDescription = parts.Get<Platform::UI::Localize>("txtDescription");
    WirePromoButton(parts, "btnMain", [this] { OnButtonClick(); });
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

// Each entry is looked up on its own, so a bonus of {"credits": 50} writes "50" to the tickets and
// leaves the boosters text alone.
void HotDealPromoBehaviour::SetBonusValues(const boost::json::object& bonus) {
    if (const auto* credits = bonus.if_contains("credits")) SetText(_txtTickets, ValueText(*credits));
    if (const auto* boosters = bonus.if_contains("boosters")) SetText(_txtBoosters, ValueText(*boosters));
}

void HotDealPromoBehaviour::ShowStateBuy() {
    if (_txtDescription) _txtDescription->SetTerm("buy_any_tickets");
    if (_txtButton) _txtButton->SetTerm("BUY");
}

void HotDealPromoBehaviour::ShowStateCollect() {
    // Both states use the same description term; only the button's term tells them apart. These
    // are keys for Localize, not the text the player reads.
    if (_txtDescription) _txtDescription->SetTerm("buy_any_tickets");
    if (_txtButton) _txtButton->SetTerm("COLLECT");
}

void HotDealPromoBehaviour::OnButtonClick() {
    if (ButtonAction) ButtonAction();
}

void HotDealPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void HotDealPromoBehaviour::OnDestroy() {
    // Releasing the action also frees whatever its captures hold, and a late press then finds
    // nothing to run.
    ButtonAction = nullptr;
    _txtTickets = _txtBoosters = nullptr;
    _txtButton = _txtDescription = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- starter pack ----

void StarterPackPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _txtValue = parts.Get<Platform::UI::Text>("txtValue");
    _txtAmountBoostersBasic = parts.Get<Platform::UI::Text>("txtAmountBoostersBasic");
    _txtAmountBoostersAdvanced = parts.Get<Platform::UI::Text>("txtAmountBoostersAdvanced");
    _txtAmountBoostersUnique = parts.Get<Platform::UI::Text>("txtAmountBoostersUnique");
    _txtAmountTickets = parts.Get<Platform::UI::Text>("txtAmountTickets");
    _txtAmountBoosters = parts.Get<Platform::UI::Text>("txtAmountBoosters");
    _price = parts.Get<Platform::UI::Text>("price");
    WirePromoButton(parts, "btnBuy", [this] { OnBuyNow(); });
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

void StarterPackPromoBehaviour::InitializeProduct(float price, float priceOld,
                                                  const std::map<std::string, float>& boosters,
                                                  std::int32_t boosterAmount, const std::string& currency,
                                                  std::int32_t creditsAmount) {
    // Looks up a category's price by its exact, case-sensitive name; a category missing from the
    // map is shown as the price text of 0 rather than left blank.
    const auto sum = [&](const char* category) {
        const auto found = boosters.find(category);
        return Engine::Billing::PriceText(found == boosters.end() ? 0.0f : found->second);
    };
    // The old price is written without a currency, the current one with the currency after a
    // space. Both amounts get a plus sign, so 50 credits read "+50".
    SetText(_txtValue, Engine::Billing::PriceText(priceOld));
    SetText(_price, Engine::Billing::PriceText(price) + " " + currency);
    SetText(_txtAmountTickets, "+" + std::to_string(creditsAmount));
    SetText(_txtAmountBoosters, "+" + std::to_string(boosterAmount));
    SetText(_txtAmountBoostersBasic, sum("Basic"));
    SetText(_txtAmountBoostersAdvanced, sum("Advanced"));
    SetText(_txtAmountBoostersUnique, sum("Unique"));
}

void StarterPackPromoBehaviour::OnBuyNow() {
    if (BuyNowAction) BuyNowAction();
}

void StarterPackPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void StarterPackPromoBehaviour::OnDestroy() {
    BuyNowAction = nullptr;
    _txtValue = _txtAmountBoostersBasic = _txtAmountBoostersAdvanced = _txtAmountBoostersUnique = nullptr;
    _txtAmountTickets = _txtAmountBoosters = _price = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- limited time bundle ----

void LimitedTimeBundlePromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _txtPrice = parts.Get<Platform::UI::Text>("txtPrice");
    _txtPriceOld = parts.Get<Platform::UI::Text>("txtPriceOld");
    _txtGiftBox = parts.Get<Platform::UI::Text>("txtGiftBox");
    _txtDoubleDaub = parts.Get<Platform::UI::Text>("txtDoubleDaub");
    _txtDoubleXp = parts.Get<Platform::UI::Text>("txtDoubleXp");
    _txtDoublePayout = parts.Get<Platform::UI::Text>("txtDoublePayout");
    _txtInstantWin = parts.Get<Platform::UI::Text>("txtInstantWin");
    _txtTicket = parts.Get<Platform::UI::Text>("txtTicket");
    _txtTimer = parts.Get<Platform::UI::Text>("txtTimer");
    _timer = parts.Object("timer");
    WirePromoButton(parts, "btnBuy", [this] { OnBuyNow(); });
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

void LimitedTimeBundlePromoBehaviour::InitializeProduct(float price, float priceOld,
                                                        const std::map<std::string, std::int32_t>& boosters,
                                                        const std::string& currency, std::int32_t creditsAmount) {
    SetText(_txtPriceOld, Engine::Billing::PriceText(priceOld));
    SetText(_txtPrice, Engine::Billing::PriceText(price) + " " + currency);
    SetInteger(_txtTicket, creditsAmount);
    // "single_daub" is not shown; a booster the pack lacks keeps the template's text.
    const std::pair<const char*, const std::shared_ptr<Platform::UI::Text>*> rows[] = {
        {"gift_box", &_txtGiftBox},       {"double_daub", &_txtDoubleDaub},   {"double_xp", &_txtDoubleXp},
        {"double_payout", &_txtDoublePayout}, {"instant_win", &_txtInstantWin}};
    // With {"double_xp": 3} only the double XP text changes, to "3". Codes outside the table are
    // ignored.
    for (const auto& [code, text] : rows)
        if (const auto found = boosters.find(code); found != boosters.end()) SetInteger(*text, found->second);
}

void LimitedTimeBundlePromoBehaviour::SetTimer(const std::string& text) {
    // Each call shows the timer again, so updating the text after SetActiveTimer(false) brings it
    // back.
    SetActive(_timer, true);
    SetText(_txtTimer, text);
}

void LimitedTimeBundlePromoBehaviour::SetActiveTimer(bool active) {
    SetActive(_timer, active);
}

void LimitedTimeBundlePromoBehaviour::OnBuyNow() {
    if (BuyNowAction) BuyNowAction();
}

void LimitedTimeBundlePromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void LimitedTimeBundlePromoBehaviour::OnDestroy() {
    BuyNowAction = nullptr;
    _txtPrice = _txtPriceOld = _txtGiftBox = _txtDoubleDaub = _txtDoubleXp = nullptr;
    _txtDoublePayout = _txtInstantWin = _txtTicket = _txtTimer = nullptr;
    _timer = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- rate us and like us ----

void RateUsPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    WirePromoButton(parts, "btnRate", [this] { OnRateUsClick(); });
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

// Runs only the rate action; the popup stays open unless that action closes it.
void RateUsPromoBehaviour::OnRateUsClick() {
    if (RateUsAction) RateUsAction();
}

void RateUsPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void RateUsPromoBehaviour::OnDestroy() {
    RateUsAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// This view keeps no parts and no action of its own, so it needs no OnDestroy.
void LikeUsPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    WirePromoButton(parts, "btnClose", [this] { OnClose(); });
}

void LikeUsPromoBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

// ---- return ----

void ReturnPromoBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _listStructItemIcons.clear();
    // The name setting ends the list, so the numbering must have no gap here either. An entry
    // without an icon setting is kept with an empty icon.
    for (int i = 0;; ++i) {
        const std::string part = "itemIcon" + std::to_string(i);
        const auto name = parts.Setting(part + ".name");
        if (!name) break;
        _listStructItemIcons.push_back({*name, parts.Setting(part + ".icon").value_or(std::string())});
    }
    // Unlike the close buttons elsewhere, this object is kept, because Awake hides it and the end
    // of the animation shows it.
    _buttonOk = WirePromoButton(parts, "buttonOk", [this] { OnOk(); });
    _startPosition = parts.Object("startPosition");
    _chest = parts.Object("chest");
    _tickets = {parts.Object("tickets"), parts.Get<Platform::UI::Text>("tickets.amount")};
    _boosters = {parts.Object("boosters"), parts.Get<Platform::UI::Text>("boosters.amount")};
    _boosterIcon = parts.Get<Platform::UI::Image>("boosters.icon");
}

// Sets the starting picture for StartAnimation: flying items, their amounts and the OK button are
// all hidden. It works on the parts found by WireParts, so the wiring has to come first.
void ReturnPromoBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    for (const FlyElement* element : {&_tickets, &_boosters}) {
        SetActive(element->Object, false);
        if (element->Amount)
            if (auto* object = element->Amount->Object()) object->SetActive(false);
    }
    SetActive(_buttonOk, false);
}

// With {"tickets": 20, "double_xp": 3}, the tickets amount reads "20", the boosters amount "3",
// and the icon is the one listed under "double_xp".
void ReturnPromoBehaviour::SetAwards(const boost::json::object& reward) {
    for (const auto& [key, value] : reward) {
        if (key == "tickets") {
            SetText(_tickets.Amount, ValueText(value));
            continue;
        }
        if (_boosterIcon) {
            std::string icon;
            // The first entry with the code wins. Without a match `icon` stays empty and is still
            // passed on to SetSprite.
            for (const ItemIcon& item : _listStructItemIcons)
                if (item.Name == std::string_view(key)) {
                    icon = item.Icon;
                    break;
                }
            _boosterIcon->SetSprite(icon);
        }
        SetText(_boosters.Amount, ValueText(value));
    }
}

// Adds one item's flight to the current sequence, so `_sequence` must already be set. An item
// without a transform adds nothing, not even its delay.
void ReturnPromoBehaviour::AppendFlight(const FlyElement& element, double delay) {
    auto transform = element.Object ? element.Object->GetComponent<Platform::Scene::Transform>() : nullptr;
    auto start = _startPosition ? _startPosition->GetComponent<Platform::Scene::Transform>() : nullptr;
    if (!transform) return;
    // The item's place in the template is the flight's target, so it must be read before the item
    // is moved to the start.
    const auto place = transform->Position();
    if (start) transform->SetPosition(start->Position());
    auto move = Tweens::MoveTo(*transform, place, kFlightSeconds);
    // The callbacks own copies of the pointers, because `element` refers to a member that
    // OnDestroy empties.
    auto object = element.Object;
    auto amount = element.Amount;
    // The item is already at the start position but stays hidden until its own turn; its amount
    // appears only on landing.
    move->OnStart([object] { SetActive(object, true); });
    move->OnComplete([amount] {
        if (amount)
            if (auto* shown = amount->Object()) shown->SetActive(true);
    });
    if (delay > 0) _sequence->AppendInterval(delay);
    _sequence->Append(move);
}

void ReturnPromoBehaviour::StartAnimation() {
    auto* object = Object();
    if (!object || !object->IsAlive()) return;
    // Stops a run still in progress, so that two sequences do not move the same objects.
    if (_sequence) _sequence->Kill();
    _sequence = Platform::UI::TweenManager::Of(object->GetEngine()).Sequence();
    _sequence->SetTarget(object->shared_from_this());
    // With every part present, the tickets fly from 1.0 to 1.4 seconds and the boosters from 1.4
    // to 1.8; after a 0.5 second wait the chest shrinks from 2.3 to 2.7, and then the OK button
    // appears.
    AppendFlight(_tickets, kTicketsDelay);
    AppendFlight(_boosters, 0);
    if (auto chest = _chest ? _chest->GetComponent<Platform::Scene::Transform>() : nullptr) {
        _sequence->AppendInterval(kChestDelay);
        _sequence->Append(Tweens::ScaleTo(*chest, {0, 0, 0}, kChestSeconds));
    }
    auto chestObject = _chest;
    auto ok = _buttonOk;
    // Added outside the chest check, so the OK button is shown even when the template has no chest
    // or no flying items.
    _sequence->AppendCallback([chestObject, ok] {
        SetActive(chestObject, false);
        SetActive(ok, true);
    });
}

void ReturnPromoBehaviour::OnOk() {
    // The award is requested while the popup is still open; either action may be unset and is then
    // skipped.
    if (GetAwardAction) GetAwardAction();
    if (CloseAction) CloseAction();
}

void ReturnPromoBehaviour::OnDestroy() {
    // Killed first, so that no callback of the animation shows or moves objects while the view is
    // being taken down.
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
    GetAwardAction = nullptr;
    _listStructItemIcons.clear();
    _buttonOk = _startPosition = _chest = nullptr;
    _boosterIcon = nullptr;
    _tickets = _boosters = {};
    VeltraUIComponentBehaviour::OnDestroy();
}

}  // namespace Project::UI
