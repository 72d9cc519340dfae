/*
 * Runs the shop's two tabs: their counters, currency line and row of product cards. On
 * registration each mediator resets its view and then sends its requests; the answers come back
 * through its own handlers during those sends, so the view is filled before Show. A product list
 * goes to ShopCardList, whose routine waits, then makes the cards one frame at a time, calling the
 * mediator's fill callback on each and handing it a buy callback that ends in BuyProduct. A
 * currency change requests the products again, which replaces all cards. Removal must clear the
 * card list while the view exists, since the routine works on a raw view pointer.
 */
#include "Project/UI/Impl/View/Popups/Shop/ShopTabs/ShopTabsViews.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Common/ScrollHintBehaviour.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

namespace Project::UI {

using Engine::Utils::Log;

using Shop::ShopNumberFormat;
namespace Tweens = Platform::UI::Tweens;

namespace {

// Runs during static initialization, so the card views and both tab behaviours are registered
// before a template asks for them by name.
[[maybe_unused]] const bool kRegistered = [] {
    Shop::RegisterShopElementViews();
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<ShopTicketsTabBehaviour>(ShopTicketsTabBehaviour::ClassName);
    registry.Register<ShopBoostersTabBehaviour>(ShopBoostersTabBehaviour::ClassName);
    return true;
}();

// A setting that is missing, unreadable or negative gives the fallback, while 0 is accepted: "0.5"
// gives 0.5, "0" gives 0, "-1" gives the fallback. Parsing is culture-independent, so the decimal
// point reads the same on each device.
float SettingOr(const Platform::UI::PartBinder& parts, std::string_view name, float fallback) {
    const auto text = parts.Setting(name);
    const auto value = text ? Platform::Invariant::ParseSingle(*text) : std::nullopt;
    return value && *value >= 0 ? *value : fallback;
}

// The number a counter shows ("#,0", an "x" before it allowed); 0 when it shows none.
int Shown(const Platform::UI::Text& text) {
    // The label's text is the only record of the number on show, so this must be able to read back
    // what CountUp writes: "1,250" gives 1250 and "x12" gives 12.
    std::string_view content = text.Content();
    if (!content.empty() && content.front() == 'x') content.remove_prefix(1);
    const auto value = ShopNumberFormat::ParseGrouped(content);
    return value ? static_cast<int>(*value) : 0;
}

// Counts from the number the label shows now to the new one, so the caller needs no old value. The
// text must not be null, as its engine is taken at once.
Platform::UI::TweenPtr CountUp(const std::shared_ptr<Platform::UI::Text>& text, int to, double duration,
                               std::string prefix) {
    // The tween can outlive the label, so its callbacks hold it weakly; once the label is gone
    // they read 0 and write nothing.
    std::weak_ptr<Platform::UI::Text> weak = text;
    auto tween = Tweens::ToInt(
        *text->GetEngine(),
        [weak] {
            auto shown = weak.lock();
            return shown ? Shown(*shown) : 0;
        },
        [weak, prefix](int value) {
            if (auto shown = weak.lock()) shown->SetText(prefix + ShopNumberFormat::Grouped(value));
        },
        to, duration);
    if (auto* object = text->Object()) tween->SetTarget(object->shared_from_this());
    return tween;
}

// Gives an empty string while the settings are missing or no currency is known; a later
// CurrencyChanged then fills in the line.
std::string CurrencyOf(const Quillon::Patterns::Communicator& mediator) {
    const auto settings = mediator.FindProxy<Engine::Settings::CommonSettingsProxy>();
    return settings && settings->Currency() ? *settings->Currency() : std::string();
}

}  // namespace

// ---- the tab base ----

void ShopTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _idleAnimations = parts.Object("idleAnimations");
    _elementRoot = parts.Object("elementRoot");
    _currencyLine = parts.Object("currencyLine");
    // The field's own initial value is the fallback, so a template without this setting keeps the
    // default.
    _appearanceDelay = SettingOr(parts, "appearanceDelay", _appearanceDelay);
}

// Climbs from the card root and stops before the tab's own object, so a hint outside the tab is
// not picked up. The pointer is borrowed from the component, and null means there is no card root
// or no hint.
ScrollHintBehaviour* ShopTabBehaviour::ScrollHint() const {
    // The card root is the row's content, two levels under the scroll rect.
    for (auto* o = _elementRoot ? _elementRoot->Parent() : nullptr; o && o != Object(); o = o->Parent())
        if (auto hint = o->GetComponent<ScrollHintBehaviour>()) return hint.get();
    return nullptr;
}

IdleAnimationsBehaviour* ShopTabBehaviour::IdleAnimations() const {
    return _idleAnimations ? _idleAnimations->GetComponent<IdleAnimationsBehaviour>().get() : nullptr;
}

void ShopTabBehaviour::SetCurrency(const std::string& currency) {
    if (!_currencyLine) return;
    // The currency goes in as a parameter of the localized line, so the wording around it stays
    // with the translation.
    if (auto localize = _currencyLine->GetComponent<Platform::UI::Localize>())
        localize->SetParameter("CURRENCY", currency);
}

void ShopTabBehaviour::OnDestroy() {
    _idleAnimations = _elementRoot = _currencyLine = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the tickets tab ----

void ShopTicketsTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ShopTabBehaviour::WireParts(parts);
    _ticketSprites = parts.SpriteList("tickets");
    _firstTimeBuyerPanel = parts.Object("firstTimeBuyerPanel");
    _hotDealButton = parts.Object("btnHotDeal");
    _counters = parts.Object("counters");
    _txtTicketCount = parts.Get<Platform::UI::Text>("txtTicketCount");
    _txtBoosterCount = parts.Get<Platform::UI::Text>("txtBoosterCount");
    _counterDuration = SettingOr(parts, "counterDuration", _counterDuration);
    // The button component sits on the same object that is shown and hidden, so hiding the object
    // takes the button away with it.
    _btnHotDeal = _hotDealButton ? _hotDealButton->GetComponent<Platform::UI::Button>() : nullptr;
    if (_btnHotDeal) _hotDealListener = _btnHotDeal->AddClickListener([this] { OnHotDealClick(); });
}

// The texts must be emptied, not set to 0: SetCount takes an empty label as the sign to write the
// first value at once. The first-time-buyer panel stays hidden until PromoChecked asks for it.
void ShopTicketsTabBehaviour::ResetView() {
    if (_txtTicketCount) _txtTicketCount->SetText("");
    if (_txtBoosterCount) _txtBoosterCount->SetText("");
    if (_firstTimeBuyerPanel) _firstTimeBuyerPanel->SetActive(false);
    if (_hotDealButton) _hotDealButton->SetActive(false);
    if (_counters) _counters->SetActive(true);
}

// The panel takes the place of the counters, so one is switched off as the other comes on. The hot
// deal button shows only if that offer is active too.
void ShopTicketsTabBehaviour::ShowFirstTimeBuyer(bool hotDeal) {
    if (_firstTimeBuyerPanel) _firstTimeBuyerPanel->SetActive(true);
    if (_hotDealButton) _hotDealButton->SetActive(hotDeal);
    if (_counters) _counters->SetActive(false);
}

void ShopTicketsTabBehaviour::SetTicketCount(std::int32_t value) {
    SetCount(_txtTicketCount, value);
}
void ShopTicketsTabBehaviour::SetBoosterCount(std::int32_t value) {
    SetCount(_txtBoosterCount, value);
}

void ShopTicketsTabBehaviour::SetCount(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t value) {
    if (!text) return;
    // The first value after a reset appears at once and later ones count up: an empty label given
    // 1250 reads "1,250" immediately, and a following 1300 runs from 1250 to 1300 over
    // _counterDuration.
    if (text->Content().empty()) {
        text->SetText(ShopNumberFormat::Grouped(value));
        return;
    }
    // A running count is left to end on its own; the later one ends last.
    CountUp(text, value, _counterDuration, "");
}

std::optional<std::string> ShopTicketsTabBehaviour::GetTicketSpriteById(std::int32_t id) const {
    // The id comes from a place in the product list and can exceed the pictures in the template:
    // with 4 pictures, 0 to 3 are valid and 4 gives nullopt, which the caller handles.
    if (id < 0 || static_cast<std::size_t>(id) >= _ticketSprites.size()) return std::nullopt;
    return _ticketSprites[static_cast<std::size_t>(id)];
}

void ShopTicketsTabBehaviour::OnHotDealClick() {
    if (HotDealAction) HotDealAction();
}

void ShopTicketsTabBehaviour::OnDestroy() {
    // The listener holds a raw this, so it comes off before the button is let go.
    if (_btnHotDeal) _btnHotDeal->RemoveClickListener(_hotDealListener);
    _btnHotDeal = nullptr;
    HotDealAction = nullptr;
    _firstTimeBuyerPanel = _hotDealButton = _counters = nullptr;
    _txtTicketCount = _txtBoosterCount = nullptr;
    ShopTabBehaviour::OnDestroy();
}

// ---- the boosters tab ----

void ShopBoostersTabBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ShopTabBehaviour::WireParts(parts);
    // Wiring again starts from an empty list, so rows are not doubled.
    _boosters.clear();
    // Rows are found by number until the first gap: with booster0, booster1 and booster3 in the
    // template, only the first two are taken.
    for (int i = 0;; ++i) {
        const std::string part = "booster" + std::to_string(i);
        auto text = parts.Get<Platform::UI::Text>(part);
        if (!text) break;
        // The row's name is the key SetBoosters looks up in the amounts, so in the template it
        // must equal the booster code.
        _boosters.push_back({parts.Setting(part + ".name").value_or(std::string()), std::move(text)});
    }
    _countDuration = SettingOr(parts, "countDuration", _countDuration);
}

void ShopBoostersTabBehaviour::ResetView() {
    for (const ShopBooster& booster : _boosters)
        if (booster.TxtAmount) booster.TxtAmount->SetText("");
}

void ShopBoostersTabBehaviour::SetBoosters(const ShopBoosterAmounts& amounts) {
    auto* engine = GetEngine();
    if (!engine) return;
    // The previous sequence runs on; the later one ends last.
    _sequence = Platform::UI::TweenManager::Of(*engine).Sequence();
    if (auto* object = Object()) _sequence->SetTarget(object->shared_from_this());
    // The duration is split over all rows: 2 seconds and 4 rows give 0.5 each. Rows written at
    // once use none of their share, so the whole can end sooner. The test for an empty list avoids
    // a division by zero.
    const double step = _boosters.empty() ? 0 : _countDuration / static_cast<double>(_boosters.size());
    for (const ShopBooster& booster : _boosters) {
        if (!booster.TxtAmount) continue;
        const auto found = amounts.find(booster.Name);
        // A booster absent from the amounts counts as 0, so its row never keeps an old number.
        const int target = found == amounts.end() ? 0 : found->second;
        // As with the ticket counters, an empty row is written directly. The others are appended
        // to the sequence, so they count one after another and not together.
        if (booster.TxtAmount->Content().empty())
            booster.TxtAmount->SetText("x" + std::to_string(target));
        else
            _sequence->Append(CountUp(booster.TxtAmount, target, step, "x"));
    }
}

void ShopBoostersTabBehaviour::CleanTweens() {
    if (_sequence) _sequence->Kill();
    _sequence = nullptr;
}

void ShopBoostersTabBehaviour::OnDestroy() {
    CleanTweens();
    _boosters.clear();
    ShopTabBehaviour::OnDestroy();
}

// ---- the card list ----

void ShopCardList::Start(ShopTabBehaviour& view, Engine::UI::ViewTemplate card, std::size_t count,
                         std::vector<std::string> codes, Fill fill, Buy buy) {
    // The running routine would go on adding the cards of the old list.
    if (_routine) view.StopRoutine(_routine);
    // The first list arrives within the tab's registration, before its show has activated it; an
    // inactive object hosts no routine, and the show follows in the same send anyway.
    if (auto* object = view.Object(); object && !object->IsActiveInHierarchy()) object->SetActive(true);
    // The handle is kept so that a newer list or Clear can stop this run. Make takes its arguments
    // by value because a coroutine outlives this call, and references to them would dangle.
    _routine = view.StartRoutine(Make(&view, std::move(card), count, std::move(codes), std::move(fill),
                                      std::move(buy)));
}

Platform::Routine ShopCardList::Make(ShopTabBehaviour* view, Engine::UI::ViewTemplate card, std::size_t count,
                                     std::vector<std::string> codes, Fill fill, Buy buy) {
    // The old cards go before the delay, so cards of two lists never stand side by side.
    RemoveCards();
    co_await Platform::WaitSeconds{view->AppearanceDelay()};
    // These raw pointers are held across the waits below, so the routine must be stopped before
    // the view goes; Clear does that.
    auto* root = view->ElementRoot();
    auto* idle = view->IdleAnimations();
    for (std::size_t i = 0; i < count; ++i) {
        // At most one card is made per frame, which spreads the cost of a long list.
        co_await Platform::EndOfFrame{};
        // Checked inside the loop, so an empty list ends without a warning.
        if (!card || !root) {
            Log::Warn("The shop has no card template or card root; no card is made");
            break;
        }
        auto object = Platform::UI::Instantiate(*view->GetEngine(), card, root);
        auto element = object ? object->GetComponent<Shop::ShopElementBehaviour>() : nullptr;
        if (!element) {
            // An object without a card view would stay in the row as a stray, so it is destroyed.
            // The loop then ends, since each further card would come from the same template.
            if (object) object->Destroy();
            Log::Warn("The shop's card template has no card view; no card is made");
            break;
        }
        // Needs codes to hold at least count entries; both mediators build one code per offer, in
        // list order.
        element->ElementName = "element_" + codes[i];
        object->SetName(element->ElementName);
        element->Code = codes[i];
        // Filled before Show, so the card doesn't appear with its template's texts.
        fill(*element, i);
        element->BuyAction = buy;
        // Recorded before Show, so RemoveCards finds this card even if the routine is stopped at a
        // later wait.
        _cards.push_back(object);
        element->Show();
        if (idle)
            idle->AddAnimation(element->MaskObject(), element->AnimatorIdle(), element->AnimationIdleDuration(),
                               true);
    }
    // Idle animations start only after the last card is in, or after the loop has ended early with
    // the cards made so far.
    if (idle) idle->SetAnimationsActive(true);
}

void ShopCardList::RemoveCards() {
    for (const auto& object : _cards) {
        // A card may already have been destroyed along with its parent; such entries are skipped.
        if (!object || !object->IsAlive()) continue;
        // Cuts the card's way back to the mediator before it is destroyed.
        if (auto element = object->GetComponent<Shop::ShopElementBehaviour>()) element->BuyAction = nullptr;
        object->Destroy();
    }
    _cards.clear();
}

void ShopCardList::Clear(ShopTabBehaviour* view) {
    // With a null or dead view there is nothing to stop the routine on, so only the handle is
    // dropped; the cards are removed in either case.
    if (view && view->IsAlive() && _routine) view->StopRoutine(_routine);
    _routine = {};
    RemoveCards();
}

// ---- the tickets tab's mediator ----

void ShopTicketsTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(Users::ProjectPlayerNoticeKey::BoosterCountChanged, &ShopTicketsTabMediator::OnBoosterCountChanged)
        .Add(Engine::Users::PlayerNoticeKey::CreditsChanged, &ShopTicketsTabMediator::OnCreditsChanged)
        .Add(ShopNoticeKey::TicketProductsUpdated, &ShopTicketsTabMediator::OnProductsUpdated)
        .Add(ShopNoticeKey::PromoChecked, &ShopTicketsTabMediator::OnPromoChecked)
        .Add(Engine::Billing::BillingNoticeKey::CurrencyChanged, &ShopTicketsTabMediator::OnCurrencyChanged);
}

void ShopTicketsTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (view) {
        // Comes before the counts and the requests: the emptied labels take their first values at
        // once, and a later reset would hide the panel that the PromoChecked answer may open.
        view->ResetView();
        if (const auto player = FindProxy<Engine::Users::IPlayerProxy>()) view->SetTicketCount(player->GetCredits());
        if (const auto game = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>())
            view->SetBoosterCount(game->GetBoosterCount());
    }
    // Both requests are answered before the send returns, so the promo panel is set and the card
    // routine started by the time Show runs.
    SendNotice(ShopNoticeKey::CheckPromo);
    SendNotice(ShopNoticeKey::UpdateTicketProducts);
    if (view) {
        view->SetCurrency(CurrencyOf(*this));
        // Captures this mediator raw, which is why OnRemove clears it.
        view->HotDealAction = [this] {
            PlayClickSound(*this);
            SendNotice(Engine::UI::UINoticeKey::ShowPopup, PopupConfig::HotDealPromo().AsPopup());
        };
    }
    Show();
}

void ShopTicketsTabMediator::OnRemove() {
    auto* view = Behaviour();
    if (view) {
        // Stopped first, since the cards it animates are destroyed by the Clear below.
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
        view->HotDealAction = nullptr;
    }
    // Runs before the base OnRemove, while the view can still stop the routine.
    _cards.Clear(view);
    UIComponentMediator::OnRemove();
}

void ShopTicketsTabMediator::OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice) {
    if (auto* view = Behaviour()) view->SetBoosterCount(notice.Value);
}

void ShopTicketsTabMediator::OnCreditsChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice) {
    if (auto* view = Behaviour()) view->SetTicketCount(notice.Value);
}

void ShopTicketsTabMediator::OnPromoChecked(const Promo::PromoCheckedNotice& notice) {
    // Without the first-time-buyer offer the layout from ResetView stays, whatever the hot deal
    // flag says.
    if (!notice.IsFirstTimeBuyerActive) return;
    if (auto* view = Behaviour()) view->ShowFirstTimeBuyer(notice.IsHotDealActive);
}

void ShopTicketsTabMediator::OnCurrencyChanged(const std::string& currency) {
    if (auto* view = Behaviour()) view->SetCurrency(currency);
    // The cards on show were filled under the old currency, so the list is asked for again and its
    // answer rebuilds them all.
    SendNotice(ShopNoticeKey::UpdateTicketProducts);
}

void ShopTicketsTabMediator::OnProductsUpdated(const BingoGame::TicketOfferList& list) {
    auto* view = Behaviour();
    // An empty list is logged and leaves the present cards standing, as Start is never reached.
    if (list.empty()) {
        Log::Error("The list is not valid");
        return;
    }
    if (!view) return;
    std::vector<std::string> codes;
    // An offer without a code still adds an entry, so index i means the same product in codes and
    // in list.
    for (const auto& offer : list) codes.push_back(offer.Code.value_or(std::string()));
    // May come back empty; the card routine checks for that and makes no cards.
    auto card = TryGetTemplate(&Assets::ShopTabAssetConfig::ShopTicketElement());
    // The cards keep the buy callback, so it holds the mediator weakly: it neither keeps it alive
    // nor calls into one that is gone.
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    // The fill callback copies the list, because it runs frames after the notice has been handled.
    // It holds the view raw, which works only while OnRemove stops the routine in time.
    _cards.Start(
        *view, card, list.size(), std::move(codes),
        [list, view](Shop::ShopElementBehaviour& element, std::size_t i) {
            const auto& offer = list[i];
            element.SetAmount(offer.Total, offer.Amount);
            element.SetPrice(offer.Price);
            element.SetTopLabel(offer.Tag);
            auto* ticket = dynamic_cast<Shop::ShopTicketElementBehaviour*>(&element);
            // A card of another type still has its amount, price and label; only the ticket
            // picture is left out.
            if (!ticket) return;
            // A card whose picture is missing keeps its template's picture.
            if (const auto sprite = view->GetTicketSpriteById(offer.IconId))
                ticket->SetTicketImage(*sprite);
            else
                Log::Warn("The shop has no ticket picture {0}; the card keeps its own", offer.IconId);
        },
        [self](const std::string& code) {
            // The downcast holds because the weak pointer was taken from this very mediator.
            if (auto mediator = self.lock())
                static_cast<ShopTicketsTabMediator&>(*mediator).BuyProduct(code);
        });
}

void ShopTicketsTabMediator::BuyProduct(const std::string& code) {
    // Once the mediator has no facade a late press ends here, before the sound and the notice.
    if (!Facade()) return;
    PlayClickSound(*this);
    SendNotice(ShopNoticeKey::BuyProduct, code);
}

// ---- the boosters tab's mediator ----

void ShopBoostersTabMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(ShopNoticeKey::BoosterProductsUpdated, &ShopBoostersTabMediator::OnProductsUpdated)
        .Add(ShopNoticeKey::BoostersUpdated, &ShopBoostersTabMediator::OnBoostersUpdated)
        .Add(Users::ProjectPlayerNoticeKey::BoosterCountChanged, &ShopBoostersTabMediator::OnBoosterCountChanged)
        .Add(Engine::Billing::BillingNoticeKey::CurrencyChanged, &ShopBoostersTabMediator::OnCurrencyChanged);
}

void ShopBoostersTabMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (view) {
        // Empties the rows first, so the amounts that answer UpdateBoosters are written at once
        // and do not count up.
        view->ResetView();
        if (auto* object = view->Object())
            _hintAreas.Connect(object->GetComponentsInChildren<HintAreaBehaviour>(true), *this);
    }
    // Answered during the send, like the product request after it, so the rows are filled before
    // Show.
    SendNotice(ShopNoticeKey::UpdateBoosters);
    SendNotice(ShopNoticeKey::UpdateBoosterProducts);
    if (view) view->SetCurrency(CurrencyOf(*this));
    Show();
}

void ShopBoostersTabMediator::OnRemove() {
    auto* view = Behaviour();
    if (view)
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
    // The hint areas were connected with this mediator, so they are released before the base
    // removal.
    _hintAreas.Reset();
    _cards.Clear(view);
    UIComponentMediator::OnRemove();
}

void ShopBoostersTabMediator::OnBoostersUpdated(const ShopBoosterAmounts& amounts) {
    if (auto* view = Behaviour()) view->SetBoosters(amounts);
}

// The notice carries only the total, which can't tell which row changed, so the amounts of all
// boosters are requested again.
void ShopBoostersTabMediator::OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>&) {
    SendNotice(ShopNoticeKey::UpdateBoosters);
}

void ShopBoostersTabMediator::OnCurrencyChanged(const std::string& currency) {
    if (auto* view = Behaviour()) view->SetCurrency(currency);
    // The answer restarts the card routine, so packs filled under the old currency are replaced.
    SendNotice(ShopNoticeKey::UpdateBoosterProducts);
}

void ShopBoostersTabMediator::OnProductsUpdated(const BingoGame::BoosterOfferList& list) {
    auto* view = Behaviour();
    // As in the tickets tab, an empty list is logged and the cards on show stay.
    if (list.empty()) {
        Log::Error("The list of messages is not valid");
        return;
    }
    if (!view) return;
    // The wide card is for exactly 4 packs; 3 or 5 use the normal one. The choice is made anew for
    // each list, so a refresh can change the card's shape.
    const auto& asset = list.size() == 4 ? Assets::ShopTabAssetConfig::ShopBoosterElementWide()
                                         : Assets::ShopTabAssetConfig::ShopBoosterElement();
    auto card = TryGetTemplate(&asset);
    std::vector<std::string> codes;
    for (const auto& offer : list) codes.push_back(offer.Code.value_or(std::string()));
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    // The fill callback needs no view here, only its own copy of the list, since the routine runs
    // after this handler has returned.
    _cards.Start(
        *view, card, list.size(), std::move(codes),
        [list](Shop::ShopElementBehaviour& element, std::size_t i) {
            const auto& offer = list[i];
            element.SetAmount(offer.Total, offer.Amount);
            element.SetPrice(offer.Price);
            element.SetTopLabel(offer.Tag);
            // The sums per booster group exist only on booster cards; another card type keeps just
            // the common fields.
            if (auto* booster = dynamic_cast<Shop::ShopBoosterElementBehaviour*>(&element))
                booster->SetBoosters(offer.Boosters);
        },
        [self](const std::string& code) {
            if (auto mediator = self.lock())
                static_cast<ShopBoostersTabMediator&>(*mediator).BuyProduct(code);
        });
}

void ShopBoostersTabMediator::BuyProduct(const std::string& code) {
    // The same stop as in the tickets tab: without a facade there is nobody to send the purchase
    // request to.
    if (!Facade()) return;
    PlayClickSound(*this);
    SendNotice(ShopNoticeKey::BuyProduct, code);
}

}  // namespace Project::UI
