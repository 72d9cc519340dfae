#pragma once
// One provider per data file, chosen by the file's extension: JsonProvider (".json"),
// BinaryDataProvider (".bin"), BinaryDataListProvider (".binl") and CacheableAssetProvider (no
// extension or any other: raw asset bytes).
//
// Every write replaces the file atomically (Platform::Storage::WriteFileAtomic), so a failed
// write leaves the previous file as it was. The binary object-graph kinds are never written or
// deserialised: their only use is the byte copy of a backup.
#include <any>
#include <filesystem>
#include <string>
#include <string_view>

#include "Engine/LocalStorage/API/DataRecord.h"
#include "Engine/LocalStorage/API/ICacheableAssetReader.h"

namespace Engine::LocalStorage {

class FileProviderBase {
public:
    // `path` the folder, `name` the file name with its extension.
    FileProviderBase(std::filesystem::path path, std::string name);
    virtual ~FileProviderBase() = default;
    FileProviderBase(const FileProviderBase&) = delete;
    FileProviderBase& operator=(const FileProviderBase&) = delete;

    // Writes the record; false (after an error line) when it was not written. Base: false.
    [[nodiscard]] virtual bool Write(const DataObject& data, bool compress);
    // Reads the file into the reader; false when no record was read. Base: false.
    [[nodiscard]] virtual bool Read(const DataReader& reader);

    bool Exists() const;
    // Deletes the file when it exists; a failure is logged.
    void Delete();
    // Copies this file over the target's file through a temporary file renamed over it, so a
    // copy that fails (a missing or unreadable source among the failures, which are logged)
    // leaves the target as it was. Not synced to the disk: the copies are backups.
    void CopyTo(FileProviderBase& newFile);
    void CopyTo(const std::filesystem::path& path, std::string_view name);
    // Clears the three fields.
    void Dispose();

    const std::filesystem::path& Path() const { return _path; }
    const std::string& Name() const { return _name; }
    const std::filesystem::path& FilePath() const { return _filePath; }

protected:
    std::filesystem::path _path;
    std::string _name;
    std::filesystem::path _filePath;
};

// One record as compact JSON, or as Base64 of its zlib stream (level 6) when written compressed.
// The reader tells the two apart by the first character: "{" or "[" is plain JSON.
class JsonProvider final : public FileProviderBase {
public:
    using FileProviderBase::FileProviderBase;
    bool Write(const DataObject& data, bool compress) override;
    bool Read(const DataReader& reader) override;
};

// The binary object-graph kinds: refused with an error line, never deserialised.
class BinaryDataProvider final : public FileProviderBase {
public:
    using FileProviderBase::FileProviderBase;
    bool Write(const DataObject& data, bool compress) override;
    bool Read(const DataReader& reader) override;
};

class BinaryDataListProvider final : public FileProviderBase {
public:
    using FileProviderBase::FileProviderBase;
    bool Write(const DataObject& data, bool compress) override;
    bool Read(const DataReader& reader) override;
};

// The raw bytes of one cached asset.
class CacheableAssetProvider final : public FileProviderBase {
public:
    using FileProviderBase::FileProviderBase;
    using FileProviderBase::Read;
    using FileProviderBase::Write;
    // False, with the error "No bytes to write", for no bytes (the old file then stays).
    bool WriteBytes(std::string_view bytes, bool compress);
    // The reader's asset of the file, or an empty value when the file is not there.
    std::any ReadAsset(ICacheableAssetReader& reader);
};

}  // namespace Engine::LocalStorage
