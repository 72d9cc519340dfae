#pragma once
// PLACEHOLDER (stands in until the asset feature is built; README, "Not built yet"): the registry
// of loaded assets as the asset cache uses it.
#include "Engine/Assets/API/AssetConfigs.h"

#include <any>
#include <vector>

namespace Engine::Assets {

class IAssetsProxy {
public:
    virtual ~IAssetsProxy() = default;
    // A new list of the descriptions of every asset now loaded.
    virtual std::vector<AssetConfigBase*> GetList() const = 0;
    // Forgets a loaded asset and sets its progress to 0; false when it is not loaded.
    virtual bool TryRemoveAsset(AssetConfigBase* asset) = 0;
    virtual std::any TryGetAsset(const AssetConfigBase* asset) const = 0;
    // Adds the asset when its progress is 100 and none is held for it yet.
    virtual bool TryAddAsset(AssetConfigBase* asset, std::any loaded) = 0;
};

}  // namespace Engine::Assets
