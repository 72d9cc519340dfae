#pragma once
// The engine's console: where log lines are shown, and the stream of console messages that the
// engine and the platform layers report: an error that escaped a routine step (kind Exception),
// and the layers' own warnings and errors (kinds Warning and Error; a damaged device id, an
// unreadable preferences file). The log keeps what the stream reports.
//
// Reports made while nobody listens are held (the last 1,000) until a listener takes them, so
// those raised before the log exists are not lost.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class ConsoleKind { Debug, Info, Warning, Error, Exception };

struct ConsoleLine {
    ConsoleKind kind;
    std::string text;
};

class Console {
public:
    using Listener = std::function<void(ConsoleKind kind, const std::string& text)>;

    // Output to the console (standard error when echo is on). Info may carry a colour name
    // the real engine's console understands; here it is kept with the text.
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    // A layer's warning or error: shown like the above and reported on the stream.
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Output only, never reported: what the log writes of its own lines.
    static void Show(ConsoleKind kind, std::string_view text);

    // The engine reports an error that ended one callback (routine step, timer action, frame
    // update, reply handler). It goes to every listener as kind Exception.
    static void ReportException(std::string_view text);

    // Listeners of the console-message stream. A listener may be called on any thread that
    // reports.
    static std::uint64_t AddListener(Listener listener);
    static void RemoveListener(std::uint64_t id);
    // The reports made while nobody listened, oldest first; they are not held any more.
    static std::vector<ConsoleLine> TakeHeldReports();

    // Echo console output to standard error (the client's --log-console). Off by default.
    static void SetEcho(bool on);
    // Every line written, for tests; bounded to the last 10,000 lines.
    static std::vector<ConsoleLine> Recorded();
    static void ClearRecorded();
    // Tests: drop listeners, held reports and recorded lines.
    static void Reset();
};

}  // namespace Platform
