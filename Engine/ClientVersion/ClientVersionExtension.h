#pragma once
// The client version check: `Audit` compares the running client's version with the bounds the
// server published and announces a verdict on `CheckStatus`. The game's variant adds what the
// verdict does (the update prompt).
#include "Framework/Quillon.h"

namespace Engine::ClientVersion {

class ClientVersionExtension : public Quillon::Patterns::Extension {
protected:
    ClientVersionExtension() = default;

    // The base step, then BindCommands.
    void Extend() override;
    // UnbindCommands, then the base step.
    void CleanUp() override;
    // AuditClientVersionCommand on Audit.
    virtual void BindCommands();
    virtual void UnbindCommands();
};

}  // namespace Engine::ClientVersion
