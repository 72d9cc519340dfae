#pragma once
// What the mediators of the tabbed popups (the shop, the profile, the gift center, support and the
// patterns) share, written once. Each family names its three tab keys:
//   - the view's tab buttons: a behaviour with an OpenTabAction gets it set on registration; a
//     press plays the click sound, then opens the tab named;
//   - once the popup has shown, the opener's tab opens (OpenTab with no name, so the family's
//     open-tab command takes the "NextTabState" that ShowPopupAtTab stored);
//   - OpenTab sends the family's OpenTab key with a TabActionNotice (the tab's name or none, the
//     popup, and TabRoot, the object the tab opens under);
//   - the family's TabOpened key lights the tab opened (OnTabShown; by default the behaviour's
//     SetActiveTab with the notice's name), only for a notice of this popup;
//   - removal closes the open tab (the CloseTab key), clears the OpenTabAction and forgets the
//     popup's tab states (RemoveComponentState), so the next opening starts from its opener's tab.
// A derived mediator calls these bases first in Handlers and OnRegister (then Show when it is
// ready) and last in OnRemove.
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIPopups.h"
#include "Framework/Core/NoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Project::UI {

// The three keys of a tabbed popup's family.
struct TabbedPopupKeys {
    Quillon::NoticeKey OpenTab;
    Quillon::NoticeKey TabOpened;
    Quillon::NoticeKey CloseTab;
};

template <class TBehaviour>
class TabbedPopupMediator : public Engine::UI::UIPopupMediator<TBehaviour> {
    using Base = Engine::UI::UIPopupMediator<TBehaviour>;
    static constexpr bool kHasTabButtons = requires(TBehaviour & view) { view.OpenTabAction = nullptr; };

public:
    // Opens the named tab of this popup (none: the opener's tab).
    virtual void OpenTab(const std::optional<std::string>& tabName) {
        const Engine::UI::PopupConfigBase* popup = this->Config();
        if (!popup) return;
        auto notice = std::make_shared<GameUI::TabActionNotice>(std::string(), popup, TabRoot());
        notice->TabName = tabName;  // none: the opener's tab
        this->SendNotice(_keys.OpenTab, notice);
    }

protected:
    TabbedPopupMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                        TabbedPopupKeys keys)
        : Base(config, view), _keys(std::move(keys)) {}

    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        Base::Handlers(table);
        table.Add(_keys.TabOpened, &TabbedPopupMediator::OnTabOpened);
    }

    void OnRegister() override {
        Base::OnRegister();
        if constexpr (kHasTabButtons) {
            if (auto* view = this->Behaviour()) {
                std::weak_ptr<TabbedPopupMediator> self =
                    std::dynamic_pointer_cast<TabbedPopupMediator>(this->shared_from_this());
                view->OpenTabAction = [self](const std::string& tab) {
                    auto mediator = self.lock();
                    if (!mediator || !mediator->Facade()) return;
                    PlayClickSound(*mediator);
                    mediator->OpenTab(tab);
                };
            }
        }
    }

    void OnShown() override {
        Base::OnShown();
        OpenTab(std::nullopt);
    }

    void OnRemove() override {
        const Engine::UI::PopupConfigBase* popup = this->Config();
        if (popup && this->Facade())
            this->SendNotice(_keys.CloseTab, std::make_shared<GameUI::TabActionNotice>(popup));
        if constexpr (kHasTabButtons) {
            if (auto* view = this->Behaviour()) view->OpenTabAction = nullptr;
        }
        if (popup && this->Facade())
            this->SendNotice(Engine::UI::UINoticeKey::RemoveComponentState,
                             static_cast<const Engine::UI::UIComponentConfigBase*>(popup));
        Base::OnRemove();
    }

    // The object the tabs open under: the popup's root unless the family has a tab root.
    virtual Engine::UI::SceneObjectPtr TabRoot() const { return this->ViewComponent; }

    // A tab of this popup has opened: lights its button.
    virtual void OnTabShown(const GameUI::TabActionNotice& notice) {
        if constexpr (requires(TBehaviour & view, const std::optional<std::string>& name) {
                          view.SetActiveTab(name);
                      }) {
            if (auto* view = this->Behaviour()) view->SetActiveTab(notice.TabName);
        }
    }

private:
    void OnTabOpened(const GameUI::TabActionNoticePtr& notice) {
        if (!notice || notice->PopupConfig() != this->Config()) return;
        OnTabShown(*notice);
    }

    TabbedPopupKeys _keys;
};

}  // namespace Project::UI
