#pragma once
// PLACEHOLDERS (see Placeholder.h) of the game's UI: the tray notifications.
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

class TrayNotificationExtension : public EmptyPlaceholderExtension<TrayNotificationExtension> {};

}  // namespace Project::Placeholders
