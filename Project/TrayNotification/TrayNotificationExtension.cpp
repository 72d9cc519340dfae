/*
 * Registers the toast queue and the four commands that work on it. Three answer the game's own UI
 * notices, and the fourth listens to the engine's hidden notice, which closes the loop from one
 * toast to the next.
 */
#include "Project/TrayNotification/TrayNotificationExtension.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Project/TrayNotification/Impl/Controller/TrayNotificationCommands.h"
#include "Project/TrayNotification/Impl/Model/TrayNotificationProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

namespace Project::TrayNotification {

using UI::ProjectUINoticeKey;

void TrayNotificationExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // Without the queue proxy the commands find a null pointer and show nothing.
    table.AddProxy<TrayNotificationProxy>()
        .BindCommand<ShowTrayNotificationCommand>(ProjectUINoticeKey::ShowTrayNotification)
        .BindCommand<TryShowTrayNotificationCommand>(ProjectUINoticeKey::TryShowTrayNotification)
        .BindCommand<GetTrayNotificationDataCommand>(ProjectUINoticeKey::GetTrayNotificationData)
        .BindCommand<TrayNotificationHiddenCommand>(Engine::UI::UINoticeKey::UIComponentHidden);
}

}  // namespace Project::TrayNotification
