/*
 * Keeps loaded assets beside their configurations and works out the names and the directory the
 * asset cache uses. An asset enters the list only once its loading progress stands at 100, and
 * removing it sets the progress back to 0. A cache name is a hash of the asset's whole path, so a
 * change in folder, language, file name or extension gives another name.
 */
#include "Project/Placeholders/Assets.h"

#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheHelperOf.h"

#include "Engine/App/Impl/Model/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/Settings/Impl/Model/SettingsProxies.h"
#include "Platform/Codec/Codec.h"

#include <algorithm>
#include <filesystem>

namespace Project::Placeholders {

// ---- loaded assets ----

std::vector<AssetConfigBase*> AssetsProxy::GetList() const {
    std::vector<AssetConfigBase*> list;
    for (const auto& [asset, loaded] : _loaded) list.push_back(asset);
    return list;
}

bool AssetsProxy::TryRemoveAsset(AssetConfigBase* asset) {
    auto found = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& entry) { return entry.first == asset; });
    if (found == _loaded.end()) return false;
    _loaded.erase(found);
    // TryAddAsset then refuses this asset until its progress has reached 100 again.
    if (asset) asset->LoadingProgress = 0;
    return true;
}

std::any AssetsProxy::TryGetAsset(const AssetConfigBase* asset) const {
    for (const auto& [held, loaded] : _loaded)
        if (held == asset) return loaded;
    return {};
}

bool AssetsProxy::TryAddAsset(AssetConfigBase* asset, std::any loaded) {
    // Turns away a null asset, one still at 99 for example, and one whose value is already held,
    // so an earlier value is not replaced.
    if (!asset || asset->LoadingProgress != 100 || TryGetAsset(asset).has_value()) return false;
    _loaded.emplace_back(asset, std::move(loaded));
    return true;
}

// ---- cache names ----

std::string AssetsHelperService::FileExtension(const AssetConfigBase& asset) const {
    if (asset.Type && asset.Type->IsAudio) {
        // Only an explicit false switches to .ogg; without options, or with the answer unset, the
        // asset keeps its own extension.
        auto options = GetProxy<Engine::App::ApplicationOptionsProxy>();
        if (options && options->IsAudioPlaybackValid() && !*options->IsAudioPlaybackValid()) return ".ogg";
    }
    return asset.Extension;
}

// Root "sounds", folder "ui", language "en" and file "click" with ".mp3" hash the text
// "sounds/ui/en/click.mp3". Keep the order of the parts and the slashes, or files stored under the
// earlier hashes no longer match.
std::optional<std::string> AssetsHelperService::GetCacheableFileName(const AssetConfigBase& asset) const {
    auto common = GetProxy<Engine::Settings::CommonSettingsProxy>();
    if (!common || asset.LoadLocally) return std::nullopt;
    std::string path = asset.Type ? asset.Type->RootDirectory : std::string();
    path += '/';
    for (std::size_t i = 0; i < asset.Folders.size(); ++i) {
        path += asset.Folders[i];
        path += '/';
    }
    if (asset.Localized) {
        path += common->Language().value_or("");
        path += '/';
    }
    path += asset.FileName;
    path += FileExtension(asset);
    return Platform::Codec::Md5Hex(path);
}

std::optional<std::vector<std::string>> AssetsHelperService::GetCacheableFileNames(const AssetGroupConfigBase& group) const {
    if (!HasProxy<Engine::Settings::CommonSettingsProxy>() || group.LoadLocally || group.Members.empty())
        return std::nullopt;
    std::vector<std::string> names;
    // Null members and members without a cache name are skipped, so the list can be shorter than
    // the group and its positions need not match.
    for (const auto* member : group.Members)
        if (member)
            if (auto name = GetCacheableFileName(*member)) names.push_back(*name);
    return names;
}

std::optional<std::string> AssetsHelperService::GetCacheDirectoryPath() const {
    auto options = GetProxy<Engine::App::ApplicationOptionsProxy>();
    // Missing options count as an enabled cache.
    if (options && !options->IsAssetsCacheEnabled()) return std::nullopt;
    auto versions = GetProxy<Engine::Settings::VersionSettingsProxy>();
    auto storage = GetProxy<Engine::LocalStorage::ILocalStorageProxy>();
    if (!versions || !storage) return std::nullopt;
    return (std::filesystem::path(storage->AssetsCachePath()) / versions->Src().value_or("")).string();
}

void ProjectAssetsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<IAssetsProxy, AssetsProxy>().AddService<AssetsHelperService>();
    // The asset cache reaches the helper through its own interface.
    table.AddProxy<Engine::LocalStorage::IAssetsCacheHelper>(
        [] { return std::make_shared<Engine::LocalStorage::AssetsCacheHelperOf<AssetsHelperService>>(); });
}

}  // namespace Project::Placeholders
