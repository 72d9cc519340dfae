#pragma once
// InitializeConsole: installs the developer console (ConsoleExtension). The application
// extension binds it; nothing in the game sends the key.
#include "Framework/Patterns/Command.h"

namespace Engine::UI {

class InitializeConsoleCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::UI
