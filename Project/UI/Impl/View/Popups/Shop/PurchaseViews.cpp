/*
 * Runs the two popups that close a purchase. The success mediator shows itself on registration,
 * asks for its data only once shown, and fills one of two tabs from the answer. The failed popup
 * splits the work: the behaviour turns button clicks into actions, the mediator notes in a flag
 * that try again was pressed, and its OnRemove turns that flag into a billing notice. Both
 * removals send their notices before the base OnRemove, and the component's state is dropped last,
 * because the failed purchase is read from it.
 */
#include "Project/UI/Impl/View/Popups/Shop/PurchaseViews.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/IBillingProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"

namespace Project::UI {

namespace {
// The initializer runs during static initialization and registers the behaviour under its class
// name; nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<PurchaseFailedBehaviour>(PurchaseFailedBehaviour::ClassName);
    return true;
}();

constexpr int kBoostersTab = 0;
constexpr int kTicketsTab = 1;
}  // namespace

// ---- success ----

void PurchaseSuccessMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(PurchaseSuccessNoticeKey::ApplyDataResult, &PurchaseSuccessMediator::OnApplyDataResult);
}

void PurchaseSuccessMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    Show();
}

void PurchaseSuccessMediator::OnShown() {
    UIPopupMediator::OnShown();
    SendNotice(PurchaseSuccessNoticeKey::ApplyData);
}

void PurchaseSuccessMediator::OnApplyDataResult(const PurchaseSuccessNotice& notice) {
    auto* view = Behaviour();
    if (!view) return;
    if (notice.ProductType == PurchaseSuccessStatus::Credits) {
        view->SetActiveTab(kTicketsTab);
        // Stays 0 when there are no amounts or no "tickets" entry, so the tab then shows 0.
        std::int32_t tickets = 0;
        if (notice.ProductAmounts)
            if (const auto found = notice.ProductAmounts->find("tickets"); found != notice.ProductAmounts->end())
                tickets = found->second;
        view->SetTickets(tickets);
    } else {
        view->SetActiveTab(kBoostersTab);
        view->SetBoosters(notice.ProductAmounts);
    }
}

void PurchaseSuccessMediator::OnRemove() {
    // Notices need a facade, so without one they are skipped; the base OnRemove runs either way.
    if (Facade()) {
        SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(Config()));
    }
    UIPopupMediator::OnRemove();
}

// ---- failed ----

void PurchaseFailedBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _btnTryAgain = parts.Get<Platform::UI::Button>("btnTryAgain");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    // The lambdas hold a raw this, so the listener ids are kept for OnDestroy to take them off
    // again.
    if (_btnTryAgain) _tryAgainListener = _btnTryAgain->AddClickListener([this] { OnTryAgain(); });
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] { OnClose(); });
}

void PurchaseFailedBehaviour::OnTryAgain() {
    // Must come before the close: OnRemove picks its notice by the flag this action sets.
    if (TryAgainAction) TryAgainAction();
    OnClose();
}

void PurchaseFailedBehaviour::SetTryAgainShown(bool shown) {
    if (_btnTryAgain && _btnTryAgain->Object()) _btnTryAgain->Object()->SetActive(shown);
}

void PurchaseFailedBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void PurchaseFailedBehaviour::OnDestroy() {
    if (_btnTryAgain) _btnTryAgain->RemoveClickListener(_tryAgainListener);
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnTryAgain = _btnClose = nullptr;
    TryAgainAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

void PurchaseFailedMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    // Everything that depends on the failed purchase is settled before Show, so the popup doesn't
    // appear with a button that then vanishes.
    if (auto* view = Behaviour()) {
        view->TryAgainAction = [this] { _tryAgain = true; };
        Engine::Billing::PurchaseDataPtr failed;
        if (const auto states = FindProxy<Engine::UI::UIStateProxy>())
            failed = states->GetComponentState<Engine::Billing::PurchaseDataPtr>(Config(),
                                                                                 PurchaseStateName::PurchaseData);
        const auto billing = FindProxy<Engine::Billing::IBillingProxy>();
        view->SetTryAgainShown(billing && billing->IsQueued(failed));
    }
    Show();
}

void PurchaseFailedMediator::OnRemove() {
    // The action captures this mediator, so it is cut before the mediator goes.
    if (auto* view = Behaviour()) view->TryAgainAction = nullptr;
    if (Facade()) {
        // Read before RemoveComponentState below, which drops the state that holds it.
        Engine::Billing::PurchaseDataPtr failed;
        if (const auto states = FindProxy<Engine::UI::UIStateProxy>())
            failed = states->GetComponentState<Engine::Billing::PurchaseDataPtr>(Config(),
                                                                                 PurchaseStateName::PurchaseData);
        // The flag starts false, so a popup that goes away without a press on try again also sends
        // RemoveCurrentPurchase.
        SendNotice(_tryAgain ? Engine::Billing::BillingNoticeKey::RetryPurchase
                             : Engine::Billing::BillingNoticeKey::RemoveCurrentPurchase,
                   failed);
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(Config()));
    }
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
