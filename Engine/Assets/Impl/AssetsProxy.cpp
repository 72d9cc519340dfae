#include "Engine/Assets/Impl/AssetsProxy.h"

#include "Platform/Image/SpriteStore.h"

#include <algorithm>

namespace Engine::Assets {

namespace {

using Platform::Image::Sprite;
using Platform::Image::SpriteStore;

// The picture an asset shows, for the sprite store: a texture is a sprite of the asset's name
// over the whole picture; an atlas (its first sprite, or all of them) lies on one texture, whose
// sprites the bundle's decoding added.
const Platform::Scene::Texture2D* PictureOf(const std::any& loaded) {
    if (const auto* texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&loaded))
        return texture->get();
    if (const auto* sprite = std::any_cast<std::shared_ptr<const Sprite>>(&loaded))
        return *sprite ? (*sprite)->Texture.get() : nullptr;
    if (const auto* sprites = std::any_cast<std::shared_ptr<const std::vector<Sprite>>>(&loaded))
        return *sprites && !(*sprites)->empty() ? (*sprites)->front().Texture.get() : nullptr;
    return nullptr;
}

void ShowSprites(const AssetConfigBase& asset, const std::any& loaded) {
    if (const auto* texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&loaded);
        texture && *texture)
        SpriteStore::Shared().Add(
            Sprite{asset.Name, *texture, 0, 0, (*texture)->Width(), (*texture)->Height(), {0, 0, 1, 1}});
}

void ForgetSprites(const std::any& loaded) {
    if (const auto* picture = PictureOf(loaded)) SpriteStore::Shared().RemoveTexture(picture);
}

}  // namespace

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
    if (!asset || asset->LoadingProgress != 100 || ContainsAsset(asset)) return false;
    ShowSprites(*asset, loaded);
    _loaded.emplace(asset, std::move(loaded));
    _order.push_back(asset);
    return true;
}

void AssetsProxy::OnRemove() {
    for (auto* asset : _order) asset->SetLoadingProgress(0);
    for (const auto& [asset, loaded] : _loaded) ForgetSprites(loaded);
    _loaded.clear();
    _order.clear();
}

bool AssetsProxy::TryRemoveAsset(AssetConfigBase* asset) {
    const auto found = _loaded.find(asset);
    if (found == _loaded.end()) return false;
    ForgetSprites(found->second);
    _loaded.erase(found);
    _order.erase(std::find(_order.begin(), _order.end(), asset));
    asset->SetLoadingProgress(0);
    return true;
}

}  // namespace Engine::Assets
