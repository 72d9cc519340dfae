/*
 * Runs the server as a process of its own and takes one client through a start-up in order:
 * settings, loading step, guest login, profile, switch to the social account. Each step uses
 * values from an earlier reply, such as the log signature from the settings or the session key
 * from the login, so the calls cannot be reordered. The server's request log then shows which
 * calls arrived and with which fields. A second process, started on the same state folder and
 * seed, must accept the session key and the token issued by the first.
 */
#include "GameForms.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Support/LocalServer.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <unistd.h>
#include <filesystem>

namespace {

using namespace ServerTests;
namespace Script = Server::Game::Script;

// Goes to the server on its command line and into the test's own ServerSecrets, so both sides
// derive the same secrets.
constexpr std::uint64_t kSeed = 11;

// A client's start-up, form by form, against a running server process.
struct StartupClient {
    // The timeout makes a server that hangs fail the test and not block it.
    explicit StartupClient(int port) : http("127.0.0.1", port) { http.set_read_timeout(10, 0); }

    // EXPECT is used because an ASSERT cannot return from a function with a result. With no reply
    // at all, the caller gets an empty object, and its next at() throws.
    boost::json::object Post(std::string_view script, const std::string& action,
                             const FormFields& params = {}, const std::string& authKey = {}) {
        const auto res = http.Post(("/" + std::string(script)).c_str(),
                                   Platform::Http::EncodeForm(GameForm(script, action, params, authKey)),
                                   "application/x-www-form-urlencoded");
        // Errors of the game are expected with status 200 as well; they are told apart by the
        // body.
        EXPECT_TRUE(res && res->status == 200) << action;
        return res ? boost::json::parse(res->body).as_object() : boost::json::object{};
    }
    // A social account's call carries its user's access token, as the client sends it.
    boost::json::object UserData(const std::string& externalId, const std::string& authKey,
                                 const std::string& accessToken = {}) {
        // The order of these fields matters, since the request log is compared with it field by
        // field below.
        return Post(Script::kSetup, "getUserData",
                    {{"eid", externalId},
                     {"ak", authKey},
                     {"gid", "device-1"},
                     {"external_data", accessToken},
                     {"additional_data", ""}});
    }

    httplib::Client http;
};

// Copies the text out, so it may be taken from a temporary reply. It throws if the value is not a
// string.
std::string Text(const boost::json::value& value) {
    return std::string(value.as_string());
}

TEST(StartupIntegrationTest, AWholeStartUpOverLoopbackAndASecondRunFindsTheAccounts) {
    const auto stateDir =
        std::filesystem::temp_directory_path() / ("heathmoor-startup-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would bring old accounts into the
    // first start.
    std::filesystem::remove_all(stateDir);
    const std::vector<std::string> args = {"--state", stateDir.string(), "--seed", std::to_string(kSeed)};
    const auto secrets = Server::Accounts::ServerSecrets::FromSeed(kSeed);
    // Declared outside the blocks because they carry the session key and the token from the first
    // process to the second.
    std::string socialKey, longLived;
    {
        // The block ends the first server before the second opens the same state folder.
        TestSupport::LocalServer server(args);
        StartupClient client(server.Port());
        const auto settings = client.Post(Script::kSetup, "getGameData", {{"gdv", ""}, {"tv", "tv001"}});
        const auto& config = settings.at("gameConfig");
        // The port is known only once the process runs, so the address in the settings has to be
        // filled in by the server itself.
        EXPECT_EQ(Text(config.at("HTTP_SERVER")), "127.0.0.1:" + std::to_string(server.Port()));
        EXPECT_EQ(Text(config.at("CHAT_URL")), server.BaseUrl() + "chat/");
        EXPECT_EQ(Text(config.at("LSIG")), secrets.loadingLogSignature);
        ASSERT_TRUE(settings.at("gameData").at("brokers").is_object());

        // "il" and "lsig" are handed back just as the settings gave them, so this step can only
        // follow "getGameData".
        const FormFields step = {{"p", "65"},
                                 {"eid", "device-1|gst"},
                                 {"gid", "device-1"},
                                 {"il", Text(config.at("IL"))},
                                 {"lsig", Text(config.at("LSIG"))}};
        EXPECT_EQ(client.Post(Script::kGeneral, "lt", step), (boost::json::object{{"result", true}}));

        const auto auth =
            client.Post(Script::kSetup, "loadUserAuthData", {{"eid", "device-1|gst"}, {"gid", "device-1"}});
        const std::string guestKey = Text(auth.at("authKey"));
        const boost::json::object me = {
            {"device-1|gst", {{"user_type", "me"}, {"firstName", "Guest 123"}, {"lastName", nullptr}}}};
        EXPECT_EQ(client.Post(Script::kGame, "updateUserData", {{"p", EncodeUsers(me)}}, guestKey)
                      .at("device-1|gst")
                      .at("firstName"),
                  "Guest 123");
        // The account is copied, because the reply it is taken from is gone at the end of this
        // statement.
        const auto account = client.UserData("device-1|gst", guestKey).at("account");
        EXPECT_EQ(account.at("firstName"), "Guest 123");
        EXPECT_EQ(account.at("network"), "gst");

        // The eid is still the guest's own id. The account that results, 100000000000001|fb, is
        // that of the user the token names.
        const auto switched = client.Post(Script::kSetup, "changeNetwork",
                                          {{"eid", "device-1|gst"},
                                           {"ak", guestKey},
                                           {"gid", "device-1"},
                                           {"external_data", "local-access-token"}});
        socialKey = Text(switched.at("userAuthData").at("authKey"));
        EXPECT_EQ(client.UserData("100000000000001|fb", socialKey, "local-access-token").at("account").at("network"),
                  "fb");
        EXPECT_EQ(client.Post(Script::kSetup, "getClientVersions").at("VERSIONS_INFO").at("released"),
                  "1.4.2");
        // "%%%" cannot be decoded. The call is refused, but it still appears as the last entry in
        // the request log.
        EXPECT_EQ(
            client.Post(Script::kGame, "updateUserData", {{"p", "%%%"}}, guestKey).at("error").at("code"),
            "BAD_PARAMETER");

        // The log is read here, before the token exchange further down, which would otherwise add
        // a tenth entry to the list.
        const auto res = client.http.Get("/_test/requests");
        ASSERT_TRUE(res);
        const auto recorded = boost::json::parse(res->body);
        std::vector<std::string> actions;
        for (const auto& request : recorded.as_array()) actions.push_back(Text(request.at("action")));
        EXPECT_EQ(actions, (std::vector<std::string>{"getGameData", "lt", "loadUserAuthData",
                                                     "updateUserData", "getUserData", "changeNetwork",
                                                     "getUserData", "getClientVersions", "updateUserData"}));
        std::vector<std::string> names;
        // Entry 4, counted from 0, is the guest's "getUserData". Each field is a pair with its
        // name first.
        for (const auto& field : recorded.as_array()[4].at("fields").as_array())
            names.push_back(Text(field.as_array()[0]));
        // The five fields from "eid" to "additional_data" are those of UserData(); GameForm puts
        // the others around them. Comparing vectors checks the order as well as the names.
        EXPECT_EQ(names,
                  (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action", "eid", "ak",
                                            "gid", "external_data", "additional_data", "decode"}));
        const auto exchanged =
            client.Post(Script::kGeneral, "graphproxy", {{"getlat", "True"}, {"sat", "local-access-token"}}, socialKey);
        ASSERT_TRUE(exchanged.contains("access_token")) << boost::json::serialize(exchanged);
        longLived = Text(exchanged.at("access_token"));
        // The process is stopped explicitly so that its exit code can be checked: 0 means that it
        // shut down in good order.
        EXPECT_EQ(server.Stop(), 0);
    }
    {
        // The same arguments bring the same state folder and the same seed.
        TestSupport::LocalServer server(args);
        StartupClient client(server.Port());
        // The session and the long-lived token outlived the restart.
        const auto social = client.UserData("100000000000001|fb", socialKey, longLived);
        ASSERT_FALSE(social.contains("error")) << boost::json::serialize(social);
        EXPECT_EQ(social.at("account").at("firstName"), "Ada");
        const auto auth =
            client.Post(Script::kSetup, "loadUserAuthData", {{"eid", "device-1|gst"}, {"gid", "device-1"}});
        // A new login issues a new key. The old one was still accepted just above, after the
        // restart.
        EXPECT_NE(Text(auth.at("authKey")), socialKey);
        // The device's guest was connected: its login is the social account's, until "disconnect".
        EXPECT_EQ(auth.at("idExternal"), "100000000000001|fb");
        EXPECT_EQ(auth.at("connected"), 1);
        // The new session also works with the original access token, so the exchange for a
        // long-lived one did not use it up.
        EXPECT_EQ(client.UserData("100000000000001|fb", Text(auth.at("authKey")), "local-access-token")
                      .at("account")
                      .at("firstName"),
                  "Ada");
    }
    // Done after the block, when the second server no longer uses the folder.
    std::filesystem::remove_all(stateDir);
}

}  // namespace
