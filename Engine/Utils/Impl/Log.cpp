#include "Engine/Utils/Impl/Log.h"

#include "Platform/Console/Console.h"
#include "Platform/Engine/Build.h"
#include "Platform/Engine/ErrorTrap.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Text/Unicode.h"
#include "Platform/Time/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>

namespace Engine::Utils {
namespace {

using Platform::Console;
using Platform::ConsoleKind;

struct Caller {
    std::string_view filePath;
    std::string_view method;
};

struct LogState {
    std::recursive_mutex mutex;
    std::shared_ptr<ILogger> logger;
    std::string messageBuffer;  // formats one line; always left empty
    std::string chunkBuffer;    // kept lines since the last flush, each with a line break
    std::size_t chunkUnits = 0;
    std::uint64_t listenerId = 0;
    std::function<void(std::string_view)> mirror;

    LogState() { Subscribe(); }
    void Subscribe();
};

// Console reports of the kind "exception" are kept at Fatal; every other kind is Log's own
// output coming back, or the engine's plain messages, and is left alone.
void OnConsoleMessage(ConsoleKind kind, const std::string& text) {
    if (kind == ConsoleKind::Exception) Log::Print(Log::Level::Fatal, text);
}

void LogState::Subscribe() {
    if (listenerId != 0) Console::RemoveListener(listenerId);
    listenerId = Console::AddListener(&OnConsoleMessage);
}

LogState& State() {
    static LogState state;
    return state;
}

char LevelLetter(Log::Level level) {
    switch (level) {
        case Log::Level::Debug: return 'D';
        case Log::Level::Info: return 'I';
        case Log::Level::Warn: return 'W';
        case Log::Level::Error: return 'E';
        case Log::Level::Fatal: return 'F';
    }
    // Any other value is named by its number.
    return std::to_string(static_cast<std::int32_t>(level))[0];
}

void FormatMessage(std::string& into, Log::Level level, const std::optional<std::string>& text,
                   const std::optional<Caller>& caller) {
    fmt::format_to(std::back_inserter(into), "{0:hh:mm:ss} - [{1}] ", Platform::DateTime::Now(), LevelLetter(level));
    if (caller) {
        into += Log::CallerFileName(caller->filePath);
        into += "::";
        into += caller->method;
        into += " - ";
    }
    if (text) into += *text;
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

void SaveMessage(LogState& s, const std::string& line) {
    s.chunkBuffer += line;
    s.chunkBuffer += '\n';
    s.chunkUnits += Platform::Unicode::Utf16Length(line) + 1;
    if (s.mirror) s.mirror(line);
    if (s.chunkUnits > static_cast<std::size_t>(Log::MaxChunkSize)) FlushChunkBuffer(s);
}

void Dispatch(Log::Level level, const LogMessage& message, const std::optional<Caller>& caller,
              const std::optional<Platform::Color>& color) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string line = std::move(s.messageBuffer);
    line.clear();
    FormatMessage(line, level, message.Text(), caller);
    const bool debug = Platform::BuildInfo::IsDebug();
    switch (level) {
        case Log::Level::Info:
            if (debug) {
                const auto cut = TrimIfMaxCharsExceeded(line);
                Console::Info(color ? ColorizeMessage(cut, *color) : cut);
            }
            SaveMessage(s, line);
            break;
        case Log::Level::Warn:
            Console::Warning(TrimIfMaxCharsExceeded(line));
            SaveMessage(s, line);
            break;
        case Log::Level::Error:
        case Log::Level::Fatal:
            Console::Error(TrimIfMaxCharsExceeded(line));
            SaveMessage(s, line);
            FlushChunkBuffer(s);
            break;
        default:  // Debug, and any value outside 1 to 4
            if (debug) Console::Debug(TrimIfMaxCharsExceeded(line));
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

void LogAt(Log::Level level, const LogMessage& message, std::string_view file, std::string_view method,
           const std::optional<Platform::Color>& color = std::nullopt) {
    Guarded([&] { Dispatch(level, message, Caller{file, method}, color); });
}

void LogAt(Log::Level level, const LogMessage& message, const std::source_location& caller,
           const std::optional<Platform::Color>& color = std::nullopt) {
    Guarded([&] {
        const auto method = Log::CallerMethodName(caller.function_name());
        Dispatch(level, message, Caller{caller.file_name(), method}, color);
    });
}

}  // namespace

std::string LogMessage::NumberText(std::int64_t value) { return Platform::Invariant::ToString(value); }
std::string LogMessage::NumberText(std::uint64_t value) { return Platform::Invariant::ToString(value); }
std::string LogMessage::NumberText(double value) { return Platform::Invariant::ToString(value); }
std::string LogMessage::NumberText(float value) { return Platform::Invariant::ToString(value); }

void Log::Debug(LogMessage message, Caller caller) { LogAt(Level::Debug, message, caller); }
void Log::Debug(LogMessage message, std::string_view file, std::string_view method) {
    LogAt(Level::Debug, message, file, method);
}
void Log::Info(LogMessage message, Caller caller) { LogAt(Level::Info, message, caller); }
void Log::Info(LogMessage message, std::string_view file, std::string_view method) {
    LogAt(Level::Info, message, file, method);
}
void Log::Info(LogMessage message, Platform::Color color, Caller caller) {
    LogAt(Level::Info, message, caller, color);
}
void Log::Info(LogMessage message, Platform::Color color, std::string_view file, std::string_view method) {
    LogAt(Level::Info, message, file, method, color);
}
void Log::Warn(LogMessage message, Caller caller) { LogAt(Level::Warn, message, caller); }
void Log::Warn(LogMessage message, std::string_view file, std::string_view method) {
    LogAt(Level::Warn, message, file, method);
}
void Log::Error(LogMessage message, Caller caller) { LogAt(Level::Error, message, caller); }
void Log::Error(LogMessage message, std::string_view file, std::string_view method) {
    LogAt(Level::Error, message, file, method);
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
    Guarded([&] { Dispatch(level, message, std::nullopt, std::nullopt); });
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
    Guarded([&] { s.logger = logger->TryValidate(); });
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
    Guarded([&] { FlushChunkBuffer(s); });
}

std::optional<std::string> Log::GetAllLogs() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::optional<std::string> all;
    Guarded([&] {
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

void Log::SetMirror(std::function<void(std::string_view)> mirror) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mirror = std::move(mirror);
}

void Log::ResetForTests() {
    Purge();
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.mirror = nullptr;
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
        if (c == '<') ++angle;
        else if (c == '>' && angle > 0) --angle;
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
