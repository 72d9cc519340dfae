#pragma once
// The patterns popup's two tab commands. OpenTab runs the base opening (the opener's tab when the
// notice names none) and then sends TabOpened with the same notice; closing the current tab on
// the way goes through the popup's own CloseTab key.
#include "Project/GameUI/API/UICommands.h"

namespace Project::UI {

class PatternsOpenTabCommand final : public OpenTabCommand {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;

protected:
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override;
};

class PatternsCloseTabCommand final : public CloseTabCommand {};

}  // namespace Project::UI
