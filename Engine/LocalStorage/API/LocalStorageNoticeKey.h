#pragma once
// Local storage's notice keys and the words of its folders and files.
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string_view>

namespace Engine::LocalStorage {

// FlushData writes a record to its data file (FlushDataCommand). FlushPlayer is reserved: nothing
// sends or handles it. The four asset cache keys are bound only when the asset cache is enabled.
enum class LocalStorageNoticeKey : std::int32_t {
    FlushData = 0,
    FlushPlayer = 1,
    CollectAssetsCacheInfo = 2,
    TryGetAssetFromCache = 3,
    SaveAssetToCache = 4,
    RemoveOutdatedAssetsCache = 5,
};
BOOST_DESCRIBE_ENUM(LocalStorageNoticeKey, FlushData, FlushPlayer, CollectAssetsCacheInfo,
                    TryGetAssetFromCache, SaveAssetToCache, RemoveOutdatedAssetsCache)

struct DirectoryName {
    static constexpr std::string_view Resources = "Resources";
    static constexpr std::string_view Data = "Data";
    static constexpr std::string_view Assets = "Assets";
    static constexpr std::string_view Logs = "Logs";
};

struct DataFileExtension {
    static constexpr std::string_view Bin = ".bin";
    static constexpr std::string_view BinList = ".binl";
    static constexpr std::string_view Json = ".json";
    static constexpr std::string_view SuffixStart = ".start";
    static constexpr std::string_view SuffixPrevious = ".previous";
};

}  // namespace Engine::LocalStorage
