#pragma once
// The client version check: `Audit` compares the running client's version with the bounds the
// server published and announces a verdict on `CheckStatus`. The game's variant adds what the
// verdict does (the update prompt).
#include "Framework/Quillon.h"

namespace Engine::ClientVersion {

class ClientVersionExtension : public Quillon::Patterns::Extension {
protected:
    ClientVersionExtension() = default;

    // AuditClientVersionCommand on Audit.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::ClientVersion
