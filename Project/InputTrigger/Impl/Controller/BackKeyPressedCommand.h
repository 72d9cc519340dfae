#pragma once
// What the back key means now.
#include "Framework/Patterns/Command.h"

namespace Project::InputTrigger {

// The first rule that applies: nothing while the pending screen is shown (a warning); else close
// the front modal popup, else the front non-modal popup; in the round scenes close the
// full-screen chat or leave for the lobby; in the lobby on Android ask whether to quit; anything
// else does nothing.
class BackKeyPressedCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::InputTrigger
