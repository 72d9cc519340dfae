#pragma once
// The six asset providers over one base. A packaged asset is loaded from the application package
// (object templates from the UI template registry, other kinds from the packaged resources); any
// other asset is read from its cache file when one exists, else downloaded, and the downloaded
// bytes go to the cache callback. Each load ends in exactly one completion or one error: a cache
// file that does not load is a warning (the file is dropped through DropCached and the asset is
// downloaded), and after a completion a missing or empty copy for the cache is a warning with
// nothing cached. The routines run on AsyncCall, one step a frame, and keep the provider alive
// until they end or are cancelled.
#include "Engine/Assets/Impl/AssetTransfer.h"
#include "Engine/Assets/Impl/IAssetProvider.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Engine/Routine.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Assets {

// Drops a cache file that did not load, with its index entry.
using DropCachedFile = std::function<void(const std::string& cachePath)>;

class AssetProviderBase : public IAssetProvider, public std::enable_shared_from_this<AssetProviderBase> {
public:
    AssetProviderBase(AssetTransferFactory transfers, DropCachedFile dropCached);

    void Initialize(std::string uri, std::optional<std::string> cachePath, bool locally,
                    AssetProviderCallbacks callbacks) override;
    void Download() override;
    void Cancel() override;

    const std::string& Uri() const { return _uri; }
    const std::optional<std::string>& CachePath() const { return _cachePath; }
    bool Locally() const { return _locally; }

protected:
    // The kind's conversion of the transfer's bytes; an absent result fails with `error` when
    // set, else with the short text.
    virtual std::optional<std::any> Convert(const std::string& bytes, std::string& error) = 0;
    // A packaged asset; by default the packaged resource's bytes through Convert.
    virtual std::optional<std::any> LoadPackaged(const std::string& path);
    virtual std::string ShortText() const = 0;
    virtual std::string LongText() const = 0;

private:
    struct Step {
        bool ok = false;
        std::any asset;
        std::string error;
    };
    static Platform::Routine RunPackaged(std::shared_ptr<AssetProviderBase> self);
    static Platform::Routine RunCacheOrDownload(std::shared_ptr<AssetProviderBase> self);
    void Reset();
    void Release();
    void ReportProgress(double fraction);
    // Ends the provider with one outcome.
    void Fail(const std::string& message);
    void Succeed(std::any asset);

    AssetTransferFactory _transfers;
    DropCachedFile _dropCached;
    std::shared_ptr<IAssetTransfer> _transfer;
    bool _initialized = false;
    bool _inProgress = false;
    Platform::RoutineHandle _routine;
    Platform::RoutineHandle _step;  // the kind's step routine in flight
    std::string _uri;
    std::optional<std::string> _cachePath;
    bool _locally = false;
    AssetProviderCallbacks _callbacks;

    friend struct StepRunner;
};

class AudioProvider final : public AssetProviderBase {
public:
    using AssetProviderBase::AssetProviderBase;

protected:
    std::optional<std::any> Convert(const std::string& bytes, std::string& error) override;
    std::string ShortText() const override;
    std::string LongText() const override;
};

class FontProvider final : public AssetProviderBase {
public:
    using AssetProviderBase::AssetProviderBase;

protected:
    std::optional<std::any> Convert(const std::string& bytes, std::string& error) override;
    std::string ShortText() const override;
    std::string LongText() const override;
};

class ObjectTemplateProvider final : public AssetProviderBase {
public:
    using AssetProviderBase::AssetProviderBase;

protected:
    std::optional<std::any> Convert(const std::string& bytes, std::string& error) override;
    std::optional<std::any> LoadPackaged(const std::string& path) override;
    std::string ShortText() const override;
    std::string LongText() const override;
};

class JsonProvider final : public AssetProviderBase {
public:
    using AssetProviderBase::AssetProviderBase;

protected:
    std::optional<std::any> Convert(const std::string& bytes, std::string& error) override;
    std::string ShortText() const override;
    std::string LongText() const override;
};

class TextureAtlasProvider final : public AssetProviderBase {
public:
    using AssetProviderBase::AssetProviderBase;

protected:
    std::optional<std::any> Convert(const std::string& bytes, std::string& error) override;
    std::string ShortText() const override;
    std::string LongText() const override;
};

class TextureProvider final : public AssetProviderBase {
public:
    using AssetProviderBase::AssetProviderBase;

protected:
    std::optional<std::any> Convert(const std::string& bytes, std::string& error) override;
    std::string ShortText() const override;
    std::string LongText() const override;
};

// A loaded audio clip is a std::shared_ptr<const Platform::Audio::AudioClip>: its bytes, with the
// format and length read from its headers.

// The providers of the six kinds over the given transfers; DropCached removes a bad cache file.
AssetProviderFactory MakeAssetProviderFactory(AssetTransferFactory transfers, DropCachedFile dropCached);
// Over the platform's transfers, with file reads allowed under no folder (cache files refused).
AssetProviderFactory DefaultAssetProviderFactory();

}  // namespace Engine::Assets
