#pragma once
// The one program-wide logger. Every line goes to the console (Debug and Info in debug builds
// only) and, from Info up, into a pending chunk that is handed to the injected sink when an
// Error or Fatal line is kept, when the chunk passes MaxChunkSize characters, and on GetAllLogs.
//
//     Log::Info("Loaded");                       // caller's file and method taken at the call site
//     Log::Warn(fmt::format("{0} left", n));
//     Log::Error("Bad reply", __FILE__, "Parse");  // or given explicitly
//     Log::Fatal(exception);
//
// A line reads "hh:mm:ss - [L] File::Method - message" (12-hour clock, L the level's letter,
// File the base name of the caller's source file). Errors the engine traps (routine steps,
// timer actions, updates, reply handlers) come back from the console's exception stream and are
// kept at Fatal. Logging never raises an error to its caller.
#include "Engine/Utils/API/ILogger.h"
#include "Platform/Engine/Color.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine::Utils {

// The message of a log call: a text, a number, a boolean ("True"/"False"), an exception (its
// message), or nothing.
class LogMessage {
public:
    LogMessage(std::nullptr_t) {}
    LogMessage(std::nullopt_t) {}
    LogMessage(const char* text) {
        if (text) text_ = text;
    }
    LogMessage(std::string_view text) : text_(std::string(text)) {}
    LogMessage(const std::string& text) : text_(text) {}
    LogMessage(std::string&& text) : text_(std::move(text)) {}
    LogMessage(const std::optional<std::string>& text) : text_(text) {}
    LogMessage(bool value) : text_(value ? "True" : "False") {}
    LogMessage(char value) : text_(std::string(1, value)) {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    LogMessage(T value) : text_(NumberText(value)) {}
    LogMessage(const std::exception& error) : text_(std::string(error.what())) {}

    const std::optional<std::string>& Text() const { return text_; }

private:
    // The invariant text of a number ("42", "-1.5", "1E+15").
    static std::string NumberText(std::int64_t value);
    static std::string NumberText(std::uint64_t value);
    static std::string NumberText(double value);
    static std::string NumberText(float value);
    template <class T>
    static std::string NumberText(T value) {
        if constexpr (std::is_same_v<T, float>) return NumberText(static_cast<float>(value));
        else if constexpr (std::is_floating_point_v<T>) return NumberText(static_cast<double>(value));
        else if constexpr (std::is_signed_v<T>) return NumberText(static_cast<std::int64_t>(value));
        else return NumberText(static_cast<std::uint64_t>(value));
    }
    std::optional<std::string> text_;
};

class Log {
public:
    enum class Level : std::int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

    static constexpr int MaxChunkSize = 32768;  // characters (UTF-16 units)
    static constexpr int MaxLineChars = 1500;   // the longest console line

    using Caller = std::source_location;

    static void Debug(LogMessage message, Caller caller = Caller::current());
    static void Debug(LogMessage message, std::string_view callerFilePath, std::string_view callerMethod);
    static void Info(LogMessage message, Caller caller = Caller::current());
    static void Info(LogMessage message, std::string_view callerFilePath, std::string_view callerMethod);
    // Info with the console line coloured (debug builds).
    static void Info(LogMessage message, Platform::Color color, Caller caller = Caller::current());
    static void Info(LogMessage message, Platform::Color color, std::string_view callerFilePath,
                     std::string_view callerMethod);
    static void Warn(LogMessage message, Caller caller = Caller::current());
    static void Warn(LogMessage message, std::string_view callerFilePath, std::string_view callerMethod);
    static void Error(LogMessage message, Caller caller = Caller::current());
    static void Error(LogMessage message, std::string_view callerFilePath, std::string_view callerMethod);
    // Hands the exception to the console's exception stream, whose report Log keeps at Fatal.
    static void Fatal(const std::exception& exception, Caller caller = Caller::current());
    static void Fatal(const std::exception& exception, std::string_view callerFilePath,
                      std::string_view callerMethod);

    // Logs without caller information.
    static void Print(Level level, LogMessage message);

    // Installs the sink (when it validates). With a sink installed already, logs the error "The
    // logger has already been injected. First, purge the log." and keeps the first one.
    static void Inject(std::shared_ptr<ILogger> logger);
    // Drops the pending lines without flushing and releases the sink.
    static void Purge();
    // Hands the pending chunk to the sink now (what shut-down needs before Purge drops it).
    static void Flush();
    // Flushes the pending chunk and returns the sink's ReadAllLogs(); nothing without a sink.
    static std::optional<std::string> GetAllLogs();
    static std::shared_ptr<ILogger> Logger();

    // Every kept line is also given to `mirror` (the client's --log-console); empty to stop.
    static void SetMirror(std::function<void(std::string_view line)> mirror);

    // Tests: purge, forget the mirror and subscribe to the console's exception stream afresh
    // (Platform::Console::Reset drops every listener).
    static void ResetForTests();

    // The parts of a line, for tests and for other sinks.
    static std::string CallerFileName(std::string_view callerFilePath);
    static std::string CallerMethodName(std::string_view functionSignature);
};

}  // namespace Engine::Utils
