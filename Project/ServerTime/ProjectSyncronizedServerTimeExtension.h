#pragma once
// The game's server clock extension: the engine's, with nothing added.
#include "Engine/ServerTime/SyncronizedServerTimeExtension.h"

namespace Project::ServerTime {

class ProjectSyncronizedServerTimeExtension : public Engine::ServerTime::SyncronizedServerTimeExtension {
public:
    ProjectSyncronizedServerTimeExtension() = default;
};

}  // namespace Project::ServerTime
