#pragma once
// A provider loads one asset once: Initialize with the address, the cache path (may be absent),
// the packaged flag and four callbacks, then Download; Cancel stops it. Each load of a provider
// ends in exactly one call of the completion or the error callback (after any number of progress
// calls); the cache callback, when set, gets the downloaded bytes after a completion from the
// server. The scheduler makes providers through an AssetProviderFactory so tests can give their
// own.
#include "Engine/Assets/API/AssetConfigs.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Assets {

struct AssetProviderCallbacks {
    std::function<void(int)> Progress;
    std::function<void(std::any)> Complete;
    std::function<void(std::string)> Cache;  // the downloaded bytes
    std::function<void(std::string)> Error;  // the message
};

class IAssetProvider {
public:
    virtual ~IAssetProvider() = default;
    virtual void Initialize(std::string uri, std::optional<std::string> cachePath, bool locally,
                            AssetProviderCallbacks callbacks) = 0;
    virtual void Download() = 0;
    virtual void Cancel() = 0;
};

using AssetProviderFactory = std::function<std::shared_ptr<IAssetProvider>(const AssetTypeConfig&)>;

}  // namespace Engine::Assets
