// The whole start-up over the network: the client runs against heathmoor-server (on the virtual
// clock, quitting by itself) until the lobby shows; the server's record of requests shows the
// start-up calls in order with their fields; a second run with the same data folder starts from
// the files the first one stored.
#include "Platform/Codec/Codec.h"
#include "Support/ServerControl.h"
#include "Support/SpawnedClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;
using ::testing::ElementsAre;

using Seen = TestSupport::RecordedRequest;

class StartupIntegrationTest : public TestSupport::SpawnedClientTest {
protected:
    StartupIntegrationTest() : SpawnedClientTest("startup") {}

    // The runs leave the choice of a window to the client (none here: no display).
    static TestSupport::ClientOptions Windowed(
        int seconds, TestSupport::ClientLanguage language = TestSupport::ClientLanguage::English,
        std::string url = {}) {
        TestSupport::ClientOptions options;
        options.seconds = seconds;
        options.headless = false;
        options.language = language;
        options.gameServer = std::move(url);
        return options;
    }
    // The client against the server, quitting after 5 s of game time. Its device has no language,
    // so the first run asks for one: the player closes that question (the back key), then plays as
    // guest at the preloader.
    TestSupport::ClientRun Run(const std::string& name) { return RunAgainst(server.BaseUrl(), name); }
    TestSupport::ClientRun RunAgainst(const std::string& url, const std::string& name) {
        return RunScript(name, "wait 0.5\nkey escape\n" + TestSupport::GuestStart(),
                         Windowed(5, TestSupport::ClientLanguage::None, url));
    }

    Platform::Http::HttpResult Control(Platform::Http::HttpRequest request) {
        return TestSupport::SendAndWait(controls, std::move(request));
    }
    // The game server's requests so far, in arrival order.
    std::vector<Seen> GameRequests(const char* _server = "game") { return TestSupport::Only(Requests(), _server); }
    static std::vector<Seen> SetupCalls(const std::vector<Seen>& all) {
        std::vector<Seen> setup;
        for (const auto& one : all)
            if (one.path == "/api.setup.php") setup.push_back(one);
        return setup;
    }
    static std::vector<std::string> Actions(const std::vector<Seen>& calls) {
        std::vector<std::string> actions;
        for (const auto& one : calls) actions.push_back(one.action);
        return actions;
    }
    // The position of the first line holding `text` (npos when none does).
    static std::size_t At(const std::string& log, const std::string& text) { return log.find(text); }
};

TEST_F(StartupIntegrationTest, TheClientReachesTheLobbyThroughTheStartUpCallsAndRestartsFromItsFiles) {
    const std::string preloader = R"(SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Preloader"))";
    const std::string lobby = R"(SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Lobby"))";
    const std::string full = "SendNotice<Single>(Key:LoadingNoticeKey.LoadingProgressChanged, Value:1)";
    const std::vector<std::string> common{"v", "network", "lang", "vendor", "cpv", "action"};
    const auto form = [&](std::vector<std::string> own) {
        auto names = common;
        names.insert(names.end(), own.begin(), own.end());
        names.push_back("decode");
        return names;
    };

    const auto first = Run("first");
    ASSERT_EQ(first.status, 0) << first.log;
    ASSERT_NE(At(first.log, preloader), std::string::npos) << first.log;
    ASSERT_NE(At(first.log, lobby), std::string::npos) << first.log;
    EXPECT_LT(At(first.log, preloader), At(first.log, lobby));
    EXPECT_GT(At(first.log, full), At(first.log, lobby)) << "the loading bar did not reach 1 with the lobby";
    // The scene notices of the run, in order: the screen type, the preloader's switch with no scene
    // before it, the UI's start after the account reply, and the switch to the lobby.
    std::size_t from = 0;
    for (const std::string& step : std::vector<std::string>{
             "Key:UINoticeKey.DetermineScreenType",
             "Key:UINoticeKey.ChangeScreenType, Value:ScreenType.Landscape",
             "Key:UINoticeKey.UpdateScene, Value:ScreenType.Landscape", preloader,
             "SendNotice(Key:UINoticeKey.SceneHidden)",
             "Key:UINoticeKey.SceneShown, Value:{Name:\"Preloader\"", "Key:\"GetProductsRequest\"",
             "Key:\"GetMessagesRequest\"", "Key:TimeNoticeKey.StartTimer", lobby,
             "Key:UINoticeKey.HideScene, Value:{Name:\"Preloader\"",
             "Key:UINoticeKey.SceneHidden, Value:{Name:\"Preloader\"",
             "Key:UINoticeKey.SceneShown, Value:{Name:\"Lobby\""}) {
        const auto at = first.log.find(step, from);
        ASSERT_NE(at, std::string::npos) << "missing after " << from << ": " << step;
        from = at + step.size();
    }
    EXPECT_EQ(At(first.log, "The initial settings are not loaded correctly"), std::string::npos) << first.log;
    EXPECT_EQ(At(first.log, "Response is null"), std::string::npos) << first.log;

    const auto all = GameRequests();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().action, "getGameData") << "the settings call comes first";
    const auto setup = SetupCalls(all);
    ASSERT_THAT(Actions(setup), ElementsAre("getGameData", "loadUserAuthData", "getUserData"));

    const Seen& settings = setup[0];
    EXPECT_EQ(settings.FieldNames(), form({"gdv", "tv"}));
    EXPECT_EQ(settings.Field("decode"), "true");
    EXPECT_EQ(settings.Field("gdv"), "") << "every start asks for the whole game data";
    EXPECT_EQ(settings.Field("tv"), "tv001");

    const Seen& auth = setup[1];
    EXPECT_EQ(auth.FieldNames(), form({"eid", "gid"}));
    const std::string device = auth.Field("gid");
    ASSERT_FALSE(device.empty());
    EXPECT_EQ(auth.Field("eid"), device + "|gst");
    EXPECT_EQ(auth.Field("network"), "gst");

    const Seen& account = setup[2];
    EXPECT_EQ(account.FieldNames(), form({"eid", "ak", "gid", "external_data", "additional_data"}));
    EXPECT_EQ(account.Field("eid"), device + "|gst");
    EXPECT_EQ(account.Field("gid"), device);
    EXPECT_FALSE(account.Field("ak").empty())
        << "the session key of the authorisation goes with the account call";
    EXPECT_EQ(account.Field("network"), "gst");

    // The authorisation stores the player's profile: one "me" record under the guest id, as
    // Base64 of a zlib stream of JSON.
    const auto stored = std::find_if(all.begin(), all.end(), [](const Seen& one) {
        return one.path == "/api.game.php" && one.action == "updateUserData";
    });
    ASSERT_NE(stored, all.end()) << "no updateUserData call";
    auto storedNames = common;
    storedNames.insert(storedNames.end(), {"p", "ak"});
    EXPECT_EQ(stored->FieldNames(), storedNames);
    EXPECT_EQ(stored->Field("ak"), account.Field("ak"));
    const auto profile = boost::json::parse(
        Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(stored->Field("p"))));
    const auto& me = profile.as_object().at(device + "|gst").as_object();
    EXPECT_EQ(me.begin()->key(), "user_type");
    EXPECT_EQ(me.at("user_type"), "me");
    EXPECT_TRUE(me.at("firstName").as_string().starts_with("Guest "));
    EXPECT_EQ(me.size(), 17u) << boost::json::serialize(me);
    for (const auto& member : me) {
        const bool number = member.key() == "sex" || member.key() == "gameSex";
        EXPECT_TRUE(number ? member.value().is_int64()
                           : member.value().is_string() || member.value().is_null())
            << member.key();
    }

    // The start-up's player refresh reaches the round server of the settings, apart from the
    // users-storage call of the same name.
    const auto rounds = GameRequests("broker");
    ASSERT_FALSE(rounds.empty()) << "no round-server call";
    EXPECT_EQ(rounds.front().path, "/broker/1/updateUserData");
    EXPECT_EQ(rounds.front().FieldNames(),
              (std::vector<std::string>{"pv", "r", "CSID", "udid", "gid", "json", "setUdid"}));
    EXPECT_EQ(rounds.front().Field("setUdid"), "0");
    EXPECT_EQ(rounds.front().Field("udid"), device);
    EXPECT_EQ(rounds.front().Field("CSID"), account.Field("ak"));

    // The second run starts from what the first one stored: the settings (the language the
    // server chose goes with the very first call), the language preference (no question this
    // time) and the device, whose guest account the server knows.
    const std::string unknownLanguage = "LocalizationNoticeKey.CannotDetermineLanguage";
    EXPECT_NE(At(first.log, unknownLanguage), std::string::npos);
    EXPECT_EQ(settings.Field("lang"), "") << "a first run holds only the packaged settings";
    const auto second = Run("second");
    ASSERT_EQ(second.status, 0) << second.log;
    ASSERT_NE(At(second.log, lobby), std::string::npos) << second.log;
    EXPECT_EQ(At(second.log, unknownLanguage), std::string::npos);
    const auto both = GameRequests();
    ASSERT_GT(both.size(), all.size());
    const auto again =
        SetupCalls(std::vector<Seen>(both.begin() + static_cast<std::ptrdiff_t>(all.size()), both.end()));
    ASSERT_THAT(Actions(again), ElementsAre("getGameData", "loadUserAuthData", "getUserData"));
    EXPECT_EQ(again[0].Field("lang"), "en");
    EXPECT_EQ(again[1].Field("gid"), device);
    EXPECT_EQ(again[2].Field("eid"), device + "|gst");
    EXPECT_NE(again[2].Field("ak"), account.Field("ak")) << "every login opens a new session";
}

// A server restarted on a new port, its state kept in the data folder as scripts/run keeps it:
// the second start on that data folder follows --game-server, not the addresses the first
// server handed out, and reaches the lobby without a request to the old port.
TEST_F(StartupIntegrationTest, ASecondStartReachesTheLobbyOfTheServerRestartedOnANewPort) {
    const std::string lobby = R"(SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Lobby"))";
    const std::vector<std::string> state{"--state", (root / "data" / "local-server").string()};
    auto first = std::make_unique<TestSupport::LocalServer>(state);
    const int oldPort = first->Port();
    const auto before = RunAgainst(first->BaseUrl(), "first");
    ASSERT_EQ(before.status, 0) << before.log;
    ASSERT_NE(At(before.log, lobby), std::string::npos) << before.log;
    ASSERT_EQ(first->Stop(), 0);
    first.reset();

    // Held bound (not listening), the old port is refused to the new server and to the client.
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(oldPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    TestSupport::LocalServer second(state);
    ASSERT_NE(second.Port(), oldPort);
    const auto after = RunAgainst(second.BaseUrl(), "second");
    ::close(holder);
    ASSERT_EQ(after.status, 0) << after.log;
    EXPECT_NE(At(after.log, lobby), std::string::npos) << after.log;
    EXPECT_EQ(At(after.log, "port " + std::to_string(oldPort)), std::string::npos) << after.log;
    EXPECT_NE(At(after.log, "keep none of its addresses"), std::string::npos) << after.log;
}

}  // namespace

namespace {

// The seconds since the epoch of a tick's value, written "MM/DD/YYYY hh:mm:ss".
std::optional<long long> TickSeconds(const std::string& line) {
    static const std::regex value(R"(Value:(\d\d)/(\d\d)/(\d{4}) (\d\d):(\d\d):(\d\d)\))");
    std::smatch m;
    if (!std::regex_search(line, m, value)) return std::nullopt;
    const auto number = [&](int i) { return std::stoi(m[i].str()); };
    const std::chrono::year_month_day day{std::chrono::year{number(3)}, std::chrono::month(number(1)),
                                          std::chrono::day(number(2))};
    return std::chrono::sys_days(day).time_since_epoch().count() * 86400LL + number(4) * 3600LL +
           number(5) * 60LL + number(6);
}

std::vector<std::string> LinesWith(const std::string& log, const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace

// In fast mode the device's clock moves with the frames: 190 s of game time are 190 s of ticks
// of the server clock, with their minutes, however fast the machine runs them.
TEST_F(StartupIntegrationTest, InFastModeTheServerClockTicksInGameTime) {
    const auto run = RunScript("fast", TestSupport::GuestStart(), Windowed(190));
    ASSERT_EQ(run.status, 0) << run.log;
    const auto seconds = LinesWith(run.log, "(Key:TimeNoticeKey.EverySecond, ");
    ASSERT_GE(seconds.size(), 150u) << run.log;
    const auto first = TickSeconds(seconds.front()), last = TickSeconds(seconds.back());
    ASSERT_TRUE(first && last) << seconds.front() << " / " << seconds.back();
    // The timer starts with the lobby, a moment after the start.
    EXPECT_GE(*last - *first, 180);
    EXPECT_LE(*last - *first, 190);
    EXPECT_GE(LinesWith(run.log, "(Key:TimeNoticeKey.EveryMinute, ").size(), 3u);
}

// A server that refuses the guest authorisation for good: the failure is shown once, and the
// good replies that follow replay it only now and then, never in a storm.
TEST_F(StartupIntegrationTest, AServerRefusingTheAuthorisationIsNotFlooded) {
    Platform::Http::HttpRequest fault;
    fault.method = Platform::Http::HttpMethod::Post;
    fault.url = server.BaseUrl() + "_test/fault";
    fault.form = {{"action", "loadUserAuthData"}, {"count", "100000"}, {"status", "500"}, {"body", "down"}};
    ASSERT_EQ(Control(fault).statusCode, 200);
    const auto run = RunScript("refused", TestSupport::GuestStart(), Windowed(30));
    ASSERT_EQ(run.status, 0) << run.log;
    const auto actions = Actions(SetupCalls(GameRequests()));
    const auto auths = std::count(actions.begin(), actions.end(), "loadUserAuthData");
    EXPECT_GE(auths, 1);
    EXPECT_LE(auths, 6);
    EXPECT_LE(std::count(actions.begin(), actions.end(), "getUserData"), 2);
    EXPECT_EQ(LinesWith(run.log, "SendNotice(Key:HttpNoticeKey.InternetConnectionProblem)").size(), 1u);
}

// The README's guest script on devices with and without a locale the game has: where the
// language choice opens it passes through it, and both reach the lobby without a script complaint.
TEST_F(StartupIntegrationTest, TheGuestScriptReachesTheLobbyOnAnyLocale) {
    const std::string lobby = R"(SendNotice<String>(Key:UINoticeKey.ShowScene, Value:"Lobby"))";
    const std::pair<const char*, TestSupport::ClientLanguage> devices[] = {
        {"english", TestSupport::ClientLanguage::English},
        {"c-utf8", TestSupport::ClientLanguage::CUtf8},
    };
    for (const auto& [name, language] : devices) {
        SCOPED_TRACE(name);
        TestSupport::ClientOptions options;
        options.seconds = 20;
        options.language = language;
        options.folders = root / name;
        const auto run = RunScript(name, TestSupport::GuestStart(), options);
        ASSERT_EQ(run.status, 0) << run.log;
        EXPECT_NE(At(run.log, lobby), std::string::npos) << run.log;
        EXPECT_EQ(TestSupport::InputComplaints(run.log), 0u) << run.log;
    }
}
