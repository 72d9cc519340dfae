#pragma once
// The small pieces the servers' routes share: an action's reply written as it is, a test
// control's answer {"ok"[, "error"]}, and the first form field of a name.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Game/GameAction.h"

#include <httplib.h>
#include <boost/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Server {

inline constexpr const char* kJsonContent = "application/json; charset=utf-8";

inline void WriteReply(httplib::Response& res, const Game::ActionReply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
}

// {"ok":true} without an error, {"ok":false,"error":...} with one.
inline void WriteControl(httplib::Response& res, int status, const std::string& error = {}) {
    res.status = status;
    boost::json::object body{{"ok", error.empty()}};
    if (!error.empty()) body["error"] = error;
    res.set_content(boost::json::serialize(body), kJsonContent);
}

// The first field of this name; "" when the form has none.
inline std::string FieldOf(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

// What the fault control made of a request. True when a fault has settled the reply; a drop
// planned for after the action instead cuts the reply when this goes out of scope, once the
// route has run the action and written its answer. Hold it in a named variable for that.
class Interception {
public:
    Interception() = default;
    explicit Interception(bool settled, std::function<void()> cutAfterwards = {})
        : _settled(settled), _cut(std::move(cutAfterwards)) {}
    Interception(Interception&& other) noexcept
        : _settled(other._settled), _cut(std::exchange(other._cut, nullptr)) {}
    Interception& operator=(Interception&&) = delete;
    Interception(const Interception&) = delete;
    Interception& operator=(const Interception&) = delete;
    ~Interception() {
        if (_cut) _cut();
    }

    explicit operator bool() const { return _settled; }

private:
    bool _settled = false;
    std::function<void()> _cut;
};

// Records the request and applies a planned fault for the action.
using RouteIntercept =
    std::function<Interception(const httplib::Request&, httplib::Response&, const std::string& action,
                               const std::optional<Platform::Http::FormFields>& fields)>;

}  // namespace Server
