#pragma once
#include "Framework/Patterns/Command.h"

#include <string>

namespace Engine::InputTrigger {

// What the back key means now, the first rule that applies: nothing while the pending screen is
// shown (a warning); else close the front modal popup, else the front non-modal popup; in the
// round scenes close the full-screen chat or leave for the lobby; in the lobby on Android ask
// whether to quit; anything else does nothing.
class BackKeyPressedCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// A button click is reported to the analytics services (the button's name is not passed on).
class ButtonClickedCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& buttonName) override;
};

}  // namespace Engine::InputTrigger
