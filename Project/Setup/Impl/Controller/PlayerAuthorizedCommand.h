#pragma once
// After every authorisation reply: a guest, or a player whose social network is not connected,
// is offered to connect it; a connected social player is logged in to it at once.
#include "Framework/Patterns/Command.h"

namespace Project::Setup {

class PlayerAuthorizedCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::Setup
