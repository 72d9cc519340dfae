#pragma once
// The game's client version check: a verdict opens the update prompt.
#include "Engine/ClientVersion/ClientVersionExtension.h"

namespace Project::ClientVersion {

class ProjectClientVersionExtension : public Engine::ClientVersion::ClientVersionExtension {
public:
    ProjectClientVersionExtension() = default;

protected:
    // The base's binding, then CheckClientVersionStatusCommand on CheckStatus.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::ClientVersion
