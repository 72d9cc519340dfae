/*
 * Connects each promotion popup's view to the rest of the game: registration fills the view and
 * hooks up its buttons, a press sends a notice for a purchase, an award or a page, and removal
 * unhooks the view before the base class finishes. Data for the pack popups comes by request and
 * answer, so their handlers run inside OnRegister. Button actions hold their mediator weakly, and
 * one-time flags are set before the notice they guard, because a hiding popup can still be
 * pressed. Work in OnRemove that needs the facade is skipped when there is none.
 */
#include "Project/UI/Impl/View/Popups/Promotions/PromotionMediators.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/WebView/WebView.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Promo/API/ProjectPromoApiConfig.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoConfig.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Popups/Promotions/PromoPopupSupport.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <boost/json.hpp>

#include <fmt/format.h>
#include <cmath>
#include <utility>

namespace Project::UI {

using Engine::Utils::Log;
using Promo::ProjectPromoName;

namespace {

// The codes the two pack popups buy (the catalogue holds each pack under its group's name).
constexpr const char* kStarterPackProduct = "exclusive_starter_pack";
constexpr const char* kLimitedTimeBundleProduct = "limited_time_bundle_pack";

// Makes the payload of RemoveComponentState a pointer to the component base type and not to the
// popup type.
const Engine::UI::UIComponentConfigBase* AsComponent(const Engine::UI::PopupConfigBase* popup) {
    return popup;
}

// The dictionary under `name` in the promotion's custom settings; none when anything is missing.
const boost::json::object* CustomObject(const std::optional<Engine::Promo::PromoData>& promo,
                                        std::string_view name) {
    // The result points into the settings reached through promo, so callers keep promo in a local
    // variable for as long as they use it.
    if (!promo || !promo->CustomSettings) return nullptr;
    const auto* value = promo->CustomSettings->if_contains(name);
    // A value that is there but is not a JSON object also gives null.
    return value ? value->if_object() : nullptr;
}

// Null covers both a missing product list and an unknown code. BuyProduct uses that to decide
// whether a purchase is marked as in flight.
Engine::Products::ProductDataPtr ProductOf(const Quillon::Patterns::Communicator& mediator, const std::string& code) {
    const auto products = mediator.FindProxy<Engine::Products::ProductListProxy>();
    return products && products->HasData(code) ? products->GetData(code) : nullptr;
}

}  // namespace

void NativeReviewRequest::RequestReview() {
    // The platform decides whether its prompt shows; the game waits for nothing.
    if (auto review = Platform::WebView::StoreReviewSlot::Get()) review->RequestReview([](bool) {});
}

// ---- get boosters ----

void GetBoostersPromoMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    // The base class adds its own handlers first; leaving this call out would cut the popup off
    // from them.
    UIPopupMediator::Handlers(table);
    using Promo::GetBoostersPromoNoticeKey;
    table.Add(GetBoostersPromoNoticeKey::BoosterProductsUpdated, &GetBoostersPromoMediator::OnBoosterProductsUpdated)
        .Add(GetBoostersPromoNoticeKey::BoostersUpdated, &GetBoostersPromoMediator::OnBoostersUpdated)
        .Add(Users::ProjectPlayerNoticeKey::BoosterCountChanged, &GetBoostersPromoMediator::OnBoosterCountChanged)
        .Add(Engine::Billing::BillingNoticeKey::CurrencyChanged, &GetBoostersPromoMediator::OnCurrencyChanged)
        .Add(Engine::Billing::BillingNoticeKey::PurchaseResult, &GetBoostersPromoMediator::OnPurchaseResult);
}

// The order matters: reset the view, ask for the data, then show. The two requests are answered
// through OnBoostersUpdated and OnBoosterProductsUpdated before this method goes on.
void GetBoostersPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (view) {
        // Has to come before the requests below, or it would wipe what their answers put into the
        // view.
        view->Reset();
        if (auto* object = view->Object())
            _hintAreas.Connect(object->GetComponentsInChildren<HintAreaBehaviour>(true), *this);
    }
    // No buy has been pressed yet, so this first answer fills the counters without starting the
    // delayed hide.
    SendNotice(Promo::GetBoostersPromoNoticeKey::UpdateBoosters);
    SendNotice(Promo::GetBoostersPromoNoticeKey::UpdateBoosterProducts);
    if (view) {
        const auto settings = FindProxy<Engine::Settings::CommonSettingsProxy>();
        view->SetCurrency(settings && settings->Currency() ? *settings->Currency() : std::string());
    }
    Show();
}

void GetBoostersPromoMediator::OnRemove() {
    // Hints and cards are let go before the base removal, while the view can still be reached.
    _hintAreas.Reset();
    _cards.Clear(Behaviour());
    UIPopupMediator::OnRemove();
}

void GetBoostersPromoMediator::OnBoostersUpdated(const std::map<std::string, std::int32_t>& amounts) {
    auto* view = Behaviour();
    if (!view) return;
    view->SetBoosters(amounts);
    // After a buy, a booster update means the goods may have arrived, so the popup closes itself.
    // The hide comes later, when the mediator may already be gone, hence the weak action.
    if (_buyClicked) view->DelayedHide(WeakAction(*this, [](GetBoostersPromoMediator& self) { self.Hide(); }));
}

// The notice's own numbers are not used. A full refresh is requested instead, and it returns
// through OnBoostersUpdated, which is also where a popup with a pressed buy starts to close.
void GetBoostersPromoMediator::OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>&) {
    SendNotice(Promo::GetBoostersPromoNoticeKey::UpdateBoosters);
}

// The currency reaches the view before the cards are asked for again, so the new cards are built
// with it in place.
void GetBoostersPromoMediator::OnCurrencyChanged(const std::string& currency) {
    if (auto* view = Behaviour()) view->SetCurrency(currency);
    SendNotice(Promo::GetBoostersPromoNoticeKey::UpdateBoosterProducts);
}

void GetBoostersPromoMediator::OnBoosterProductsUpdated(const BingoGame::BoosterOfferList& list) {
    // An empty list leaves the cards already on screen as they are.
    if (list.empty()) {
        Log::Error("The list of messages is not valid");
        return;
    }
    auto* view = Behaviour();
    if (!view) return;
    auto card = TryGetTemplate(&Assets::PopupAssetConfig::GetBoostersPromoElement());
    std::vector<std::string> codes;
    // Codes stay in step with the list by index; an offer without a code keeps its place with an
    // empty string, so later cards do not shift.
    for (const auto& offer : list) codes.push_back(offer.Code.value_or(std::string()));
    view->FitCards(list.size());
    // The buy callback takes a code, which WeakAction cannot pass on, so the weak pointer is
    // locked by hand. The facade check that WeakAction makes is at the top of BuyProduct.
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    // Cards are made over later frames, after this handler has returned, so the fill callback
    // holds its own copy of the list and not a reference to the notice's data.
    _cards.Start(
        *view, card, list.size(), std::move(codes),
        [list](Shop::ShopElementBehaviour& element, std::size_t i) {
            const auto& offer = list[i];
            element.SetAmount(offer.Total, offer.Amount);
            element.SetPrice(offer.Price);
            element.SetTopLabel(offer.Tag);
            // Only elements of the booster kind can show the groups; another kind of template
            // still gets its amount, price and label.
            if (auto* booster = dynamic_cast<Shop::ShopBoosterElementBehaviour*>(&element))
                booster->SetBoosters(offer.Boosters);
        },
        [self](const std::string& code) {
            // The cast is sound because the weak pointer was taken from this very mediator type.
            if (auto mediator = std::static_pointer_cast<GetBoostersPromoMediator>(self.lock()))
                mediator->BuyProduct(code);
        });
}

void GetBoostersPromoMediator::BuyProduct(const std::string& code) {
    // A card can be pressed after the mediator has left its facade; then there is nobody to send
    // to.
    if (!Facade()) return;
    // A second press while the store works on the first would start a second payment.
    if (!_purchasesInFlight.Empty()) {
        Log::Info("A purchase of this popup is still in flight; the press of {0} is ignored", code);
        return;
    }
    PlayClickSound(*this);
    auto product = ProductOf(*this, code);
    // Marked before the send, so that a result arriving during it finds the mark and clears it;
    // marked afterwards, the popup would refuse further presses. An unknown product is not marked
    // and so cannot block the next press.
    if (product) (void)_purchasesInFlight.TryBegin(code);
    SendNotice(Engine::Billing::BillingNoticeKey::Purchase, product);
    // From now on the next booster update closes the popup. The flag is not taken back when a
    // purchase fails.
    _buyClicked = true;
}

// Lets the cards be pressed again once the store has answered, whatever the outcome.
void GetBoostersPromoMediator::OnPurchaseResult(const Engine::Billing::PurchaseDataPtr& purchase) {
    _purchasesInFlight.End(purchase);
}

// ---- hot deal ----

void HotDealPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (view) {
        // Kept in a local because the bonus object found below points into it.
        const auto promo = PromoRecord(*this, ProjectPromoName::HotDeal);
        if (const auto* bonus = CustomObject(promo, "bonus"))
            view->SetBonusValues(*bonus);
        else
            view->SetBonusValues(boost::json::object{{"credits", 11}, {"boosters", 10}});
    }
    const auto states = FindProxy<Engine::UI::UIStateProxy>();
    // Read once and kept, so the buttons and OnRemove agree on the variant even if the stored
    // state changes meanwhile. Without a state proxy the popup opens as the buy variant.
    _collectState = states && states->GetComponentState<Promo::HotDealState>(Config()) == Promo::HotDealState::Collect;
    if (view) {
        if (_collectState) {
            view->ButtonAction = WeakAction(*this, [](HotDealPromoMediator& self) { self.Collect(); });
            // Closing has to collect as well, so both controls share one action. The buy variant
            // leaves the close control as the base class set it.
            view->CloseAction = view->ButtonAction;
            view->ShowStateCollect();
        } else {
            view->ButtonAction = WeakAction(*this, [](HotDealPromoMediator& self) { self.Buy(); });
            view->ShowStateBuy();
        }
    }
    Show();
}

// Buys nothing itself: it leads to the shop's tab, and this popup then gets out of the way.
void HotDealPromoMediator::Buy() {
    PlayClickSound(*this);
    SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Shop().AsPopup(), "Tickets"});
    Hide();
}

void HotDealPromoMediator::Collect() {
    // Pressed again while hiding: the bonus is asked for once.
    if (_collected) return;
    // Set before the send and the hide, since OnRemove reads it to decide whether the award still
    // has to be requested.
    _collected = true;
    PlayClickSound(*this);
    SendNotice(Promo::ProjectPromoApiConfig::CollectHotDealAward().RequestNoticeKey());
    Hide();
}

void HotDealPromoMediator::OnRemove() {
    // Dropped first, so a late press cannot reach a mediator that is being removed.
    if (auto* view = Behaviour()) view->ButtonAction = nullptr;
    // Without a facade neither the award request nor the state removal can be sent.
    if (Facade()) {
        // Every way out collects: the back key hides the popup without its close control.
        if (_collectState && !_collected) {
            _collected = true;
            SendNotice(Promo::ProjectPromoApiConfig::CollectHotDealAward().RequestNoticeKey());
        }
        // Clears the stored state, so a leftover Collect does not decide how the next opening
        // looks.
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    }
    UIPopupMediator::OnRemove();
}

// ---- starter pack ----

void StarterPackPromoMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Promo::ProjectPromoNoticeKey::StarterPackUpdated, &StarterPackPromoMediator::OnStarterPackUpdated);
}

void StarterPackPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // Answered within the send through OnStarterPackUpdated, so the texts are in place before
    // Show. If there is no pack, no answer comes and the view keeps its own.
    SendNotice(Promo::ProjectPromoNoticeKey::UpdateStarterPack);
    if (auto* view = Behaviour())
        view->BuyNowAction = WeakAction(*this, [](StarterPackPromoMediator& self) { self.Buy(); });
    Show();
}

void StarterPackPromoMediator::OnStarterPackUpdated(const Promo::StarterPackNotice& notice) {
    if (auto* view = Behaviour())
        view->InitializeProduct(notice.Price, notice.PriceOld, notice.Boosters, notice.BoosterAmount, notice.Currency,
                                notice.CreditsAmount);
}

void StarterPackPromoMediator::Buy() {
    // A second press while the popup hides would start a second payment.
    if (_bought) return;
    // Never set back, so one mediator starts at most one purchase, even if that purchase fails.
    _bought = true;
    SendNotice(Engine::Billing::BillingNoticeKey::Purchase, ProductOf(*this, kStarterPackProduct));
    Hide();
}

void StarterPackPromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->BuyNowAction = nullptr;
    UIPopupMediator::OnRemove();
}

// ---- limited time bundle ----

void LimitedTimeBundlePromoMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Promo::ProjectPromoNoticeKey::LimitedTimeBundlePackUpdated, &LimitedTimeBundlePromoMediator::OnPackUpdated)
        .Add(Engine::Promo::PromoNoticeKey::TimeLeftChanged, &LimitedTimeBundlePromoMediator::OnTimeLeftChanged);
}

void LimitedTimeBundlePromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    SendNotice(Promo::ProjectPromoNoticeKey::UpdateLimitedTimeBundlePack);
    if (auto* view = Behaviour()) {
        view->BuyNowAction = WeakAction(*this, [](LimitedTimeBundlePromoMediator& self) { self.Buy(); });
        // No time left is known until the first TimeLeftChanged notice, so the timer starts
        // switched off.
        view->SetActiveTimer(false);
    }
    Show();
}

void LimitedTimeBundlePromoMediator::OnPackUpdated(const Promo::LimitedTimeBundlePackNotice& notice) {
    auto* view = Behaviour();
    if (!view) return;
    // The view wants plain counts by code, so the rest of each booster entry is dropped here.
    std::map<std::string, std::int32_t> amounts;
    for (const auto& [code, booster] : notice.Boosters) amounts[code] = booster.Amount;
    view->InitializeProduct(notice.Price, notice.PriceOld, amounts, notice.Currency, notice.CreditsAmount);
}

// Hours are dropped and the sign is ignored: 3725 seconds is 62 minutes and 5 seconds, and 62 % 60
// = 2 gives "02:05"; -65 seconds gives "01:05".
std::string LimitedTimeBundlePromoMediator::TimerText(const Platform::TimeSpan& timeLeft) {
    // The cast cuts off the fraction, so 59.9 seconds reads "00:59".
    const std::int64_t seconds = std::llabs(static_cast<std::int64_t>(timeLeft.TotalSeconds()));
    return fmt::format("{:02}:{:02}", (seconds / 60) % 60, seconds % 60);
}

void LimitedTimeBundlePromoMediator::OnTimeLeftChanged(const Engine::Promo::PromoTimeLeftNotice& notice) {
    // The notice carries a promotion code and may concern another promotion, whose countdown must
    // not drive this popup.
    if (notice.PromoCode != ProjectPromoName::LimitedTimeBundle) return;
    auto* view = Behaviour();
    if (!view) return;
    const double seconds = notice.TimeLeft.TotalSeconds();
    // Truncation goes towards zero, so anything between -1 and 1 second, both ends excluded, hides
    // the popup. This test comes first, or 0.5 would show "00:00". At 1 second the timer reads
    // "00:01"; at -1.5 it is switched off and the popup stays open.
    if (static_cast<std::int64_t>(std::trunc(seconds)) == 0)
        Hide();
    else if (seconds > 0)
        view->SetTimer(TimerText(notice.TimeLeft));
    else
        view->SetActiveTimer(false);
}

void LimitedTimeBundlePromoMediator::Buy() {
    if (_bought) return;
    // Works as in the starter pack: set once, before the send, and kept for the mediator's life.
    _bought = true;
    SendNotice(Engine::Billing::BillingNoticeKey::Purchase,
               ProductOf(*this, kLimitedTimeBundleProduct));
    Hide();
}

void LimitedTimeBundlePromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->BuyNowAction = nullptr;
    UIPopupMediator::OnRemove();
}

// ---- rate us ----

void RateUsPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // Show is not called here, unlike in the mediators that fill their view first; this one passes
    // true to the base constructor.
    _rated = false;
    if (auto* view = Behaviour()) view->RateUsAction = WeakAction(*this, [](RateUsPromoMediator& self) { self.Rate(); });
}

void RateUsPromoMediator::Rate() {
    // The popup hides after a press; a second press before it has gone would open a second store
    // page and count a second rating.
    if (std::exchange(_rated, true)) return;
    PlayClickSound(*this);
    // Completion and analytics are sent before the store is opened, so they do not depend on what
    // happens there.
    SendNotice(Engine::Promo::PromoNoticeKey::CompleteIfActivePromo,
               std::make_shared<Engine::Promo::CompleteActivePromoNotice>(std::string(ProjectPromoName::RateUs)));
    SendNotice(Engine::Analytics::AnalyticsNoticeKey::RateUs);
    // Stays empty when the settings proxy or the current version is missing; the rating then goes
    // on without being remembered.
    std::optional<std::string> version;
    if (const auto versions = FindProxy<Engine::Settings::VersionSettingsProxy>())
        if (const auto current = versions->Current()) version = current->ToString();
    const auto preferences = Engine::LocalStorage::PreferencesSlot::Get();
    // Must be read before the version is written below. Afterwards the key would be there, each
    // rating would count as a repeat, and the review prompt would not be asked for.
    const bool rated = preferences && preferences->HasKey(Promo::kRateUsLatestVersion);
    if (preferences && version) {
        preferences->SetString(Promo::kRateUsLatestVersion, *version);
        // A failed save is only logged; the player still gets to the store.
        if (!preferences->Save()) Log::Warn("The rate us version is kept for this run only");
    } else {
        Log::Warn("The client version or the preferences are missing; the rating is not remembered");
    }
    const auto options = FindProxy<Engine::App::ApplicationOptionsProxy>();
    // The prompt is for a first rating on iOS. A repeat there, any other platform or missing
    // options leads to the store link. Without preferences no earlier rating is known, so iOS asks
    // for the prompt again.
    if (!rated && options && options->IsIos()) {
        NativeReviewRequest::RequestReview();
    } else {
        const auto settings = FindProxy<Settings::ProjectSettingsProxy>();
        SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl,
                   settings ? settings->RateUsLink().value_or(std::string()) : std::string());
    }
    Hide();
}

void RateUsPromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->RateUsAction = nullptr;
    UIPopupMediator::OnRemove();
}

// ---- like us ----

void LikeUsPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // Full screen is left before the host is asked for its like control, which is not drawn by
    // this view.
    SendNotice(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode, false);
    if (const auto host = FindProxy<Engine::ExternalInterface::IExternalInterfaceService>()) host->LikeShow();
}

void LikeUsPromoMediator::OnRemove() {
    // The facade is checked first because looking up the host needs it.
    if (Facade())
        if (const auto host = FindProxy<Engine::ExternalInterface::IExternalInterfaceService>()) host->LikeHide();
    UIPopupMediator::OnRemove();
}

// ---- return ----

void ReturnPromoMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    const auto promo = PromoRecord(*this, ProjectPromoName::Return);
    if (auto* view = Behaviour()) {
        // Without a reward in the settings the view keeps its own awards; the button is hooked up
        // either way.
        if (const auto* reward = CustomObject(promo, "reward")) view->SetAwards(*reward);
        view->GetAwardAction = WeakAction(*this, [](ReturnPromoMediator& self) { self.GetAward(); });
    }
    Show();
}

void ReturnPromoMediator::OnShown() {
    UIPopupMediator::OnShown();
    // Started only once the popup is shown; the awards it plays with were set during registration.
    if (auto* view = Behaviour()) view->StartAnimation();
}

void ReturnPromoMediator::GetAward() {
    // The gift is asked for once, however often OK is pressed while the popup hides.
    if (_collected) return;
    // Set before the request, as in the hot deal, but here OnRemove does not collect: the gift is
    // requested by the button alone.
    _collected = true;
    PlayClickSound(*this);
    SendNotice(Promo::ProjectPromoApiConfig::CollectReturnPromoAward().RequestNoticeKey());
    Hide();
}

void ReturnPromoMediator::OnRemove() {
    if (auto* view = Behaviour()) view->GetAwardAction = nullptr;
    // Drops the popup's stored component state, as the hot deal does, so it does not carry over to
    // the next opening.
    if (Facade()) SendNotice(Engine::UI::UINoticeKey::RemoveComponentState, AsComponent(Config()));
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
