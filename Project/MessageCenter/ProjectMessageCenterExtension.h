#pragma once
// The game's message centre: the engine's, then gifts, help requests and invitations on the keys
// of ProjectMessageCenterNoticeKey.
#include "Engine/MessageCenter/MessageCenterExtension.h"

namespace Project::MessageCenter {

class ProjectMessageCenterExtension final : public Engine::MessageCenter::MessageCenterExtension {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::MessageCenter
