#include "Engine/Utils/API/Log.h"

#include "Engine/Utils/API/ILogger.h"

#include "Platform/Console/Console.h"
#include "Platform/Engine/Build.h"
#include "Platform/Engine/ErrorTrap.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Text/Unicode.h"
#include "Platform/Time/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <mutex>
#include <vector>

namespace Engine::Utils {
namespace {

using Platform::Console;
using Platform::ConsoleKind;

struct Caller {
    std::string_view filePath;
    std::string_view method;
};

// A warning or error reported on the console (or by the sink), waiting to be kept.
struct Report {
    Log::Level level;
    std::string text;
    bool flush;
};

constexpr std::size_t kMaxHeldLines = 1000;

struct LogState {
    std::recursive_mutex mutex;
    std::shared_ptr<ILogger> logger;
    std::string messageBuffer;  // formats one line; always left empty
    std::string chunkBuffer;    // kept lines since the last flush, each with a line break
    std::size_t chunkUnits = 0;
    std::uint64_t listenerId = 0;
    Log::Mirror mirror = nullptr;
    // Reports can come from any thread, also while the main thread holds `mutex` and waits for
    // the sink's writer: they wait here, under their own lock, for the next line Log writes.
    std::mutex reportsMutex;
    std::deque<Report> reports;
    // Reported lines kept while no sink is installed; written once one is.
    std::deque<std::string> held;
    bool heldReportsTaken = false;  // the console's reports from before the subscription

    LogState() { Subscribe(); }
    void Subscribe();
};

LogState& State();
void DrainReports(LogState& s);

void QueueReport(Log::Level level, std::string_view text, bool flush) {
    auto& s = State();
    {
        std::lock_guard lock(s.reportsMutex);
        s.reports.push_back({level, std::string(text), flush});
        if (s.reports.size() > kMaxHeldLines) s.reports.pop_front();
    }
    // Kept at once when this thread may take the log; otherwise with the next line.
    std::unique_lock lock(s.mutex, std::try_to_lock);
    if (lock.owns_lock()) DrainReports(s);
}

// Console reports of the kind "exception" are kept at Fatal, the layers' warnings and errors at
// Warn and Error. Log's own output is never reported, so it does not come back here.
void OnConsoleMessage(ConsoleKind kind, const std::string& text) {
    if (kind == ConsoleKind::Exception)
        Log::Print(Log::Level::Fatal, text);
    else if (kind == ConsoleKind::Warning)
        QueueReport(Log::Level::Warn, text, false);
    else if (kind == ConsoleKind::Error)
        QueueReport(Log::Level::Error, text, true);
}

void LogState::Subscribe() {
    if (listenerId != 0) Console::RemoveListener(listenerId);
    listenerId = Console::AddListener(&OnConsoleMessage);
    heldReportsTaken = false;
}

LogState& State() {
    static LogState state;
    return state;
}

char LevelLetter(Log::Level level) {
    switch (level) {
        case Log::Level::Debug:
            return 'D';
        case Log::Level::Info:
            return 'I';
        case Log::Level::Warn:
            return 'W';
        case Log::Level::Error:
            return 'E';
        case Log::Level::Fatal:
            return 'F';
    }
    // Any other value is named by its number.
    return std::to_string(static_cast<std::int32_t>(level))[0];
}

// The message part of a line: a ready text, or a format text with its arguments.
struct Body {
    const std::optional<std::string>* text = nullptr;
    std::string_view format;
    fmt::format_args args;
};

void FormatMessage(std::string& into, Log::Level level, const Body& body,
                   const std::optional<Caller>& caller) {
    fmt::format_to(std::back_inserter(into), "{0:hh:mm:ss} - [{1}] ", Platform::DateTime::Now(),
                   LevelLetter(level));
    if (caller) {
        into += Log::CallerFileName(caller->filePath);
        into += "::";
        into += caller->method;
        into += " - ";
    }
    if (body.text) {
        if (*body.text) into += **body.text;
        return;
    }
    const auto start = into.size();
    try {
        fmt::vformat_to(std::back_inserter(into), body.format, body.args);
    } catch (const std::exception& error) {
        // The line is kept all the same, with the text as it was written.
        into.resize(start);
        into += body.format;
        into += " (the arguments cannot be formatted: ";
        into += error.what();
        into += ')';
    }
}

std::string TrimIfMaxCharsExceeded(const std::string& line) {
    if (line.size() <= static_cast<std::size_t>(Log::MaxLineChars) ||
        Platform::Unicode::Utf16Length(line) <= static_cast<std::size_t>(Log::MaxLineChars))
        return line;
    return std::string(Platform::Unicode::Utf16Prefix(line, Log::MaxLineChars - 3)) + "...";
}

int ToByte(float component) {
    const float clamped = std::clamp(component, 0.0f, 1.0f);
    return static_cast<int>(std::nearbyint(clamped * 255.0f));  // to nearest, ties to even
}

std::string ColorizeMessage(const std::string& line, const Platform::Color& color) {
    const auto hex = fmt::format("#{0:02X}{1:02X}{2:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
    return fmt::format("<color={0}>{1}</color>", hex, line);
}

void FlushChunkBuffer(LogState& s) {
    if (!s.logger) {
        s.chunkBuffer.clear();
        s.chunkUnits = 0;
        return;
    }
    std::string chunk;
    chunk.swap(s.chunkBuffer);
    s.chunkUnits = 0;
    const auto logger = s.logger;
    logger->WriteLine(chunk);
    chunk.clear();
    if (s.chunkBuffer.empty()) s.chunkBuffer.swap(chunk);  // reuse the buffer's storage
}

void AppendToChunk(LogState& s, const std::string& line) {
    s.chunkBuffer += line;
    s.chunkBuffer += '\n';
    s.chunkUnits += Platform::Unicode::Utf16Length(line) + 1;
    if (s.chunkUnits > static_cast<std::size_t>(Log::MaxChunkSize)) FlushChunkBuffer(s);
}

void SaveMessage(LogState& s, const std::string& line) {
    if (s.mirror) s.mirror(line);
    AppendToChunk(s, line);
}

// Keeps the reports waiting, in the order they came: in the chunk when a sink is installed,
// else held for the sink to come. Called with `s.mutex` held.
void DrainReports(LogState& s) {
    std::deque<Report> reports;
    if (!s.heldReportsTaken) {
        s.heldReportsTaken = true;
        for (auto& line : Console::TakeHeldReports()) {
            if (line.kind == ConsoleKind::Warning)
                reports.push_back({Log::Level::Warn, std::move(line.text), false});
            else if (line.kind == ConsoleKind::Error)
                reports.push_back({Log::Level::Error, std::move(line.text), true});
            else if (line.kind == ConsoleKind::Exception)
                reports.push_back({Log::Level::Fatal, std::move(line.text), true});
        }
    }
    {
        std::lock_guard lock(s.reportsMutex);
        for (auto& report : s.reports) reports.push_back(std::move(report));
        s.reports.clear();
    }
    if (reports.empty()) return;
    bool flush = false;
    for (const auto& report : reports) {
        std::string line;
        const std::optional<std::string> text(report.text);
        FormatMessage(line, report.level, Body{&text, {}, {}}, std::nullopt);
        if (s.mirror) s.mirror(line);
        if (s.logger) {
            AppendToChunk(s, line);
            flush = flush || report.flush;
        } else {
            s.held.push_back(std::move(line));
            if (s.held.size() > kMaxHeldLines) s.held.pop_front();
        }
    }
    if (flush) FlushChunkBuffer(s);
}

void Dispatch(Log::Level level, const Body& body, const std::optional<Caller>& caller,
              const std::optional<Platform::Color>& color) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    DrainReports(s);
    std::string line = std::move(s.messageBuffer);
    line.clear();
    FormatMessage(line, level, body, caller);
    const bool debug = Platform::BuildInfo::IsDebug();
    switch (level) {
        case Log::Level::Info:
            if (debug) {
                const auto cut = TrimIfMaxCharsExceeded(line);
                Console::Show(ConsoleKind::Info, color ? ColorizeMessage(cut, *color) : cut);
            }
            SaveMessage(s, line);
            break;
        case Log::Level::Warn:
            Console::Show(ConsoleKind::Warning, TrimIfMaxCharsExceeded(line));
            SaveMessage(s, line);
            break;
        case Log::Level::Error:
        case Log::Level::Fatal:
            Console::Show(ConsoleKind::Error, TrimIfMaxCharsExceeded(line));
            SaveMessage(s, line);
            FlushChunkBuffer(s);
            break;
        default:  // Debug, and any value outside 1 to 4
            if (debug) Console::Show(ConsoleKind::Debug, TrimIfMaxCharsExceeded(line));
            break;
    }
    line.clear();
    if (s.messageBuffer.empty()) s.messageBuffer.swap(line);
}

template <class F>
void Guarded(F&& body) noexcept {
    try {
        body();
    } catch (...) {
        // Logging never fails its caller.
    }
}

void LogAt(Log::Level level, const Body& body, std::string_view file, std::string_view method,
           const std::optional<Platform::Color>& color = std::nullopt) {
    Guarded([&] { Dispatch(level, body, Caller{file, method}, color); });
}

void LogAt(Log::Level level, const Body& body, const std::source_location& caller,
           const std::optional<Platform::Color>& color = std::nullopt) {
    Guarded([&] {
        const auto method = Log::CallerMethodName(caller.function_name());
        Dispatch(level, body, Caller{caller.file_name(), method}, color);
    });
}

Body TextBody(const LogMessage& message) {
    return Body{&message.Text(), {}, {}};
}

}  // namespace

std::string LogMessage::NumberText(std::int64_t value) {
    return Platform::Invariant::ToString(value);
}
std::string LogMessage::NumberText(std::uint64_t value) {
    return Platform::Invariant::ToString(value);
}
std::string LogMessage::NumberText(double value) {
    return Platform::Invariant::ToString(value);
}
std::string LogMessage::NumberText(float value) {
    return Platform::Invariant::ToString(value);
}

void Log::Debug(LogMessage message, Caller caller) {
    LogAt(Level::Debug, TextBody(message), caller);
}
void Log::Info(LogMessage message, Caller caller) {
    LogAt(Level::Info, TextBody(message), caller);
}
void Log::Warn(LogMessage message, Caller caller) {
    LogAt(Level::Warn, TextBody(message), caller);
}
void Log::Error(LogMessage message, Caller caller) {
    LogAt(Level::Error, TextBody(message), caller);
}
void Log::Info(LogMessage message, Platform::Color color, Caller caller) {
    LogAt(Level::Info, TextBody(message), caller, color);
}
void Log::Info(LogMessage message, Platform::Color color, std::string_view file, std::string_view method) {
    LogAt(Level::Info, TextBody(message), file, method, color);
}

void Log::At(Level level, const LogMessage& message, std::string_view file, std::string_view method) {
    LogAt(level, TextBody(message), file, method);
}

bool Log::Wanted(Level level) {
    return (level >= Level::Info && level <= Level::Fatal) || Platform::BuildInfo::IsDebug();
}

void Log::FormatAt(Level level, std::string_view format, fmt::format_args args, const Platform::Color* color,
                   const Caller& caller) {
    LogAt(level, Body{nullptr, format, args}, caller, color ? std::optional(*color) : std::nullopt);
}

void Log::FormatAt(Level level, std::string_view format, fmt::format_args args, const Platform::Color* color,
                   std::string_view file, std::string_view method) {
    LogAt(level, Body{nullptr, format, args}, file, method, color ? std::optional(*color) : std::nullopt);
}

void Log::Fatal(const std::exception& exception, Caller caller) {
    Fatal(exception, caller.file_name(), CallerMethodName(caller.function_name()));
}

void Log::Fatal(const std::exception& exception, std::string_view file, std::string_view method) {
    // The console reports the exception back on its stream; that report is what is kept.
    Guarded([&] {
        const auto where = CallerFileName(file) + "::" + std::string(method);
        Console::ReportException(Platform::ExceptionReport(Platform::DescribeException(exception), where));
    });
}

void Log::Print(Level level, LogMessage message) {
    Guarded([&] { Dispatch(level, TextBody(message), std::nullopt, std::nullopt); });
}

void Log::ReportSinkFailure(std::string_view text) {
    Guarded([&] {
        Console::Show(ConsoleKind::Error, text);
        QueueReport(Level::Error, text, false);
    });
}

void Log::ReportSinkRecovery(std::string_view text) {
    Guarded([&] {
        Console::Show(ConsoleKind::Info, text);
        QueueReport(Level::Info, text, false);
    });
}

std::string_view Log::LastLines(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // The first line that starts at or after the cut.
    const auto end = text.find('\n', text.size() - maxBytes - 1);
    return end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
}

void Log::Inject(std::shared_ptr<ILogger> logger) {
    auto& s = State();
    std::unique_lock lock(s.mutex);
    if (s.logger) {
        lock.unlock();
        Error("The logger has already been injected. First, purge the log.");
        return;
    }
    if (!logger) return;
    Guarded([&] {
        s.logger = logger->TryValidate();
        // What was reported before the sink was ready (the validation's own failures among
        // them) is written now.
        DrainReports(s);
        if (!s.logger || s.held.empty()) return;
        for (const auto& line : s.held) AppendToChunk(s, line);
        s.held.clear();
        FlushChunkBuffer(s);
    });
}

void Log::Purge() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.messageBuffer.clear();
    s.chunkBuffer.clear();
    s.chunkUnits = 0;
    if (const auto logger = std::exchange(s.logger, nullptr)) Guarded([&] { logger->Invalidate(); });
}

void Log::Flush() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    Guarded([&] {
        DrainReports(s);
        FlushChunkBuffer(s);
    });
}

std::optional<std::string> Log::GetAllLogs() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::optional<std::string> all;
    Guarded([&] {
        DrainReports(s);
        FlushChunkBuffer(s);
        if (s.logger) all = s.logger->ReadAllLogs();
    });
    return all;
}

std::shared_ptr<ILogger> Log::Logger() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.logger;
}

void Log::SetMirror(Mirror mirror) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mirror = mirror;
}

void Log::ResetForTests() {
    Purge();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mirror = nullptr;
    {
        std::lock_guard reportsLock(s.reportsMutex);
        s.reports.clear();
    }
    s.held.clear();
    s.Subscribe();
}

std::string Log::CallerFileName(std::string_view path) {
    // The text after the last slash, backslash, "(", ")" or "|" and before the last "."; nothing
    // when the path has no extension.
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos || dot + 1 >= path.size()) return {};
    const auto cut = path.find_last_of("/\\()|", dot);
    const auto begin = cut == std::string_view::npos ? 0 : cut + 1;
    return std::string(path.substr(begin, dot - begin));
}

std::string Log::CallerMethodName(std::string_view signature) {
    // "void Ns::Class::Method(args)", "Ns::Class::Method(args)::<lambda()>", "... [with T = int]":
    // the last name before the first top-level "(".
    int angle = 0;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char c = signature[i];
        if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (c == '(' && angle == 0) {
            open = i;
            break;
        }
    }
    auto head = signature.substr(0, open);
    const auto colons = head.rfind("::");
    if (colons != std::string_view::npos) head = head.substr(colons + 2);
    const auto space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    return std::string(head);
}

}  // namespace Engine::Utils
