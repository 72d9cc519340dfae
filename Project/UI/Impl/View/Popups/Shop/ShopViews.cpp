#include "Project/UI/Impl/View/Popups/Shop/ShopViews.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/Impl/View/Common/PurchasesInFlight.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"

namespace Project::UI {

namespace {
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
    _tabs.Unwire();
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void ShopMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(ShopNoticeKey::TabOpened, &ShopMediator::OnTabOpened)
        .Add(Engine::Billing::BillingNoticeKey::PurchaseResult, &ShopMediator::OnPurchaseResult);
}

void ShopMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        std::weak_ptr<ShopMediator> self = std::static_pointer_cast<ShopMediator>(shared_from_this());
        view->OpenTabAction = [self](const std::string& tab) {
            auto mediator = self.lock();
            if (!mediator || !mediator->Facade()) return;
            mediator->SendNotice(Engine::Audio::AudioNoticeKey::Request,
                                 Engine::Audio::RequestAudioNotice(&Audio::SoundConfig::Click(), 0));
            mediator->OpenTab(tab);
        };
    }
    Show();
}

void ShopMediator::OnShown() {
    UIPopupMediator::OnShown();
    OpenTab(std::nullopt);
}

void ShopMediator::OpenTab(const std::optional<std::string>& tabName) {
    const Engine::UI::PopupConfigBase* popup = Config();
    if (!popup) return;
    auto notice = std::make_shared<GameUI::TabActionNotice>(std::string(), popup, ViewComponent);
    notice->TabName = tabName;  // none: the opener's tab
    SendNotice(ShopNoticeKey::OpenTab, notice);
}

void ShopMediator::OnTabOpened(const GameUI::TabActionNoticePtr& notice) {
    if (auto* view = Behaviour()) view->SetActiveTab(notice ? notice->TabName : std::nullopt);
}

void ShopMediator::OnPurchaseResult(const Engine::Billing::PurchaseDataPtr& purchase) {
    const auto states = FindProxy<Engine::UI::UIStateProxy>();
    const Engine::UI::UIComponentConfigBase* shop = Config();
    if (!states || !shop) return;
    auto inFlight = states->GetComponentState<PurchasesInFlight>(shop, kShopPurchasesInFlight);
    if (inFlight.Empty()) return;
    inFlight.End(purchase);
    states->SetComponentState(shop, kShopPurchasesInFlight, inFlight);
}

void ShopMediator::OnRemove() {
    const Engine::UI::PopupConfigBase* popup = Config();
    if (popup && Facade()) SendNotice(ShopNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(popup));
    if (auto* view = Behaviour()) view->OpenTabAction = nullptr;
    if (popup && Facade())
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(popup));
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
