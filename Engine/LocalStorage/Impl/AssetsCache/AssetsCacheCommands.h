#pragma once
// The four commands of the asset cache, bound to their LocalStorageNoticeKey values while the
// build's asset cache is enabled:
//   CollectAssetsCacheInfo     CollectAssetsCacheInfoCommand     (no payload)
//   TryGetAssetFromCache       TryGetAssetFromCacheCommand       (TryGetAssetFromCacheNoticePtr)
//   SaveAssetToCache           SaveAssetToCacheCommand           (SaveAssetToCacheNotice)
//   RemoveOutdatedAssetsCache  RemoveOutdatedAssetsCacheCommand  (no payload)
// A missing collaborator is logged with its own line and the command does nothing else.
#include "Engine/LocalStorage/API/AssetsCacheData.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Storage/FileSystem.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::LocalStorage {

// Once at start-up: every file directly in the current version's cache folder joins the index.
// A folder that does not exist or holds no files leaves the index as it is, silently.
class CollectAssetsCacheInfoCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// A downloaded asset: written once per cache name into the current version's folder (a name the
// index holds is taken to be there already), then its name joins the index. A failed write is a
// warning and leaves the index as it was.
class SaveAssetToCacheCommand : public Quillon::Patterns::CustomCommand<SaveAssetToCacheNotice> {
public:
    void Execute(const SaveAssetToCacheNotice& notice) override;
};

// Answers the notice's Asset: the loaded asset, else the cached file read by the reader of the
// asset's kind, else (an asset of the package) the packaged resource; a found asset joins the
// loaded assets with its progress at 100 when NeedToSave is set.
class TryGetAssetFromCacheCommand : public Quillon::Patterns::CustomCommand<TryGetAssetFromCacheNoticePtr> {
public:
    void Execute(const TryGetAssetFromCacheNoticePtr& notice) override;
};

// Once the settings are known: deletes every folder under the asset cache root but the current
// version's (files directly under the root stay). A folder that cannot be deleted is logged and
// the removal goes on with the next one; it is tried again at the next start.
class RemoveOutdatedAssetsCacheCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;

    // The name a cache folder is known by: the run of characters other than "/", "\", "(", ")"
    // and "|" that ends its name; empty when the name ends with one of those.
    static std::string_view VersionOfFolder(std::string_view folderName);
    // Whether the folder is the current version's: its name is the version text itself, or the
    // name it is known by is.
    static bool IsCurrentVersion(std::string_view folderName, std::string_view version);

protected:
    // Deletes one outdated folder with everything in it.
    virtual Platform::Storage::FileStatus DeleteFolder(const std::filesystem::path& folder);
};

}  // namespace Engine::LocalStorage
