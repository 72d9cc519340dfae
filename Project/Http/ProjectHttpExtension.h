#pragma once
// The game's server-call feature: binds the commands of the connection-lost message.
#include "Engine/Http/HttpExtension.h"

namespace Project::Http {

class ProjectHttpExtension : public Engine::Http::HttpExtension {
public:
    ProjectHttpExtension() = default;

protected:
    // The three commands of the connection-lost message.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Http
