/*
 * Parses a cached file into one shared, read-only JSON value; a read or parse failure is logged
 * and gives an empty std::any.
 */
#include "Engine/LocalStorage/Impl/AssetsCache/CacheableAssetReaders.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Storage/FileSystem.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <memory>

namespace Engine::LocalStorage {

std::any JsonReader::Read(const std::string& filePath) {
    const auto text = Platform::Storage::ReadFile(filePath);
    if (!text) {
        Utils::Log::Error("Cannot read the cached asset: {0}", text.Message());
        return {};
    }
    boost::system::error_code error;
    boost::json::value document = boost::json::parse(*text, error);
    if (error) {
        Utils::Log::Error("The cached asset {0} is not a JSON document: {1}", filePath, error.message());
        return {};
    }
    // The std::any holds exactly a std::shared_ptr<const boost::json::value>, so an any_cast must
    // name that type, const included.
    return std::make_shared<const boost::json::value>(std::move(document));
}

}  // namespace Engine::LocalStorage
