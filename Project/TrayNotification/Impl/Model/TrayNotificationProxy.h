#pragma once
// The queue of tray toasts, oldest first, empty when the feature is installed. Adding the only
// record asks for a toast at once (TryShowTrayNotification); later records wait for the toast
// on screen to go.
#include "Framework/Patterns/Proxy.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"

#include <deque>
#include <optional>
#include <string>

namespace Project::TrayNotification {

class TrayNotificationProxy : public Quillon::Patterns::Proxy<std::deque<TrayNotificationData>> {
public:
    void AddToQueue(std::string title, std::string message, std::string iconPath);
    std::optional<TrayNotificationData> TryGetFromQueue();
    bool IsQueueNotEmpty() const { return !Data.empty(); }
};

}  // namespace Project::TrayNotification
