#pragma once
// File operations of the game's storage: whole-file reads, atomic replacement, byte copies,
// folders, and the checks that keep outside values (a vendor code, a content version) from
// turning into paths that leave their folder.
//
// Nothing here throws for a file-system failure and nothing here logs: every operation reports
// its outcome, with a message naming the path and the reason, and the caller decides what the
// failure means and where it is written.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Storage {

// Success, or a failure with its message.
class FileStatus {
public:
    FileStatus() = default;  // success
    static FileStatus Failure(std::string message) { return FileStatus(std::move(message)); }

    bool Ok() const { return !_failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Message() const { return _message; }

private:
    explicit FileStatus(std::string message) : _failed(true), _message(std::move(message)) {}
    bool _failed = false;
    std::string _message;
};

// A value, or a failure with its message.
template <class T>
class FileResult {
public:
    FileResult(T value) : _value(std::move(value)) {}  // NOLINT: implicit on purpose
    static FileResult Failure(std::string message) { return FileResult(std::nullopt, std::move(message)); }

    bool Ok() const { return _value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& Value() const& { return *_value; }
    T&& Value() && { return std::move(*_value); }
    const T* operator->() const { return &*_value; }
    const T& operator*() const { return *_value; }
    const std::string& Message() const { return _message; }
    FileStatus Status() const { return Ok() ? FileStatus() : FileStatus::Failure(_message); }

private:
    FileResult(std::nullopt_t, std::string message) : _message(std::move(message)) {}
    std::optional<T> _value;
    std::string _message;
};

// Whole content of a file as bytes. A missing file is a failure like any other; ask IsFile first
// where a missing file is a normal case.
FileResult<std::string> ReadFile(const std::filesystem::path& file);

struct WriteOptions {
    // Exact permissions of the new file (applied regardless of the umask); unset gives the usual
    // 0666 less the umask.
    std::optional<std::filesystem::perms> permissions;
    // Flush the new file and the folder to the disk. Off, the replacement is still whole or not at
    // all for every reader, but a power cut soon after may leave the old content or an empty file:
    // for copies that a reader can do without, where two syncs per file are the dearer part.
    bool durable = true;
};

// Replaces the content of `file` (created when missing) so that a reader sees either the old
// content or the new one, never a part: the bytes go to a temporary file in the same folder,
// which is flushed to the disk and renamed over the old file, and the folder is synced (unless
// `options.durable` is off). A failure
// at any step removes the temporary file and leaves the previous file as it was. The folder must
// exist.
FileStatus WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                           const WriteOptions& options = {});

// Byte copy of `from` onto `to`, replacing `to` the same atomic way (a failed copy leaves the old
// `to` in place). The source must be a regular file.
FileStatus CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
                    const WriteOptions& options = {});

// Renames `from` to `to` in one step, replacing a file at `to`. Both must be on one file system
// (the same folder, in this program's use); a folder is refused on either side.
FileStatus MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

bool Exists(const std::filesystem::path& path);  // anything, a dangling symbolic link included
bool IsFile(const std::filesystem::path& path);  // a regular file (or a link to one)
bool IsFolder(const std::filesystem::path& path);

// Creates the folder with its missing parents; success when it exists already.
FileStatus CreateFolders(const std::filesystem::path& folder);

enum class EntryKind { File, Folder, Other };  // Other: symbolic links, sockets, devices...

struct FolderEntry {
    std::string name;                   // the last component
    std::filesystem::path path;         // folder / name
    EntryKind kind = EntryKind::Other;  // of the entry itself: a link is never followed
};

// The entries directly in `folder`, ordered by name (byte order).
FileResult<std::vector<FolderEntry>> ListFolder(const std::filesystem::path& folder);

// Removes one file (or link, never what it points to); success when nothing is there. A folder
// is refused: use RemoveAll.
FileStatus RemoveFile(const std::filesystem::path& file);
// Removes a file or a folder with everything in it (links are removed, not followed); success
// when nothing is there.
FileStatus RemoveAll(const std::filesystem::path& path);

// Whether `name` is the form WriteFileAtomic gives its temporary files:
// "." + target name + ".tmp-" + process id + "-" + counter + "-" + 8 hex digits.
bool IsTemporaryFileName(std::string_view name);

struct TemporaryRemoval {
    std::filesystem::path path;
    FileStatus status;  // a failure says why the file stayed
};

// Removes the temporary files of atomic writes that a process ended before their rename (a crash,
// a kill) left anywhere under `root`: regular files of that form, last written before `olderThan`
// and not made by this process. Links are never followed. Returns what it found, in walk order.
std::vector<TemporaryRemoval> RemoveStaleTemporaryFiles(const std::filesystem::path& root,
                                                        std::filesystem::file_time_type olderThan);

// When this process started, as the file system's clock tells it (taken at program start).
std::filesystem::file_time_type ProcessStartFileTime();

// True when `component` can name one file or folder directly inside a folder and nothing else:
// not empty, no "/", "\", NUL or "..", and not ".". Use it for every outside value that becomes a
// part of a path.
bool IsSafePathComponent(std::string_view component);

// root / c1 / c2 / ..., refused (with a message naming the bad component) when a component fails
// IsSafePathComponent or when the joined path resolves, through symbolic links already on the
// disk, to a place outside `root`.
FileResult<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                           std::initializer_list<std::string_view> components);
FileResult<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                           const std::vector<std::string_view>& components);
inline FileResult<std::filesystem::path> SafeJoin(const std::filesystem::path& root,
                                                  std::string_view component) {
    return SafeJoin(root, {component});
}

// A value made printable for a message, in quotes, escaped as Platform::QuoteValue does; a value
// of more than 400 bytes keeps its first and last 200 and marks the cut in the middle, so a
// path keeps its file name.
std::string QuoteForMessage(std::string_view value);

}  // namespace Platform::Storage
