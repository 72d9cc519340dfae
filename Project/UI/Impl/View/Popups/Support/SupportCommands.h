#pragma once
// The support popup's commands: its two tab commands (bound by the popup's extension) and the
// message list's rows (bound by the list tab's extension while that tab is open).
#include "Project/UI/Impl/View/Popups/Support/ProjectSupportNoticeKey.h"
#include "Project/GameUI/API/UICommands.h"

namespace Project::Support {

// OpenTab: "Messages" becomes "NoMessages" while the player holds no message of type "message";
// then the framework's tab opening; then "NoMessages" and "MessagesOpened" are reported as
// "Messages" (the button that stays lit) in TabOpened, which is sent also when nothing opened.
class SupportOpenTabCommand final : public UI::OpenTabCommand {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;

protected:
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override;
};

class SupportCloseTabCommand final : public UI::CloseTabCommand {};

// UpdateRequests: RequestsUpdated with the player's messages of type "message", in the
// dictionary's order (none without a player or messages).
class SupportUpdateRequestsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::Support
