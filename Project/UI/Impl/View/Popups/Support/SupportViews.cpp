#include "Project/UI/Impl/View/Popups/Support/SupportViews.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Popups/Support/SupportCommands.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/UI/Impl/View/Popups/Settings/SettingsFamilyParts.h"

namespace Project::UI {

namespace {
using Support::ProjectSupportNoticeKey;

[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<SupportBehaviour>(SupportBehaviour::ClassName);
    return true;
}();
}  // namespace

// ---- the view ----

void SupportBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _tabs.Wire(parts, [this](const std::string& name) { OpenTab(name); });
    _counter = parts.Object("counter");
    _txtCounter = parts.Get<Platform::UI::Text>("txtCounter");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] { OnClose(); });
}

void SupportBehaviour::UpdateMessagesCounter(int count) {
    if (_counter) _counter->SetActive(count > 0);
    if (count > 0 && _txtCounter) _txtCounter->SetText(std::to_string(count));
}

void SupportBehaviour::OpenTab(const std::string& name) {
    if (OpenTabAction) OpenTabAction(name);
}

void SupportBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void SupportBehaviour::OnDestroy() {
    _tabs.Unwire();
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void SupportMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(ProjectSupportNoticeKey::TabOpened, &SupportMediator::OnTabOpened)
        .Add(ProjectSupportNoticeKey::UpdateMessagesCounter, &SupportMediator::OnUpdateMessagesCounter)
        .Add(Engine::Users::PlayerNoticeKey::MessagesChanged, &SupportMediator::OnMessagesChanged);
}

void SupportMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        std::weak_ptr<SupportMediator> self = std::static_pointer_cast<SupportMediator>(shared_from_this());
        view->OpenTabAction = [self](const std::string& tab) {
            auto mediator = self.lock();
            if (!mediator || !mediator->Facade()) return;
            SettingsFamily::PlayClick(*mediator);
            mediator->OpenTab(tab);
        };
        view->CloseAction = [self] {
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->Close();
        };
    }
    auto player = FindProxy<Engine::Users::IPlayerProxy>();
    UpdateMessagesCounter(player ? player->GetMessages() : nullptr);
    Show();
}

void SupportMediator::OnShown() {
    UIPopupMediator::OnShown();
    OpenTab(std::nullopt);
}

void SupportMediator::OpenTab(const std::optional<std::string>& tabName) {
    const Engine::UI::PopupConfigBase* popup = Config();
    if (!popup) return;
    auto notice = std::make_shared<GameUI::TabActionNotice>(std::string(), popup, ViewComponent);
    notice->TabName = tabName;  // none: the opener's tab
    SendNotice(ProjectSupportNoticeKey::OpenTab, notice);
}

void SupportMediator::OnTabOpened(const GameUI::TabActionNoticePtr& notice) {
    if (auto* view = Behaviour()) view->SetActiveTab(notice ? notice->TabName : std::nullopt);
}

void SupportMediator::OnUpdateMessagesCounter(const std::int32_t& count) {
    if (auto* view = Behaviour()) view->UpdateMessagesCounter(count);
}

void SupportMediator::OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice) {
    UpdateMessagesCounter(notice.Value);
}

void SupportMediator::UpdateMessagesCounter(const Engine::Users::MessageMapPtr& messages) {
    if (auto* view = Behaviour()) view->UpdateMessagesCounter(CountPlainMessages(messages));
}

void SupportMediator::OnRemove() {
    const Engine::UI::PopupConfigBase* popup = Config();
    if (popup && Facade())
        SendNotice(ProjectSupportNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(popup));
    if (auto* view = Behaviour()) {
        view->OpenTabAction = nullptr;
        view->CloseAction = nullptr;
    }
    if (popup && Facade())
        SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(popup));
    UIPopupMediator::OnRemove();
}

// ---- the extension ----

}  // namespace Project::UI
