#pragma once
// The store of loaded assets, keyed by description identity. Only a description at progress 100
// is stored; removing one releases its object and sets its progress back to 0.
#include "Engine/Assets/API/AssetConfigs.h"

#include <any>
#include <vector>

namespace Engine::Assets {

class IAssetsProxy {
public:
    virtual ~IAssetsProxy() = default;
    // A new list of the descriptions of every asset now stored.
    virtual std::vector<AssetConfigBase*> GetList() const = 0;
    virtual bool ContainsAsset(const AssetConfigBase* asset) const { return TryGetAsset(asset).has_value(); }
    virtual std::any TryGetAsset(const AssetConfigBase* asset) const = 0;
    // Stores the object when the description's progress is 100 and none is stored for it yet.
    virtual bool TryAddAsset(AssetConfigBase* asset, std::any loaded) = 0;
    // Releases and forgets a stored asset and sets its progress to 0; false when not stored.
    virtual bool TryRemoveAsset(AssetConfigBase* asset) = 0;
};

}  // namespace Engine::Assets
