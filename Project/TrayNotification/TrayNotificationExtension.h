#pragma once
// The tray toasts' module: registers the queue (TrayNotificationProxy), then binds its four
// commands to ShowTrayNotification, TryShowTrayNotification, GetTrayNotificationData and
// UIComponentHidden, in this order. It is installed after the game's UI, so on UIComponentHidden
// the engine's command (which removes the hidden component) runs first. Removal undoes the same
// list. The toast's view and mediator are the TrayNotification component of the UI catalogue.
#include "Framework/Patterns/Extension.h"

namespace Project::TrayNotification {

class TrayNotificationExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::TrayNotification
