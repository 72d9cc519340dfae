/*
 * Derives the names under which an asset is found: its download address, its path in the package
 * and its place in the cache. RelativePath is the common base, used as the tail of the download
 * address and, hashed, as the cache file name, so a change to it moves both. Nothing is stored
 * between calls; settings and options are asked each time, and an empty optional means that there
 * is no answer at present.
 */
#include "Engine/Assets/Impl/AssetsHelperService.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/ConvertUtil.h"

#include <filesystem>

namespace Engine::Assets {

// No value means that no common settings are registered; an empty string means that they are but
// name no language. GetUri accepts the empty string for assets that are not localized.
std::optional<std::string> AssetsHelperService::Language() const {
    if (!HasProxy<Settings::CommonSettingsProxy>()) return std::nullopt;
    return GetProxy<Settings::CommonSettingsProxy>()->Language().value_or("");
}

std::string AssetsHelperService::FileExtension(const AssetConfigBase& asset) const {
    if (asset.Type && asset.Type->IsAudio && HasProxy<App::ApplicationOptionsProxy>()) {
        // The check has three states: unknown or working playback keeps the configured extension,
        // and only a known failure switches to Ogg, which also changes the cache file name.
        const auto valid = GetProxy<App::ApplicationOptionsProxy>()->IsAudioPlaybackValid();
        if (valid && !*valid) return AssetFileExtension::Ogg;
    }
    return asset.Extension;
}

// For root audio, folder voices, language en, file ball_7 and extension .mp3 this gives
// audio/voices/en/ball_7.mp3; without localization the en/ part is left out.
std::string AssetsHelperService::RelativePath(const AssetConfigBase& asset,
                                              const std::string& language) const {
    std::string path = asset.Type ? asset.Type->RootDirectory : std::string();
    path += '/';
    if (asset.Folders)
        for (const auto& folder : *asset.Folders) {
            path += folder;
            path += '/';
        }
    if (asset.Localized) {
        path += language;
        path += '/';
    }
    path += asset.FileName;
    path += FileExtension(asset);
    return path;
}

std::string AssetsHelperService::CacheableFileName(const AssetConfigBase& asset,
                                                   const std::string& language) const {
    return Utils::ConvertUtil::GetMd5Hash(RelativePath(asset, language));
}

// Unlike the remote path, this one has no root directory and no extension, and it ends in Name
// rather than FileName.
std::string AssetsHelperService::PackagedPath(const AssetConfigBase& asset,
                                              const std::string& language) const {
    std::string path;
    if (asset.Folders)
        for (const auto& folder : *asset.Folders) {
            path += Utils::ConvertUtil::SnakeToCamel(folder);
            path += '/';
        }
    if (asset.Localized) {
        path += language;
        path += '/';
    }
    path += asset.Name;
    return path;
}

std::optional<std::string> AssetsHelperService::GetUri(const AssetConfigBase& asset) const {
    const auto language = Language();
    if (!language || !HasProxy<Settings::ServerSettingsProxy>()) return std::nullopt;
    // A localized asset without a language code would name a folder "" ("voices//ball_7").
    if (asset.Localized && language->empty()) return std::nullopt;
    if (asset.LoadLocally) return PackagedPath(asset, *language);
    // The settings record stands registered from the start with every field unset; the content
    // server is known only once the settings reply has filled it. Before that no address exists:
    // joining the empty parts would give "http://audio/..." and a look-up of a host "audio".
    const auto server = GetProxy<Settings::ServerSettingsProxy>();
    const auto& sheme = server->Sheme();
    const auto& host = server->StaticServerSrc();
    if (!sheme || sheme->empty() || !host || host->empty()) return std::nullopt;
    // The parts are joined as they stand, with no separator added, so the settings must bring the
    // scheme's :// and the slashes.
    return *sheme + *host + server->StaticServerSrcPath().value_or("") + RelativePath(asset, *language);
}

std::optional<std::string> AssetsHelperService::GetCacheableFileName(const AssetConfigBase& asset) const {
    const auto language = Language();
    if (!language || asset.LoadLocally) return std::nullopt;
    return CacheableFileName(asset, *language);
}

std::optional<std::vector<std::string>> AssetsHelperService::GetCacheableFileNames(
    const AssetGroupConfigBase& group) const {
    const auto language = Language();
    // Names come in the order of Members, one per member; an empty group gives no value rather
    // than an empty list.
    if (!language || group.LoadLocally() || group.Members.empty()) return std::nullopt;
    std::vector<std::string> names;
    names.reserve(group.Members.size());
    for (const auto* member : group.Members) names.push_back(CacheableFileName(*member, *language));
    return names;
}

std::optional<std::string> AssetsHelperService::GetCacheDirectoryPath() const {
    if (!HasProxy<App::ApplicationOptionsProxy>() ||
        !GetProxy<App::ApplicationOptionsProxy>()->IsAssetsCacheEnabled())
        return std::nullopt;
    if (!HasProxy<Settings::VersionSettingsProxy>() || !HasProxy<LocalStorage::ILocalStorageProxy>())
        return std::nullopt;
    // The version is a folder of its own, so files cached under one version are not found under
    // another; an unset version adds no folder name.
    const auto version = GetProxy<Settings::VersionSettingsProxy>()->Src().value_or("");
    return (std::filesystem::path(GetProxy<LocalStorage::ILocalStorageProxy>()->AssetsCachePath()) / version)
        .string();
}

std::optional<std::string> AssetsHelperService::GetCachePath(const AssetConfigBase& asset) const {
    const auto folder = GetCacheDirectoryPath();
    if (!folder) return std::nullopt;
    const auto name = GetCacheableFileName(asset);
    if (!name) return std::nullopt;
    return (std::filesystem::path(*folder) / *name).string();
}

}  // namespace Engine::Assets
