/*
 * Keeps the loaded objects in a map for lookup and their descriptions in a vector for order, and
 * changes both together, so a stored asset is in each exactly once. Adding shows an object's
 * sprites before storing it; removing one asset or the whole store forgets them and puts the
 * progress back to 0.
 */
#include "Engine/Assets/Impl/AssetsProxy.h"

#include "Engine/Assets/Impl/AssetDecoders.h"

#include <algorithm>

namespace Engine::Assets {

std::vector<AssetConfigBase*> AssetsProxy::GetList() const {
    return _order;
}

bool AssetsProxy::ContainsAsset(const AssetConfigBase* asset) const {
    return _loaded.count(asset) != 0;
}

const std::any* AssetsProxy::Find(const AssetConfigBase* asset) const {
    const auto found = _loaded.find(asset);
    return found == _loaded.end() ? nullptr : &found->second;
}

std::any AssetsProxy::TryGetAsset(const AssetConfigBase* asset) const {
    const auto* found = Find(asset);
    return found ? *found : std::any();
}

bool AssetsProxy::TryAddAsset(AssetConfigBase* asset, std::any loaded) {
    // Progress must be exactly 100, so 99 is refused; a second add returns false and keeps the
    // stored object.
    if (!asset || asset->LoadingProgress != 100 || ContainsAsset(asset)) return false;
    ShowAssetSprites(*asset, loaded);
    _loaded.emplace(asset, std::move(loaded));
    _order.push_back(asset);
    return true;
}

void AssetsProxy::OnRemove() {
    for (auto* asset : _order) asset->SetLoadingProgress(0);
    for (const auto& [asset, loaded] : _loaded) ForgetAssetSprites(loaded);
    _loaded.clear();
    _order.clear();
}

bool AssetsProxy::TryRemoveAsset(AssetConfigBase* asset) {
    const auto found = _loaded.find(asset);
    if (found == _loaded.end()) return false;
    ForgetAssetSprites(found->second);
    _loaded.erase(found);
    _order.erase(std::find(_order.begin(), _order.end(), asset));
    asset->SetLoadingProgress(0);
    return true;
}

}  // namespace Engine::Assets
