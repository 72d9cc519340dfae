#include "Engine/Utils/API/FileLogger.h"

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/ZlibUtil.h"

#include "Platform/Console/Console.h"
#include "Platform/Storage/Folders.h"

#include <fmt/format.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Engine::Utils {
namespace fs = std::filesystem;
using Platform::Console;

class FileLogger::Health {
public:
    // True when `condition` was not failing yet, so its failure is to be reported.
    bool Failed(const std::string& condition, const std::string& message) {
        std::lock_guard lock(_mutex);
        return _failing.emplace(condition, message).second;
    }
    // A condition that was failing works again: said once, so the log shows how long it lasted.
    void Worked(const std::string& condition) {
        std::string message;
        {
            std::lock_guard lock(_mutex);
            const auto found = _failing.find(condition);
            if (found == _failing.end()) return;
            message = found->second.substr(0, found->second.find('\n'));
            _failing.erase(found);
        }
        Log::ReportSinkRecovery("The FileLogger has recovered from: " + message);
    }
    bool FirstToStderr() { return !_toldStderr.exchange(true); }

private:
    std::mutex _mutex;
    std::map<std::string, std::string> _failing;  // condition -> the failure reported for it
    std::atomic<bool> _toldStderr{false};
};

// Runs the logger's file operations one after another on its own thread.
class FileLogger::Writer {
public:
    Writer() : _thread([this] { Run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();  // the queue is emptied first
    }

    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(_mutex);
            _queue.push_back(std::move(task));
        }
        _wake.notify_one();
    }

    // Queues `task` behind everything posted so far and waits for its result; `failed` when the
    // task raised an error (reported on the console).
    template <class F>
    auto Call(F task, decltype(task()) failed) -> decltype(task()) {
        std::packaged_task<decltype(task())()> packaged(std::move(task));
        auto result = packaged.get_future();
        Post([&packaged] { packaged(); });
        try {
            return result.get();
        } catch (const std::exception& error) {
            Log::ReportSinkFailure(std::string("The FileLogger failed: ") + error.what());
            return failed;
        }
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                if (_queue.empty()) return;
                task = std::move(_queue.front());
                _queue.pop_front();
            }
            try {
                task();
            } catch (const std::exception& error) {
                Log::ReportSinkFailure(std::string("The FileLogger failed: ") + error.what());
            } catch (...) {
                Log::ReportSinkFailure("The FileLogger failed");
            }
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _queue;
    bool _stopping = false;
    std::thread _thread;  // last: starts once the members above exist
};

namespace {

constexpr const char* kLineBreak = "\n";
constexpr const char* kInvalidated = "The FileLogger is invalidated";

// Where a file operation's failure goes: into the log (as the sink's own failure), and the
// first one of the logger also onto standard error, since the log itself may be what fails.
// With `health` set, a failure is reported once per condition (an operation on one file) until
// that operation works again: a full or read-only disk fails every flush the same way.
struct Failures {
    FileLogger::Health* health;
    bool tellStderr;

    void operator()(const std::string& condition, const std::string& message) const {
        if (health && !health->Failed(condition, message)) return;
        Log::ReportSinkFailure(message);
        if (tellStderr && health && health->FirstToStderr()) {
            std::fprintf(stderr, "The log cannot be written: %s\nThe game goes on without it.\n",
                         message.c_str());
            std::fflush(stderr);
        }
    }
    void Worked(const std::string& condition) const {
        if (health) health->Worked(condition);
    }
};

std::string ErrnoReason(int error) {
    return std::error_code(error ? error : EIO, std::generic_category()).message();
}

std::string Failure(const char* pattern, const fs::path& path, const std::string& reason) {
    return fmt::format(fmt::runtime(pattern), path.string(), kLineBreak, reason);
}

std::optional<std::string> ReadText(const fs::path& file, const Failures& report) {
    errno = 0;
    std::string reason;
    try {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.bad()) {
                report.Worked("read " + file.string());
                return text;
            }
        }
        reason = ErrnoReason(errno);
    } catch (const std::exception&) {
        reason = ErrnoReason(errno);  // the stream's own text repeats the path and the call
    }
    report(
        "read " + file.string(),
        Failure("Cannot read the log file from \"{0}\".{1}The reason is an exception:\"{2}\"", file, reason));
    return std::nullopt;
}

// Writes `text` to `file` (appending, or replacing its content). False, with a console error,
// when it cannot.
bool WriteText(const fs::path& file, std::string_view text, bool append, const Failures& report) {
    char buffer[FileLogger::FileBufferSize];
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer, sizeof buffer);
    errno = 0;
    out.open(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (out) {
            report.Worked("write " + file.string());
            return true;
        }
    }
    report("write " + file.string(),
           Failure("Cannot write the log file at \"{0}\".{1}The reason is an exception:\"{2}\"", file,
                   ErrnoReason(errno)));
    return false;
}

// The size of an existing file; nothing (with a console error) when it cannot be read.
std::optional<std::uintmax_t> FileSize(const fs::path& file, const Failures& report) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    if (!error) {
        report.Worked("size " + file.string());
        return size;
    }
    report("size " + file.string(),
           Failure("Cannot get the file size at \"{0}\".{1}The reason is an exception:\"{2}\"", file,
                   error.message()));
    return std::nullopt;
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

enum class Move { Done, ReadFailed, WriteFailed };

// Puts the content of current.log into previous.log (appended or replacing it). current.log is
// emptied only once previous.log holds the text, so a failure never loses lines. previous.log
// keeps at most MaxFileSize bytes, its oldest lines going first: many short runs would otherwise
// pile up in it without end.
Move MoveToPrevious(const fs::path& current, const fs::path& previous, bool append, const Failures& report) {
    auto text = ReadText(current, report);
    if (!text) return Move::ReadFailed;
    constexpr auto limit = static_cast<std::size_t>(FileLogger::MaxFileSize);
    if (append) {
        const bool exists = Exists(previous);
        const auto size = exists ? FileSize(previous, report) : std::optional<std::uintmax_t>(0);
        if (!size || *size + text->size() > limit) {
            // Rewritten whole, trimmed; when it cannot be read its old lines are the ones to go.
            auto older = exists && size ? ReadText(previous, report) : std::nullopt;
            if (older) text = std::move(*older) + *text;
            append = false;
        }
    }
    const auto kept = Log::LastLines(*text, limit);
    if (!WriteText(previous, kept, append, report)) return Move::WriteFailed;
    return Move::Done;
}

struct Paths {
    fs::path current, previous;
};

std::optional<Paths> PrepareFiles(const fs::path& folder, const Failures& report) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error) {
        report("folder " + folder.string(),
               Failure("Cannot create a directory at {0}.{1}The reason is an exception:\"{2}\"", folder,
                       error.message()));
        return std::nullopt;
    }
    report.Worked("folder " + folder.string());
    Paths paths{folder / "current.log", folder / "previous.log"};
    if (!Exists(paths.current)) {
        errno = 0;
        std::ofstream create(paths.current, std::ios::binary | std::ios::app);
        if (!create) {
            report("create " + paths.current.string(),
                   Failure("Cannot create the log file at \"{0}\".{1}The reason is an exception:\"{2}\"",
                           paths.current, ErrnoReason(errno)));
            return std::nullopt;
        }
        report.Worked("create " + paths.current.string());
        return paths;
    }
    // The last run's log: appended to previous.log while small, else replacing it.
    bool append = false;
    if (Exists(paths.previous)) {
        const auto size = FileSize(paths.current, report);
        append = size && *size <= static_cast<std::uintmax_t>(FileLogger::MinFileSize);
    }
    switch (MoveToPrevious(paths.current, paths.previous, append, report)) {
        case Move::ReadFailed:
            return std::nullopt;
        case Move::WriteFailed:
            return paths;  // keep writing after the old lines rather than lose them
        case Move::Done:
            if (!WriteText(paths.current, {}, false, report)) return std::nullopt;
            return paths;
    }
    return paths;
}

void AppendChunk(const fs::path& current, const fs::path& previous, const std::string& chunk,
                 const Failures& report) {
    std::string line = ZlibUtil::Compress(chunk, 9);
    line += '\n';
    bool startNew = false;
    if (Exists(current)) {
        const auto size = FileSize(current, report);
        if (size && *size > static_cast<std::uintmax_t>(FileLogger::MaxFileSize))
            startNew = MoveToPrevious(current, previous, false, report) == Move::Done;
    }
    WriteText(current, line, !startNew, report);
}

std::optional<std::string> ReadBoth(const fs::path& current, const fs::path& previous,
                                    const Failures& report) {
    std::string all;
    for (const auto* file : {&previous, &current}) {
        if (!Exists(*file)) continue;
        auto text = ReadText(*file, report);
        if (!text) return std::nullopt;
        all += *text;
    }
    return all;
}

}  // namespace

FileLogger::FileLogger() : _health(std::make_unique<Health>()), _writer(std::make_unique<Writer>()) {}

FileLogger::~FileLogger() = default;

std::shared_ptr<ILogger> FileLogger::TryValidate() {
    if (_validated) return shared_from_this();
    if (_attemptsToValidate >= MaxAttemptsToValidate) return nullptr;
    if (_attemptsToValidate > 0)
        Console::Info(fmt::format("An attempt to initialize the FileLogger: {0}", _attemptsToValidate));
    ++_attemptsToValidate;

    std::error_code error;
    const auto base = Platform::Storage::Folders::TemporaryCache() / "Logs";
    auto folder = fs::absolute(base, error);
    if (error) folder = base;
    const auto paths = _writer->Call(
        [folder, report = Failures{_health.get(), true}] { return PrepareFiles(folder, report); },
        std::nullopt);
    if (!paths) {
        Invalidate();
        return nullptr;
    }
    _currentLogPath = paths->current.string();
    _previousLogPath = paths->previous.string();
    _validated = true;
    _attemptsToValidate = 0;
    _health->Worked(kInvalidated);
    return shared_from_this();
}

void FileLogger::Invalidate() {
    _currentLogPath.clear();
    _previousLogPath.clear();
    _validated = false;
}

std::optional<std::string> FileLogger::ReadAllLogs() {
    if (!_validated) {
        Log::ReportSinkFailure("The FileLogger is invalidated");
        return std::nullopt;
    }
    return _writer->Call([current = fs::path(_currentLogPath), previous = fs::path(_previousLogPath),
                          report = Failures{nullptr, false}] { return ReadBoth(current, previous, report); },
                         std::nullopt);
}

void FileLogger::WriteLine(const std::string& chunk) {
    if (!_validated) TryValidate();
    if (!_validated) {
        // Every flush would say it again; once is enough until the logger works.
        Failures{_health.get(), false}(kInvalidated, kInvalidated);
        return;
    }
    _writer->Post(
        [current = fs::path(_currentLogPath), previous = fs::path(_previousLogPath), chunk,
         report = Failures{_health.get(), true}] { AppendChunk(current, previous, chunk, report); });
}

void FileLogger::Drain() {
    _writer->Call([] { return true; }, false);
}

}  // namespace Engine::Utils
