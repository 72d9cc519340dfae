#pragma once
// The sprites the game has loaded, by name, for whoever draws them: the asset feature adds the
// sprites of every atlas and picture it loads and removes them when it lets the asset go; the
// screen renderer looks image sprites up here. A later sprite of a name replaces the earlier one
// and removing it brings the earlier one back, as a name can come from several atlases. The
// revision moves with every change, so a drawing made before a sprite arrived can be redone.
// Below the loaded sprites lie the packaged ones, the art that ships with the templates: the
// sprite bundle of the packaged resource "Sprites/Packaged" (data/Sprites/Packaged.json), read
// on the first look-up that misses and consulted only when no loaded sprite has the name.
// Main thread only, like the rest of the scene.
#include "Platform/Image/AssetBundle.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Image {

class SpriteStore {
public:
    static SpriteStore& Shared();

    void Add(const Sprite& sprite);
    // Removes the sprite of that name that lies on `texture` (the other sprites of the name stay).
    void Remove(std::string_view name, const Scene::Texture2D* texture);
    // Removes every sprite that lies on `texture` (an atlas let go).
    void RemoveTexture(const Scene::Texture2D* texture);
    std::optional<Sprite> Find(std::string_view name) const;
    // Forgets the loaded sprites (the packaged ones stay).
    void Clear();
    std::uint64_t Revision() const { return _revision; }

    static constexpr std::string_view kPackagedBundle = "Sprites/Packaged";

private:
    void LoadPackaged() const;
    std::map<std::string, std::vector<Sprite>, std::less<>> _sprites;
    mutable std::map<std::string, Sprite, std::less<>> _packaged;
    mutable bool _packagedRead = false;
    std::uint64_t _revision = 0;
};

}  // namespace Platform::Image
