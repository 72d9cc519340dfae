/*
 * Commands that keep an on-disk cache of downloaded assets and an index of the file names in it.
 * Collecting fills the index from the current version's folder, saving writes bytes and then adds
 * the name, and a lookup trusts the index before it reads a cached file, so names must be
 * collected before files of an earlier run can be found. Removal works on the folders themselves
 * and does not touch the index. The commands hold no state of their own: each execution looks up
 * its collaborators again.
 */
#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheCommands.h"

#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Resources.h"

#include <fmt/format.h>

#include <filesystem>

namespace Engine::LocalStorage {

namespace {

using Utils::Log;
namespace Storage = Platform::Storage;

std::shared_ptr<ICachedAssetsInfoProxy> Index(const Quillon::Patterns::Communicator& participant) {
    return participant.FindProxy<ICachedAssetsInfoProxy>();
}

// Accepts null, so a log line can be built for a notice that carries no config.
std::string AssetName(const AssetConfigBase* asset) {
    return asset ? asset->Name : std::string();
}

}  // namespace

// Null covers three cases: nothing registered under the interface's key, a registered proxy of
// another type, and a helper that reports itself unavailable. Callers therefore need only one
// check.
std::shared_ptr<IAssetsCacheHelper> FindAssetsCacheHelper(
    const Quillon::Patterns::Communicator& participant) {
    const auto key = Quillon::TypeKey::Of<IAssetsCacheHelper>();
    auto* facade = participant.Facade();
    if (!facade || !facade->HasProxy(key)) return nullptr;
    auto helper = std::dynamic_pointer_cast<IAssetsCacheHelper>(facade->RetrieveProxy(key));
    return helper && helper->IsAvailable() ? helper : nullptr;
}

// ---- CollectAssetsCacheInfo ----

void CollectAssetsCacheInfoCommand::Execute() {
    const auto helper = FindAssetsCacheHelper(*this);
    if (!helper) {
        Log::Error("The AssetsHelperService is not available to collect cached assets info");
        return;
    }
    const auto folderPath = helper->GetCacheDirectoryPath();
    if (!folderPath) {
        Log::Error("Cannot get the path of the directory of cached assets");
        return;
    }
    // The folder is named after a server value: it must be one folder directly under the root.
    if (const auto versions = FindProxy<Settings::VersionSettingsProxy>()) {
        // An unset version is checked as an empty text. Without the settings proxy this check is
        // skipped and the helper's path is used as it is.
        const std::string version = versions->Src().value_or("");
        if (!Storage::IsSafePathComponent(version)) {
            Log::Error("The version {0} of cached assets is not a valid folder name",
                       Storage::QuoteForMessage(version));
            return;
        }
    }
    const std::filesystem::path folder(*folderPath);
    if (!Storage::IsFolder(folder)) return;
    const auto entries = Storage::ListFolder(folder);
    if (!entries) {
        Log::Error("Cannot collect the cached assets info: {0}", entries.Message());
        return;
    }
    const auto index = Index(*this);
    if (!index) return;
    // Only names are recorded, without reading the files; subfolders are passed over.
    for (const auto& entry : *entries)
        if (entry.kind == Storage::EntryKind::File) index->TrySaveFileName(entry.name);
}

// ---- SaveAssetToCache ----

void SaveAssetToCacheCommand::Execute(const SaveAssetToCacheNotice& notice) {
    const auto helper = FindAssetsCacheHelper(*this);
    if (!helper) {
        Log::Error("The AssetsHelperService is not available to cache an asset");
        return;
    }
    const std::string assetName = AssetName(notice.Config);
    const auto fileName = notice.Config ? helper->GetCacheableFileName(*notice.Config) : std::nullopt;
    const auto index = Index(*this);
    // Comes before the check of the bytes, so a repeated save of an indexed asset ends quietly
    // even when it brings no bytes.
    if (fileName && index && index->Contains(*fileName)) return;
    if (!notice.Bytes || notice.Bytes->empty()) {
        Log::Error("No bytes to write an asset with name \"{0}\"", assetName);
        return;
    }
    const auto versions = FindProxy<Settings::VersionSettingsProxy>();
    if (!versions) {
        Log::Error(fmt::format(
            "The VersionSettingsProxy is not available to cache an asset with name \"{0}\"", assetName));
        return;
    }
    const auto storage = FindProxy<ILocalStorageProxy>();
    // The order of the operands matters: the file name is dereferenced only once it is known to be
    // set. An asset without a cache name ends in the warning below.
    const bool written = fileName && storage &&
                         storage->WriteAssetToCache(*fileName, versions->Src().value_or(""), *notice.Bytes);
    if (!written) {
        Log::Warn("Cannot write an asset with name \"{0}\" to the cache", assetName);
        return;
    }
    // Added only after a successful write, because a lookup takes an indexed name as proof that
    // the file can be read. The name is set here, since the write depended on it.
    if (index) index->TrySaveFileName(*fileName);
}

// ---- TryGetAssetFromCache ----

void TryGetAssetFromCacheCommand::Execute(const TryGetAssetFromCacheNoticePtr& notice) {
    if (!notice) return;
    AssetConfigBase* config = notice->Config;
    const auto assets = FindProxy<IAssetsProxy>();
    if (assets && config) {
        // An asset already loaded is answered without the helper, the index or the disk.
        if (auto loaded = assets->TryGetAsset(config); loaded.has_value()) {
            notice->Asset = std::move(loaded);
            return;
        }
    }
    // Clears whatever the sender left in the notice, so the early returns below answer with an
    // empty value.
    notice->Asset.reset();
    const auto helper = FindAssetsCacheHelper(*this);
    if (!helper || !config) return;

    std::any asset;
    ICacheableAssetReader* reader = helper->GetCacheReader(*config);
    const auto fileName = helper->GetCacheableFileName(*config);
    const auto index = Index(*this);
    // An indexed name settles the source: if reading the cached file gives nothing, the packaged
    // resource is not tried and the answer is empty.
    if (fileName && index && index->Contains(*fileName)) {
        const auto versions = FindProxy<Settings::VersionSettingsProxy>();
        const auto storage = FindProxy<ILocalStorageProxy>();
        if (!versions) {
            Log::Error("Unknown version to cache an asset with name \"{0}\"", config->Name);
        } else if (storage && reader) {
            asset = storage->ReadAssetFromCache(*fileName, versions->Src().value_or(""), *reader);
        }
    } else {
        if (!config->LoadLocally) return;
        const auto uri = helper->GetUri(*config);
        const auto file = uri ? Storage::ResourceLoader().Find(*uri) : std::nullopt;
        if (file && reader) asset = reader->Read(file->string());
    }

    // The asset is passed on as a copy and moved into the notice only afterwards. A refused add is
    // logged, yet the sender still receives the asset that was read.
    if (asset.has_value() && notice->NeedToSave) {
        config->LoadingProgress = 100;
        if (assets && !assets->TryAddAsset(config, asset))
            Log::Error("An asset with the name \"{0}\" has already been added", config->Name);
    }
    notice->Asset = std::move(asset);
}

// ---- RemoveOutdatedAssetsCache ----

std::string_view RemoveOutdatedAssetsCacheCommand::VersionOfFolder(std::string_view folderName) {
    // For "a(b|1.2" the last separator is "|", which gives "1.2"; "1.2" has none and is returned
    // whole; "1.2)" gives an empty view. The result points into the argument's text, so it must
    // not outlive it.
    const auto last = folderName.find_last_of("/\\()|");
    return last == std::string_view::npos ? folderName : folderName.substr(last + 1);
}

bool RemoveOutdatedAssetsCacheCommand::IsCurrentVersion(std::string_view folderName,
                                                        std::string_view version) {
    // Needed for a version that itself holds a separator: folder "a|1" for version "a|1" is known
    // as "1" and would otherwise count as outdated.
    if (folderName == version) return true;
    const auto known = VersionOfFolder(folderName);
    // A name ending in one of the excluded characters is known by none and is never removed.
    return known.empty() || known == version;
}

Storage::FileStatus RemoveOutdatedAssetsCacheCommand::DeleteFolder(const std::filesystem::path& folder) {
    return Storage::RemoveAll(folder);
}

void RemoveOutdatedAssetsCacheCommand::Execute() {
    const auto versions = FindProxy<Settings::VersionSettingsProxy>();
    if (!versions) {
        Log::Error("The VersionSettingsProxy is not available to get a valid version of assets");
        return;
    }
    const auto storage = FindProxy<ILocalStorageProxy>();
    if (!storage) return;
    // The root comes from the storage proxy, so removal works without the asset helper.
    const std::filesystem::path root(storage->AssetsCachePath());
    if (!Storage::IsFolder(root)) return;
    const auto entries = Storage::ListFolder(root);
    if (!entries) {
        Log::Error("Cannot list the folders of cached assets: {0}", entries.Message());
        return;
    }
    const std::string version = versions->Src().value_or("");
    for (const auto& entry : *entries) {
        // Files directly under the root are skipped here, as are folders that count as current.
        if (entry.kind != Storage::EntryKind::Folder || IsCurrentVersion(entry.name, version)) continue;
        if (auto status = DeleteFolder(entry.path); !status)
            Log::Error(
                fmt::format("Cannot delete the outdated folder of cached assets: {0}", status.Message()));
    }
}

}  // namespace Engine::LocalStorage
