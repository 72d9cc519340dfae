/*
 * Gives one file path its read, write, copy and delete operations, turning failures into log lines
 * and false or empty results. JSON records pass through text that may be compressed, while cached
 * assets go in as raw bytes and come out through the caller's reader. The binary kinds refuse to
 * read or write but inherit the copy, so such files can be backed up without being decoded. The
 * path is computed once, in the constructor, and the operations work on it until Dispose empties
 * it.
 */
#include "Engine/LocalStorage/Impl/Model/FileProviders.h"

#include <fmt/format.h>

#include <exception>

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/ZlibUtil.h"
#include "Platform/Storage/FileSystem.h"

namespace Engine::LocalStorage {

namespace fs = std::filesystem;
namespace Storage = Platform::Storage;
using Utils::Log;

namespace {

// The std::error_code overload reports a failure instead of throwing filesystem_error, and the
// joined path is then used as given. Normalising is purely textual, "a/./b" becoming "a/b", so the
// file need not exist.
fs::path FullPath(const fs::path& folder, std::string_view name) {
    std::error_code error;
    fs::path full = fs::absolute(folder / fs::path(std::string(name)), error);
    return (error ? folder / fs::path(std::string(name)) : full).lexically_normal();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kCompressionLevel = 6;

}  // namespace

// Members are initialised in declaration order, so _filePath is built from _path and _name after
// the arguments have been moved into them.
FileProviderBase::FileProviderBase(fs::path path, std::string name)
    : _path(std::move(path)), _name(std::move(name)), _filePath(FullPath(_path, _name)) {}

bool FileProviderBase::Write(const DataObject&, bool) {
    return false;
}
bool FileProviderBase::Read(const DataReader&) {
    return false;
}

bool FileProviderBase::Exists() const {
    // After Dispose the path is empty, so this is false and Delete, JsonProvider::Read and
    // ReadAsset return without touching the disk.
    return !_filePath.empty() && Storage::IsFile(_filePath);
}

void FileProviderBase::Delete() {
    if (!Exists()) return;
    if (auto status = Storage::RemoveFile(_filePath); !status) Log::Error(status.Message());
}

namespace {
// The copies are the start-up's backups, read back only to restore a damaged main file, and that
// restore passes over a backup that does not read. So they are replaced whole but not synced to
// the disk: at every start each data file makes up to three of them before the first scene can
// show, and the syncs were most of that wait.
const Storage::WriteOptions kBackupCopy{.permissions = std::nullopt, .durable = false};
}  // namespace

void FileProviderBase::CopyTo(FileProviderBase& newFile) {
    if (&newFile == this) return;
    // The copy replaces the target only once it is whole: a copy that fails leaves the old one.
    if (auto status = Storage::CopyFile(_filePath, newFile.FilePath(), kBackupCopy); !status)
        Log::Error(status.Message());
}

void FileProviderBase::CopyTo(const fs::path& path, std::string_view name) {
    const fs::path target = FullPath(path, name);
    if (auto status = Storage::CopyFile(_filePath, target, kBackupCopy); !status) Log::Error(status.Message());
}

void FileProviderBase::Dispose() {
    _path.clear();
    _name.clear();
    _filePath.clear();
}

bool JsonProvider::Write(const DataObject& data, bool compress) {
    try {
        std::string text = data.ToJson();
        if (compress) text = Utils::ZlibUtil::Compress(text, kCompressionLevel);
        // The text is complete before the file is touched, so a ToJson or Compress that throws
        // leaves the old file in place.
        if (auto status = Storage::WriteFileAtomic(_filePath, text); !status) {
            Log::Error("Cannot write the data file {0}: {1}", _filePath.string(), status.Message());
            return false;
        }
        return true;
    } catch (const std::exception& error) {
        Log::Error("Cannot write the data file {0}: {1}", _filePath.string(), error.what());
        return false;
    }
}

bool JsonProvider::Read(const DataReader& reader) {
    // A missing file gives false with no log line, unlike a read that fails.
    if (!Exists()) return false;
    try {
        auto content = Storage::ReadFile(_filePath);
        if (!content) {
            Log::Error("Cannot read the data file {0}: {1}", _filePath.string(), content.Message());
            return false;
        }
        std::string text = std::move(content).Value();
        // The mark must go before the test below, which looks at the first character: with these
        // three bytes left in place, plain JSON would be sent to Decompress.
        if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
        // Base64 has neither "{" nor "[" in its alphabet, so one character decides. Plain JSON
        // must therefore begin with its bracket, with no space before it. Empty text skips this
        // step and reaches the reader as it is.
        if (!text.empty() && text.front() != '{' && text.front() != '[') {
            text = Utils::ZlibUtil::Decompress(text, kCompressionLevel);
        }
        reader.Read(text);
        // A parse without an exception is not enough for success; the reader must also hold a
        // record.
        return reader.HasResult();
    } catch (const std::exception& error) {
        Log::Error("Cannot read the data file {0} as {1}: {2}", _filePath.string(), reader.TypeName(),
                   error.what());
        return false;
    }
}

bool BinaryDataProvider::Write(const DataObject&, bool) {
    Log::Error("Binary object files are not written: {0}", _filePath.string());
    return false;
}

bool BinaryDataProvider::Read(const DataReader&) {
    Log::Error("Binary object files are not deserialised: {0}", _filePath.string());
    return false;
}

bool BinaryDataListProvider::Write(const DataObject&, bool) {
    Log::Error("Binary object list files are not written: {0}", _filePath.string());
    return false;
}

bool BinaryDataListProvider::Read(const DataReader&) {
    Log::Error("Binary object list files are not deserialised: {0}", _filePath.string());
    return false;
}

bool CacheableAssetProvider::WriteBytes(std::string_view bytes, bool) {
    if (bytes.empty()) {
        Log::Error("Cannot write the asset file {0}: No bytes to write", _filePath.string());
        return false;
    }
    if (auto status = Storage::WriteFileAtomic(_filePath, bytes); !status) {
        Log::Error("Cannot write the asset file {0}: {1}", _filePath.string(), status.Message());
        return false;
    }
    return true;
}

std::any CacheableAssetProvider::ReadAsset(ICacheableAssetReader& reader) {
    // A missing file stops here, so the reader is not called and cannot log it as a read error.
    if (!Exists()) return {};
    return reader.Read(_filePath.string());
}

}  // namespace Engine::LocalStorage
