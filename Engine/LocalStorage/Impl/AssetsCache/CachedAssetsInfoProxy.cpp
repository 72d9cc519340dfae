/*
 * Keeps a set of cached file names and answers whether one asset, or a whole group, is in it. The
 * config overloads first turn a config into file names through the helper, then look those names
 * up in the set; the disk is not consulted.
 */
#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"

#include "Engine/LocalStorage/API/AssetsCacheData.h"

#include <algorithm>

namespace Engine::LocalStorage {

std::vector<std::string> CachedAssetsInfoProxy::GetFileNames() const {
    return {Data.begin(), Data.end()};
}

bool CachedAssetsInfoProxy::Contains(const std::string& fileName) const {
    return Data.contains(fileName);
}

bool CachedAssetsInfoProxy::Contains(const AssetConfigBase& assetConfig) const {
    // With no facade the helper is not looked up, and a missing helper or name gives false.
    const auto helper = Facade() ? FindAssetsCacheHelper(*this) : nullptr;
    const auto name = helper ? helper->GetCacheableFileName(assetConfig) : std::nullopt;
    return name && Contains(*name);
}

bool CachedAssetsInfoProxy::ContainsAll(const AssetGroupConfigBase& assetGroupConfig) const {
    const auto helper = Facade() ? FindAssetsCacheHelper(*this) : nullptr;
    const auto names = helper ? helper->GetCacheableFileNames(assetGroupConfig) : std::nullopt;
    // An empty list is refused here because std::all_of is true for an empty range.
    if (!names || names->empty()) return false;
    return std::all_of(names->begin(), names->end(),
                       [this](const std::string& name) { return Contains(name); });
}

bool CachedAssetsInfoProxy::TrySaveFileName(const std::string& fileName) {
    return Data.insert(fileName).second;
}

bool CachedAssetsInfoProxy::TryRemoveFileName(const std::string& fileName) {
    return Data.erase(fileName) != 0;
}

}  // namespace Engine::LocalStorage
