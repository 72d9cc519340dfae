#pragma once
// What the asset cache asks of the asset feature's helper (AssetsHelperService): the cache name
// of an asset, the cache names of a group, the cache folder of the current content version, the
// packaged resource path of a local asset and the reader of an asset's kind. The cache finds it
// registered under IAssetsCacheHelper; the asset feature registers AssetsCacheHelperOf<its
// helper> there (AssetsCacheHelperOf.h), beside its helper.
#include "Engine/LocalStorage/API/ICacheableAssetReader.h"

#include <optional>
#include <string>
#include <vector>

// The asset feature's records (stand-ins until the asset feature is built).
namespace Engine::Assets {
struct AssetConfigBase;
struct AssetGroupConfigBase;
}  // namespace Engine::Assets

namespace Engine::LocalStorage {

using AssetConfigBase = Engine::Assets::AssetConfigBase;
using AssetGroupConfigBase = Engine::Assets::AssetGroupConfigBase;

class IAssetsCacheHelper {
public:
    virtual ~IAssetsCacheHelper() = default;

    // Whether the helper is there to answer (false once the asset feature is gone).
    virtual bool IsAvailable() const { return true; }

    // The asset's cache file name (32 lower-case hex digits); none for an asset of the package.
    virtual std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const = 0;
    // The cache names of the group's members, in member order; none for a group of the package or
    // without members.
    virtual std::optional<std::vector<std::string>> GetCacheableFileNames(
        const AssetGroupConfigBase& group) const = 0;
    // The asset cache root joined with the current content version; none when the cache is off.
    virtual std::optional<std::string> GetCacheDirectoryPath() const = 0;
    // The packaged resource name of an asset that loads from the package; none by default.
    virtual std::optional<std::string> GetUri(const AssetConfigBase&) const { return std::nullopt; }
    // The reader of the asset's kind; none by default (the asset cannot be read back).
    virtual ICacheableAssetReader* GetCacheReader(const AssetConfigBase&) const { return nullptr; }
};

}  // namespace Engine::LocalStorage
