#pragma once
// Forms of game server calls as the client builds them, for the server's tests: the six common
// fields, the call's own fields, then "decode" (setup script) or "ak" (the others).
#include "Platform/Codec/Codec.h"
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/Game/GameAction.h"

#include <boost/json.hpp>

#include <string>

namespace ServerTests {

using Platform::Http::FormFields;

inline FormFields GameForm(std::string_view script, std::string action, const FormFields& params = {},
                           const std::string& authKey = {}, const std::string& lang = "en") {
    FormFields form = {{"v", "1.4.2"},        {"network", "gst"}, {"lang", lang},
                       {"vendor", "android"}, {"cpv", "2"},       {"action", std::move(action)}};
    form.insert(form.end(), params.begin(), params.end());
    if (script == Server::Game::Script::kSetup)
        form.emplace_back("decode", "true");
    else
        form.emplace_back("ak", authKey);
    return form;
}

// The users storage's "p": Base64 of a level-6 zlib stream of the JSON text.
inline std::string EncodeUsers(const boost::json::object& users) {
    return Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress(boost::json::serialize(users), 6));
}

}  // namespace ServerTests
