#pragma once
// The game's social network layer: the base feature's service and bindings, then the social
// network's request and reply commands, the permissions popup, connect, disconnect, the end of
// a connection, and one page of friends (their users storage update, then the game server's
// friends info, in that order). Removal undoes the same table.
#include "Engine/Facebook/FacebookExtension.h"

namespace Project::Facebook {

class ProjectFacebookExtension final : public Engine::Facebook::FacebookExtension {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Facebook
