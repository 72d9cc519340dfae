#pragma once
// The preloader's downloaded assets: the font and the two texture atlases the first screens draw
// with. It is the one template group whose members come from the content server, so it is never
// LoadLocally. The names keep the system's own spelling ("Prealoder", "MainPrealoder"): its notice
// keys are made from the group's name.
//
//     auto& preloader = PrealoderAssetGroupConfig::MainPreloader();   // "MainPrealoderAssetGroup..."
#include "Engine/Assets/API/AssetConfigs.h"

#include <string>
#include <vector>

namespace Project::Assets {

class PrealoderAssetGroupConfig final : public Engine::Assets::AssetGroupConfigBase {
public:
    PrealoderAssetGroupConfig(std::string name,
                              const std::vector<const Engine::Assets::INamedAssetConfig*>& members)
        : AssetGroupConfigBase(std::move(name), members) {}
    PrealoderAssetGroupConfig(const PrealoderAssetGroupConfig&) = delete;
    PrealoderAssetGroupConfig& operator=(const PrealoderAssetGroupConfig&) = delete;

    static PrealoderAssetGroupConfig& MainPreloader();
    // MainPreloader only.
    static const std::vector<PrealoderAssetGroupConfig*>& List();
    static std::vector<PrealoderAssetGroupConfig*> GetList() { return List(); }
};

}  // namespace Project::Assets
