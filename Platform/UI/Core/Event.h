#pragma once
// Listeners of one event: run in the order added, each inside the error trap (named by the
// event's label), safe against listeners added or removed (or their owner destroyed) while they
// run. Ids are never 0.
//
//     Event<int> changed{"Counter changed listener"};
//     const auto id = changed.Add([](int value) { ... });
//     changed.Invoke(3);
//     changed.Remove(id);
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform::UI {

void InvokeTrapped(const char* what, const std::function<void()>& call);

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    explicit Event(const char* what = "UI event listener") : _what(what) {}
    std::uint64_t Add(Listener listener) {
        _listeners.emplace_back(_next, std::move(listener));
        return _next++;
    }
    void Remove(std::uint64_t id) {
        std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAll() { _listeners.clear(); }
    std::size_t Count() const { return _listeners.size(); }
    void Invoke(Args... args) const {
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) InvokeTrapped(_what, [&] { entry.second(args...); });
    }

private:
    const char* _what;
    std::vector<std::pair<std::uint64_t, Listener>> _listeners;
    std::uint64_t _next = 1;
};

}  // namespace Platform::UI
