#pragma once
// The framework notifications: registers FwNotificationProxy and binds the player's notification
// change, ShowNextNotification, NotificationShown and, to retry a message that had to wait,
// PopupHidden; removal undoes the same list. Install it after the UI extension, so that on
// PopupHidden the popup queue has dropped the hidden popup before the retry looks at it.
#include "Framework/Patterns/Extension.h"

namespace Project::FwNotification {

class FwNotificationExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::FwNotification
