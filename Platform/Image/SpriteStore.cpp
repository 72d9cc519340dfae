/*
 * Finds sprites by name, preferring those added at run time over those of a packaged bundle. Each
 * name holds a stack with at most one sprite per texture, the newest on top, so removing the top
 * one uncovers the one before. The packaged bundle is read on the first lookup that the stacks
 * cannot answer. Changes to the stacks raise a revision number; loading the packaged sprites does
 * not.
 */
#include "Platform/Image/SpriteStore.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Resources.h"

#include <algorithm>

namespace Platform::Image {

SpriteStore& SpriteStore::Shared() {
    static SpriteStore store;
    return store;
}

void SpriteStore::Add(const Sprite& sprite) {
    // A sprite without a name or texture is ignored and leaves the revision as it was.
    if (sprite.Name.empty() || !sprite.Texture) return;
    auto& list = _sprites[sprite.Name];
    // The same sprite added again moves to the top instead of stacking.
    std::erase_if(list, [&](const Sprite& held) { return held.Texture == sprite.Texture; });
    list.push_back(sprite);
    ++_revision;
}

void SpriteStore::Remove(std::string_view name, const Scene::Texture2D* texture) {
    const auto it = _sprites.find(name);
    if (it == _sprites.end()) return;
    const auto removed =
        std::erase_if(it->second, [&](const Sprite& held) { return held.Texture.get() == texture; });
    if (it->second.empty()) _sprites.erase(it);
    if (removed) ++_revision;
}

// Takes a texture's sprites out under all names, raising the revision once however many go.
void SpriteStore::RemoveTexture(const Scene::Texture2D* texture) {
    std::size_t removed = 0;
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        removed +=
            std::erase_if(it->second, [&](const Sprite& held) { return held.Texture.get() == texture; });
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = it->second.empty() ? _sprites.erase(it) : std::next(it);
    }
    if (removed) ++_revision;
}

std::optional<Sprite> SpriteStore::Find(std::string_view name) const {
    if (const auto it = _sprites.find(name); it != _sprites.end() && !it->second.empty())
        return it->second.back();
    if (!_packagedRead) LoadPackaged();
    if (const auto it = _packaged.find(name); it != _packaged.end()) return it->second;
    return std::nullopt;
}

void SpriteStore::LoadPackaged() const {
    // Set before the reading, so a missing or faulty file is not tried again, with another
    // warning, at each lookup.
    _packagedRead = true;
    const Storage::ResourceLoader resources;
    const auto file = resources.Find(kPackagedBundle);
    if (!file) return;
    const auto bytes = Storage::ReadFile(*file);
    if (!bytes) {
        Console::Warning("The packaged sprites cannot be read: " + bytes.Message());
        return;
    }
    auto decoded = DecodeBundle(*bytes);
    if (!decoded.Bundle || decoded.Bundle->Kind != BundleKind::Sprites) {
        Console::Warning("The packaged sprites are not a sprite bundle: " +
                         (decoded.Error.empty() ? std::string("another kind") : decoded.Error));
        return;
    }
    // When a name occurs twice in the bundle, the later sprite wins.
    for (auto& sprite : decoded.Bundle->Sprites) _packaged.insert_or_assign(sprite.Name, std::move(sprite));
}

// Packaged sprites stay, so their names can still be found afterwards.
void SpriteStore::Clear() {
    if (_sprites.empty()) return;
    _sprites.clear();
    ++_revision;
}

}  // namespace Platform::Image
