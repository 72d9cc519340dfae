/*
 * Reads, writes, copies, moves, lists and removes files through POSIX calls and std::filesystem,
 * and reports failures as result values whose text names the action, the quoted path and the
 * cause. Writing and copying share one route: the content goes into a temporary file beside the
 * target, which is then renamed over it. The temporary name carries the process id, and the sweep
 * for leftovers parses that same pattern, so naming and parsing must change together. Joining a
 * path checks each component first and then where the resolved result lies relative to the root.
 */
#include "Platform/Storage/FileSystem.h"

#include "Platform/CommandLine/CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <system_error>

namespace Platform::Storage {
namespace fs = std::filesystem;
namespace {

// Takes the errno value as an argument, so it is read at the call, before the string work here can
// change it.
std::string Describe(std::string_view what, const fs::path& path, int error) {
    std::string text(what);
    text += ' ';
    text += QuoteForMessage(path.string());
    text += ": ";
    text += std::strerror(error);
    return text;
}

std::string Describe(std::string_view what, const fs::path& path, const std::error_code& error) {
    return std::string(what) + ' ' + QuoteForMessage(path.string()) + ": " + error.message();
}

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    void Reset(int fd) {
        Close();
        _fd = fd;
    }
    int Get() const { return _fd; }
    bool Valid() const { return _fd >= 0; }
    // Returns the result of close() so that a writer can notice an error reported only then. The
    // descriptor is forgotten even on failure, so the destructor never closes the same number
    // twice.
    int Close() {
        if (_fd < 0) return 0;
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// Retries when a signal interrupts the open. O_CLOEXEC keeps the descriptor out of programs
// started later by exec. On failure errno is left for the caller to read.
int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// One write() may take only part of the data: of 100 bytes it may accept 60, and the next round
// then offers the remaining 40. On false, errno holds the reason and part of the data may already
// be written.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// For target "save.json" in process 1234 the first name is like ".save.json.tmp-1234-0-0a1b2c3d".
// The shared counter separates threads of this process, and the random part, always eight
// lower-case hex digits, helps avoid names left by an earlier process with the same id.
std::string TemporaryName(const fs::path& target) {
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%llu-%08llx", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(counter.fetch_add(1)),
                  static_cast<unsigned long long>(random() & 0xffffffffu));
    // A leading dot keeps the temporary file out of the way of anything listing the folder.
    return "." + target.filename().string() + suffix;
}

// Writes a new version of `target` through a temporary file in its folder: `fill` writes the
// content into the open descriptor, then the file is synced, renamed over `target` and the folder
// synced. Any failure before the rename removes the temporary file and leaves `target` untouched.
FileStatus ReplaceThroughTemporary(const fs::path& target, const WriteOptions& options, std::string_view what,
                                   const std::function<FileStatus(int fd)>& fill) {
    // A path such as "saves/" has an empty file name, so there is nothing to rename onto.
    if (target.filename().empty()) return FileStatus::Failure(Describe(what, target, EISDIR));
    // The temporary file must be in the target's own folder because rename() does not work across
    // file systems. A bare name like "a.txt" has no parent and uses the current folder.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const mode_t mode = options.permissions ? static_cast<mode_t>(*options.permissions) : 0666;

    fs::path temporary;
    Descriptor fd;
    // O_EXCL makes the open fail with EEXIST rather than reuse an existing file, and only that
    // error is worth another name. Any other error would repeat, so the loop stops and leaves it
    // in errno.
    for (int attempt = 0; attempt < 8 && !fd.Valid(); ++attempt) {
        temporary = folder / TemporaryName(target);
        fd.Reset(OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, mode));
        if (!fd.Valid() && errno != EEXIST) break;
    }
    if (!fd.Valid()) return FileStatus::Failure(Describe(what, target, errno));

    auto fail = [&](FileStatus status) {
        fd.Close();
        ::unlink(temporary.c_str());
        return status;
    };
    // The error arrives by value, so the close and unlink inside fail cannot overwrite it before
    // the message is built.
    auto failErrno = [&](int error) { return fail(FileStatus::Failure(Describe(what, target, error))); };

    // The umask may only take bits away; exact permissions (0600 for secrets) are set here, before
    // a single byte is written.
    if (options.permissions && ::fchmod(fd.Get(), mode) != 0) return failErrno(errno);
    if (auto status = fill(fd.Get()); !status) return fail(std::move(status));
    // The content must reach the disk before the rename. Otherwise a crash could leave the
    // target's name on a file whose data was never stored.
    if (options.durable && ::fsync(fd.Get()) != 0) return failErrno(errno);
    // Some file systems report a failed write only at close, so this result decides whether the
    // rename may happen.
    if (fd.Close() != 0) return failErrno(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved first because unlink may change errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return FileStatus::Failure(Describe(what, target, error));
    }
    // Make the rename itself durable. The new content is in place whatever this says, so a
    // failure here (some file systems cannot sync a folder) is not reported as a failed write.
    if (!options.durable) return {};
    if (Descriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY)); dir.Valid()) ::fsync(dir.Get());
    return {};
}

}  // namespace

std::string QuoteForMessage(std::string_view value) {
    // Paths keep their ends, where the file's name and suffix are: a long value loses its middle.
    constexpr std::size_t kKeep = 200;
    // Up to 400 bytes are quoted whole. For 1000 ASCII bytes, head is 200 and tail is 800, so the
    // message keeps both ends and says 600 bytes were cut.
    if (value.size() <= 2 * kKeep) return QuoteValue(value, value.size());
    std::size_t head = kKeep, tail = value.size() - kKeep;
    // Cut between characters, not inside one.
    while (head > 0 && (static_cast<unsigned char>(value[head]) & 0xC0) == 0x80) --head;
    while (tail < value.size() && (static_cast<unsigned char>(value[tail]) & 0xC0) == 0x80) ++tail;
    std::string out = QuoteValue(value.substr(0, head), head);
    // Drops the last character of the first quoted part, as substr(1) below drops the first of the
    // second, so that both ends read as one quoted value.
    out.pop_back();
    out += "...(" + std::to_string(tail - head) + " bytes cut)...";
    out += QuoteValue(value.substr(tail), value.size() - tail).substr(1);
    return out;
}

FileResult<std::string> ReadFile(const fs::path& file) {
    Descriptor fd(OpenRetrying(file.c_str(), O_RDONLY));
    if (!fd.Valid()) return FileResult<std::string>::Failure(Describe("Cannot read", file, errno));
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        return FileResult<std::string>::Failure(Describe("Cannot read", file, errno));
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) return FileResult<std::string>::Failure(Describe("Cannot read", file, EISDIR));

    std::string bytes;
    // The size is only a hint for the allocation. The loop reads until end of file, so a file that
    // grows meanwhile, or one that reports size 0, is still read to its end.
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileResult<std::string>::Failure(Describe("Cannot read", file, errno));
        }
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    return bytes;
}

// Readers of the path see either the old content or the complete new one, since the target changes
// only by the rename.
FileStatus WriteFileAtomic(const fs::path& file, std::string_view bytes, const WriteOptions& options) {
    return ReplaceThroughTemporary(file, options, "Cannot write", [&](int fd) {
        if (!WriteAll(fd, bytes.data(), bytes.size()))
            return FileStatus::Failure(Describe("Cannot write", file, errno));
        return FileStatus();
    });
}

// Copies content only: the new file's permissions come from the options or the umask, not from the
// source. The source is opened and checked before any temporary file is created.
FileStatus CopyFile(const fs::path& from, const fs::path& to, const WriteOptions& options) {
    // Kept in a named string because the helper takes only a view of it and the lambda refers to
    // it until the copy ends.
    const std::string what = "Cannot copy " + QuoteForMessage(from.string()) + " to";
    Descriptor source(OpenRetrying(from.c_str(), O_RDONLY));
    if (!source.Valid()) return FileStatus::Failure(Describe(what, to, errno));
    struct stat info {};
    if (::fstat(source.Get(), &info) != 0) return FileStatus::Failure(Describe(what, to, errno));
    if (!S_ISREG(info.st_mode))
        return FileStatus::Failure(Describe(what, to, S_ISDIR(info.st_mode) ? EISDIR : EINVAL));

    return ReplaceThroughTemporary(to, options, what, [&](int fd) {
        std::array<char, 64 * 1024> buffer;
        for (;;) {
            const ssize_t n = ::read(source.Get(), buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return FileStatus::Failure(Describe(what, to, errno));
            }
            if (n == 0) return FileStatus();
            if (!WriteAll(fd, buffer.data(), static_cast<size_t>(n)))
                return FileStatus::Failure(Describe(what, to, errno));
        }
    });
}

FileStatus MoveFile(const fs::path& from, const fs::path& to) {
    const std::string what = "Cannot move " + QuoteForMessage(from.string()) + " to";
    // rename() would also move folders, so they are refused first. IsFolder follows links, so a
    // link to a folder is refused too.
    if (IsFolder(from) || IsFolder(to)) return FileStatus::Failure(Describe(what, to, EISDIR));
    // Replaces an existing target in one step. There is no fallback to copying, so a move to
    // another file system fails.
    if (::rename(from.c_str(), to.c_str()) != 0) return FileStatus::Failure(Describe(what, to, errno));
    return {};
}

bool Exists(const fs::path& path) {
    std::error_code error;
    // Looks at the link itself, so a symbolic link whose target is gone still counts as existing.
    return fs::exists(fs::symlink_status(path, error));
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

FileStatus CreateFolders(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return FileStatus::Failure(Describe("Cannot create the folder", folder, error));
    // create_directories reports nothing when a file stands where the folder should be.
    if (!IsFolder(folder)) return FileStatus::Failure(Describe("Cannot create the folder", folder, ENOTDIR));
    return {};
}

FileResult<std::vector<FolderEntry>> ListFolder(const fs::path& folder) {
    using Result = FileResult<std::vector<FolderEntry>>;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return Result::Failure(Describe("Cannot list", folder, error));
    std::vector<FolderEntry> entries;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return Result::Failure(Describe("Cannot list", folder, error));
        FolderEntry entry;
        entry.path = it->path();
        entry.name = entry.path.filename().string();
        std::error_code statusError;
        // Links are not followed, so a symbolic link is listed as Other even when it points to a
        // file or folder.
        const auto status = it->symlink_status(statusError);
        entry.kind = fs::is_regular_file(status) ? EntryKind::File
                     : fs::is_directory(status)  ? EntryKind::Folder
                                                 : EntryKind::Other;
        entries.push_back(std::move(entry));
    }
    // A failed increment turns the iterator into the end iterator and so ends the loop. Without
    // this check a partial list would pass as complete.
    if (error) return Result::Failure(Describe("Cannot list", folder, error));
    // Directory order is unspecified; sorting by name gives callers a stable one.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

FileStatus RemoveFile(const fs::path& file) {
    std::error_code error;
    const auto status = fs::symlink_status(file, error);
    // A file that is already absent counts as removed.
    if (!fs::exists(status)) return {};
    if (fs::is_directory(status))
        return FileStatus::Failure(Describe("Cannot remove the file", file, EISDIR));
    // remove() returns false without an error when the file vanished after the check above, which
    // is still success.
    if (!fs::remove(file, error) && error)
        return FileStatus::Failure(Describe("Cannot remove the file", file, error));
    return {};
}

FileStatus RemoveAll(const fs::path& path) {
    std::error_code error;
    // Removes symbolic links themselves, not what they point to. A missing path is no error.
    fs::remove_all(path, error);
    if (error) return FileStatus::Failure(Describe("Cannot remove", path, error));
    return {};
}

namespace {

// Set during static initialisation, on the file clock so that it compares directly with
// last_write_time.
const fs::file_time_type kProcessStart = fs::file_time_type::clock::now();

bool AllOf(std::string_view text, bool (*accept)(char)) {
    return !text.empty() && std::all_of(text.begin(), text.end(), accept);
}
bool Digit(char c) {
    return c >= '0' && c <= '9';
}
bool Hex(char c) {
    return Digit(c) || (c >= 'a' && c <= 'f');
}

// The process id in a temporary file's name; none when the name is of another form.
std::optional<long> TemporaryFileProcess(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    // The last marker is used because the target's own name may contain ".tmp-". A position below
    // 2 would mean no target name between the leading dot and the marker.
    const auto marker = name.rfind(".tmp-");
    if (marker == std::string_view::npos || marker < 2) return std::nullopt;
    // From ".save.json.tmp-1234-0-0a1b2c3d" this leaves "1234-0-0a1b2c3d", which splits into
    // process 1234, count 0 and random part "0a1b2c3d".
    std::string_view rest = name.substr(marker + 5);
    const auto first = rest.find('-');
    const auto second = first == std::string_view::npos ? first : rest.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto pid = rest.substr(0, first);
    const auto count = rest.substr(first + 1, second - first - 1);
    const auto random = rest.substr(second + 1);
    // Eighteen digits always fit a 64-bit long, so stol cannot overflow there.
    if (pid.size() > 18 || !AllOf(pid, Digit) || !AllOf(count, Digit) || random.size() != 8 ||
        !AllOf(random, Hex))
        return std::nullopt;
    return std::stol(std::string(pid));
}

}  // namespace

bool IsTemporaryFileName(std::string_view name) {
    return TemporaryFileProcess(name).has_value();
}

fs::file_time_type ProcessStartFileTime() {
    return kProcessStart;
}

// Returns one entry for each file it tried to remove, with the outcome, so a failed removal is
// reported and does not stop the sweep. A root that cannot be opened gives an empty list.
std::vector<TemporaryRemoval> RemoveStaleTemporaryFiles(const fs::path& root, fs::file_time_type olderThan) {
    std::vector<TemporaryRemoval> found;
    std::error_code error;
    fs::recursive_directory_iterator walk(root, fs::directory_options::skip_permission_denied, error);
    if (error) return found;
    const long self = static_cast<long>(::getpid());
    for (const auto end = fs::recursive_directory_iterator(); walk != end; walk.increment(error)) {
        if (error) break;
        const auto& entry = *walk;
        std::error_code kind;
        if (!entry.is_regular_file(kind) || entry.is_symlink(kind)) continue;
        const auto process = TemporaryFileProcess(entry.path().filename().string());
        // This process may still be writing its own temporary files, so they are left alone
        // whatever their age.
        if (!process || *process == self) continue;
        std::error_code time;
        const auto written = fs::last_write_time(entry.path(), time);
        // Another running process may own a recent file, so only those written before the limit
        // go. A file whose time cannot be read is skipped.
        if (time || written >= olderThan) continue;
        found.push_back({entry.path(), RemoveFile(entry.path())});
    }
    return found;
}

bool IsSafePathComponent(std::string_view component) {
    if (component.empty() || component == ".") return false;
    // The explicit length 3 keeps the NUL character in the search set; a plain literal would end
    // before it.
    if (component.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    // Refuses ".." anywhere in the component, so a name like "a..b" is turned down as well.
    return component.find("..") == std::string_view::npos;
}

namespace {

// A template so that the initializer list and the vector overloads share one set of checks.
template <class Range>
FileResult<fs::path> SafeJoinRange(const fs::path& root, const Range& components) {
    fs::path joined = root;
    for (const std::string_view component : components) {
        if (!IsSafePathComponent(component))
            return FileResult<fs::path>::Failure("Refused the unsafe path component " +
                                                 QuoteForMessage(component) + " under " +
                                                 QuoteForMessage(root.string()));
        joined /= fs::path(std::string(component));
    }
    // The words are safe; a symbolic link already on the disk could still lead elsewhere.
    std::error_code error;
    const auto realRoot = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error) return FileResult<fs::path>::Failure(Describe("Cannot resolve", root, error));
    // weakly_canonical resolves the part that exists and keeps the rest, so the joined path may
    // name a file not yet created.
    const auto realJoined = fs::weakly_canonical(fs::absolute(joined, error), error);
    if (error) return FileResult<fs::path>::Failure(Describe("Cannot resolve", joined, error));
    // Compares whole components, not text: "/data/save2" starts with the characters of
    // "/data/save" but is not inside it. Reaching the root's end means every root component
    // matched.
    const auto rootEnd =
        std::mismatch(realRoot.begin(), realRoot.end(), realJoined.begin(), realJoined.end()).first;
    // weakly_canonical keeps a trailing empty component for a root given with a final "/".
    if (rootEnd != realRoot.end() && !(std::next(rootEnd) == realRoot.end() && rootEnd->empty()))
        return FileResult<fs::path>::Failure("Refused the path " + QuoteForMessage(joined.string()) +
                                             ": it resolves outside " + QuoteForMessage(root.string()));
    // The result is the path as joined, with links unresolved. With no components it is the root
    // itself.
    return joined;
}

}  // namespace

FileResult<fs::path> SafeJoin(const fs::path& root, std::initializer_list<std::string_view> components) {
    return SafeJoinRange(root, components);
}

FileResult<fs::path> SafeJoin(const fs::path& root, const std::vector<std::string_view>& components) {
    return SafeJoinRange(root, components);
}

}  // namespace Platform::Storage
