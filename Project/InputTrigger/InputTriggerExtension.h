#pragma once
// The game's input trigger: the engine's mediator and click command, and the game's back-key
// rules (BackKeyPressedCommand), which read the game's scenes and send its UI notices.
#include "Engine/InputTrigger/InputTriggerExtension.h"

namespace Project::InputTrigger {

class InputTriggerExtension final : public Engine::InputTrigger::InputTriggerExtensionBase {
protected:
    void BindBackKey(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::InputTrigger
