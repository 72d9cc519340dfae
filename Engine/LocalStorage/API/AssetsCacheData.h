#pragma once
// The asset cache's notice payloads, and where the cache finds the asset feature's registry of
// loaded assets (IAssetsProxy) and its helper (IAssetsCacheHelper).
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/LocalStorage/API/IAssetsCacheHelper.h"
#include "Framework/Patterns/Communicator.h"

#include <boost/describe/class.hpp>

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::LocalStorage {

using IAssetsProxy = Engine::Assets::IAssetsProxy;

// SaveAssetToCache (a value record): the downloaded asset and its bytes as they came (none is not
// the same as empty, but neither is cached).
struct SaveAssetToCacheNotice {
    static constexpr std::array<std::string_view, 1> ByteProperties{"Bytes"};
    const AssetConfigBase* Config = nullptr;
    std::optional<std::string> Bytes;
};
BOOST_DESCRIBE_STRUCT(SaveAssetToCacheNotice, (), (Config, Bytes))

// TryGetAssetFromCache (a shared object, answered in place): the handler sets Asset, which the
// sender reads once the send has returned. NeedToSave: whether a found asset joins the loaded
// assets.
struct TryGetAssetFromCacheNotice {
    AssetConfigBase* Config = nullptr;
    bool NeedToSave = true;
    std::any Asset;

    TryGetAssetFromCacheNotice() = default;
    explicit TryGetAssetFromCacheNotice(AssetConfigBase* config) : Config(config) {}
    TryGetAssetFromCacheNotice(AssetConfigBase* config, bool needToSave)
        : Config(config), NeedToSave(needToSave) {}
};
BOOST_DESCRIBE_STRUCT(TryGetAssetFromCacheNotice, (), (Config, NeedToSave, Asset))

using TryGetAssetFromCacheNoticePtr = std::shared_ptr<TryGetAssetFromCacheNotice>;

// The asset feature's helper, when it is registered and available; else null.
std::shared_ptr<IAssetsCacheHelper> FindAssetsCacheHelper(const Quillon::Patterns::Communicator& participant);

// Payloads of the notice tracking.
ENGINE_TRACKED(SaveAssetToCacheNotice)
ENGINE_TRACKED(TryGetAssetFromCacheNotice)

}  // namespace Engine::LocalStorage
