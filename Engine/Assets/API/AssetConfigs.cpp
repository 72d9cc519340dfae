/*
 * Builds the shared asset kinds, the descriptions that point to them and the groups that gather
 * descriptions. A group flattens its list once, in its constructor, and stores pointers rather
 * than copies. Its progress and its packaged state are therefore worked out from the live members
 * on each call, with nothing cached that could go stale.
 */
#include "Engine/Assets/API/AssetConfigs.h"

#include "Engine/Assets/Impl/AssetReaders.h"
#include "Engine/Utils/API/Log.h"

namespace Engine::Assets {

// Each kind carries the asset cache's reader of its files.
#define ENGINE_ASSET_TYPE(Name, kind, root, audio)                          \
    AssetTypeConfig& AssetTypeConfig::Name() {                              \
        static AssetTypeConfig type{AssetProviderKind::kind, root, audio,   \
                                    ReaderOfKind(AssetProviderKind::kind)}; \
        return type;                                                        \
    }
// Each kind is a function-local static, built on the first call and the same object ever after, so
// descriptions can keep its address.
ENGINE_ASSET_TYPE(Font, Font, AssetsPathDirectory::Fonts, false)
ENGINE_ASSET_TYPE(ObjectTemplate, ObjectTemplate, AssetsPathDirectory::GameObjects, false)
ENGINE_ASSET_TYPE(Audio, Audio, AssetsPathDirectory::Audio, true)
ENGINE_ASSET_TYPE(Texture, Texture, AssetsPathDirectory::Images, false)
ENGINE_ASSET_TYPE(TextureAtlas, TextureAtlas, AssetsPathDirectory::Textures, false)
ENGINE_ASSET_TYPE(Json, Json, AssetsPathDirectory::Json, false)
#undef ENGINE_ASSET_TYPE

const std::vector<const AssetTypeConfig*>& AssetTypeConfig::All() {
    // Building the list also creates any kind not used yet. The order follows AssetProviderKind,
    // so index 3 holds Texture, whose enum value is 3.
    static const std::vector<const AssetTypeConfig*> all{&Font(),    &ObjectTemplate(), &Audio(),
                                                         &Texture(), &TextureAtlas(),   &Json()};
    return all;
}

AssetConfigBase::AssetConfigBase(std::string name, const AssetTypeConfig& type,
                                 std::optional<std::vector<std::string>> directories, std::string fileName,
                                 std::string defaultExtension, bool localized, bool loadLocally,
                                 bool /*statical*/)
    : Name(std::move(name)),
      Type(&type),
      Folders(std::move(directories)),
      FileName(std::move(fileName)),
      Extension(std::move(defaultExtension)),
      LoadLocally(loadLocally),
      Localized(localized) {}

// Folders is always set for a template, even when the given directory list is empty.
ObjectTemplateAssetConfigBase::ObjectTemplateAssetConfigBase(std::string name,
                                                             std::vector<std::string> directories,
                                                             std::string fileName)
    : AssetConfigBase(std::move(name), AssetTypeConfig::ObjectTemplate(), std::move(directories),
                      std::move(fileName), "", false, true) {}

namespace {

// One level is enough, because an inner group flattened its own list when it was built: {a,
// group{b, c}, d} becomes a, b, c, d. Duplicates stay, so an asset listed both directly and
// through a group appears twice.
void Flatten(const std::vector<const INamedAssetConfig*>& members, std::vector<AssetConfigBase*>& out) {
    for (const auto* member : members) {
        if (const auto* group = dynamic_cast<const AssetGroupConfigBase*>(member)) {
            out.insert(out.end(), group->Members.begin(), group->Members.end());
        } else if (const auto* asset = dynamic_cast<const AssetConfigBase*>(member)) {
            // Descriptions are shared, run-long records; only their progress changes.
            out.push_back(const_cast<AssetConfigBase*>(asset));
        } else {
            // A null entry also lands here, since both casts give null for it.
            Utils::Log::Error("Unknown type of an asset config");
        }
    }
}

}  // namespace

AssetGroupConfigBase::AssetGroupConfigBase(std::string name,
                                           const std::vector<const INamedAssetConfig*>& members)
    : Name(std::move(name)) {
    Flatten(members, Members);
}

// An asset listed twice weighs twice in the mean.
std::int32_t AssetGroupConfigBase::LoadingProgress() const {
    if (Members.empty()) return 0;
    std::int64_t sum = 0;
    for (const auto* member : Members) sum += member->LoadingProgress;
    // Division cuts the fraction: 100, 100 and 99 give 299 / 3 = 99. With members kept within
    // 0..100, the group shows 100 only when every member has reached it.
    return static_cast<std::int32_t>(sum / static_cast<std::int64_t>(Members.size()));
}

bool AssetGroupConfigBase::LoadLocally() const {
    for (const auto* member : Members)
        if (!member->LoadLocally) return false;
    // An empty group also ends here and counts as packaged, although its progress is 0.
    return true;
}

}  // namespace Engine::Assets
