/*
 * Keeps the waiting toasts in order, adding at the back and taking from the front.
 */
#include "Project/TrayNotification/Impl/Model/TrayNotificationProxy.h"

#include "Project/UI/API/ProjectUINoticeKey.h"

namespace Project::TrayNotification {

void TrayNotificationProxy::AddToQueue(std::string title, std::string message, std::string iconPath) {
    Data.push_back({std::move(title), std::move(message), std::move(iconPath)});
    // If a toast on screen has already taken its record, a new one also makes the size 1; that
    // attempt ends at the installed check.
    if (Data.size() == 1) SendNotice(UI::ProjectUINoticeKey::TryShowTrayNotification);
}

std::optional<TrayNotificationData> TrayNotificationProxy::TryGetFromQueue() {
    if (Data.empty()) return std::nullopt;
    auto oldest = std::move(Data.front());
    Data.pop_front();
    return oldest;
}

}  // namespace Project::TrayNotification
