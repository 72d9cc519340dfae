#pragma once
// What the game server hands out: the "gameConfig", "gameData" and "mobileSettings" sections of
// the settings reply, the raw player record of a new account and the users of the stand-in social
// network, read from the JSON files under Server/Data/ once per server state. Texts in them may
// hold "{base}" (the server's own address, "http://127.0.0.1:PORT/") and "{host}"
// ("127.0.0.1:PORT"), filled in when a reply is built, so that every address points back at
// this server. The secrets are never in the files: they come from `Accounts::ServerSecrets`.
#include "Server/Impl/Game/GameAction.h"

#include <boost/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Server::Accounts {
struct Account;
}  // namespace Server::Accounts

namespace Server::Game {

// {"minimum","released","allowed"}: the client that asks counts as the released one, so it is
// never told to update; an unreadable version is answered with "1.0".
boost::json::object VersionsInfo(std::string_view askedVersion);

class GameContent {
public:
    static std::filesystem::path DataFolder();  // <source tree>/Server/Data
    // One file of DataFolder() read as a JSON object; raises std::runtime_error for a missing file
    // or one that is no JSON object.
    static boost::json::object ReadDataObject(const std::string& name);

    // Reads the files; raises std::runtime_error for a missing file or one that is no JSON object.
    explicit GameContent(ServerState& state);

    // The settings of the client that asks: its network, vendor, language (when allowed) and
    // version bounds, the server's time, addresses and secrets.
    boost::json::object GameConfig(const ActionRequest& request) const;
    // The version bounds of the client that asks (VersionsInfo with the overridden members).
    boost::json::object Versions(const ActionRequest& request) const;
    // Tests' overrides of "gameConfig" keys, kept until the state is reset: each key of `keys`
    // must be one the served section holds, or "VERSIONS_INFO" (an object of "minimum",
    // "released" and "allowed" texts, each replacing that bound). A value may hold "{base}" and
    // "{host}". Answers why the object was refused (nothing changes then), or "" when applied.
    std::string OverrideConfig(const boost::json::object& keys);
    // The "gameData" section; every episode's "openedUntil" is EpisodeEnd().
    boost::json::object GameData() const;
    // Episodes run in seasons of four weeks on the server's clock (from the Unix epoch): the end
    // of the season that holds now, so a served episode always has up to four weeks left.
    static constexpr std::int64_t kEpisodeSeconds = 28 * 24 * 3600;
    std::int64_t EpisodeEnd() const;
    // One text of the served "gameConfig" section as the settings reply carries it ("" when absent).
    std::string ConfigText(std::string_view key) const;
    boost::json::object MobileSettings() const;

    // A new account's raw player keys, without its identity (idExternal, network, uid, ...).
    boost::json::object NewPlayer() const;
    // A new guest's record: NewPlayer with the first name "Guest" and four digits drawn from the
    // seed and the guest's id (the chat names players by first name, so a guest needs one). The
    // shared random source is left alone, so the rounds draw as before.
    boost::json::object NewGuestPlayer(std::string_view guestId) const;
    // The social network user of an access token (a short-lived one of the fixture, or a
    // long-lived one "graphproxy" issued for it): {"id", "profile", "player"?}; nothing for a
    // token the network never issued.
    std::optional<boost::json::object> SocialUser(std::string_view accessToken) const;
    // The social test user of an external id ("<social id>|fb"), as a raw player record of its
    // profile and game keys (with "idExternal"); nothing for another id.
    std::optional<boost::json::object> SocialTestPlayer(std::string_view externalId) const;
    // The same user's whole entry, as SocialUser answers it for its token; nothing for another id.
    std::optional<boost::json::object> SocialTestUser(std::string_view externalId) const;
    // Whether the social network makes these two accounts friends: either test user lists the
    // other under "friends", or the pair was made friends below. A guest has no friends of its own.
    bool AreFriends(std::string_view externalId, std::string_view otherExternalId) const;
    // Friends besides the fixture's, until the state is reset (the server's own tests).
    void MakeFriends(const std::string& externalId, const std::string& otherExternalId) {
        _friends.emplace(externalId, otherExternalId);
    }
    // The round server's catalogue entry; nothing for an id it does not hold.
    std::optional<boost::json::object> Broker(std::int64_t id) const;
    // Rewrites that entry's "state" in the served game data; false when there is no such entry.
    bool SetBrokerState(std::int64_t id, const std::string& brokerState);

    std::int64_t UnixNow() const { return _clock(); }
    void SetClock(std::function<std::int64_t()> unixNow) { _clock = std::move(unixNow); }

private:
    boost::json::value Fill(const boost::json::value& text) const;

    ServerState& _state;
    boost::json::object _gameConfig, _gameData, _mobileSettings, _newPlayer, _socialUsers;
    boost::json::object _configOverrides;
    std::function<std::int64_t()> _clock;
    std::set<std::pair<std::string, std::string>> _friends;
};

// Makes the game server's parts of the state (data, secrets, accounts) now rather than on first
// use; raises std::runtime_error for a file that cannot be read.
void LoadGameServerState(ServerState& state);

// Integral value of a raw JSON value the way the client converts it: numbers (fractions rounded),
// numeric text, booleans; anything else is 0.
std::int64_t IntOf(const boost::json::value& value);
// The text of a key of an object; "" when the key is absent or holds no text.
std::string TextOf(const boost::json::object& object, std::string_view key);

// How far `rating` has come through `level` of the game data's level table, in percent of that
// level's rating range, clamped to 0..100; 0 when the table lacks the level or its upper limit is
// not above its lower one.
std::int64_t LevelProgressPercent(const boost::json::object& gameData, std::int64_t level, std::int64_t rating);

// Adds boosters counted by code ({"double_daub": 2}) to a player record's "powerUps", found by
// code in the game data's "powerUps" catalogue, and answers what was added by id ({"2": 2}). A
// code the game does not know, or a count below 1, is not granted.
boost::json::object GrantBoostersByCode(const boost::json::object& gameData, boost::json::object& player,
                                        const boost::json::object& byCode);

}  // namespace Server::Game
