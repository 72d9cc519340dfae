#pragma once
// The log sink of the game: two compressed files, "Logs/current.log" and "Logs/previous.log",
// under the temporary cache folder (Platform::Storage::Folders::TemporaryCache). Each line of a
// file is one flushed chunk: Base64 of a level-9 zlib stream of the chunk's UTF-8 text.
//
// At validation the last run's "current.log" moves into "previous.log" (appended while it is at
// most MinFileSize bytes, replacing it when larger) and "current.log" starts empty; a write that
// finds "current.log" over MaxFileSize moves it into "previous.log" the same replacing way first.
// "previous.log" keeps at most MaxFileSize bytes (its newest whole lines), so the two files
// together stay bounded however many runs there are.
//
// Every file operation (validation, appends, rotations, reads) runs in order on the logger's one
// writer thread. Writes return at once; validation and reads wait for what was queued before
// them, so a read sees every chunk written before it. Failures are shown on the console and kept
// in the log as the sink's own failures (Log::ReportSinkFailure: they never make the log write
// again). A failing operation on a file (or an invalidated logger) is reported once, and once
// more when it works again, not at every flush. The first failure of a logger is also written to
// standard error, with the path and the reason, since a log that cannot be written cannot say so
// itself. The destructor finishes the
// queued writes.
#include "Engine/Utils/API/ILogger.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Utils {

class FileLogger final : public ILogger {
public:
    static constexpr std::int64_t MinFileSize = 131072;
    static constexpr std::int64_t MaxFileSize = 5242880;
    static constexpr int FileBufferSize = 4096;
    static constexpr int MaxAttemptsToValidate = 3;

    FileLogger();
    ~FileLogger() override;
    FileLogger(const FileLogger&) = delete;
    FileLogger& operator=(const FileLogger&) = delete;

    std::shared_ptr<ILogger> TryValidate() override;
    void Invalidate() override;
    std::optional<std::string> ReadAllLogs() override;
    void WriteLine(const std::string& chunk) override;

    // Waits until every operation queued so far has completed.
    void Drain();
    bool IsValid() const { return _validated; }
    const std::string& CurrentLogPath() const { return _currentLogPath; }
    const std::string& PreviousLogPath() const { return _previousLogPath; }

    class Health;  // the failures reported and not yet recovered from

private:
    class Writer;

    std::string _currentLogPath;
    std::string _previousLogPath;
    bool _validated = false;
    std::int32_t _attemptsToValidate = 0;
    std::unique_ptr<Health> _health;         // shared with the writer thread
    std::unique_ptr<Writer> _writer;         // last: its thread ends before the members above go
};

}  // namespace Engine::Utils
