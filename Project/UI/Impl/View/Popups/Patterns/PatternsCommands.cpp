/*
 * Adds an announcement to the shared tab opening: TabOpened goes out after the base command with
 * the same notice object, so listeners see its changes.
 */
#include "Project/UI/Impl/View/Popups/Patterns/PatternsCommands.h"

#include "Project/UI/Impl/View/Popups/Patterns/PatternsNoticeKey.h"

namespace Project::UI {

void PatternsOpenTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    OpenTabCommand::Execute(notice);
    SendNotice(PatternsNoticeKey::TabOpened, notice);
}

void PatternsOpenTabCommand::CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) {
    SendNotice(PatternsNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(tab, popup));
}

}  // namespace Project::UI
