#pragma once
// The one program-wide logger. Every line goes to the console (Debug and Info in debug builds
// only) and, from Info up, into a pending chunk that is handed to the injected sink when an
// Error or Fatal line is kept, when the chunk passes MaxChunkSize characters, and on GetAllLogs.
//
//     Log::Info("Loaded");                          // caller's file and method taken at the call site
//     Log::Warn("{0} left in {1}", n, folder);      // formatted only when the line is shown or kept
//     Log::Error("Bad reply", __FILE__, "Parse");   // or the caller given explicitly
//     Log::Error("Bad {0}", what, __FILE__, "Parse");
//     Log::Fatal(exception);
//
// A format text is a literal in the {fmt} syntax; its fields are counted when the program is
// compiled; a text with two more arguments than fields takes the last two as the caller's file
// and method, and one with one more whose last is a std::source_location takes it as the
// caller's place. A message that is not a literal is written as it is (no fields).
//
// A line reads "hh:mm:ss - [L] File::Method - message" (12-hour clock, L the level's letter,
// File the base name of the caller's source file). Errors the engine traps (routine steps,
// timer actions, updates, reply handlers) come back from the console's exception stream and are
// kept at Fatal; the warnings and errors the platform layers report on the console are kept at
// Warn and Error, and those reported before a sink is installed are kept until one is. Logging
// never raises an error to its caller.
#include "Platform/Engine/Color.h"

#include <fmt/core.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Engine::Utils {

class ILogger;

// The message of a log call: a text, a number, a boolean ("True"/"False"), an exception (its
// message), or nothing.
class LogMessage {
public:
    LogMessage(std::nullptr_t) {}
    LogMessage(std::nullopt_t) {}
    LogMessage(const char* text) {
        if (text) _text = text;
    }
    LogMessage(std::string_view text) : _text(std::string(text)) {}
    LogMessage(const std::string& text) : _text(text) {}
    LogMessage(std::string&& text) : _text(std::move(text)) {}
    LogMessage(const std::optional<std::string>& text) : _text(text) {}
    LogMessage(bool value) : _text(value ? "True" : "False") {}
    LogMessage(char value) : _text(std::string(1, value)) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
        LogMessage(T value)
        : _text(NumberText(value)) {}
    LogMessage(const std::exception& error) : _text(std::string(error.what())) {}

    const std::optional<std::string>& Text() const { return _text; }

private:
    // The invariant text of a number ("42", "-1.5", "1E+15").
    static std::string NumberText(std::int64_t value);
    static std::string NumberText(std::uint64_t value);
    static std::string NumberText(double value);
    static std::string NumberText(float value);
    template <class T>
    static std::string NumberText(T value) {
        if constexpr (std::is_same_v<T, float>)
            return NumberText(static_cast<float>(value));
        else if constexpr (std::is_floating_point_v<T>)
            return NumberText(static_cast<double>(value));
        else if constexpr (std::is_signed_v<T>)
            return NumberText(static_cast<std::int64_t>(value));
        else
            return NumberText(static_cast<std::uint64_t>(value));
    }
    std::optional<std::string> _text;
};

namespace LogDetail {

template <class T>
inline constexpr bool IsCharArray = std::is_array_v<std::remove_cvref_t<T>>;
template <class T>
inline constexpr bool IsCallerText = std::is_convertible_v<T, std::string_view>;
template <class... Args>
inline constexpr bool EndsWithCallerTexts = [] {
    if constexpr (sizeof...(Args) < 2) {
        return false;
    } else {
        using Tuple = std::tuple<Args...>;
        return IsCallerText<std::tuple_element_t<sizeof...(Args) - 2, Tuple>> &&
               IsCallerText<std::tuple_element_t<sizeof...(Args) - 1, Tuple>>;
    }
}();
template <class... Args>
inline constexpr bool EndsWithSourceLocation = [] {
    if constexpr (sizeof...(Args) == 0)
        return false;
    else
        return std::is_same_v<
            std::remove_cvref_t<std::tuple_element_t<sizeof...(Args) - 1, std::tuple<Args...>>>,
            std::source_location>;
}();
template <class... Args>
inline constexpr bool StartsWithColor = [] {
    if constexpr (sizeof...(Args) == 0)
        return false;
    else
        return std::is_same_v<std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>,
                              Platform::Color>;
}();

// How many arguments a format text reads: the number of automatic fields, or the highest
// explicit index plus one. Not a constant (so the program does not compile) for a malformed text.
consteval std::size_t FieldsNeeded(std::string_view text) {
    std::size_t automatic = 0, explicitEnd = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            throw "a lone } in a format text";
        }
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) throw "a field without its } in a format text";
        std::size_t index = 0;
        bool digits = false;
        std::size_t j = i + 1;
        for (; j < close && text[j] >= '0' && text[j] <= '9'; ++j) {
            index = index * 10 + static_cast<std::size_t>(text[j] - '0');
            digits = true;
        }
        if (j < close && text[j] != ':') throw "a named field in a format text";
        if (digits)
            explicitEnd = index + 1 > explicitEnd ? index + 1 : explicitEnd;
        else
            ++automatic;
        if (digits && automatic > 0) throw "automatic and numbered fields mixed in a format text";
        // A nested field (a width from an argument) is not used in this program's lines.
        for (std::size_t k = j; k < close; ++k)
            if (text[k] == '{') throw "a nested field in a format text";
        i = close;
    }
    if (automatic > 0 && explicitEnd > 0) throw "automatic and numbered fields mixed in a format text";
    return automatic > explicitEnd ? automatic : explicitEnd;
}

}  // namespace LogDetail

// A literal format text and where it was written; checked against its arguments when the
// program is compiled.
template <class... Args>
class LogFormat {
public:
    template <std::size_t N>
    consteval LogFormat(const char (&text)[N], std::source_location caller = std::source_location::current())
        : _text(text, N - 1), _caller(caller) {
        const std::size_t needed = LogDetail::FieldsNeeded(_text);
        // A colour first is the console line's colour, not a field's value.
        constexpr std::size_t count = sizeof...(Args) - (LogDetail::StartsWithColor<Args...> ? 1 : 0);
        if (LogDetail::EndsWithSourceLocation<Args...>) {
            if (needed + 1 != count) throw "the format text's fields do not match its arguments";
            _givenLocation = true;
            return;
        }
        if (needed == count) return;
        if (LogDetail::EndsWithCallerTexts<Args...> && needed + 2 == count) {
            _explicitCaller = true;
            return;
        }
        throw "the format text's fields do not match its arguments";
    }

    std::string_view Text() const { return _text; }
    const std::source_location& Caller() const { return _caller; }
    // The last two arguments are the caller's file and method.
    bool ExplicitCaller() const { return _explicitCaller; }
    // The last argument is the caller's place (a std::source_location handed down).
    bool GivenLocation() const { return _givenLocation; }

private:
    std::string_view _text;
    std::source_location _caller;
    bool _explicitCaller = false;
    bool _givenLocation = false;
};

class Log {
public:
    enum class Level : std::int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3, Fatal = 4 };

    static constexpr int MaxChunkSize = 32768;  // characters (UTF-16 units)
    static constexpr int MaxLineChars = 1500;   // the longest console line

    using Caller = std::source_location;

    static void Debug(LogMessage message, Caller caller = Caller::current());
    static void Info(LogMessage message, Caller caller = Caller::current());
    static void Warn(LogMessage message, Caller caller = Caller::current());
    static void Error(LogMessage message, Caller caller = Caller::current());

    // With the caller given: file path and method name.
    template <class M>
    requires(!LogDetail::IsCharArray<M> && std::is_constructible_v<LogMessage, M&&>) static void Debug(
        M&& message, std::string_view callerFilePath, std::string_view callerMethod) {
        At(Level::Debug, LogMessage(std::forward<M>(message)), callerFilePath, callerMethod);
    }
    template <class M>
    requires(!LogDetail::IsCharArray<M> && std::is_constructible_v<LogMessage, M&&>) static void Info(
        M&& message, std::string_view callerFilePath, std::string_view callerMethod) {
        At(Level::Info, LogMessage(std::forward<M>(message)), callerFilePath, callerMethod);
    }
    template <class M>
    requires(!LogDetail::IsCharArray<M> && std::is_constructible_v<LogMessage, M&&>) static void Warn(
        M&& message, std::string_view callerFilePath, std::string_view callerMethod) {
        At(Level::Warn, LogMessage(std::forward<M>(message)), callerFilePath, callerMethod);
    }
    template <class M>
    requires(!LogDetail::IsCharArray<M> && std::is_constructible_v<LogMessage, M&&>) static void Error(
        M&& message, std::string_view callerFilePath, std::string_view callerMethod) {
        At(Level::Error, LogMessage(std::forward<M>(message)), callerFilePath, callerMethod);
    }

    // Info with the console line coloured (debug builds).
    static void Info(LogMessage message, Platform::Color color, Caller caller = Caller::current());
    static void Info(LogMessage message, Platform::Color color, std::string_view callerFilePath,
                     std::string_view callerMethod);

    // A literal format text and its arguments (optionally followed by the caller's file and
    // method, or by a std::source_location): the line is formatted only when it is shown or kept.
    // For Info, a Platform::Color before the arguments colours the console line.
    template <class... Args>
    requires(sizeof...(Args) > 0 && !LogDetail::StartsWithColor<Args...>) static void Debug(
        LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Formatted(Level::Debug, format, args...);
    }
    template <class... Args>
    requires(sizeof...(Args) > (LogDetail::StartsWithColor<Args...> ? 1u : 0u)) static void Info(
        LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Formatted(Level::Info, format, args...);
    }
    template <class... Args>
    requires(sizeof...(Args) > 0 && !LogDetail::StartsWithColor<Args...>) static void Warn(
        LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Formatted(Level::Warn, format, args...);
    }
    template <class... Args>
    requires(sizeof...(Args) > 0 && !LogDetail::StartsWithColor<Args...>) static void Error(
        LogFormat<std::type_identity_t<Args>...> format, Args&&... args) {
        Formatted(Level::Error, format, args...);
    }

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

    // Every kept line is also given to `mirror` (the client's --log-console); null to stop.
    using Mirror = void (*)(std::string_view line);
    static void SetMirror(Mirror mirror);

    // Keeps a failure of the sink itself, from any thread: shown on the console as an error and
    // kept at Error without flushing (at once, or with the next line when another thread holds
    // the log), so a sink that cannot write is not made to write again by its own report.
    static void ReportSinkFailure(std::string_view text);
    // The same for the sink's news that a failure has passed, kept at Info.
    static void ReportSinkRecovery(std::string_view text);

    // The newest whole lines of `text` that fit in `maxBytes` (all of it when it fits). Log text
    // is decoded line by line, so a cut line would only be noise.
    static std::string_view LastLines(std::string_view text, std::size_t maxBytes);

    // Tests: purge, forget the mirror and subscribe to the console's exception stream afresh
    // (Platform::Console::Reset drops every listener).
    static void ResetForTests();

    // The parts of a line, for tests and for other sinks.
    static std::string CallerFileName(std::string_view callerFilePath);
    static std::string CallerMethodName(std::string_view functionSignature);

private:
    static void At(Level level, const LogMessage& message, std::string_view file, std::string_view method);
    // Whether a line of `level` is shown or kept at all (Debug only in debug builds).
    static bool Wanted(Level level);
    static void FormatAt(Level level, std::string_view format, fmt::format_args args,
                         const Platform::Color* color, const Caller& caller);
    static void FormatAt(Level level, std::string_view format, fmt::format_args args,
                         const Platform::Color* color, std::string_view file, std::string_view method);

    template <class Format, class... Args>
    static void Formatted(Level level, const Format& format, Args&... args) {
        if (!Wanted(level)) return;
        auto refs = std::forward_as_tuple(args...);
        constexpr std::size_t first = LogDetail::StartsWithColor<Args...> ? 1 : 0;
        const Platform::Color* color = nullptr;
        if constexpr (first == 1) color = &std::get<0>(refs);
        // The fields' values are the arguments [first, first + n).
        const auto fields = [&]<std::size_t n>(std::integral_constant<std::size_t, n>, auto&& write) {
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                write(fmt::make_format_args(std::get<first + I>(refs)...));
            }
            (std::make_index_sequence<n>());
        };
        constexpr std::size_t count = sizeof...(Args) - first;
        if constexpr (LogDetail::EndsWithSourceLocation<Args...>) {
            // The only reading of such arguments (the format's check at compile time says so).
            const Caller& caller = std::get<sizeof...(Args) - 1>(refs);
            fields(std::integral_constant<std::size_t, count - 1>(),
                   [&](fmt::format_args values) { FormatAt(level, format.Text(), values, color, caller); });
        } else {
            if constexpr (LogDetail::EndsWithCallerTexts<Args...>) {
                if (format.ExplicitCaller()) {
                    const std::string_view file(std::get<sizeof...(Args) - 2>(refs));
                    const std::string_view method(std::get<sizeof...(Args) - 1>(refs));
                    fields(std::integral_constant<std::size_t, count - 2>(), [&](fmt::format_args values) {
                        FormatAt(level, format.Text(), values, color, file, method);
                    });
                    return;
                }
            }
            fields(std::integral_constant<std::size_t, count>(), [&](fmt::format_args values) {
                FormatAt(level, format.Text(), values, color, format.Caller());
            });
        }
    }
};

}  // namespace Engine::Utils
