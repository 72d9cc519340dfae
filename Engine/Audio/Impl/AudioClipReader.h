#pragma once
// The asset cache's reader of audio clips: the cached file's bytes as a clip (format and length
// from its headers). A file that does not read, or is not a clip, gives no asset after an error
// line, and the cache treats it as absent.
#include "Engine/LocalStorage/API/ICacheableAssetReader.h"

namespace Engine::Audio {

class AudioClipReader final : public LocalStorage::ICacheableAssetReader {
public:
    static AudioClipReader& Shared();
    std::any Read(const std::string& filePath) override;
};

}  // namespace Engine::Audio
