#pragma once
#include "Framework/Patterns/Command.h"

#include <string>

namespace Engine::InputTrigger {

// A button click is reported to the analytics services (the button's name is not passed on).
class ButtonClickedCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& buttonName) override;
};

}  // namespace Engine::InputTrigger
