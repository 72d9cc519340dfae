#pragma once
// The game's asset feature: the engine's asset extension as the game installs it.
#include "Engine/Assets/AssetsExtension.h"

namespace Project::Assets {

class ProjectAssetsExtension : public Engine::Assets::AssetsExtension {};

}  // namespace Project::Assets
