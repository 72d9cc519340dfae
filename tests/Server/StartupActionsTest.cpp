/*
 * Checks the reply to "getGameData", the settings and game data a client asks for before it has a
 * session, and the secrets placed in it. Each test calls the action through GameData() and looks
 * into the JSON that comes back. Where time matters, the test first replaces the clock of
 * GameContent, which feeds both the reported server time and the end of each episode. The secrets
 * are compared with ServerSecrets built from the same seed as the server's, and the rules for
 * loading them from a file are tested on ServerSecrets directly.
 */
#include "GameServerTest.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/GameContent.h"

#include "Platform/Storage/FileSystem.h"

#include <unistd.h>

namespace {

using namespace ServerTests;
using Server::Accounts::ServerSecrets;
using Server::Game::GameContent;
namespace Script = Server::Game::Script;

struct GameDataTest : GameServerTest {
    // No session key is passed, because a client needs these settings before it can log in.
    boost::json::object GameData(const std::string& lang = "en") {
        return Call(Script::kSetup, "getGameData", {{"gdv", ""}, {"tv", "tv001"}}, {}, lang);
    }
};

TEST_F(GameDataTest, SettingsHoldEveryKeyAndPointAtTheServerItself) {
    // A fixed clock lets SERVER_TIME be compared exactly below.
    state.Part<GameContent>().SetClock([] { return std::int64_t{1700000000}; });
    const auto body = GameData();
    const auto& config = body.at("gameConfig").as_object();
    // Every key the client's settings records and the game's settings read.
    for (const char* key : {"PNAME",
                            "MODE",
                            "APP_NAME",
                            "PROTO",
                            "NETWORK",
                            "VENDOR",
                            "APP_ID",
                            "PRIVATE_KEY",
                            "APP_CODE",
                            "APP_WIDTH",
                            "APP_HEIGHT",
                            "COMMUNITY",
                            "SHARE_LINK",
                            "FAQ_URL",
                            "DEPOSITS_PREFIX",
                            "SERVER_TIME",
                            "SERVER_TIME_OFFSET",
                            "LANGUAGE",
                            "ALLOWED_LANGUAGES",
                            "SHEME",
                            "HTTP_SERVER",
                            "HTTP_SERVER_PATH",
                            "STATIC_SERVER_APP",
                            "STATIC_SERVER_APP_PATH",
                            "STATIC_SERVER_SRC",
                            "STATIC_SERVER_SRC_PATH",
                            "STATIC_SERVER_DEPOSITS",
                            "STATIC_SERVER_DEPOSITS_PATH",
                            "STATIC_SERVER_ETC",
                            "STATIC_SERVER_ETC_PATH",
                            "STATIC_SERVER_SRC_ALT",
                            "STATIC_SERVER_SRC_PATH_ALT",
                            "VERSIONS_INFO",
                            "VERSION_DEPOSIT",
                            "VERSION_SRC",
                            "VERSION_ETC",
                            "VERSION_GAME_DATA",
                            "VERSION_TOKENS",
                            "STATISTIC_CID",
                            "STATISTIC_SALT",
                            "STATISTIC_SERVER_API",
                            "IL",
                            "LSIG",
                            "EVENT_CENTER_UPDATE_INTERVAL",
                            "NEW_ACHIEVEMENS_ENABLED",
                            "SPOTTERS_ENABLED",
                            "TOURNAMENT_ENABLED",
                            "TOURNAMENT_MIN_LEVEL",
                            "TUTORIAL_ENABLED",
                            "UNLOCK_LEVEL_SPOTTERS",
                            "USE_COUNTRIES",
                            "INVITE_FRIEND_BONUS",
                            "INVITED_FRIEND_BONUS",
                            "INVITE_FRIEND_BONUS_CURRENCY",
                            "BROKER_ID",
                            "CHAT_URL",
                            "APPLICATION"})
        EXPECT_TRUE(config.contains(key)) << key;

    // Every address below is built from the server's own host and port, so a client that follows
    // the settings stays with the server that gave them.
    EXPECT_EQ(config.at("SHEME"), "http://");
    EXPECT_EQ(config.at("HTTP_SERVER"), "127.0.0.1:4567");
    EXPECT_EQ(config.at("HTTP_SERVER_PATH"), "/");
    EXPECT_EQ(config.at("STATIC_SERVER_SRC_PATH"), "/content/");
    EXPECT_EQ(config.at("CHAT_URL"), "http://127.0.0.1:4567/chat/");
    EXPECT_EQ(config.at("STATISTIC_SERVER_API"), "http://127.0.0.1:4567/stats/");
    EXPECT_EQ(config.at("SERVER_TIME"), 1700000000);
    EXPECT_EQ(config.at("NETWORK"), "gst");
    EXPECT_EQ(config.at("VENDOR"), "android");
    // The whole object is compared, so an added version key fails here as well as a changed one.
    EXPECT_EQ(config.at("VERSIONS_INFO"),
              (boost::json::object{{"minimum", "0.1"}, {"released", "1.4.2"}, {"allowed", "1.4.2"}}));
    const auto& brokers = body.at("gameData").at("brokers").as_object();
    EXPECT_EQ(brokers.at("1").at("host"), "127.0.0.1:4567");
    EXPECT_EQ(brokers.at("1").at("path"), "/broker/1/");
    // Searches the text of the entire reply, so a placeholder left unfilled at any depth is found,
    // not only in the fields checked above.
    EXPECT_EQ(boost::json::serialize(body).find("{base}"), std::string::npos);
    EXPECT_EQ(boost::json::serialize(body).find("{host}"), std::string::npos);

    // These sections must have content. Those in the next loop only have to be objects and may be
    // empty.
    for (const char* section : {"brokers", "halls", "rooms", "ranks", "levels", "items", "powerUps"})
        EXPECT_FALSE(body.at("gameData").at(section).as_object().empty()) << section;
    for (const char* section :
         {"promos", "quests", "collections", "achievements", "wheel", "returnBonus", "messages"})
        EXPECT_TRUE(body.at("gameData").at(section).is_object()) << section;
    // The mobile settings carry every vendor's block, whichever vendor the request names.
    for (const char* vendor : {"android", "ios", "amazon"})
        EXPECT_TRUE(body.at("mobileSettings").at(vendor).as_object().contains("APPSFLYER_DEVELOPER_KEY"))
            << vendor;

    // "fr" is allowed and kept. A language that is not allowed, and a list in place of one code,
    // both end as "en" without an error.
    EXPECT_EQ(GameData("fr").at("gameConfig").at("LANGUAGE"), "fr");
    EXPECT_EQ(GameData("pt").at("gameConfig").at("LANGUAGE"), "en");  // not allowed here
    EXPECT_EQ(GameData("en,fr").at("gameConfig").at("LANGUAGE"), "en");
}

// Each served episode ends within four weeks of the server's clock, and that end holds still
// while the clock runs, so the collection countdown counts down.
TEST_F(GameDataTest, EpisodesEndWithinFourWeeksOfTheServersClock) {
    // The clock lambda captures now by reference, so assigning to now moves the server's time
    // without another SetClock. The variable has to outlive the calls made in this test.
    std::int64_t now = 1'700'000'000;
    state.Part<GameContent>().SetClock([&now] { return now; });
    // Each call fetches the data again. The reply is kept in a local because the loop walks a
    // reference into it, which would dangle if GameData() were called inside the loop header.
    const auto ends = [this] {
        std::vector<std::int64_t> found;
        const auto reply = GameData();
        for (const auto& [id, episode] : reply.at("gameData").at("collections").as_object())
            found.push_back(Server::Game::IntOf(episode.at("openedUntil")));
        return found;
    };
    const auto first = ends();
    // Without this check, an empty list would pass the loops below and prove nothing.
    ASSERT_FALSE(first.empty());
    for (const auto end : first) {
        // The end lies strictly in the future and at most 28 days away, which is 2419200 seconds.
        EXPECT_GT(end, now);
        EXPECT_LE(end - now, 28 * 24 * 3600);
    }
    now += 3600;
    // An end worked out as "now plus a fixed span" would have moved by 3600 here. It must be tied
    // to a fixed calendar of seasons.
    EXPECT_EQ(ends(), first);
    // The clock stands exactly on the end, which already belongs to the next season. If that end
    // is E, every episode must now end at E + 2419200, so all of them share one season.
    now = first.front();  // the season is over: the next one starts
    for (const auto end : ends()) EXPECT_EQ(end, first.front() + 28 * 24 * 3600);
}

TEST_F(GameDataTest, SecretsComeFromTheSeedOrTheSecretsFileAndNeverFromTheData) {
    // The fixture's seed gives the test the same secrets the server derived, so they can be
    // compared without being written down here.
    const auto secrets = ServerSecrets::FromSeed(kSeed);
    const auto body = GameData();
    const auto& config = body.at("gameConfig");
    EXPECT_EQ(config.at("PRIVATE_KEY").as_string(), secrets.privateKey);
    EXPECT_EQ(config.at("STATISTIC_SALT").as_string(), secrets.statisticSalt);
    EXPECT_EQ(config.at("LSIG").as_string(), secrets.loadingLogSignature);
    EXPECT_EQ(config.at("IL").as_string(), secrets.loadingLogId);
    EXPECT_EQ(body.at("mobileSettings").at("ios").at("APPSFLYER_DEVELOPER_KEY").as_string(),
              secrets.attributionDeveloperKey);

    // A neighbouring seed must change every secret in the list. The session key is checked too,
    // although it is not among the reply's fields above. At 32 characters or more, none is a short
    // value.
    const auto other = ServerSecrets::FromSeed(kSeed + 1);
    for (const auto& [mine, theirs] : {std::pair{secrets.privateKey, other.privateKey},
                                       {secrets.statisticSalt, other.statisticSalt},
                                       {secrets.loadingLogSignature, other.loadingLogSignature},
                                       {secrets.attributionDeveloperKey, other.attributionDeveloperKey},
                                       {secrets.sessionKey, other.sessionKey}}) {
        EXPECT_NE(mine, theirs);
        EXPECT_GE(mine.size(), 32u);
    }
    // Looks for the names of the keys and not their values: a data file that so much as mentions
    // one of them fails, whatever it holds there.
    for (const auto& entry : std::filesystem::directory_iterator(GameContent::DataFolder())) {
        const auto text = Platform::Storage::ReadFile(entry.path());
        ASSERT_TRUE(text) << text.Message();
        for (const char* key : {"PRIVATE_KEY", "STATISTIC_SALT", "LSIG", "APPSFLYER_DEVELOPER_KEY"})
            EXPECT_EQ(text->find(key), std::string::npos) << entry.path() << " holds " << key;
    }

    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    const auto folder =
        std::filesystem::temp_directory_path() / ("heathmoor-secrets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "secrets.json";
    // The file names only two secrets. Those two replace the derived values, and the rest, such as
    // statisticSalt, still come from the seed.
    ASSERT_TRUE(Platform::Storage::WriteFileAtomic(file, R"({"LSIG":"sig-from-file","PRIVATE_KEY":"pk"})"));
    const auto loaded = ServerSecrets::Load(kSeed, file);
    EXPECT_EQ(loaded.loadingLogSignature, "sig-from-file");
    EXPECT_EQ(loaded.privateKey, "pk");
    EXPECT_EQ(loaded.statisticSalt, secrets.statisticSalt);
    // In turn: not an object, an empty value, a value that is not text, an unknown key, and text
    // that is not JSON. Each one throws, so a mistyped file cannot quietly leave the server on the
    // seed's secrets.
    for (const char* bad : {"[]", R"({"LSIG":""})", R"({"LSIG":7})", R"({"COLOUR":"red"})", "not json"}) {
        ASSERT_TRUE(Platform::Storage::WriteFileAtomic(file, bad));
        EXPECT_THROW(ServerSecrets::Load(kSeed, file), std::runtime_error) << bad;
    }
    // A secrets file that was asked for but does not exist is an error too, not a reason to use
    // the seed alone.
    EXPECT_THROW(ServerSecrets::Load(kSeed, folder / "missing.json"), std::runtime_error);
    std::filesystem::remove_all(folder);
}

}  // namespace
