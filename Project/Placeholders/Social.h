#pragma once
// PLACEHOLDERS (see Placeholder.h) of the message centre and support: the extensions the game
// facade installs and the message list.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::Placeholders {

PLACEHOLDER_LIST(MessageListProxy, "MessageList", "messages", InitializeMessageListCommand,
                 ParseMessagesCommand)

class ProjectMessageCenterExtension final
    : public ListPlaceholderExtension<MessageListProxy, InitializeMessageListCommand, ParseMessagesCommand> {
};

class SupportExtension : public EmptyPlaceholderExtension<SupportExtension> {};

}  // namespace Project::Placeholders
