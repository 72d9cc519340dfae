/*
 * Records console lines, optionally echoes them to stderr, and passes warnings, errors and
 * exceptions on to listeners. All of it goes through one write function and one shared state,
 * whose mutex guards every access. Reports that come while no listener is registered are held
 * until someone takes them; adding a listener does not deliver them by itself.
 */
#include "Platform/Console/Console.h"

#include <cstdio>
#include <deque>
#include <iterator>
#include <map>
#include <mutex>

namespace Platform {
namespace {

struct State {
    std::mutex mutex;
    std::map<std::uint64_t, Console::Listener> listeners;
    std::uint64_t nextId = 1;
    bool echo = false;
    std::deque<ConsoleLine> recorded;
    std::deque<ConsoleLine> held;  // reported while nobody listened
};

// Created on first use, so a line written while other globals are still being set up finds it
// ready.
State& GetState() {
    static State state;
    return state;
}

constexpr size_t kMaxRecorded = 10000;
constexpr size_t kMaxHeld = 1000;

void Write(ConsoleKind kind, std::string_view text, bool notify) {
    auto& s = GetState();
    std::vector<Console::Listener> toCall;
    {
        std::lock_guard lock(s.mutex);
        s.recorded.push_back({kind, std::string(text)});
        // Drops the oldest line, so the 10001st line pushes out the first.
        if (s.recorded.size() > kMaxRecorded) s.recorded.pop_front();
        // Echoing under the lock keeps a line and its line break together when several threads
        // write.
        if (s.echo) {
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fputc('\n', stderr);
        }
        if (notify) {
            // The listeners are copied here and called after the lock is released, so a listener
            // may itself write to the console or remove itself without a deadlock. The price is
            // that one removed by another thread in the meantime can still get this line.
            for (auto& [id, l] : s.listeners) toCall.push_back(l);
            if (toCall.empty()) {
                s.held.push_back({kind, std::string(text)});
                if (s.held.size() > kMaxHeld) s.held.pop_front();
            }
        }
    }
    const std::string copy(text);
    for (auto& l : toCall) l(kind, copy);
}

}  // namespace

void Console::Debug(std::string_view text) {
    Write(ConsoleKind::Debug, text, false);
}
void Console::Info(std::string_view text) {
    Write(ConsoleKind::Info, text, false);
}
void Console::Warning(std::string_view text) {
    Write(ConsoleKind::Warning, text, true);
}
void Console::Error(std::string_view text) {
    Write(ConsoleKind::Error, text, true);
}
void Console::Show(ConsoleKind kind, std::string_view text) {
    Write(kind, text, false);
}
void Console::ReportException(std::string_view text) {
    Write(ConsoleKind::Exception, text, true);
}

std::uint64_t Console::AddListener(Listener listener) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    const auto id = s.nextId++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

std::vector<ConsoleLine> Console::TakeHeldReports() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    std::vector<ConsoleLine> held(std::make_move_iterator(s.held.begin()),
                                  std::make_move_iterator(s.held.end()));
    // The strings were moved out above, so the emptied entries must go; a second call returns only
    // newer reports.
    s.held.clear();
    return held;
}

void Console::RemoveListener(std::uint64_t id) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

void Console::SetEcho(bool on) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

std::vector<ConsoleLine> Console::Recorded() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return {s.recorded.begin(), s.recorded.end()};
}

void Console::ClearRecorded() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.recorded.clear();
}

// `nextId` is left as it is, so an id handed out before the reset cannot remove a listener added
// after it.
void Console::Reset() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.listeners.clear();
    s.recorded.clear();
    s.held.clear();
    s.echo = false;
}

}  // namespace Platform
