/*
 * Reads the game server's JSON data once, at construction, and hands out copies fitted to this
 * server, moment and request. Fill puts the server's address into the texts, and the getters then
 * add secrets, clock times and the client's own values. OverrideConfig and SetBrokerState change
 * only what is held in memory, so later answers show the change while the data files stay as they
 * are. The free functions at the end read numbers and texts leniently and apply the catalogue to a
 * player's boosters and rating.
 */
#include "Server/Impl/Game/GameContent.h"

#include "Platform/Storage/FileSystem.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/SocialTokens.h"
#include "Server/Impl/Store/StoreState.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace Server::Game {
namespace {

// Two to four dot-separated whole numbers, as the client writes its version.
bool IsVersionText(std::string_view text) {
    // "1.2.3" passes with three parts, "7" fails with one, and "1..2" or "1.2." fails on its empty
    // part.
    int parts = 0;
    while (true) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        // Nine digits at most keep each part within a 32-bit number.
        if (part.empty() || part.size() > 9) return false;
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char above 127 may have.
        for (const char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        text = text.substr(dot + 1);
    }
    return parts >= 2 && parts <= 4;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search goes on behind the inserted text. Starting again at the same place would never
    // end if the replacement contained the searched text.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// This key is handled apart from the rest: OverrideConfig merges it bound by bound, and GameConfig
// leaves it out of the plain copy and takes it from Versions.
constexpr std::string_view kVersionsInfo = "VERSIONS_INFO";

std::int64_t SystemUnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// The asked version is sent back as the released and the allowed one, so a client at "2.5.1" finds
// itself current. A text that is no version is answered as "1.0".
boost::json::object VersionsInfo(std::string_view askedVersion) {
    const std::string current = IsVersionText(askedVersion) ? std::string(askedVersion) : "1.0";
    return {{"minimum", "0.1"}, {"released", current}, {"allowed", current}};
}

// The path is fixed when the program is built, so the data is read from that source tree wherever
// the program is started.
std::filesystem::path GameContent::DataFolder() {
    return std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "Server" / "Data";
}

// Raises std::runtime_error for a file that cannot be read, is not JSON or has another kind at its
// top. The constructor lets this through, so no GameContent exists with only part of its data.
boost::json::object GameContent::ReadDataObject(const std::string& name) {
    const auto file = DataFolder() / name;
    const auto text = Platform::Storage::ReadFile(file);
    if (!text) throw std::runtime_error("cannot read the game server's data: " + text.Message());
    boost::system::error_code ec;
    auto value = boost::json::parse(*text, ec);
    if (ec || !value.is_object()) throw std::runtime_error(file.string() + " is not a JSON object");
    return std::move(value.as_object());
}

GameContent::GameContent(ServerState& state)
    : _state(state),
      _gameConfig(ReadDataObject("GameConfig.json")),
      _gameData(ReadDataObject("GameData.json")),
      _mobileSettings(ReadDataObject("MobileSettings.json")),
      _newPlayer(ReadDataObject("NewPlayer.json")),
      _socialUsers(ReadDataObject("SocialUsers.json")),
      _clock(&SystemUnixNow) {}

boost::json::value GameContent::Fill(const boost::json::value& value) const {
    if (value.is_string()) {
        std::string text(value.as_string());
        if (text.find('{') == std::string::npos) return value;
        std::string host = _state.baseUrl;
        if (host.starts_with("http://")) host.erase(0, 7);
        if (host.ends_with('/')) host.pop_back();
        ReplaceAll(text, "{base}", _state.baseUrl);
        ReplaceAll(text, "{host}", host);
        return boost::json::string(text);
    }
    if (value.is_object()) {
        boost::json::object filled;
        for (const auto& [key, member] : value.as_object()) filled[key] = Fill(member);
        return filled;
    }
    if (value.is_array()) {
        boost::json::array filled;
        for (const auto& element : value.as_array()) filled.push_back(Fill(element));
        return filled;
    }
    return value;
}

// Builds the answer in layers, each replacing the one before: the data file, the overrides, the
// request's network and vendor, then the values set at the end. An override of "LANGUAGE" or
// "SERVER_TIME" is therefore accepted by OverrideConfig but does not show here.
boost::json::object GameContent::GameConfig(const ActionRequest& request) const {
    auto config = Fill(_gameConfig).as_object();
    for (const auto& [key, value] : _configOverrides)
        if (key != kVersionsInfo) config[key] = Fill(value);
    const auto& secrets = _state.Part<Accounts::ServerSecrets>();
    // An empty request field leaves the configured value in place.
    const auto set = [&](const char* key, std::string_view value) {
        if (!value.empty()) config[key] = value;
    };
    // The session's own network and store stay as the client has them.
    set("NETWORK", request.Required("network"));
    set("VENDOR", request.Required("vendor"));

    std::string language = "en";
    const std::string asked = request.Required("lang");
    if (const auto* allowed = config.if_contains("ALLOWED_LANGUAGES");
        allowed && allowed->is_string() && !asked.empty()) {
        // Commas at both ends let the search hit whole entries only: in ",en,de," the language
        // "de" is found as ",de,", while "e" is not.
        const std::string list = "," + std::string(allowed->as_string()) + ",";
        // A comma in the asked text must be refused, or "en,de" would match as a run of two
        // entries and become the language.
        if (asked.find(',') == std::string::npos && list.find("," + asked + ",") != std::string::npos)
            language = asked;
    }
    config["LANGUAGE"] = language;
    config["SERVER_TIME"] = UnixNow();
    config[kVersionsInfo] = Versions(request);
    config["PRIVATE_KEY"] = secrets.privateKey;
    config["STATISTIC_SALT"] = secrets.statisticSalt;
    config["IL"] = secrets.loadingLogId;
    config["LSIG"] = secrets.loadingLogSignature;
    return config;
}

// Overridden bounds replace the computed ones singly. With only "minimum" set to "2.0", a client
// at "1.5" gets the minimum "2.0" and still "1.5" for the other two.
boost::json::object GameContent::Versions(const ActionRequest& request) const {
    auto versions = VersionsInfo(request.Required("v"));
    // as_object cannot fail here, as OverrideConfig stores this key only as an object.
    if (const auto* bounds = _configOverrides.if_contains(kVersionsInfo))
        for (const auto& [bound, version] : bounds->as_object()) versions[bound] = version;
    return versions;
}

// Returns an empty text on success and otherwise the reason. The first loop checks all keys before
// the second stores any, so a refused call changes nothing.
std::string GameContent::OverrideConfig(const boost::json::object& keys) {
    for (const auto& [key, value] : keys) {
        if (key == kVersionsInfo) {
            if (!value.is_object()) return "\"VERSIONS_INFO\" is not an object";
            for (const auto& [bound, version] : value.as_object()) {
                if (bound != "minimum" && bound != "released" && bound != "allowed")
                    return "\"VERSIONS_INFO\" has no bound \"" + std::string(bound) + "\"";
                if (!version.is_string()) return "the bound \"" + std::string(bound) + "\" is not a text";
            }
        } else if (!_gameConfig.contains(key)) {
            return "\"" + std::string(key) + "\" is no game configuration key";
        }
    }
    for (const auto& [key, value] : keys) {
        if (key == kVersionsInfo) {
            // The lookup creates a null on first use, which is then made an object. Later calls
            // merge into it, so bounds set earlier and not named now are kept.
            auto& bounds = _configOverrides[kVersionsInfo];
            if (!bounds.is_object()) bounds = boost::json::object();
            for (const auto& [bound, version] : value.as_object()) bounds.as_object()[bound] = version;
        } else {
            _configOverrides[key] = value;
        }
    }
    return {};
}

// An override comes before the data file. An unknown key and a value that is not a text both give
// an empty text, so the caller cannot tell them apart.
std::string GameContent::ConfigText(std::string_view key) const {
    const auto* value = _configOverrides.if_contains(key);
    if (!value) value = _gameConfig.if_contains(key);
    if (!value) return {};
    const auto filled = Fill(*value);
    return filled.is_string() ? std::string(filled.as_string()) : std::string();
}

std::int64_t GameContent::EpisodeEnd() const {
    const std::int64_t now = UnixNow();
    // Rounds up to the next multiple of the episode length since the Unix epoch. With a length of
    // 100, a time of 250 gives 250 - 50 + 100 = 300, and 300 itself gives 400, so the end lies in
    // the future.
    return now - now % kEpisodeSeconds + kEpisodeSeconds;
}

// The result is a full copy, which callers may change without touching the stored data. A state
// set by SetBrokerState is part of it.
boost::json::object GameContent::GameData() const {
    auto data = Fill(_gameData).as_object();
    // A fixed end in the data would read as years left; the served end follows the server's clock.
    if (auto* collections = data.if_contains("collections"); collections && collections->is_object())
        for (auto& [id, episode] : collections->as_object())
            if (episode.is_object()) episode.as_object()["openedUntil"] = EpisodeEnd();
    return data;
}

boost::json::object GameContent::MobileSettings() const {
    auto settings = Fill(_mobileSettings).as_object();
    const auto& key = _state.Part<Accounts::ServerSecrets>().attributionDeveloperKey;
    // Replaces the key in each vendor's object, whatever the data file holds there; entries of
    // another kind are passed over.
    for (auto& [vendor, entry] : settings)
        if (entry.is_object()) entry.as_object()["APPSFLYER_DEVELOPER_KEY"] = key;
    return settings;
}

boost::json::object GameContent::NewPlayer() const {
    return Fill(_newPlayer).as_object();
}

// The name depends only on the server's seed and the guest id, so the same guest gets the same
// name again. With 10000 possible names two guests may share one, so it must not serve as an
// identifier.
boost::json::object GameContent::NewGuestPlayer(std::string_view guestId) const {
    auto player = NewPlayer();
    std::uint64_t mix = _state.seed ^ 0x9E3779B97F4A7C15ull;
    // Unsigned arithmetic wraps on overflow, which is well defined. The cast keeps bytes above 127
    // from being sign-extended into the high bits.
    for (const char c : guestId) mix = (mix ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    std::mt19937_64 draw(mix);
    const auto digits = std::uniform_int_distribution<int>(0, 9999)(draw);
    std::string name = std::to_string(digits);
    // Pads to four digits: 42 becomes "Guest0042". The draw ends at 9999, so the text is never
    // longer than 4 and the subtraction cannot wrap.
    player["firstName"] = "Guest" + std::string(4 - name.size(), '0') + name;
    return player;
}

// The social users are keyed by access token, so a known token is found directly. Otherwise
// SocialTokens is asked for the hash of the short token, and each known token is hashed to find
// its user.
std::optional<boost::json::object> GameContent::SocialUser(std::string_view accessToken) const {
    if (accessToken.empty()) return std::nullopt;
    const auto* user = _socialUsers.if_contains(accessToken);
    if (!user) {
        // A long-lived token names the user of the short token it was exchanged for.
        if (const auto shortHash = _state.Part<SocialTokens>().ShortTokenHash(accessToken))
            for (const auto& [token, entry] : _socialUsers)
                if (Accounts::Sha256Hex(token) == *shortHash) user = &entry;
    }
    if (!user || !user->is_object()) return std::nullopt;
    return Fill(*user).as_object();
}

// Friendship holds in both directions: a recorded pair counts in either order, and it is enough
// that one of the two test users lists the other.
bool GameContent::AreFriends(std::string_view externalId, std::string_view otherExternalId) const {
    const auto lists = [&](std::string_view id, std::string_view other) {
        const auto user = SocialTestUser(id);
        const auto* friends = user ? user->if_contains("friends") : nullptr;
        // Friend lists hold bare social ids, so "12|fb" is compared as "12"; an id without the
        // suffix cannot be in a list.
        if (!friends || !friends->is_array() || !other.ends_with("|fb")) return false;
        const auto socialId = other.substr(0, other.size() - 3);
        for (const auto& entry : friends->as_array())
            if (entry.is_string() && entry.as_string() == socialId) return true;
        return false;
    };
    const std::pair<std::string, std::string> pair{externalId, otherExternalId};
    return _friends.contains(pair) || _friends.contains({pair.second, pair.first}) ||
           lists(externalId, otherExternalId) || lists(otherExternalId, externalId);
}

// Test users are keyed by token, so finding one by id means going through them all. Ids without
// the "|fb" suffix are answered with nothing at once.
std::optional<boost::json::object> GameContent::SocialTestUser(std::string_view externalId) const {
    if (!externalId.ends_with("|fb")) return std::nullopt;
    const auto socialId = externalId.substr(0, externalId.size() - 3);
    for (const auto& [token, entry] : _socialUsers) {
        if (!entry.is_object() || !entry.as_object().contains("id") || !entry.at("id").is_string() || entry.at("id").as_string() != socialId) continue;
        return Fill(entry).as_object();
    }
    return std::nullopt;
}

std::optional<boost::json::object> GameContent::SocialTestPlayer(std::string_view externalId) const {
    const auto user = SocialTestUser(externalId);
    if (!user) return std::nullopt;
    boost::json::object player;
    // Both parts are flattened into one object in this order, so a key found in both takes its
    // value from "player".
    for (const char* part : {"profile", "player"})
        if (const auto* keys = user->if_contains(part); keys && keys->is_object())
            for (const auto& [key, value] : keys->as_object()) player[key] = value;
    // Set last, so the asked id wins over any "idExternal" in the fixture.
    player["idExternal"] = externalId;
    return player;
}

// Ids are compared through IntOf, so a data entry with the id 3 or "3" answers to 3. The entry is
// returned as a filled copy; changing it has no effect on the stored state.
std::optional<boost::json::object> GameContent::Broker(std::int64_t id) const {
    const auto* brokers = _gameData.if_contains("brokers");
    if (!brokers || !brokers->is_object()) return std::nullopt;
    for (const auto& [key, entry] : brokers->as_object())
        if (entry.is_object() && entry.as_object().contains("id") && IntOf(entry.at("id")) == id)
            return Fill(entry).as_object();
    return std::nullopt;
}

// Changes the loaded data directly, so Broker and GameData show the new state from the next call
// on. Returns false, with nothing changed, when no entry has the id.
bool GameContent::SetBrokerState(std::int64_t id, const std::string& brokerState) {
    auto* brokers = _gameData.if_contains("brokers");
    if (!brokers || !brokers->is_object()) return false;
    for (auto& [key, entry] : brokers->as_object())
        if (entry.is_object() && entry.as_object().contains("id") && IntOf(entry.at("id")) == id) {
            entry.as_object()["state"] = brokerState;
            return true;
        }
    return false;
}

// The results are ignored. Where a part is first built by this call, a data file that cannot be
// read raises here and not during a later request.
void LoadGameServerState(ServerState& state) {
    state.Part<Accounts::ServerSecrets>();
    state.Part<GameContent>();
    state.Part<Accounts::AccountStore>();
    state.Part<Store::StoreState>();
}

// Reads a number from whatever kind the data holds, without raising. Null, arrays, objects and
// unreadable texts give 0, so a caller that must tell a missing value from 0 has to check for it
// first.
std::int64_t IntOf(const boost::json::value& value) {
    switch (value.kind()) {
        case boost::json::kind::int64:
            return value.get_int64();
        case boost::json::kind::uint64:
            return static_cast<std::int64_t>(value.get_uint64());
        case boost::json::kind::double_: {
            const double d = value.get_double();
            // The bound lies just below the largest 64-bit signed value, about 9.22e18, beyond
            // which the cast would be undefined. Within it the value is rounded, not cut: 2.7
            // gives 3.
            return std::isfinite(d) && std::fabs(d) < 9e18 ? static_cast<std::int64_t>(std::nearbyint(d)) : 0;
        }
        case boost::json::kind::bool_:
            return value.get_bool() ? 1 : 0;
        case boost::json::kind::string: {
            const auto& text = value.get_string();
            std::int64_t number = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
            // The whole text must be used up: "12" gives 12, but "12a" stops early and gives 0, as
            // does an empty text.
            return ec == std::errc() && end == text.data() + text.size() ? number : 0;
        }
        default:
            return 0;
    }
}

std::string TextOf(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Adds boosters, given as counts by code, to the player and returns what was added, keyed by id.
// It does not save, so that is left to the caller.
boost::json::object GrantBoostersByCode(const boost::json::object& gameData, boost::json::object& player,
                                        const boost::json::object& byCode) {
    boost::json::object granted;
    const boost::json::object* catalogue = nullptr;
    if (const auto* powerUps = gameData.if_contains("powerUps")) catalogue = powerUps->if_object();
    // Without a catalogue this returns before the player's "powerUps" is created or changed.
    if (!catalogue) return granted;
    auto& owned = player["powerUps"];
    if (!owned.is_object()) owned = boost::json::object{};
    for (const auto& [code, count] : byCode) {
        const std::int64_t amount = IntOf(count);
        if (amount < 1) continue;
        std::string id;
        for (const auto& [key, entry] : *catalogue)
            if (const auto* booster = entry.if_object(); booster && TextOf(*booster, "code") == code)
                if (const auto* number = booster->if_contains("id")) id = std::to_string(IntOf(*number));
        // A code the catalogue lacks is dropped without an error; the caller can notice it only by
        // its absence from the result.
        if (id.empty()) continue;
        auto& record = owned.as_object()[id];
        // A first booster of its kind starts a record at 0. std::stoll cannot fail here, as the id
        // was written by std::to_string from a 64-bit number.
        if (!record.is_object())
            record = boost::json::object{{"id", std::stoll(id)}, {"code", code}, {"amount", 0}};
        const auto* held = record.as_object().if_contains("amount");
        record.as_object()["amount"] = (held ? IntOf(*held) : 0) + amount;
        // Two codes may lead to the same id, so their amounts are added: 2 and 3 are reported as
        // 5.
        const auto* before = granted.if_contains(id);
        granted[id] = (before ? IntOf(*before) : 0) + amount;
    }
    return granted;
}

std::int64_t LevelProgressPercent(const boost::json::object& gameData, std::int64_t level, std::int64_t rating) {
    const auto* levels = gameData.if_contains("levels");
    if (!levels || !levels->is_object()) return 0;
    for (const auto& [key, entry] : levels->as_object()) {
        const auto* data = entry.if_object();
        // A level is found by its "idLevels" member, not by its key in the object.
        if (!data || !data->contains("idLevels") || IntOf(data->at("idLevels")) != level) continue;
        const auto limit = [&](const char* name) {
            const auto* value = data->if_contains(name);
            return value ? IntOf(*value) : 0;
        };
        const std::int64_t lower = limit("ratingLowerLimit"), upper = limit("ratingUpperLimit");
        // Equal or reversed limits, or two missing ones read as 0, end here, which also keeps the
        // division below from dividing by zero.
        if (upper <= lower) return 0;
        if (rating <= lower) return 0;
        // Only ratings strictly between the limits reach the division, which cuts off fractions.
        // With limits 1000 and 3000, 1500 gives 500 * 100 / 2000 = 25 and 2999 gives 99, so 100
        // appears only once the upper limit is reached.
        if (rating >= upper) return 100;
        // Wide enough that no served limits overflow.
        return static_cast<std::int64_t>((static_cast<__int128>(rating) - lower) * 100 /
                                         (static_cast<__int128>(upper) - lower));
    }
    return 0;
}

}  // namespace Server::Game
