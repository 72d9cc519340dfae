// The small calls of the game script: friends' game profiles, sound levels, a collection
// episode's award, the chat font, a round server's state and the notifications seen.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/MessageInbox.h"

#include <optional>
#include <set>
#include <utility>

namespace Server::Game {
namespace {

using Accounts::Account;
using Accounts::AccountStore;

// The limit handed to SplitIds for friend ids and for notification ids alike; the error text of
// getFriendsInfo repeats the number and must change with it.
constexpr std::size_t kMaxFriends = 500;
// Both the size check and the loop of ChangeSoundLevel run on this list, so a key added here is at
// once required from the client.
constexpr const char* kSoundKeys[] = {"sounds", "music", "voice"};

// Answers with an object keyed by the asked ids. An id with neither an account view nor a social
// test user is left out without an error, and an id sent twice fills the same key.
ActionReply GetFriendsInfo(const ActionRequest& request, ServerState& state, Account& caller) {
    const auto ids = SplitIds(request.Required("ids"), kMaxFriends);
    if (!ids) return BadParameter(request, "ids", "is not a list of up to 500 ids joined by \",\"");
    auto& store = state.Part<AccountStore>();
    boost::json::object friends;
    // The clock is read once, so the daily limits of all friends in one answer are judged at the
    // same moment.
    const std::int64_t now = state.Part<GameContent>().UnixNow();
    for (const auto& id : *ids) {
        if (auto view = UserView(store, caller, id)) {
            // A gift or help request already sent today cannot be sent again until tomorrow.
            if (SentToday(caller, "gift", id, now)) (*view)["gift"] = 0;
            if (SentToday(caller, "help_request", id, now)) (*view)["helpRequest"] = 0;
            // The caller's own id goes through PublicView; for other ids the view is sent with the
            // two flags as set above.
            friends[id] = id == caller.externalId ? PublicView(*view) : *view;
        } else if (auto tester = state.Part<GameContent>().SocialTestPlayer(id)) {
            // A social test user who never played here: what anyone may see of the fixture.
            auto fixture = PublicView(*tester);
            // Written after PublicView, so the entry carries its id whether or not that filter
            // keeps the key.
            fixture["idExternal"] = id;
            friends[id] = std::move(fixture);
        }
    }
    return SuccessReply({{"friends", std::move(friends)}});
}

// "level": {"sounds","music","voice"}, each a whole number from 0 to 100; kept as the JSON text
// the account call answers under "soundLevel".
ActionReply ChangeSoundLevel(const ActionRequest& request, ServerState& state, Account& account) {
    boost::system::error_code ec;
    const auto value = boost::json::parse(request.Required("level"), ec);
    const auto bad = [&] {
        return BadParameter(request, "level",
                            "is not an object of \"sounds\", \"music\" and \"voice\" from 0 to 100");
    };
    // Exactly three members, together with the lookup of each key below, leaves no room for
    // strangers: a fourth key fails here, and "sounds", "music" and "x" pass the count but fail at
    // "voice".
    if (ec || !value.is_object() || value.as_object().size() != std::size(kSoundKeys)) return bad();
    boost::json::object levels;
    for (const char* key : kSoundKeys) {
        const auto* level = value.as_object().if_contains(key);
        // Only JSON integers pass: 0 and 100 are accepted, while 50.0 and "50" are refused.
        if (!level || !level->is_int64() || level->get_int64() < 0 || level->get_int64() > 100) return bad();
        // Copying in the order of kSoundKeys makes the stored text the same whatever order the
        // client sent.
        levels[key] = *level;
    }
    account.player["soundLevel"] = boost::json::serialize(levels);
    state.Part<AccountStore>().Save();
    return SuccessReply({{"soundLevel", account.player["soundLevel"]}});
}

// A complete episode (every item held at least once, exchanges left) gives up one of each item
// for its award of credits.
// The served catalogue's award for completion `completion` of episode `code`: its "credits" and
// the sum of its "chest" counts; none when the catalogue has no such episode or completion.
std::optional<std::pair<std::int64_t, std::int64_t>> ServedCompletionAward(const boost::json::object& data,
                                                                         const std::string& code,
                                                                         std::int64_t completion) {
    const auto* collections = data.if_contains("collections");
    if (!collections || !collections->is_object()) return std::nullopt;
    // Episodes are keyed by id, not by code, so they are searched one by one and the first with
    // the code decides.
    for (const auto& [id, entry] : collections->as_object()) {
        const auto* episode = entry.if_object();
        if (!episode || !episode->contains("code") || !episode->at("code").is_string() ||
            episode->at("code").as_string() != code)
            continue;
        const auto* awards = episode->if_contains("completionAwards");
        // Awards are keyed by the completion number as text, so completion 2 looks for "2".
        const auto* award = awards && awards->is_object()
                                ? awards->as_object().if_contains(std::to_string(completion))
                                : nullptr;
        // An episode without an award for this completion ends the search; ExchangeCollection then
        // pays the award of the player's own record.
        if (!award || !award->is_object()) return std::nullopt;
        const auto* credits = award->as_object().if_contains("credits");
        // Counts of all kinds are added up: one of one kind and two of another give 3. Without a
        // "chest" object the sum stays 0, which AddChestPieces ignores.
        std::int64_t chests = 0;
        if (const auto* chest = award->as_object().if_contains("chest"); chest && chest->is_object())
            for (const auto& [kind, count] : chest->as_object()) chests += IntOf(count);
        return std::pair{credits ? IntOf(*credits) : 0, chests};
    }
    return std::nullopt;
}

// Adds `count` pieces to the player's chest item (the served item of subcode "chest").
void AddChestPieces(const boost::json::object& data, Account& account, std::int64_t count) {
    if (count <= 0) return;
    const auto* items = data.if_contains("items");
    if (!items || !items->is_object()) return;
    for (const auto& [key, item] : items->as_object()) {
        const auto* served = item.if_object();
        if (!served || !served->contains("subcode") || !served->at("subcode").is_string() ||
            served->at("subcode").as_string() != "chest")
            continue;
        const std::string id = std::to_string(served->contains("id") ? IntOf(served->at("id")) : 0);
        // A player without an items object gets an empty one here, since as_object below raises on
        // any other kind.
        auto& owned = account.player["items"];
        if (!owned.is_object()) owned = boost::json::object{};
        auto& mine = owned.as_object()[id];
        // The first chest is a copy of the served item with its amount set to 0, so an amount in
        // the catalogue is not counted as held. Adding 3 pieces then gives 3, and adding 2 more
        // later gives 5.
        if (!mine.is_object()) {
            mine = *served;
            mine.as_object()["amount"] = 0;
        }
        const auto* held = mine.as_object().if_contains("amount");
        mine.as_object()["amount"] = (held ? IntOf(*held) : 0) + count;
        return;
    }
}

// All checks come before the first change, so an error reply leaves the account as it was. After
// them the items go down, the exchange is counted, credits and chest pieces are added, and one
// Save covers the lot.
ActionReply ExchangeCollection(const ActionRequest& request, ServerState& state, Account& account) {
    const std::string& code = request.Required("collectionCode");
    boost::json::object* episode = nullptr;
    if (auto* collections = account.player.if_contains("collections");
        collections && collections->is_object())
        for (auto& [key, entry] : collections->as_object())
            if (entry.is_object() && entry.as_object().contains("code") && entry.at("code").is_string() &&
                entry.at("code").as_string() == code)
                episode = &entry.as_object();
    if (!episode)
        return ErrorReply(ErrorCode::kUnknownCollection, "The player has no episode \"" + code + "\"",
                          request.action);

    // Reads the record anew on each call, so its answer for "exchangedCount" changes once the
    // exchange has been counted. The second argument stands in for an absent key.
    const auto number = [&](const char* key, std::int64_t absent) {
        const auto* value = episode->if_contains(key);
        return value ? IntOf(*value) : absent;
    };
    auto* items = episode->if_contains("items");
    // An empty item list must be refused here, as the loop below would find nothing wrong with it.
    // Without counters an episode can be exchanged once: 0 is less than 1, but after the exchange
    // 1 is not.
    bool complete = items && items->is_object() && !items->as_object().empty() &&
                    number("exchangedCount", 0) < number("allowedCompletion", 1);
    if (complete)
        for (const auto& [id, item] : items->as_object())
            complete = complete && item.is_object() && item.as_object().contains("count") &&
                       IntOf(item.at("count")) >= 1;
    if (!complete)
        return ErrorReply(ErrorCode::kCollectionNotComplete,
                          "The episode \"" + code + "\" cannot be exchanged now", request.action);

    // The catalogue's award of the completion being exchanged, which is what the client shows; an
    // episode the catalogue lacks pays the record's own "award".
    const boost::json::object data = state.Part<GameContent>().GameData();
    // The counter still holds the earlier exchanges, so a first exchange asks for completion 0 + 1
    // = 1. Looking this up after the counter is raised would fetch the next award.
    const auto served = ServedCompletionAward(data, code, number("exchangedCount", 0) + 1);
    // The completeness check has shown that each item is an object with a count of at least 1, so
    // as_object and at cannot fail and no count drops below 0.
    for (auto& [id, item] : items->as_object()) item.as_object()["count"] = IntOf(item.at("count")) - 1;
    (*episode)["exchangedCount"] = number("exchangedCount", 0) + 1;
    // A served award replaces the record's own even when its credits are 0; the two are never
    // added together.
    const std::int64_t award = served ? served->first : number("award", 0);
    const auto* credits = account.player.if_contains("credits");
    account.player["credits"] = (credits ? IntOf(*credits) : 0) + award;
    if (served) AddChestPieces(data, account, served->second);
    state.Part<AccountStore>().Save();
    return SuccessReply({{"award", {{"credits", award}, {"boosters", boost::json::object{}}}}});
}

ActionReply SetChatFont(const ActionRequest& request, ServerState& state, Account& account) {
    const std::string& font = request.Required("chatFont");
    // The text must match exactly, so "01" or an empty field is refused. What is stored is the
    // number, not the text.
    if (font != "0" && font != "1") return BadParameter(request, "chatFont", "is neither 0 nor 1");
    account.player["chatFont"] = font == "1" ? 1 : 0;
    state.Part<AccountStore>().Save();
    return SuccessReply({{"chatFont", account.player["chatFont"]}});
}

// Reads the state that GameContent holds, including one set through SetBrokerState. The account is
// not used, but the call is still registered behind RequireSession.
ActionReply BrokerState(const ActionRequest& request, ServerState& state, Account&) {
    const auto id = ParseDecimal(request.Required("brokerId"));
    if (!id) return BadParameter(request, "brokerId", "is not a whole number");
    const auto broker = state.Part<GameContent>().Broker(*id);
    if (!broker)
        return ErrorReply(ErrorCode::kUnknownBroker, "There is no round server " + std::to_string(*id),
                          request.action);
    // A round server without a "state" is answered with an empty text, so the key is present in
    // each successful reply.
    const auto* brokerState = broker->if_contains("state");
    return SuccessReply({{"brokerId", *id}, {"state", brokerState ? *brokerState : boost::json::value("")}});
}

// The notifications shown to the player are done with; the rest stay.
ActionReply NotificationViewed(const ActionRequest& request, ServerState& state, Account& account) {
    const auto bad = [&] {
        return BadParameter(request, "notificationId", "is not a list of whole numbers joined by \",\"");
    };
    const auto ids = SplitIds(request.Required("notificationId"), kMaxFriends);
    if (!ids) return bad();
    // The whole list is read before anything is removed: "7,x" is refused and notification 7
    // stays.
    std::set<std::int64_t> viewed;
    for (const auto& id : *ids) {
        const auto number = ParseDecimal(id);
        if (!number) return bad();
        viewed.insert(*number);
    }
    auto& notifications = account.player["userNotifications"];
    if (!notifications.is_object()) notifications = boost::json::object{};
    boost::json::object remaining;
    // Entries are matched by their "id" member, not by the key they are stored under. An entry
    // without an id is kept, and an asked id that matches nothing is ignored.
    for (const auto& [key, entry] : notifications.as_object())
        if (!(entry.is_object() && entry.as_object().contains("id") &&
              viewed.contains(IntOf(entry.at("id")))))
            remaining[key] = entry;
    // This has to be a copy, because the reply moves the same object out after the save.
    notifications = remaining;
    state.Part<AccountStore>().Save();
    return SuccessReply({{"userNotifications", std::move(remaining)}});
}

}  // namespace

// RequireSession turns these handlers, which take an Account as well, into the two-argument form
// the registry stores. The parameter names listed here must match those the handlers pass to
// Required, which raises std::logic_error for a field that is not there.
void RegisterGameCallActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "getFriendsInfo", {"ids"}, RequireSession(&GetFriendsInfo)});
    registry.Add({Script::kGame, "changeSoundLevel", {"level"}, RequireSession(&ChangeSoundLevel)});
    registry.Add(
        {Script::kGame, "exchangeCollection", {"collectionCode"}, RequireSession(&ExchangeCollection)});
    registry.Add({Script::kGame, "setChatFont", {"chatFont"}, RequireSession(&SetChatFont)});
    registry.Add({Script::kGame, "brokerState", {"brokerId"}, RequireSession(&BrokerState)});
    registry.Add(
        {Script::kGame, "notificationViewed", {"notificationId"}, RequireSession(&NotificationViewed)});
}

}  // namespace Server::Game
