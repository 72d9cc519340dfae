#pragma once
#include "Framework/Patterns/Command.h"

namespace Engine::FullScreen {

// Asks for the opposite of the screen's current full-screen state.
class ToggleFullScreenModeCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// Sets the screen's full-screen state (true: full screen).
class SetFullScreenModeCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& fullScreen) override;
};

}  // namespace Engine::FullScreen
