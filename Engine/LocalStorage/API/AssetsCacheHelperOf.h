#pragma once
// The asset feature's helper as the asset cache sees it: a service registered under
// IAssetsCacheHelper that answers each question with the helper registered under its own class
// THelper, read at the moment of the question. The asset feature registers it beside its helper:
//
//     AddProxy<AssetsHelperService>();
//     AddProxy<Engine::LocalStorage::IAssetsCacheHelper>(
//         std::make_shared<Engine::LocalStorage::AssetsCacheHelperOf<AssetsHelperService>>());
//
// THelper provides GetCacheableFileName, GetCacheableFileNames and GetCacheDirectoryPath as
// IAssetsCacheHelper declares them; GetUri(asset) and GetCacheReader(asset) are used when it has
// them (otherwise the cache has no packaged resources and no readers).
#include "Engine/LocalStorage/API/IAssetsCacheHelper.h"
#include "Framework/Patterns/Proxy.h"

#include <memory>

namespace Engine::LocalStorage {

// TKey: the key THelper is registered under (its own class by default).
template <class THelper, class TKey = THelper>
class AssetsCacheHelperOf final : public Quillon::Patterns::Service, public IAssetsCacheHelper {
public:
    bool IsAvailable() const override { return Helper() != nullptr; }

    std::optional<std::string> GetCacheableFileName(const AssetConfigBase& asset) const override {
        const auto helper = Helper();
        return helper ? helper->GetCacheableFileName(asset) : std::nullopt;
    }
    std::optional<std::vector<std::string>> GetCacheableFileNames(
        const AssetGroupConfigBase& group) const override {
        const auto helper = Helper();
        return helper ? helper->GetCacheableFileNames(group) : std::nullopt;
    }
    std::optional<std::string> GetCacheDirectoryPath() const override {
        const auto helper = Helper();
        return helper ? helper->GetCacheDirectoryPath() : std::nullopt;
    }
    std::optional<std::string> GetUri(const AssetConfigBase& asset) const override {
        if constexpr (requires(const THelper& helper) { helper.GetUri(asset); }) {
            const auto helper = Helper();
            return helper ? helper->GetUri(asset) : std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    ICacheableAssetReader* GetCacheReader(const AssetConfigBase& asset) const override {
        if constexpr (requires(const THelper& helper) { helper.GetCacheReader(asset); }) {
            const auto helper = Helper();
            return helper ? helper->GetCacheReader(asset) : nullptr;
        } else {
            return nullptr;
        }
    }

private:
    std::shared_ptr<THelper> Helper() const {
        return Facade() && HasProxy<TKey>() ? GetProxy<TKey, THelper>() : nullptr;
    }
};

}  // namespace Engine::LocalStorage
