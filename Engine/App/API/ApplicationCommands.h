#pragma once
// The application's own commands of the login start and the quit.
#include "Framework/Patterns/Command.h"

namespace Engine::App {

// On Authorize (the social network has finished its initialisation, successfully or not): lets
// the loading bar creep up to 0.95 and starts the guest login call.
class AuthCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// On Quit: asks the engine to quit the application; the engine then reports the quit to the
// root component, and shut-down follows.
class QuitCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::App
