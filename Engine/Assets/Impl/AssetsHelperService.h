#pragma once
// The asset feature's names of an asset (IAssetsHelperService): the remote address, the packaged
// path, the cache file name and the cache folder and path, from the settings, the options and the
// local storage as they stand at the moment of the question. Also the reader of a kind for the
// asset cache (GetCacheReader).
#include "Engine/Assets/API/IAssetsHelperService.h"
#include "Framework/Patterns/Proxy.h"

namespace Engine::LocalStorage {
class ICacheableAssetReader;
}

namespace Engine::Assets {

class AssetsHelperService : public Quillon::Patterns::Service, public IAssetsHelperService {
public:
    std::optional<std::string> GetUri(const AssetConfigBase& asset) const override;
    std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const override;
    std::optional<std::vector<std::string>> GetCacheableFileNames(
        const AssetGroupConfigBase& group) const override;
    std::optional<std::string> GetCacheDirectoryPath() const override;
    std::optional<std::string> GetCachePath(const AssetConfigBase& asset) const override;
    LocalStorage::ICacheableAssetReader* GetCacheReader(const AssetConfigBase& asset) const {
        return asset.Type ? asset.Type->Reader : nullptr;
    }

    // ".ogg" for audio once playback of the default files is known not to work; else the default.
    std::string FileExtension(const AssetConfigBase& asset) const;
    // "root/dirs/[language/]file+ext" (the text the cache name digests).
    std::string RelativePath(const AssetConfigBase& asset, const std::string& language) const;
    // The cache name for a given language.
    std::string CacheableFileName(const AssetConfigBase& asset, const std::string& language) const;
    // CamelCase dirs, "/", [language "/"], Name.
    std::string PackagedPath(const AssetConfigBase& asset, const std::string& language) const;

private:
    std::optional<std::string> Language() const;
};

}  // namespace Engine::Assets
