/*
 * Connects the support popup's widgets to the application. The behaviour looks up its parts and
 * passes clicks on to the actions stored in it, while the mediator supplies the close action and
 * feeds the badge. A badge number arrives either ready-made in a notice or as a message table that
 * is counted first, and both paths end in the behaviour's UpdateMessagesCounter. The mediator sets
 * CloseAction on registration and clears it on removal.
 */
#include "Project/UI/Impl/View/Popups/Support/SupportViews.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Popups/Support/SupportCommands.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

namespace Project::UI {

namespace {
using Support::ProjectSupportNoticeKey;

// The constant exists for its initialiser: running it registers the behaviour class under its name
// before the view is looked up.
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

// A count of 3 shows the badge with "3"; at 0 or below the badge is hidden and the text keeps its
// last number.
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

// The click listener captures a raw `this`, so it is removed before the button pointer is dropped.
void SupportBehaviour::OnDestroy() {
    _tabs.Unwire();
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

SupportMediator::SupportMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view)
    : TabbedPopupMediator(config, view,
                          {ProjectSupportNoticeKey::OpenTab, ProjectSupportNoticeKey::TabOpened,
                           ProjectSupportNoticeKey::CloseTab}) {}

void SupportMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    TabbedPopupMediator::Handlers(table);
    table.Add(ProjectSupportNoticeKey::UpdateMessagesCounter, &SupportMediator::OnUpdateMessagesCounter)
        .Add(Engine::Users::PlayerNoticeKey::MessagesChanged, &SupportMediator::OnMessagesChanged);
}

void SupportMediator::OnRegister() {
    TabbedPopupMediator::OnRegister();
    if (auto* view = Behaviour()) {
        // The view stores this action, so a strong pointer here would let the view keep the
        // mediator alive.
        std::weak_ptr<SupportMediator> self = std::static_pointer_cast<SupportMediator>(shared_from_this());
        view->CloseAction = [self] {
            // A click that comes after the mediator has gone, or has lost its facade, does
            // nothing.
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->Close();
        };
    }
    auto player = FindProxy<Engine::Users::IPlayerProxy>();
    // MessagesChanged only reports later changes, so the count at opening is read here, before the
    // popup shows. Without a player proxy a null table is passed on.
    UpdateMessagesCounter(player ? player->GetMessages() : nullptr);
    Show();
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
    if (auto* view = Behaviour()) view->CloseAction = nullptr;
    TabbedPopupMediator::OnRemove();
}

// ---- the extension ----

}  // namespace Project::UI
