/*
 * Turns a cached asset file into an asset held in std::any, and gives out the reader for an asset
 * kind. Each Read takes the same path: ReadBytes loads the whole file, a decoder turns the bytes
 * into the asset, and a failure at either step ends in an empty std::any. The reason text is
 * passed through both steps, so a logged line tells which of them failed.
 */
#include "Engine/Assets/Impl/AssetReaders.h"

#include "Engine/Assets/Impl/AssetDecoders.h"
#include "Engine/Assets/Impl/AssetTransfer.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/UI/Template/Template.h"

#include <filesystem>

namespace Engine::Assets {

using Utils::Log;

namespace {

// The file's bytes, or none with the reason; files above the asset size limit are refused
// before they are read.
std::optional<std::string> ReadBytes(const std::string& filePath, std::string& reason) {
    // The error_code overload reports a missing or unreadable file as a reason instead of
    // throwing.
    std::error_code code;
    const auto size = std::filesystem::file_size(filePath, code);
    if (code) {
        reason = code.message();
        return std::nullopt;
    }
    // The limit itself still passes: a file of 67,108,864 bytes is read, one of 67,108,865 is
    // refused.
    if (size > kMaxAssetBytes) {
        reason = "the file is too large";
        return std::nullopt;
    }
    auto text = Platform::Storage::ReadFile(filePath);
    if (!text) {
        reason = text.Message();
        return std::nullopt;
    }
    return std::move(*text);
}

}  // namespace

std::any TextureReader::Read(const std::string& filePath) {
    std::string reason;
    const auto bytes = ReadBytes(filePath, reason);
    if (!bytes) {
        Log::Info("Cannot read the cached texture {0}: {1}", filePath, reason);
        return {};
    }
    auto texture = DecodeTextureAsset(*bytes, reason);
    return texture ? std::move(*texture) : std::any();
}

std::any BundleReader::Read(const std::string& filePath) {
    std::string reason;
    const auto bytes = ReadBytes(filePath, reason);
    // Without bytes the decoder is not called, so the reason still tells why the read failed.
    auto list = bytes ? DecodeBundleAsset(_kind, *bytes, reason) : std::nullopt;
    if (!list && bytes && _kind == AssetProviderKind::ObjectTemplate) {
        // A packaged template is a template file of its own, not a bundle.
        std::string parseError;
        // The parse error goes to its own string: if this attempt fails too, the log line below
        // gives the reason from the bundle decoder.
        if (auto tree = Platform::UI::ParseTemplate(*bytes, parseError))
            return std::make_shared<const std::vector<Platform::UI::TemplatePtr>>(
                std::vector<Platform::UI::TemplatePtr>{std::move(tree)});
    }
    if (!list) {
        Log::Error("The cached bundle {0} cannot be loaded: {1}", filePath, reason);
        return {};
    }
    return std::move(*list);
}

std::any JsonReader::Read(const std::string& filePath) {
    std::string reason;
    const auto bytes = ReadBytes(filePath, reason);
    bool parseFailed = false;
    auto value = bytes ? DecodeJsonAsset(*bytes, reason, parseFailed) : std::nullopt;
    if (!value) {
        Log::Error("The cached JSON document {0} cannot be loaded: {1}", filePath, reason);
        return {};
    }
    return std::move(*value);
}

LocalStorage::ICacheableAssetReader* ReaderOfKind(AssetProviderKind kind) {
    // Function-local statics are built on the first call and live until the program ends, so
    // callers share them and must not delete the pointer.
    static TextureReader texture;
    static JsonReader json;
    static BundleReader fonts(AssetProviderKind::Font);
    static BundleReader templates(AssetProviderKind::ObjectTemplate);
    static BundleReader sprites(AssetProviderKind::TextureAtlas);
    switch (kind) {
        case AssetProviderKind::Font:
            return &fonts;
        case AssetProviderKind::ObjectTemplate:
            return &templates;
        case AssetProviderKind::Texture:
            return &texture;
        case AssetProviderKind::TextureAtlas:
            return &sprites;
        case AssetProviderKind::Json:
            return &json;
        case AssetProviderKind::Audio:
            return nullptr;
    }
    return nullptr;
}

}  // namespace Engine::Assets
