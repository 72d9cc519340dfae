/*
 * Connects the game's three friend notices to their commands, on top of the engine's message
 * centre. Each key's payload must match the type its command takes.
 */
#include "Project/MessageCenter/ProjectMessageCenterExtension.h"

#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/MessageCenter/Impl/MessageCenterCommands.h"

namespace Project::MessageCenter {

void ProjectMessageCenterExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // The engine's own bindings come from here and would be missing without the call.
    MessageCenterExtension::BindCommands(table);
    table.BindCommand<InviteCommand>(ProjectMessageCenterNoticeKey::Invite)
        .BindCommand<SendGiftCommand>(ProjectMessageCenterNoticeKey::SendGift)
        .BindCommand<AskForCommand>(ProjectMessageCenterNoticeKey::AskFor);
}

}  // namespace Project::MessageCenter
