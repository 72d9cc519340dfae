#pragma once
// The input trigger feature: the back key and the button clicks on the notice bus.
#include "Framework/Patterns/Extension.h"

namespace Engine::InputTrigger {

class InputTriggerExtension : public Quillon::Patterns::Extension {
public:
    InputTriggerExtension() = default;

protected:
    // InputTriggerMediator, then BackKeyPressed and ButtonClicked to their commands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::InputTrigger
