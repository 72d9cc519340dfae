#pragma once
// Turns a cached asset file back into the asset of its kind (each asset kind carries its reader).
#include <any>
#include <string>

namespace Engine::LocalStorage {

class ICacheableAssetReader {
public:
    virtual ~ICacheableAssetReader() = default;
    // The asset read from the file at the absolute path, or an empty value.
    virtual std::any Read(const std::string& filePath) = 0;
};

}  // namespace Engine::LocalStorage
