/*
 * Makes the preloader's group on first use and lists it, each function keeping its own static.
 */
#include "Project/Assets/API/PrealoderAssetGroupConfig.h"

#include "Project/Assets/API/TextureAssetConfigs.h"

namespace Project::Assets {

PrealoderAssetGroupConfig& PrealoderAssetGroupConfig::MainPreloader() {
    static PrealoderAssetGroupConfig group(
        "MainPrealoder",
        {&FontAssetConfig::AFuturicaExtraBold(), &TextureAtlasAssetConfig::CommonTexturesAtlas(),
         &TextureAtlasAssetConfig::PuzzleTexturesAtlas()});
    return group;
}

const std::vector<PrealoderAssetGroupConfig*>& PrealoderAssetGroupConfig::List() {
    // Calling MainPreloader here builds the group before its address is stored, so either function
    // may be called first.
    static const std::vector<PrealoderAssetGroupConfig*> list{&MainPreloader()};
    return list;
}

}  // namespace Project::Assets
