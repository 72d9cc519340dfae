#pragma once
// The support popup: two tab buttons ("Messages", "Support"), a badge with the number of the
// player's messages of type "message" (read or not; hidden at 0), a close button and the area
// where the four tab views show. The tab opens once the show animation has ended, at the tab the
// opener asked for ("NextTabState"); a tab button plays the click and opens its tab, and the list's
// own views ("NoMessages", "MessagesOpened") keep the Messages button lit. Closing closes the
// current tab and forgets the popup's tab states.
//
//     SendNotice(UINoticeKey::ShowPopupAtTab,
//                UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), "Messages"});
//
// Template "Popups/Support": behaviour "SupportBehaviour" with the tab buttons of TabButtonRow
// ("tab0" Messages, "tab1" Support), "btnClose", "counter" (the badge) and "txtCounter".
#include "Engine/UI/API/UIPopups.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/TabButtonRow.h"
#include "Project/UI/Impl/View/Common/TabbedPopupMediator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

class SupportBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "SupportBehaviour";

    std::function<void(const std::string&)> OpenTabAction;

    void SetActiveTab(const std::optional<std::string>& tabName) { _tabs.Paint(tabName); }
    void UpdateMessagesCounter(int count);
    void OnMessagesTabClick() { OpenTab("Messages"); }
    void OnFormTabClick() { OpenTab("Support"); }
    void OnClose();

    const TabButtonRow& Tabs() const { return _tabs; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void OpenTab(const std::string& name);

    TabButtonRow _tabs;
    std::shared_ptr<Platform::SceneObject> _counter;
    std::shared_ptr<Platform::UI::Text> _txtCounter;
    std::shared_ptr<Platform::UI::Button> _btnClose;
    std::uint64_t _closeListener = 0;
};

// Support's tabs open under the popup's root (TabbedPopupMediator); the mediator also keeps the
// messages counter.
class SupportMediator final : public TabbedPopupMediator<SupportBehaviour> {
public:
    SupportMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnUpdateMessagesCounter(const std::int32_t& count);
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
    void UpdateMessagesCounter(const Engine::Users::MessageMapPtr& messages);
};

}  // namespace Project::UI
