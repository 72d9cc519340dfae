#pragma once
// The index of the cache names known to be in the current content version's folder of the asset
// cache: filled once at start-up from that folder, then one name per asset saved. Names compare
// exactly; the save's test for an asset already cached costs no file-system access.
#include "Engine/LocalStorage/API/IAssetsCacheHelper.h"
#include "Framework/Patterns/Proxy.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Engine::LocalStorage {

class ICachedAssetsInfoProxy {
public:
    virtual ~ICachedAssetsInfoProxy() = default;

    // A new list of every name of the index.
    virtual std::vector<std::string> GetFileNames() const = 0;
    virtual bool Contains(const std::string& fileName) const = 0;
    // The asset's cache name is in the index; false without the helper or for an asset without a
    // cache name.
    virtual bool Contains(const AssetConfigBase& assetConfig) const = 0;
    // Every cache name of the group is in the index; false without the helper or for a group
    // without names.
    virtual bool ContainsAll(const AssetGroupConfigBase& assetGroupConfig) const = 0;
    // Adds the name; true when it was not there before.
    virtual bool TrySaveFileName(const std::string& fileName) = 0;
    // Removes the name; true when it was there.
    virtual bool TryRemoveFileName(const std::string& fileName) = 0;
};

class CachedAssetsInfoProxy : public Quillon::Patterns::Proxy<std::unordered_set<std::string>>,
                              public ICachedAssetsInfoProxy {
public:
    CachedAssetsInfoProxy() = default;

    std::vector<std::string> GetFileNames() const override;
    bool Contains(const std::string& fileName) const override;
    bool Contains(const AssetConfigBase& assetConfig) const override;
    bool ContainsAll(const AssetGroupConfigBase& assetGroupConfig) const override;
    bool TrySaveFileName(const std::string& fileName) override;
    bool TryRemoveFileName(const std::string& fileName) override;
};

}  // namespace Engine::LocalStorage
