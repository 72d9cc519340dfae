#pragma once
// The small pieces the servers' routes share: an action's reply written as it is, a test
// control's answer {"ok"[, "error"]}, and the first form field of a name.
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Game/GameAction.h"

#include <httplib.h>
#include <boost/json.hpp>

#include <string>
#include <string_view>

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

}  // namespace Server
