#pragma once
// The local storage proxy: the four roots, one file provider per file (made on the first request
// of its path and kept until the proxy is removed), and the start-up load with its backups.
//
// The start-up load reads the main file first. When it reads well, it is copied over
// ".previous", the old ".start" over ".start.previous" and the main file over ".start". When it
// does not (damaged, empty, unreadable), it is moved aside as "<file>.damaged" with an error line,
// nothing is copied over the backups, and the record comes from the newest backup that reads
// (".start", then ".previous", then ".start.previous"), else from the packaged default; that
// record is written back as the main file. A main file that cannot be moved aside stays as it is
// and is not overwritten.
//
// On registration the temporary files of atomic writes that an earlier run left in the data root
// (a crash between the write and its rename) are removed, one info line each.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/Impl/Model/FileProviders.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Storage/Resources.h"

namespace Engine::LocalStorage {

using FileProviderMap = Quillon::OrderedMap<std::string, std::shared_ptr<FileProviderBase>>;

class LocalStorageProxy : public Quillon::Patterns::Proxy<FileProviderMap>, public ILocalStorageProxy {
public:
    LocalStorageProxy() = default;

    std::string AssetsCachePath() const override;
    void InitializeNoticesData() override;
    void ValidateDirectories() override;
    void ClearResourcesDirectory() override;
    void ClearDocumentsDirectory() override;
    void ClearDataCacheDirectory() override;
    void ClearAssetsCacheDirectory() override;
    bool WriteAssetToCache(std::string_view fileName, std::string_view version,
                           std::string_view bytes) override;
    std::any ReadAssetFromCache(std::string_view fileName, std::string_view version,
                                ICacheableAssetReader& reader) override;

    bool WriteObjectToResources(std::string_view dataName, const DataObject& data,
                                std::string_view extension) override;
    bool WriteObjectToDocuments(std::string_view pathName, std::string_view dataName, const DataObject& data,
                                std::string_view extension, bool compress) override;
    bool WriteObjectToCache(std::string_view dataName, const DataObject& data,
                            std::string_view extension) override;
    bool ReadObjectFromResources(std::string_view dataName, const DataReader& reader) override;
    bool ReadObjectFromDocuments(std::string_view pathName, std::string_view dataName,
                                 std::string_view extension, const DataReader& reader) override;
    bool ReadObjectFromCache(std::string_view dataName, std::string_view extension,
                             const DataReader& reader) override;
    bool InitializeDataFileInto(std::string_view dataName, const DataReader& reader) override;

    // The roots (empty before registration and after removal).
    const std::filesystem::path& ResourcesPath() const { return _resourcesPath; }
    const std::filesystem::path& DocumentsPath() const { return _documentsPath; }
    const std::filesystem::path& DataCachePath() const { return _dataCachePath; }

    // The suffix of a main file kept aside because it could not be read.
    static constexpr std::string_view DamagedSuffix = ".damaged";

    // The provider of the file fileName + extension in the folder `folderName` directly under
    // `root`: made on the first request (creating the folder), then reused. Null when a name is
    // refused, or when the provider there is not a TProvider.
    template <class TProvider = FileProviderBase>
    std::shared_ptr<TProvider> GetFileProvider(const std::filesystem::path& root, std::string_view folderName,
                                               std::string_view fileName, std::string_view extension) {
        return std::dynamic_pointer_cast<TProvider>(
            FindOrMakeProvider(root, folderName, fileName, extension));
    }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void RemoveStaleTemporaryFiles();
    std::shared_ptr<FileProviderBase> FindOrMakeProvider(const std::filesystem::path& root,
                                                         std::string_view folderName,
                                                         std::string_view fileName,
                                                         std::string_view extension);
    void ValidateDirectory(const std::filesystem::path& fullPath);
    // The packaged default "Data/<name>/<name>" into the reader; false when there is none.
    bool ReadPackagedDefault(std::string_view dataName, const DataReader& reader);
    // Moves an unreadable main file to "<file>.damaged"; false (logged) when it cannot.
    bool KeepAside(FileProviderBase& file);
    void ClearDirectory(const std::filesystem::path& path);

    std::filesystem::path _resourcesPath;
    std::filesystem::path _documentsPath;
    std::filesystem::path _dataCachePath;
    std::filesystem::path _assetsCachePath;
    Platform::Storage::ResourceLoader _resources;
};

}  // namespace Engine::LocalStorage
