/*
 * Turns clicks in the shop popup into callbacks, and takes finished purchases out of the stored
 * in-flight record. A tab or close click ends in an action that is skipped while unset, so the
 * view itself sends no notices. The mediator hands the three tab notice keys to its base class and
 * adds one handler of its own, for purchase results. The in-flight record lives in the UI state
 * proxy under the shop's config, not in the mediator.
 */
#include "Project/UI/Impl/View/Popups/Shop/ShopViews.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Common/PurchasesInFlight.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"

namespace Project::UI {

namespace {
// The initializer runs during static initialization, which registers the behaviour without a call
// from elsewhere; the bool only gives the lambda a place to run.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ShopBehaviour>(ShopBehaviour::ClassName);
    return true;
}();
}  // namespace

// ---- the view ----

void ShopBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _tabs.Wire(parts, [this](const std::string& name) { OpenTab(name); });
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] { OnClose(); });
}

void ShopBehaviour::SetActiveTab(const std::optional<std::string>& tabName) { _tabs.Paint(tabName); }

void ShopBehaviour::OpenTab(const std::string& name) {
    if (OpenTabAction) OpenTabAction(name);
}

void ShopBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void ShopBehaviour::OnDestroy() {
    // The tab and close listeners capture this view, so they are detached before it is gone.
    _tabs.Unwire();
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

ShopMediator::ShopMediator(const Engine::UI::UIComponentConfigBase* config,
                           const Engine::UI::ViewTemplate& view)
    : TabbedPopupMediator(config, view,
                          {ShopNoticeKey::OpenTab, ShopNoticeKey::TabOpened, ShopNoticeKey::CloseTab}) {}

void ShopMediator::OnRegister() {
    TabbedPopupMediator::OnRegister();
    Show();
}

void ShopMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    TabbedPopupMediator::Handlers(table);
    table.Add(Engine::Billing::BillingNoticeKey::PurchaseResult, &ShopMediator::OnPurchaseResult);
}

void ShopMediator::OnPurchaseResult(const Engine::Billing::PurchaseDataPtr& purchase) {
    const auto states = FindProxy<Engine::UI::UIStateProxy>();
    const Engine::UI::UIComponentConfigBase* shop = Config();
    if (!states || !shop) return;
    // This is a local copy: End changes nothing in the store until SetComponentState writes the
    // copy back.
    auto inFlight = states->GetComponentState<PurchasesInFlight>(shop, kShopPurchasesInFlight);
    if (inFlight.Empty()) return;
    inFlight.End(purchase);
    states->SetComponentState(shop, kShopPurchasesInFlight, inFlight);
}

}  // namespace Project::UI
