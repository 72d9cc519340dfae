#include "Project/UI/Impl/View/Popups/Shop/ShopViews.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/UI/API/ShopNoticeKey.h"
#include "Project/UI/API/TextColorConfig.h"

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
    _tabButtons.clear();
    for (int i = 0;; ++i) {
        const std::string part = "tab" + std::to_string(i);
        auto object = parts.Object(part);
        if (!object) break;
        TabButton button;
        button.Name = parts.Setting(part + ".name").value_or(std::string());
        button.Image = parts.Get<Platform::UI::Image>(part + ".image");
        button.Text = parts.Get<Platform::UI::Text>(part + ".text");
        button.Button = object->GetComponent<Platform::UI::Button>();
        if (button.Button) {
            const std::string name = button.Name;
            button.Listener = button.Button->AddClickListener([this, name] { OpenTab(name); });
        }
        _tabButtons.push_back(std::move(button));
    }
    _activeSprite = parts.Setting("activeSprite").value_or(std::string());
    _inactiveSprite = parts.Setting("inactiveSprite").value_or(std::string());
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] { OnClose(); });
}

void ShopBehaviour::SetActiveTab(const std::optional<std::string>& tabName) {
    for (const TabButton& button : _tabButtons) {
        const bool active = tabName && button.Name == *tabName;
        if (button.Image) button.Image->SetSprite(active ? _activeSprite : _inactiveSprite);
        if (button.Text)
            button.Text->SetColor(active ? TextColorConfig::TextWhite().Color()
                                         : TextColorConfig::TextTabBrown().Color());
    }
}

void ShopBehaviour::OpenTab(const std::string& name) {
    if (OpenTabAction) OpenTabAction(name);
}

void ShopBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void ShopBehaviour::OnDestroy() {
    for (TabButton& button : _tabButtons)
        if (button.Button) button.Button->RemoveClickListener(button.Listener);
    _tabButtons.clear();
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

void ShopMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(ShopNoticeKey::TabOpened, &ShopMediator::OnTabOpened);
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
