#pragma once
// Local storage: the data files of every record the game keeps from one run to the next, and the
// folder of cached assets.
//
// Roots: documents (persistent data folder / "Data"), data cache (temporary cache / "Data"),
// asset cache (temporary cache / "Assets") and the packaged resources (read-only). Every data file
// lives in a folder of its own named after its data name: <root>/<name>/<name><extension>.
//
// Names that reach a path (data names, path names, asset file names, versions) must each be one
// safe path component (Platform::Storage::IsSafePathComponent); any other name is refused with an
// error line and the operation answers false or an empty value.
//
// Typed operations take the record type as TData (see DataRecord.h for what a source file needs
// to convert a type) and answer std::optional<TData>: unset is the empty value (no file, a
// damaged file, a JSON null).
#include <any>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/LocalStorage/API/DataRecord.h"
#include "Engine/LocalStorage/API/ICacheableAssetReader.h"

namespace Engine::LocalStorage {

class ILocalStorageProxy {
public:
    virtual ~ILocalStorageProxy() = default;

    // The asset cache root (absolute).
    virtual std::string AssetsCachePath() const = 0;
    // Copies the "Notices" list file of the data cache over its ".previous" copy.
    virtual void InitializeNoticesData() = 0;
    // Creates, when missing, the data cache root, the documents root and the asset cache root.
    virtual void ValidateDirectories() = 0;
    // Refused with the error "Can't clear resources directory in this mode".
    virtual void ClearResourcesDirectory() = 0;
    // Delete every file and subfolder of their root (the root stays).
    virtual void ClearDocumentsDirectory() = 0;
    virtual void ClearDataCacheDirectory() = 0;
    virtual void ClearAssetsCacheDirectory() = 0;

    // Refused with the error "Can't write files to resources directory in this mode"; false.
    template <class TData>
    [[nodiscard]] bool WriteDataToResources(std::string_view dataName, const TData& data,
                                            std::string_view extension) {
        return WriteObjectToResources(dataName, DataObject(data), extension);
    }
    // The file dataName + extension in the documents folder of dataName (or of pathName).
    template <class TData>
    [[nodiscard]] bool WriteDataToDocuments(std::string_view dataName, const TData& data,
                                            std::string_view extension, bool compress) {
        return WriteObjectToDocuments(dataName, dataName, DataObject(data), extension, compress);
    }
    template <class TData>
    [[nodiscard]] bool WriteDataToDocuments(std::string_view pathName, std::string_view dataName,
                                            const TData& data, std::string_view extension, bool compress) {
        return WriteObjectToDocuments(pathName, dataName, DataObject(data), extension, compress);
    }
    // The same in the data cache folder of dataName, never compressed.
    template <class TData>
    [[nodiscard]] bool WriteDataToCache(std::string_view dataName, const TData& data,
                                        std::string_view extension) {
        return WriteObjectToCache(dataName, DataObject(data), extension);
    }
    // The raw bytes of a downloaded asset as the file fileName in the folder version of the asset
    // cache; false (with an error line) for no bytes or a failed write.
    [[nodiscard]] virtual bool WriteAssetToCache(std::string_view fileName, std::string_view version,
                                                 std::string_view bytes) = 0;

    // The packaged resource named dataName ("Data/X/X" form), unset when absent.
    template <class TData>
    std::optional<TData> ReadDataFromResources(std::string_view dataName) {
        std::optional<TData> result;
        ReadObjectFromResources(dataName, DataReader::Into(result));
        return result;
    }
    template <class TData>
    std::optional<TData> ReadDataFromDocuments(std::string_view dataName, std::string_view extension) {
        std::optional<TData> result;
        ReadObjectFromDocuments(dataName, dataName, extension, DataReader::Into(result));
        return result;
    }
    template <class TData>
    std::optional<TData> ReadDataWithPathFromDocuments(std::string_view pathName, std::string_view dataName,
                                                       std::string_view extention) {
        std::optional<TData> result;
        ReadObjectFromDocuments(pathName, dataName, extention, DataReader::Into(result));
        return result;
    }
    template <class TData>
    std::optional<TData> ReadDataFromCache(std::string_view dataName, std::string_view extension) {
        std::optional<TData> result;
        ReadObjectFromCache(dataName, extension, DataReader::Into(result));
        return result;
    }
    // The reader's asset of the cached file, or an empty value when the file is not there.
    virtual std::any ReadAssetFromCache(std::string_view fileName, std::string_view version,
                                        ICacheableAssetReader& reader) = 0;

    // The start-up load of a record: the documents copy, or on the first run the packaged default
    // "Data/<name>/<name>" (which then becomes the documents copy), keeping the backup copies
    // <name>.previous.json, <name>.start.json and <name>.start.previous.json beside the file.
    template <class TData>
    std::optional<TData> InitializeDataFile() {
        return InitializeDataFile<TData>(Quillon::TypeName<TData>());
    }
    template <class TData>
    std::optional<TData> InitializeDataFile(std::string_view dataName) {
        std::optional<TData> result;
        InitializeDataFileInto(dataName, DataReader::Into(result));
        return result;
    }

    // ---- the untyped operations the typed ones use (what an implementation provides) ----
    [[nodiscard]] virtual bool WriteObjectToResources(std::string_view dataName, const DataObject& data,
                                                      std::string_view extension) = 0;
    [[nodiscard]] virtual bool WriteObjectToDocuments(std::string_view pathName, std::string_view dataName,
                                                      const DataObject& data, std::string_view extension,
                                                      bool compress) = 0;
    [[nodiscard]] virtual bool WriteObjectToCache(std::string_view dataName, const DataObject& data,
                                                  std::string_view extension) = 0;
    // Each answers whether a record was read into the reader.
    [[nodiscard]] virtual bool ReadObjectFromResources(std::string_view dataName,
                                                       const DataReader& reader) = 0;
    [[nodiscard]] virtual bool ReadObjectFromDocuments(std::string_view pathName, std::string_view dataName,
                                                       std::string_view extension,
                                                       const DataReader& reader) = 0;
    [[nodiscard]] virtual bool ReadObjectFromCache(std::string_view dataName, std::string_view extension,
                                                   const DataReader& reader) = 0;
    [[nodiscard]] virtual bool InitializeDataFileInto(std::string_view dataName,
                                                      const DataReader& reader) = 0;
};

}  // namespace Engine::LocalStorage
