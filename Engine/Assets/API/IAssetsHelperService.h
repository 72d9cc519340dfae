#pragma once
// The four names of an asset: its address on the static content server (or its packaged path),
// its cache file name, the cache folder of the content version and its cache path. Every result
// is absent when the settings it needs are not there; callers treat an absent cache path as "no
// cache".
#include "Engine/Assets/API/AssetConfigs.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine::Assets {

class IAssetsHelperService {
public:
    virtual ~IAssetsHelperService() = default;
    // Scheme + static host + path + root/dirs/[lang/]file+ext for a download; the packaged path
    // (CamelCase dirs/[lang/]Name) for a packaged asset. None while the settings are missing: no
    // common settings, no scheme or static host yet (the settings reply fills them), or a
    // localized asset and no language code.
    virtual std::optional<std::string> GetUri(const AssetConfigBase& asset) const = 0;
    // Lower-case MD5 hex of "root/dirs/[lang/]file+ext"; none for a packaged asset.
    virtual std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const = 0;
    virtual std::optional<std::vector<std::string>> GetCacheableFileNames(
        const AssetGroupConfigBase& group) const = 0;
    // <asset cache root>/<VERSION_SRC>; none while the cache is off.
    virtual std::optional<std::string> GetCacheDirectoryPath() const = 0;
    virtual std::optional<std::string> GetCachePath(const AssetConfigBase& asset) const = 0;
};

}  // namespace Engine::Assets
