/*
 * Maps folder and file names onto paths under separate roots and passes each read or write to the
 * provider of that path. Registration sets the roots first, since the folder checks, the clean-up
 * and the notices backup that follow depend on them; removal empties the roots, after which
 * provider requests are refused. FindOrMakeProvider is the single gate for provider-backed files:
 * it checks the names, makes the folder and reuses the provider in Data. Packaged resources go
 * round it, through the resource loader. InitializeDataFileInto joins both routes to load a record
 * and rotate its backups.
 */
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Storage/FileSystem.h"
#include "Platform/Storage/Folders.h"

namespace Engine::LocalStorage {

namespace fs = std::filesystem;
namespace Storage = Platform::Storage;
using Utils::Log;

namespace {

// Map keys are built from these paths, so the absolute, normalised form lets different spellings
// of one path share one provider. If the absolute path cannot be had, the given path is normalised
// instead.
fs::path Absolute(const fs::path& path) {
    std::error_code error;
    fs::path full = fs::absolute(path, error);
    return (error ? path : full).lexically_normal();
}

fs::path Under(const fs::path& root, std::string_view a) {
    return Absolute(root / std::string(a));
}

std::string Joined(std::string_view a, std::string_view b) {
    std::string text(a);
    text += b;
    return text;
}

}  // namespace

void LocalStorageProxy::OnRegister() {
    // A fresh map matters when the proxy is registered again: OnRemove leaves disposed providers,
    // with empty paths, in the old one.
    Data = FileProviderMap();
    _resourcesPath = Under(Storage::Folders::Resources(), DirectoryName::Data);
    _documentsPath = Under(Storage::Folders::Data(), DirectoryName::Data);
    _dataCachePath = Under(Storage::Folders::TemporaryCache(), DirectoryName::Data);
    _assetsCachePath = Under(Storage::Folders::TemporaryCache(), DirectoryName::Assets);
    _resources = Storage::ResourceLoader(Storage::Folders::Resources());
    Log::Info("Path to resources data: {0}", _resourcesPath.string());
    Log::Info("Path to documents data: {0}", _documentsPath.string());
    Log::Info("Path to cache data: {0}", _dataCachePath.string());
    Log::Info("Path to cache assets: {0}", _assetsCachePath.string());
    // Folders come before InitializeNoticesData, which copies a file inside the cache root.
    ValidateDirectories();
    RemoveStaleTemporaryFiles();
    InitializeNoticesData();
}

void LocalStorageProxy::RemoveStaleTemporaryFiles() {
    // A run killed between writing a temporary file and renaming it over the data file leaves the
    // temporary file behind (the data file itself is whole). Only files written before this run
    // began go: a write of this run may be in flight.
    const auto root = Absolute(Storage::Folders::Data());
    // Each removal has its own status, so one file that cannot be removed is warned about and the
    // others are still reported.
    for (const auto& removal : Storage::RemoveStaleTemporaryFiles(root, Storage::ProcessStartFileTime())) {
        if (removal.status)
            Log::Info("Removed the temporary file {0} that an earlier run left",
                      Storage::QuoteForMessage(removal.path.string()));
        else
            Log::Warn("The temporary file {0} that an earlier run left was not removed: {1}",
                      Storage::QuoteForMessage(removal.path.string()), removal.status.Message());
    }
}

void LocalStorageProxy::OnRemove() {
    // A caller may still share ownership of a provider, so each is emptied, not just released: its
    // Exists is false from here on.
    for (auto& [path, provider] : Data) {
        if (provider) provider->Dispose();
    }
    // An empty root is what FindOrMakeProvider takes as "not registered", so later requests log an
    // error and get null.
    _resourcesPath.clear();
    _documentsPath.clear();
    _dataCachePath.clear();
    _assetsCachePath.clear();
}

std::string LocalStorageProxy::AssetsCachePath() const {
    return _assetsCachePath.string();
}

void LocalStorageProxy::InitializeNoticesData() {
    constexpr std::string_view kNotices = "Notices";
    // The file name repeats the folder name: "Notices" in folder "Notices", with its backup beside
    // it. The suffix goes between the name and the extension.
    auto notices = GetFileProvider(_dataCachePath, kNotices, kNotices, DataFileExtension::BinList);
    auto previous =
        GetFileProvider(_dataCachePath, kNotices, Joined(kNotices, DataFileExtension::SuffixPrevious),
                        DataFileExtension::BinList);
    // A byte copy: the file's content is never deserialised.
    if (notices && previous && notices->Exists()) notices->CopyTo(*previous);
}

void LocalStorageProxy::ValidateDirectories() {
    // The resources root is not created here; this proxy refuses to write to it or clear it.
    ValidateDirectory(_dataCachePath);
    ValidateDirectory(_documentsPath);
    ValidateDirectory(_assetsCachePath);
}

void LocalStorageProxy::ClearResourcesDirectory() {
    Log::Error("Can't clear resources directory in this mode");
}
void LocalStorageProxy::ClearDocumentsDirectory() {
    ClearDirectory(_documentsPath);
}
void LocalStorageProxy::ClearDataCacheDirectory() {
    ClearDirectory(_dataCachePath);
}
void LocalStorageProxy::ClearAssetsCacheDirectory() {
    ClearDirectory(_assetsCachePath);
}

bool LocalStorageProxy::WriteAssetToCache(std::string_view fileName, std::string_view version,
                                          std::string_view bytes) {
    // The version is the folder and the asset name the file, so two versions of one asset lie side
    // by side: "logo" under "1" and "logo" under "2" have separate providers. The cast gives null
    // if the path is already held by a provider of another kind, and the write is then false.
    auto provider = GetFileProvider<CacheableAssetProvider>(_assetsCachePath, version, fileName, {});
    return provider && provider->WriteBytes(bytes, false);
}

std::any LocalStorageProxy::ReadAssetFromCache(std::string_view fileName, std::string_view version,
                                               ICacheableAssetReader& reader) {
    auto provider = GetFileProvider<CacheableAssetProvider>(_assetsCachePath, version, fileName, {});
    return provider ? provider->ReadAsset(reader) : std::any();
}

bool LocalStorageProxy::WriteObjectToResources(std::string_view, const DataObject&, std::string_view) {
    Log::Error("Can't write files to resources directory in this mode");
    return false;
}

bool LocalStorageProxy::WriteObjectToDocuments(std::string_view pathName, std::string_view dataName,
                                               const DataObject& data, std::string_view extension,
                                               bool compress) {
    // The folder and file names are separate here, so several files can share one folder; the
    // cache calls below use dataName for both.
    auto provider = GetFileProvider(_documentsPath, pathName, dataName, extension);
    return provider && provider->Write(data, compress);
}

bool LocalStorageProxy::WriteObjectToCache(std::string_view dataName, const DataObject& data,
                                           std::string_view extension) {
    auto provider = GetFileProvider(_dataCachePath, dataName, dataName, extension);
    return provider && provider->Write(data, false);
}

bool LocalStorageProxy::ReadObjectFromResources(std::string_view dataName, const DataReader& reader) {
    // The name goes to the resource loader unchanged, with no folder or extension added, unlike in
    // ReadPackagedDefault.
    const auto text = _resources.LoadText(dataName);
    if (!text) return false;
    // A parse error thrown by the reader ends here as false, so callers need not catch it.
    try {
        reader.Read(*text);
        return reader.HasResult();
    } catch (const std::exception& error) {
        Log::Error("Cannot read the resource \"{0}\" as {1}: {2}", dataName, reader.TypeName(), error.what());
        return false;
    }
}

bool LocalStorageProxy::ReadObjectFromDocuments(std::string_view pathName, std::string_view dataName,
                                                std::string_view extension, const DataReader& reader) {
    auto provider = GetFileProvider(_documentsPath, pathName, dataName, extension);
    return provider && provider->Read(reader);
}

bool LocalStorageProxy::ReadObjectFromCache(std::string_view dataName, std::string_view extension,
                                            const DataReader& reader) {
    auto provider = GetFileProvider(_dataCachePath, dataName, dataName, extension);
    return provider && provider->Read(reader);
}

bool LocalStorageProxy::InitializeDataFileInto(std::string_view dataName, const DataReader& reader) {
    // The name becomes a folder, part of four file names and part of a packaged resource path, so
    // it is checked once before any of them is built.
    if (!Storage::IsSafePathComponent(dataName)) {
        Log::Error("Refused to load the data file of {0}: the name is not one safe path component",
                   Storage::QuoteForMessage(dataName));
        return false;
    }
    const auto json = DataFileExtension::Json;
    // Making the four providers also creates the data folder, but no file. Asking for JsonProvider
    // gives null if one of the paths is already held by another kind.
    auto main = GetFileProvider<JsonProvider>(_documentsPath, dataName, dataName, json);
    auto previous = GetFileProvider<JsonProvider>(_documentsPath, dataName,
                                                  Joined(dataName, DataFileExtension::SuffixPrevious), json);
    auto start = GetFileProvider<JsonProvider>(_documentsPath, dataName,
                                               Joined(dataName, DataFileExtension::SuffixStart), json);
    auto startPrevious = GetFileProvider<JsonProvider>(
        _documentsPath, dataName,
        Joined(Joined(dataName, DataFileExtension::SuffixStart), DataFileExtension::SuffixPrevious), json);
    if (!main || !previous || !start || !startPrevious) return false;  // a refused name, already logged

    if (main->Exists()) {
        if (main->Read(reader)) {
            // Read well: the backups are made from it.
            main->CopyTo(*previous);
            // The old start copy must move on before the main file overwrites it. With main at
            // state 3 and start at state 2, the result is previous 3, start.previous 2 and start
            // 3; in the other order state 2 would be lost.
            if (start->Exists()) start->CopyTo(*startPrevious);
            main->CopyTo(*start);
            return true;
        }
        // A damaged or unreadable main file is kept aside and never copied over the backups;
        // the record comes from the newest backup that reads, else from the packaged default.
        const bool keptAside = KeepAside(*main);
        // The first backup that exists and reads ends the search. One that fails to read is passed
        // over, and its own Read has logged why.
        for (const auto& backup : {start, previous, startPrevious}) {
            if (!backup->Exists() || !backup->Read(reader)) continue;
            Log::Warn("The data file {0} is restored from {1}", main->FilePath().string(), backup->Name());
            break;
        }
        // Reached without a record only when no backup gave one, so the packaged default does not
        // displace restored data.
        if (!reader.HasResult()) ReadPackagedDefault(dataName, reader);
        // The write would replace whatever is at the main path, so it needs the move to have
        // succeeded. Otherwise the record is used for this run only, and the unreadable file
        // stays. The backups are not rotated on this path; that waits for a start at which the
        // main file reads well.
        if (reader.HasResult() && keptAside) main->Write(reader.Result(), false);
        return reader.HasResult();
    }
    // The first run: the packaged default becomes the documents copy.
    if (ReadPackagedDefault(dataName, reader)) main->Write(reader.Result(), false);
    // An older start copy can exist even when the main file does not, so it is kept as the second
    // copy before being replaced.
    if (start->Exists()) start->CopyTo(*startPrevious);
    // The main file is still missing if there was no packaged default or its write failed; the
    // test avoids copying a file that is not there.
    if (main->Exists()) main->CopyTo(*start);
    return reader.HasResult();
}

bool LocalStorageProxy::ReadPackagedDefault(std::string_view dataName, const DataReader& reader) {
    // Folder and resource share the name: "save" gives "Data/save/save".
    const std::string resource = fmt::format("{0}/{1}/{1}", DirectoryName::Data, dataName);
    const auto text = _resources.LoadText(resource);
    // Empty text counts as no default, so it is not parsed and logs no error.
    if (!text || text->empty()) return false;
    try {
        reader.Read(*text);
    } catch (const std::exception& error) {
        Log::Error(error.what());
        Log::Error("Can't deserialize the resources data with name \"{0}\":\"{1}\"", dataName, *text);
    }
    return reader.HasResult();
}

bool LocalStorageProxy::KeepAside(FileProviderBase& file) {
    fs::path aside = file.FilePath();
    // The += operator appends to the file name itself, where / would add a folder level and
    // replace_extension would drop the old ending: "save.json" becomes "save.json.damaged".
    aside += DamagedSuffix;
    // A failed move returns false so that the caller does not write over the only copy of the
    // unreadable data.
    if (auto status = Storage::MoveFile(file.FilePath(), aside); !status) {
        Log::Error("The data file {0} cannot be read and cannot be kept aside ({1}); it is left as it is",
                   file.FilePath().string(), status.Message());
        return false;
    }
    Log::Error("The data file {0} cannot be read; it is kept as {1}", file.FilePath().string(),
               aside.filename().string());
    return true;
}

std::shared_ptr<FileProviderBase> LocalStorageProxy::FindOrMakeProvider(const fs::path& root,
                                                                        std::string_view folderName,
                                                                        std::string_view fileName,
                                                                        std::string_view extension) {
    // This test comes first because joining names to an empty root would give a path relative to
    // the working directory.
    if (root.empty()) {
        Log::Error("Local storage is not registered: no file {0}", Storage::QuoteForMessage(fileName));
        return nullptr;
    }
    // Names can come from the server (a vendor code, a content version): each must stay one
    // component directly under its root.
    auto folder = Storage::SafeJoin(root, folderName);
    if (!folder) {
        Log::Error("Refused a data folder under {0}: {1}", root.string(), folder.Message());
        return nullptr;
    }
    // The check covers the name with its extension, since that is the component that reaches the
    // disk.
    const std::string name = Joined(fileName, extension);
    if (!Storage::IsSafePathComponent(name)) {
        Log::Error("Refused a data file name in {0}: {1} is not one safe path component", folder->string(),
                   Storage::QuoteForMessage(name));
        return nullptr;
    }
    const fs::path folderPath = Absolute(*folder);
    // This runs for reads as well as writes, and before the map lookup, so a folder that
    // ClearDirectory deleted is made again even when its provider is already known.
    ValidateDirectory(folderPath);
    const std::string key = Under(folderPath, name).string();
    // The path alone is the key, so the first request fixes the kind. Asking for "a.json" with no
    // extension makes a raw asset provider; a later request for "a" with ".json" finds that same
    // provider, and GetFileProvider<JsonProvider> then gives null.
    if (auto* found = Data.Find(key)) return *found;

    std::shared_ptr<FileProviderBase> provider;
    // An extension that matches none of the three known ones, an empty one included, falls through
    // to raw asset bytes.
    if (extension == DataFileExtension::Bin)
        provider = std::make_shared<BinaryDataProvider>(folderPath, name);
    else if (extension == DataFileExtension::BinList)
        provider = std::make_shared<BinaryDataListProvider>(folderPath, name);
    else if (extension == DataFileExtension::Json)
        provider = std::make_shared<JsonProvider>(folderPath, name);
    else
        provider = std::make_shared<CacheableAssetProvider>(folderPath, name);
    // The map shares ownership, so the provider outlives the caller's pointer and the next request
    // for this path gets the same object.
    Data[key] = provider;
    return provider;
}

void LocalStorageProxy::ValidateDirectory(const fs::path& fullPath) {
    // An empty path and an existing folder need no work. A failure to create is only logged, so
    // the caller goes on and its later write reports its own error.
    if (fullPath.empty() || Storage::IsFolder(fullPath)) return;
    if (auto status = Storage::CreateFolders(fullPath); !status) {
        Log::Error("Cannot create a directory at {0}. The reason is an exception:\"{1}\"", fullPath.string(),
                   status.Message());
    }
}

void LocalStorageProxy::ClearDirectory(const fs::path& path) {
    auto entries = Storage::ListFolder(path);
    if (!entries) {
        // A folder that does not exist is already clear and passes silently; only one that exists
        // but cannot be listed is an error.
        if (Storage::IsFolder(path)) Log::Error(entries.Message());
        return;
    }
    // Files go during the first pass and subfolders after it, whole trees at a time. The folder
    // itself stays, and a failure on one entry is logged without stopping the rest.
    std::vector<Storage::FolderEntry> folders;
    for (const auto& entry : *entries) {
        // Entries of any kind other than Folder are removed singly, as files.
        if (entry.kind == Storage::EntryKind::Folder) {
            folders.push_back(entry);
        } else if (auto status = Storage::RemoveFile(entry.path); !status) {
            Log::Error("Cannot delete a file at {0}. The reason is an exception:\"{1}\"", path.string(),
                       status.Message());
        }
    }
    for (const auto& entry : folders) {
        if (auto status = Storage::RemoveAll(entry.path); !status) {
            Log::Error("Cannot delete a subdirectory at {0}. The reason is an exception:\"{1}\"",
                       entry.path.string(), status.Message());
        }
    }
}

}  // namespace Engine::LocalStorage
