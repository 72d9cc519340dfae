#pragma once
// The game's server-call feature: binds the commands of the connection-lost message.
#include "Engine/Http/HttpExtension.h"

namespace Project::Http {

class ProjectHttpExtension : public Engine::Http::HttpExtension {
public:
    ProjectHttpExtension() = default;

protected:
    void BindCommands() override;
    void UnbindCommands() override;
};

}  // namespace Project::Http
