#pragma once
// Readers that turn a cached asset file back into the asset of its kind. Only the JSON documents
// have a decoder in this build; fonts, object templates, textures, images and audio are decoded
// by the asset feature's readers once their platform decoders exist.
#include "Engine/LocalStorage/API/ICacheableAssetReader.h"

namespace Engine::LocalStorage {

// The whole file as one JSON document, read as server replies are (document order kept): the
// asset is a std::shared_ptr<const boost::json::value>. A file that cannot be read or parsed is
// logged at Error and gives no asset.
class JsonReader final : public ICacheableAssetReader {
public:
    std::any Read(const std::string& filePath) override;
};

}  // namespace Engine::LocalStorage
