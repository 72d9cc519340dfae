#pragma once
// The game's attribution service: the engine's, unchanged. The game installs it last, after the
// statistics.
#include "Engine/AppsFlyer/AppsFlyerExtension.h"

namespace Project::AppsFlyer {

class ProjectAppsFlyerExtension : public Engine::AppsFlyer::AppsFlyerExtension {
public:
    ProjectAppsFlyerExtension() = default;
};

}  // namespace Project::AppsFlyer
