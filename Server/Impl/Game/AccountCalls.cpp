/*
 * Holds the session checks, field parsers and user views that account actions share.
 * RequireSession wraps a handler so that it runs only with an account found by its key, while
 * DeviceSession finds the account a device currently plays. UserView chooses between the full
 * record and the filtered public one.
 */
#include "Server/Impl/Game/AccountCalls.h"

#include "Server/Impl/Game/GameContent.h"

#include <charconv>
#include <set>

namespace Server::Game {
namespace {

constexpr std::size_t kMaxDeviceId = 128;
// Leaves room for any guest id: 128 characters of device id plus "|gst" make 132.
constexpr std::size_t kMaxExternalId = 160;

// A list of what may be shown: a player key missing here stays private, so new keys are withheld
// until added.
constexpr const char* kPublicKeys[] = {
    "idExternal",      "network",    "level",      "rating",       "firstName",     "lastName",
    "nickname",        "sex",        "link",       "city",         "country",       "photoSocial",
    "isApp",           "online",     "gift",       "helpRequest",  "publicProfile", "vip",
    "likes",           "gameAge",    "gameAvatar", "gameBirthday", "gameCountry",   "gameCurrentLocation",
    "gameNickname",    "gameSex",    "gameStatus", "rank",         "currentDauber", "hallId",
    "buyedCardsCount", "bingoCount",
};

}  // namespace

ActionReply InvalidSession(const ActionRequest& request) {
    return ErrorReply(ErrorCode::kInvalidSession, "The session key is not valid", request.action);
}

ActionReply BadParameter(const ActionRequest& request, std::string_view field, std::string_view why) {
    return ErrorReply(ErrorCode::kBadParameter,
                      "Form field \"" + std::string(field) + "\" " + std::string(why), request.action);
}

ActionHandler RequireSession(SessionHandler handler) {
    return [handler = std::move(handler)](const ActionRequest& request, ServerState& state) {
        auto* account = state.Part<Accounts::AccountStore>().FindBySession(request.Field("ak").value_or(""));
        return account ? handler(request, state, *account) : InvalidSession(request);
    };
}

Accounts::Account* DeviceSession(Accounts::AccountStore& store, std::string_view deviceId) {
    Accounts::Account* guest = store.Find(GuestId(deviceId));
    if (!guest) return nullptr;
    // A linked guest counts as played through its social account, and only while that account
    // still names this device. Once another device has taken it over the answer is null, with no
    // fallback to the guest's own session.
    if (!guest->linkedTo.empty()) {
        Accounts::Account* social = store.Find(guest->linkedTo);
        return social && social->deviceId == deviceId && !social->sessionHash.empty() ? social : nullptr;
    }
    return guest->sessionHash.empty() ? nullptr : guest;
}

bool TokenNamesAccount(ServerState& state, std::string_view token, std::string_view externalId) {
    const auto user = state.Part<GameContent>().SocialUser(token);
    if (!user) return false;
    const auto* id = user->if_contains("id");
    return id && id->is_string() && std::string(id->as_string()) + "|" + Accounts::kSocialNetwork == externalId;
}

bool IsDeviceId(std::string_view text) {
    if (text.empty() || text.size() > kMaxDeviceId) return false;
    // "|" separates an id from its network and "," separates ids in a list, so neither may occur
    // inside. Bytes above 127 fail whether char is signed (negative, below the space) or unsigned
    // (above "~").
    for (const char c : text)
        if (c <= ' ' || c > '~' || c == '|' || c == ',') return false;
    return true;
}

std::string GuestId(std::string_view deviceId) {
    return std::string(deviceId) + "|" + Accounts::kGuestNetwork;
}

// The limit counts distinct ids: "a,b,a" with a limit of 2 gives a and b. Empty text is a valid
// empty list, but "a," and "a,,b" give nothing.
std::optional<std::vector<std::string>> SplitIds(std::string_view text, std::size_t limit) {
    std::vector<std::string> ids;
    std::set<std::string, std::less<>> seen;
    if (text.empty()) return ids;
    while (true) {
        const auto comma = text.find(',');
        const auto id = text.substr(0, comma);
        if (id.empty() || id.size() > kMaxExternalId) return std::nullopt;
        if (seen.insert(std::string(id)).second) ids.emplace_back(id);
        if (ids.size() > limit) return std::nullopt;
        if (comma == std::string_view::npos) return ids;
        text = text.substr(comma + 1);
    }
}

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    std::int64_t number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be consumed and fit 64 bits: "-5" parses, while "+5", " 5", "12x" and
    // 9223372036854775808 give nothing.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

boost::json::object OwnView(const Accounts::Account& account) {
    return account.player;
}

boost::json::object PublicView(const boost::json::object& player) {
    boost::json::object view;
    for (const char* key : kPublicKeys)
        if (const auto* value = player.if_contains(key)) view[key] = *value;
    return view;
}

std::optional<boost::json::object> UserView(Accounts::AccountStore& store, const Accounts::Account& caller,
                                            const std::string& externalId) {
    if (externalId == caller.externalId) return OwnView(caller);
    // An account takes precedence over a reported profile with the same id.
    if (const auto* account = store.Find(externalId)) return PublicView(account->player);
    if (const auto* profile = store.Profile(externalId)) {
        auto view = PublicView(*profile);
        // Set after the copy, so the id looked up overrides whatever id the profile itself
        // carries.
        view["idExternal"] = externalId;
        return view;
    }
    return std::nullopt;
}

}  // namespace Server::Game
