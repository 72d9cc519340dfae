#pragma once
// The store of loaded assets (IAssetsProxy): description (by identity) to loaded object. Dropping
// an object releases it (platform resources are held by shared pointers and freed with their last
// holder); removing the store drops every object it holds. The textures and atlases it holds are
// the sprites the screen draws (Platform::Image::SpriteStore), and leave it with them.
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Framework/Patterns/Proxy.h"

#include <unordered_map>

namespace Engine::Assets {

class AssetsProxy : public Quillon::Patterns::Proxy<int>, public IAssetsProxy {
public:
    std::vector<AssetConfigBase*> GetList() const override;
    bool ContainsAsset(const AssetConfigBase* asset) const override;
    std::any TryGetAsset(const AssetConfigBase* asset) const override;
    bool TryAddAsset(AssetConfigBase* asset, std::any loaded) override;
    bool TryRemoveAsset(AssetConfigBase* asset) override;
    // The stored object without a copy; null when not stored.
    const std::any* Find(const AssetConfigBase* asset) const;

protected:
    // Drops every object; the descriptions go back to progress 0, so that a later store loads
    // them again.
    void OnRemove() override;

private:
    std::unordered_map<const AssetConfigBase*, std::any> _loaded;
    std::vector<AssetConfigBase*> _order;  // insertion order, for GetList
};

}  // namespace Engine::Assets
