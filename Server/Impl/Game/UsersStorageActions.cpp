// The users storage: the records of users the client asks for ("getUsersData") and the client's
// view of users written back ("updateUserData", whose "p" is Base64 of a zlib stream of JSON).
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/SocialTokens.h"

#include "Platform/Codec/Codec.h"

#include <zlib.h>

#include <stdexcept>

namespace Server::Game {
namespace {

using Accounts::Account;
using Accounts::AccountStore;

constexpr std::size_t kMaxUsers = 500;
constexpr std::size_t kMaxEncoded = 1 << 20;
constexpr std::size_t kMaxInflated = 4 << 20;

enum class Kind { Text, Sex };

struct ProfileMember {
    const char* sent;    // the member of a "p" record
    const char* stored;  // the raw player key it is kept and answered under
    Kind kind;
};

constexpr ProfileMember kProfileMembers[] = {
    {"firstName", "firstName", Kind::Text},
    {"lastName", "lastName", Kind::Text},
    {"sex", "sex", Kind::Sex},
    {"link", "link", Kind::Text},
    {"birthday", "birthday", Kind::Text},
    {"city", "city", Kind::Text},
    {"country", "country", Kind::Text},
    {"email", "email", Kind::Text},
    {"photo", "photoSocial", Kind::Text},
    {"gameAvatar", "gameAvatar", Kind::Text},
    {"gameBirthday", "gameBirthday", Kind::Text},
    {"gameCountry", "gameCountry", Kind::Text},
    {"gameCurrentLocation", "gameCurrentLocation", Kind::Text},
    {"gameNickname", "gameNickname", Kind::Text},
    {"gameSex", "gameSex", Kind::Sex},
    {"gameStatus", "gameStatus", Kind::Text},
};

// "p" as an object of records by external id; `why` says what is wrong otherwise.
std::optional<boost::json::object> DecodeRecords(std::string_view text, std::string& why) {
    auto decoded = DecodePackedObject(text, kMaxEncoded, kMaxInflated, why);
    if (!decoded) return std::nullopt;
    auto& records = *decoded;
    if (records.size() > kMaxUsers) {
        why = "holds more than " + std::to_string(kMaxUsers) + " users";
        return std::nullopt;
    }
    for (const auto& [id, record] : records) {
        const std::string user(id);
        const auto fail = [&](const std::string& what) {
            why = "has a bad record of \"" + user + "\": " + what;
            return std::nullopt;
        };
        if (user.empty()) return fail("the id is empty");
        if (!record.is_object()) return fail("it is not an object");
        const auto* type = record.as_object().if_contains("user_type");
        if (!type || !type->is_string() || (type->as_string() != "me" && type->as_string() != "friend"))
            return fail("\"user_type\" is neither \"me\" nor \"friend\"");
        for (const auto& member : kProfileMembers) {
            const auto* value = record.as_object().if_contains(member.sent);
            if (!value) continue;
            const bool good =
                member.kind == Kind::Text
                    ? value->is_string() || value->is_null()
                    : (value->is_int64() && value->get_int64() >= 0 && value->get_int64() <= 2) ||
                          (value->is_uint64() && value->get_uint64() <= 2);
            if (!good)
                return fail(
                    "\"" + std::string(member.sent) + "\" is " +
                    (member.kind == Kind::Text ? "neither a text nor null" : "no sex code (0, 1 or 2)"));
        }
    }
    return std::move(records);
}

void ApplyProfile(const boost::json::object& record, boost::json::object& target) {
    for (const auto& member : kProfileMembers)
        if (const auto* value = record.if_contains(member.sent)) target[member.stored] = *value;
}

bool IsSocialId(std::string_view id) {
    return id.ends_with(std::string("|") + Accounts::kSocialNetwork);
}

// What the server knows of each user: accounts and reported profiles, else, for a social test user
// who never played here, the public part of the network's fixture (as "getFriendsInfo" answers it),
// so that a message from such a user names its sender.
boost::json::object Users(ServerState& state, const Account& caller, const std::vector<std::string>& ids) {
    auto& store = state.Part<AccountStore>();
    boost::json::object users;
    for (const auto& id : ids)
        if (auto view = UserView(store, caller, id))
            users[id] = std::move(*view);
        else if (auto tester = state.Part<GameContent>().SocialTestPlayer(id))
            users[id] = PublicView(*tester);
    return users;
}

ActionReply GetUsersData(const ActionRequest& request, ServerState& state, Account& caller) {
    const auto ids = SplitIds(request.Required("users"), kMaxUsers);
    if (!ids) return BadParameter(request, "users", "is not a list of up to 500 ids joined by \",\"");
    return SuccessReply(Users(state, caller, *ids));
}

// The player's own record changes its account; a record of someone with an account here, or of a
// social test user (whom the network describes), changes nothing (no client writes another
// player's record: a client that has not heard of the user yet reports it with empty names);
// other users are kept as the profiles the client knows. A guest connecting to the social network reports itself as "me" under its social
// id before "changeNetwork": that record is kept for the account the session's "changeNetwork"
// connects (once the access token has named that user), and answered with nothing.
ActionReply UpdateUserData(const ActionRequest& request, ServerState& state, Account& caller) {
    std::string why;
    const auto records = DecodeRecords(request.Required("p"), why);
    if (!records) return BadParameter(request, "p", why);
    for (const auto& [id, record] : *records)
        if (record.at("user_type") == "me" && id != caller.externalId && !(caller.IsGuest() && IsSocialId(id)))
            return BadParameter(request, "p", "holds a \"me\" record of another user");

    auto& store = state.Part<AccountStore>();
    std::vector<std::string> ids;
    for (const auto& [id, record] : *records) {
        const std::string user(id);
        if (user != caller.externalId && record.at("user_type") == "me") {
            state.Part<SocialTokens>().KeepProfile(caller.externalId, user, record.as_object());
            continue;
        }
        ids.push_back(user);
        if (user == caller.externalId) {
            ApplyProfile(record.as_object(), caller.player);
        } else if (!store.Find(user) && !state.Part<GameContent>().SocialTestPlayer(user)) {
            boost::json::object profile = store.Profile(user) ? *store.Profile(user) : boost::json::object{};
            ApplyProfile(record.as_object(), profile);
            store.SetProfile(user, std::move(profile));
        }
    }
    store.Save();
    return SuccessReply(Users(state, caller, ids));
}

}  // namespace

void ApplyReportedProfile(const boost::json::object& record, boost::json::object& target) {
    ApplyProfile(record, target);
}

std::string InflateBounded(std::string_view stream, std::size_t limit) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw std::runtime_error("zlib cannot start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    z.avail_in = static_cast<uInt>(stream.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        if (out.size() > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_DATA_ERROR;  // the stream ends early
            break;
        }
    }
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (rc == Z_MEM_ERROR)
        throw std::invalid_argument("inflates to more than " + std::to_string(limit) + " bytes");
    if (rc != Z_STREAM_END || trailing) throw std::invalid_argument("is not one whole zlib stream");
    return out;
}

std::optional<boost::json::object> DecodePackedObject(std::string_view text, std::size_t maxEncoded,
                                                      std::size_t maxInflated, std::string& why) {
    if (text.size() > maxEncoded) {
        why = "is longer than " + std::to_string(maxEncoded) + " characters";
        return std::nullopt;
    }
    std::string json;
    try {
        json = InflateBounded(Platform::Codec::Base64Decode(text), maxInflated);
    } catch (const std::invalid_argument& e) {
        why = std::string("is not Base64 of a zlib stream: ") + e.what();
        return std::nullopt;
    }
    boost::system::error_code ec;
    auto parsed = boost::json::parse(json, ec);
    if (ec || !parsed.is_object()) {
        why = "does not hold a JSON object";
        return std::nullopt;
    }
    return std::move(parsed.as_object());
}

void RegisterUsersStorageActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "getUsersData", {"users"}, RequireSession(&GetUsersData)});
    registry.Add({Script::kGame, "updateUserData", {"p"}, RequireSession(&UpdateUserData)});
}

}  // namespace Server::Game
