#include "Engine/Assets/Impl/AssetProviders.h"

#include "Engine/Assets/Impl/AssetDecoders.h"

#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Storage/Resources.h"
#include "Platform/UI/Template/Template.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine::Assets {

using Utils::Log;

AssetProviderBase::AssetProviderBase(AssetTransferFactory transfers, DropCachedFile dropCached)
    : _transfers(std::move(transfers)), _dropCached(std::move(dropCached)) {}

void AssetProviderBase::Initialize(std::string uri, std::optional<std::string> cachePath, bool locally,
                                   AssetProviderCallbacks callbacks) {
    if (_initialized) {
        Log::Warn("The asset provider instance has already been initialized");
        return;
    }
    _initialized = true;
    _uri = std::move(uri);
    _cachePath = std::move(cachePath);
    _locally = locally;
    if (locally) callbacks.Cache = nullptr;
    _callbacks = std::move(callbacks);
}

void AssetProviderBase::Download() {
    if (!_initialized) {
        Log::Warn("The asset provider instance is not initialized to start the asset download");
        return;
    }
    if (_inProgress) {
        Log::Warn("The asset provider instance is already in the progress of downloading");
        return;
    }
    _inProgress = true;
    if (_locally) {
        Log::Info(fmt::format("The asset is downloading locally from \"{0}\"", _uri));
        _routine = Utils::AsyncCall::StartRoutine(RunPackaged(shared_from_this()));
    } else {
        Log::Info(fmt::format("The asset is loading from cache or downloading from \"{0}\"", _uri));
        _routine = Utils::AsyncCall::StartRoutine(RunCacheOrDownload(shared_from_this()));
    }
}

void AssetProviderBase::Cancel() {
    // The step routine first: left running it would poll its transfer for one more frame, and
    // the transfer itself is cancelled by the release in Reset.
    if (_step.IsRunning()) Utils::AsyncCall::StopRoutine(_step);
    if (_routine.IsRunning()) Utils::AsyncCall::StopRoutine(_routine);
    Reset();
}

void AssetProviderBase::Release() {
    if (_transfer) _transfer->Dispose();
    _transfer.reset();
}

void AssetProviderBase::Reset() {
    Release();
    _initialized = false;
    _inProgress = false;
    _routine = {};
    _step = {};
    _uri.clear();
    _cachePath.reset();
    _callbacks = {};
}

void AssetProviderBase::ReportProgress(double fraction) {
    if (_callbacks.Progress) _callbacks.Progress(static_cast<int>(std::lrint(fraction * 100.0)));
}

void AssetProviderBase::Fail(const std::string& message) {
    Release();
    auto error = _callbacks.Error;
    Reset();
    if (error) error(message);
}

void AssetProviderBase::Succeed(std::any asset) {
    ReportProgress(1);
    if (_callbacks.Complete) _callbacks.Complete(std::move(asset));
}

std::optional<std::any> AssetProviderBase::LoadPackaged(const std::string& path) {
    const Platform::Storage::ResourceLoader resources;
    const auto file = resources.Find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    return Convert(bytes.str(), error);
}

Platform::Routine AssetProviderBase::RunPackaged(std::shared_ptr<AssetProviderBase> self) {
    // The packaged resources are read at once; the load still ends in a later frame, as an
    // asynchronous load does, so no callback runs inside Download.
    self->ReportProgress(0);
    co_await Platform::NextFrame{};
    auto asset = self->LoadPackaged(self->_uri);
    if (asset) {
        self->Succeed(std::move(*asset));
        self->Reset();
    } else {
        self->Fail(
            fmt::format("An error has been occurred while downloading the asset from \"{0}\"", self->_uri));
    }
}

// One transfer of `uri` turned into the kind's asset; progress reported once a frame.
struct StepRunner {
    static Platform::Routine Run(std::shared_ptr<AssetProviderBase> self, std::string uri, bool fromCache,
                                 std::shared_ptr<AssetProviderBase::Step> step) {
        self->_transfer = self->_transfers ? self->_transfers(uri) : nullptr;
        if (!self->_transfer) {
            step->error = fmt::format(fmt::runtime(self->LongText()), self->_uri, "no transfer");
            co_return;
        }
        while (!self->_transfer->IsDone()) {
            if (!fromCache) self->ReportProgress(self->_transfer->Progress());
            co_await Platform::NextFrame{};
            if (!self->_transfer) co_return;
        }
        if (!self->_transfer->Error().empty()) {
            step->error = fmt::format(fmt::runtime(self->LongText()), self->_uri, self->_transfer->Error());
            co_return;
        }
        std::string detail;
        auto asset = self->Convert(self->_transfer->Bytes(), detail);
        if (!asset) {
            step->error = detail.empty() ? fmt::format(fmt::runtime(self->ShortText()), self->_uri) : detail;
            co_return;
        }
        step->ok = true;
        step->asset = std::move(*asset);
    }
};

Platform::Routine AssetProviderBase::RunCacheOrDownload(std::shared_ptr<AssetProviderBase> self) {
    bool loadedFromCache = false;
    std::error_code code;
    if (self->_cachePath && std::filesystem::is_regular_file(*self->_cachePath, code)) {
        Log::Info(fmt::format("The asset is loading from cache by \"{0}\"", *self->_cachePath));
        auto step = std::make_shared<Step>();
        self->_step =
            Utils::AsyncCall::StartRoutine(StepRunner::Run(self, FileUri(*self->_cachePath), true, step));
        while (self->_step.IsRunning()) co_await Platform::NextFrame{};
        self->_step = {};
        if (!self->_inProgress) co_return;  // cancelled meanwhile
        const bool hasBytes = self->_transfer && !self->_transfer->Bytes().empty();
        self->Release();
        if (step->ok && hasBytes) {
            loadedFromCache = true;
            self->Succeed(std::move(step->asset));
        } else {
            // A bad cache file: downloaded again, and the file and its index entry go, so that the
            // download is cached afresh.
            Log::Warn(fmt::format("The cached asset \"{0}\" cannot be loaded and is downloaded again: {1}",
                                  *self->_cachePath, step->error));
            if (self->_dropCached) self->_dropCached(*self->_cachePath);
        }
    }
    if (!loadedFromCache && self->_inProgress) {
        Log::Info(fmt::format("The asset is downloading from \"{0}\"", self->_uri));
        auto step = std::make_shared<Step>();
        self->_step = Utils::AsyncCall::StartRoutine(StepRunner::Run(self, self->_uri, false, step));
        while (self->_step.IsRunning()) co_await Platform::NextFrame{};
        self->_step = {};
        if (!self->_inProgress) co_return;
        if (!step->ok) {
            self->Fail(step->error);
            co_return;
        }
        std::string bytes = self->_transfer ? self->_transfer->Bytes() : std::string();
        const auto cache = self->_callbacks.Cache;
        const auto cachePath = self->_cachePath.value_or("");
        self->Release();
        self->Succeed(std::move(step->asset));
        if (cache) {
            if (bytes.empty()) {
                Log::Warn(fmt::format("The asset downloaded from \"{0}\" has no bytes to cache", self->_uri));
            } else {
                Log::Info(fmt::format("The asset is trying to cache to \"{0}\"", cachePath));
                cache(std::move(bytes));
            }
        }
    }
    self->Reset();
}

// ---- the kinds ----

namespace {

std::string Texts(const char* what, bool withError) {
    std::string text =
        std::string("An error has been occurred while downloading the ") + what + " from \"{0}\"";
    if (withError) text += ". Error:\"{1}\".";
    return text;
}

}  // namespace

// The clip's format and length come from its headers; bytes that are no clip fail the load.
std::optional<std::any> AudioProvider::Convert(const std::string& bytes, std::string& error) {
    if (bytes.empty()) return std::nullopt;
    std::string reason;
    auto clip = Platform::Audio::MakeClip(std::filesystem::path(Uri()).filename().string(), bytes, &reason);
    if (!clip) {
        error = fmt::format("The audio clip from \"{0}\" does not read: {1}", Uri(), reason);
        return std::nullopt;
    }
    return std::any(std::move(clip));
}
std::string AudioProvider::ShortText() const {
    return Texts("audio clip", false);
}
std::string AudioProvider::LongText() const {
    return Texts("audio clip", true);
}

// A bundle that does not decode fails with the kind's short text; the reason goes to the log.
static std::optional<std::any> DecodeFirstOfBundle(AssetProviderKind kind, const std::string& bytes,
                                                   const std::string& uri, const char* what) {
    std::string reason;
    auto list = DecodeBundleAsset(kind, bytes, reason);
    if (!list) {
        Log::Warn("The {0} bundle from \"{1}\" does not decode: {2}", what, uri, reason);
        return std::nullopt;
    }
    return FirstOfBundle(kind, *list);
}

std::optional<std::any> FontProvider::Convert(const std::string& bytes, std::string&) {
    return DecodeFirstOfBundle(AssetProviderKind::Font, bytes, Uri(), "font");
}
std::string FontProvider::ShortText() const {
    return Texts("font", false);
}
std::string FontProvider::LongText() const {
    return Texts("font", true);
}

std::optional<std::any> ObjectTemplateProvider::Convert(const std::string& bytes, std::string&) {
    return DecodeFirstOfBundle(AssetProviderKind::ObjectTemplate, bytes, Uri(), "object template");
}
std::optional<std::any> ObjectTemplateProvider::LoadPackaged(const std::string& path) {
    auto found = Platform::UI::TemplateRegistry::Shared().Find(path);
    if (!found) return std::nullopt;
    return std::any(found);
}
std::string ObjectTemplateProvider::ShortText() const {
    return Texts("game object", false);
}
std::string ObjectTemplateProvider::LongText() const {
    return Texts("game object", true);
}

std::optional<std::any> JsonProvider::Convert(const std::string& bytes, std::string& error) {
    bool parseFailed = false;
    std::string reason;
    auto value = DecodeJsonAsset(bytes, reason, parseFailed);
    if (!value && parseFailed)
        error = fmt::format(
            "An error has been occurred while parsing the json file after being downloaded from \"{0}\". "
            "Error:\"{1}\"",
            Uri(), reason);
    return value;
}
std::string JsonProvider::ShortText() const {
    return Texts("json file", false);
}
std::string JsonProvider::LongText() const {
    return Texts("json file", true);
}

std::optional<std::any> TextureAtlasProvider::Convert(const std::string& bytes, std::string&) {
    return DecodeFirstOfBundle(AssetProviderKind::TextureAtlas, bytes, Uri(), "sprite");
}
std::string TextureAtlasProvider::ShortText() const {
    return Texts("atlas of textures", false);
}
std::string TextureAtlasProvider::LongText() const {
    return Texts("atlas of textures", true);
}

std::optional<std::any> TextureProvider::Convert(const std::string& bytes, std::string& /*error*/) {
    std::string reason;
    auto texture = DecodeTextureAsset(bytes, reason);
    if (!texture) Log::Warn("The texture from \"{0}\" does not decode: {1}", Uri(), reason);
    return texture;
}
std::string TextureProvider::ShortText() const {
    return Texts("texture", false);
}
std::string TextureProvider::LongText() const {
    return Texts("texture", true);
}

AssetProviderFactory MakeAssetProviderFactory(AssetTransferFactory transfers, DropCachedFile dropCached) {
    return [transfers = std::move(transfers), dropCached = std::move(dropCached)](
               const AssetTypeConfig& type) -> std::shared_ptr<IAssetProvider> {
        switch (type.ProviderType) {
            case AssetProviderKind::Font:
                return std::make_shared<FontProvider>(transfers, dropCached);
            case AssetProviderKind::ObjectTemplate:
                return std::make_shared<ObjectTemplateProvider>(transfers, dropCached);
            case AssetProviderKind::Audio:
                return std::make_shared<AudioProvider>(transfers, dropCached);
            case AssetProviderKind::Texture:
                return std::make_shared<TextureProvider>(transfers, dropCached);
            case AssetProviderKind::TextureAtlas:
                return std::make_shared<TextureAtlasProvider>(transfers, dropCached);
            case AssetProviderKind::Json:
                return std::make_shared<JsonProvider>(transfers, dropCached);
        }
        return nullptr;
    };
}

AssetProviderFactory DefaultAssetProviderFactory() {
    return MakeAssetProviderFactory(PlatformAssetTransfers(""), {});
}

}  // namespace Engine::Assets
