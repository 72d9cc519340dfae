/*
 * Connects the path of a notification from the player's data to the popup and back. Changed
 * notifications and a hidden popup lead to a try at showing one, and the player's confirmation
 * leads to the report. The proxy is registered before the commands that use it.
 */
#include "Project/FwNotification/FwNotificationExtension.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/FwNotification/API/NotificationNotice.h"
#include "Project/FwNotification/Impl/Controller/FwNotificationCommands.h"
#include "Project/FwNotification/Impl/Model/FwNotificationProxy.h"

namespace Project::FwNotification {

void FwNotificationExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<FwNotificationProxy>()
        .BindCommand<ShowNotificationCommand>(Engine::Users::PlayerNoticeKey::UserNotificationsChanged)
        .BindCommand<ShowNextNotificationCommand>(NotificationNotice::ShowNextNotification)
        .BindCommand<SendNotificationShownCommand>(NotificationNotice::NotificationShown)
        .BindCommand<NotificationPopupHiddenCommand>(Engine::UI::UINoticeKey::PopupHidden);
}

}  // namespace Project::FwNotification
