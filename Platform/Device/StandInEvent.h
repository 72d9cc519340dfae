#pragma once
// An event of a stand-in SDK that the game subscribes to, shared by the stand-ins (see StandIn.h).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// An event of a stand-in SDK that the game subscribes to (a push token, a received link). Each
// subscription answers an id that ends it; Raise calls the subscribers of the moment in the
// order they subscribed, on the caller's thread. A handler may unsubscribe during a Raise.
template <class... Args>
class StandInEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    std::uint64_t Subscribe(Handler handler) {
        const std::uint64_t id = ++_lastId;
        _handlers.push_back({id, std::move(handler)});
        return id;
    }
    // An id of no live subscription does nothing.
    void Unsubscribe(std::uint64_t id) {
        std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    std::size_t Subscribers() const { return _handlers.size(); }
    void Raise(const Args&... args) {
        const auto snapshot = _handlers;
        for (const auto& [id, handler] : snapshot) {
            const bool live = std::any_of(_handlers.begin(), _handlers.end(),
                                          [id = id](const auto& entry) { return entry.first == id; });
            if (live && handler) handler(args...);
        }
    }

private:
    std::uint64_t _lastId = 0;
    std::vector<std::pair<std::uint64_t, Handler>> _handlers;
};

}  // namespace Platform
