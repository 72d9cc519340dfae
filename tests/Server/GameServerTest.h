#pragma once
// An in-process game server (state and router, no sockets) for the tests of its actions.
#include "GameForms.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/GameRouter.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>

namespace ServerTests {

inline Server::ServerOptions OptionsWith(std::uint64_t seed, std::filesystem::path stateDir = {}) {
    Server::ServerOptions options;
    options.seed = seed;
    options.stateDir = std::move(stateDir);
    return options;
}

// The code of an "error" envelope; empty for a good reply.
inline std::string ErrorCodeOf(const boost::json::object& body) {
    const auto* error = body.if_contains("error");
    return error ? std::string(error->at("code").as_string()) : std::string();
}

struct InProcessGameServer {
    static constexpr std::uint64_t kSeed = 5;

    explicit InProcessGameServer(Server::ServerOptions options = OptionsWith(kSeed))
        : state(options), router(state) {
        state.baseUrl = "http://127.0.0.1:4567/";
    }

    boost::json::object Call(std::string_view script, const std::string& action,
                             const FormFields& params = {}, const std::string& authKey = {},
                             const std::string& lang = "en") {
        const auto reply = router.Handle(script, GameForm(script, action, params, authKey, lang));
        EXPECT_EQ(reply.status, 200) << action << ": " << reply.body;
        return boost::json::parse(reply.body).as_object();
    }

    // The guest login of a device: its session key.
    std::string Login(const std::string& device) {
        const auto body = Call(Server::Game::Script::kSetup, "loadUserAuthData",
                               {{"eid", device + "|gst"}, {"gid", device}});
        EXPECT_EQ(ErrorCodeOf(body), "") << boost::json::serialize(body);
        return body.contains("authKey") ? std::string(body.at("authKey").as_string()) : std::string();
    }

    // A social account's call carries its user's access token, as the client sends it.
    boost::json::object UserData(const std::string& externalId, const std::string& authKey,
                                 const std::string& accessToken = {}) {
        return Call(Server::Game::Script::kSetup, "getUserData",
                    {{"eid", externalId},
                     {"ak", authKey},
                     {"gid", "dev"},
                     {"external_data", accessToken},
                     {"additional_data", ""}});
    }

    Server::Accounts::AccountStore& Store() { return state.Part<Server::Accounts::AccountStore>(); }

    Server::ServerState state;
    Server::Game::GameRouter router;
};

struct GameServerTest : ::testing::Test, InProcessGameServer {};

}  // namespace ServerTests
