#pragma once
// The asset cache's readers of the asset kinds (AssetTypeConfig::Reader): a cached file turned
// back into the asset through the same decoders a download goes through (AssetDecoders.h). A
// texture file that does not read is an info line, one that does not decode gives no asset
// without a line; a bundle or JSON file that does not read or decode is an error line. Either
// way the reader answers no asset and the cache treats the file as absent.
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/LocalStorage/API/ICacheableAssetReader.h"

namespace Engine::Assets {

class TextureReader final : public LocalStorage::ICacheableAssetReader {
public:
    std::any Read(const std::string& filePath) override;
};

// All fonts, sprites or object templates of a bundle file, as one list; for templates also a
// packaged template file (one template node), as a list of one.
class BundleReader final : public LocalStorage::ICacheableAssetReader {
public:
    explicit BundleReader(AssetProviderKind kind) : _kind(kind) {}
    std::any Read(const std::string& filePath) override;

private:
    AssetProviderKind _kind;
};

class JsonReader final : public LocalStorage::ICacheableAssetReader {
public:
    std::any Read(const std::string& filePath) override;
};

// The reader of a kind, living for the whole run; null for audio, whose clips are read by the
// audio feature's reader.
LocalStorage::ICacheableAssetReader* ReaderOfKind(AssetProviderKind kind);

}  // namespace Engine::Assets
