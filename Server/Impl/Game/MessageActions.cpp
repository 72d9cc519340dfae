// The message centre calls of the game script: the player's inbox ("get_messages"), gifts and help
// requests to other players ("send_message"), taking messages ("handle_message",
// "handle_messages"), and dropping or reading one ("ignore_message", "read_message").
//
// The sender of a message is the session's account, never a field of the request, and a gift or
// help request carries exactly one unit: a client cannot name another sender or a larger amount.
// Each code goes to a recipient at most once per server-clock UTC day. A message is paid once:
// taking it removes it and remembers its id, so a replayed handle call (its first reply lost)
// answers the id again without paying again. Ids the caller never held are left out.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/MessageInbox.h"

#include <string>

namespace Server::Game {

namespace {

using Accounts::Account;
using Accounts::AccountStore;

namespace MessageError {
inline constexpr const char* kUnknownMessage = "UNKNOWN_MESSAGE";
}

// A friend list never reaches it, so a gift to every friend (the picker selects all) is whole.
constexpr std::size_t kMaxRecipients = 5000;
constexpr std::int64_t kDay = 86400;
constexpr const char* kGift = "gift";
constexpr const char* kHelpRequest = "help_request";
constexpr const char* kHelpResponse = "help_response";
constexpr const char* kSingleDaubCode = "single_daub";

boost::json::object& Member(boost::json::object& inbox, std::string_view key) {
    auto& value = inbox[key];
    if (!value.is_object()) value = boost::json::object{};
    return value.as_object();
}

std::string_view TextOf(const boost::json::object& raw, std::string_view key) {
    const auto* value = raw.if_contains(key);
    return value && value->is_string() ? std::string_view(value->as_string()) : std::string_view();
}

std::string SentKey(std::string_view code, std::string_view recipient) {
    return std::string(code) + "|" + std::string(recipient);
}

// Pays what a gift or a help answer carries: its amount of tickets, or one single daub for boosters.
void Pay(ServerState& state, Account& account, const boost::json::object& message) {
    const auto* actions = message.if_contains("actions");
    if (!actions || !actions->is_object()) return;
    const std::string_view currency = TextOf(actions->as_object(), "currency");
    if (currency == "credits") {
        const auto amount = ParseDecimal(TextOf(actions->as_object(), "amount"));
        if (!amount || *amount <= 0 || *amount > 1000) return;  // only "1" is ever sent
        const auto* credits = account.player.if_contains("credits");
        account.player["credits"] = (credits ? IntOf(*credits) : 0) + *amount;
    } else if (currency == "boosters") {
        const boost::json::object data = state.Part<GameContent>().GameData();
        const auto* powerUps = data.if_contains("powerUps");
        if (!powerUps || !powerUps->is_object()) return;
        for (const auto& [key, entry] : powerUps->as_object()) {
            if (!entry.is_object() || TextOf(entry.as_object(), "code") != kSingleDaubCode) continue;
            const auto* idValue = entry.as_object().if_contains("id");
            const std::int64_t id = idValue ? IntOf(*idValue) : 0;
            auto& owned = account.player["powerUps"];
            if (!owned.is_object()) owned = boost::json::object{};
            auto& record = owned.as_object()[std::to_string(id)];
            if (!record.is_object())
                record = boost::json::object{{"id", id}, {"code", kSingleDaubCode}, {"amount", 0}};
            const auto* held = record.as_object().if_contains("amount");
            record.as_object()["amount"] = (held ? IntOf(*held) : 0) + 1;
            return;
        }
    }
}

// Takes one message of the caller's: pays a gift or help answer, answers a help request with a help
// answer in the asker's inbox, removes it and remembers its id. False when the caller never held it.
bool Take(ServerState& state, Account& caller, const std::string& id) {
    auto& messages = Member(caller.inbox, "messages");
    auto& taken = Member(caller.inbox, "taken");
    const auto* found = messages.if_contains(id);
    if (!found) return taken.contains(id);
    const boost::json::object message = found->as_object();
    messages.erase(id);
    taken[id] = true;
    const std::string_view type = TextOf(message, "type");
    if (type == kGift || type == kHelpResponse) {
        Pay(state, caller, message);
    } else if (type == kHelpRequest) {
        auto& store = state.Part<AccountStore>();
        if (auto* asker = store.Find(TextOf(message, "from")); asker && asker != &caller) {
            boost::json::object answer{
                {"code", kHelpResponse}, {"type", kHelpResponse}, {"from", caller.externalId}};
            for (const char* key : {"tokensValues", "actions"})
                if (const auto* value = message.if_contains(key)) answer[key] = *value;
            DeliverMessage(*asker, answer, state.Part<GameContent>().UnixNow());
        }
    }
    return true;
}

ActionReply IdReply(const std::string& id) {
    return {200, boost::json::serialize(boost::json::value(id)), "application/json; charset=utf-8"};
}

ActionReply UnknownMessage(const ActionRequest& request, const std::string& id) {
    return ErrorReply(MessageError::kUnknownMessage, "The player holds no message " + id, request.action);
}

// The id field of a one-message call: its decimal text, or nothing.
std::optional<std::string> MessageId(const ActionRequest& request) {
    const auto id = ParseDecimal(request.Required("message_id"));
    if (!id) return std::nullopt;
    return std::to_string(*id);
}

ActionReply GetMessages(const ActionRequest&, ServerState&, Account& account) {
    return SuccessReply(InboxMessages(account));
}

// "to": one or more ids joined by ","; "message": {"code": "gift" or "help_request", "actions":
// {"amount": "1", "currency": "credits" or "boosters"}, ...}. Answers each recipient with whether
// the message reached it.
ActionReply SendMessage(const ActionRequest& request, ServerState& state, Account& caller) {
    const auto to = SplitIds(request.Required("to"), kMaxRecipients);
    if (!to || to->empty())
        return BadParameter(request, "to", "is not a list of up to 5000 ids joined by \",\"");
    for (const auto& id : *to)
        if (id == caller.externalId) return BadParameter(request, "to", "names the sender");
    boost::system::error_code ec;
    const auto parsed = boost::json::parse(request.Required("message"), ec);
    if (ec || !parsed.is_object()) return BadParameter(request, "message", "is not a JSON object");
    const auto& sent = parsed.as_object();
    const std::string code(TextOf(sent, "code"));
    if (code != kGift && code != kHelpRequest)
        return BadParameter(request, "message", "has a \"code\" other than \"gift\" or \"help_request\"");
    const auto* actions = sent.if_contains("actions");
    const auto* currency =
        actions && actions->is_object() ? actions->as_object().if_contains("currency") : nullptr;
    if (!actions || !actions->is_object() || actions->as_object().size() != 2 ||
        TextOf(actions->as_object(), "amount") != "1" || !currency ||
        (TextOf(actions->as_object(), "currency") != "credits" &&
         TextOf(actions->as_object(), "currency") != "boosters"))
        return BadParameter(request, "message",
                            "has \"actions\" other than {\"amount\": \"1\", \"currency\": \"credits\" or "
                            "\"boosters\"}");

    auto& store = state.Part<AccountStore>();
    const std::int64_t now = state.Part<GameContent>().UnixNow();
    boost::json::object message{
        {"code", code}, {"type", code}, {"actions", *actions}, {"from", caller.externalId}};
    if (const auto* tokensValues = sent.if_contains("tokensValues");
        tokensValues && tokensValues->is_object())
        message["tokensValues"] = *tokensValues;
    if (const auto* tokenId = sent.if_contains("tokenId"); tokenId && tokenId->is_string())
        message["tokenId"] = *tokenId;
    boost::json::object reply;
    for (const auto& id : *to) {
        // Gifts cost the sender nothing, so only friends exchange them: fresh guests cannot farm
        // one player.
        if (!state.Part<GameContent>().AreFriends(caller.externalId, id)) {
            reply[id] = false;
            continue;
        }
        Account* recipient = store.Find(id);
        // A social test user who never played here has the account its first connect would make.
        if (!recipient)
            if (auto user = state.Part<GameContent>().SocialTestUser(id))
                recipient = &CreateSocialAccount(state, *user, id, state.Part<GameContent>().NewPlayer(), "");
        const bool delivered = recipient && !SentToday(caller, code, id, now);
        if (delivered) {
            DeliverMessage(*recipient, message, now);
            Member(caller.inbox, "sent")[SentKey(code, id)] = now / kDay;
        }
        reply[id] = delivered;
    }
    store.Save();
    return SuccessReply(reply);
}

// "message_ids": ids joined by ","; answers {"<id>": true} for each id the caller has taken, now or
// before.
ActionReply HandleMessages(const ActionRequest& request, ServerState& state, Account& caller) {
    const std::string& text = request.Required("message_ids");
    boost::json::object reply;
    if (text.empty()) return SuccessReply(reply);
    const auto ids = SplitIds(text, kMaxRecipients);
    if (!ids) return BadParameter(request, "message_ids", "is not a list of ids joined by \",\"");
    std::vector<std::string> numbers;
    for (const auto& id : *ids) {
        const auto number = ParseDecimal(id);
        if (!number) return BadParameter(request, "message_ids", "holds an id that is not a whole number");
        numbers.push_back(std::to_string(*number));
    }
    for (const auto& id : numbers)
        if (Take(state, caller, id)) reply[id] = true;
    state.Part<AccountStore>().Save();
    return SuccessReply(reply);
}

ActionReply HandleMessage(const ActionRequest& request, ServerState& state, Account& caller) {
    const auto id = MessageId(request);
    if (!id) return BadParameter(request, "message_id", "is not a whole number");
    if (!Take(state, caller, *id)) return UnknownMessage(request, *id);
    state.Part<AccountStore>().Save();
    return IdReply(*id);
}

ActionReply IgnoreMessage(const ActionRequest& request, ServerState& state, Account& caller) {
    const auto id = MessageId(request);
    if (!id) return BadParameter(request, "message_id", "is not a whole number");
    auto& messages = Member(caller.inbox, "messages");
    if (!messages.erase(*id)) return UnknownMessage(request, *id);
    state.Part<AccountStore>().Save();
    return IdReply(*id);
}

ActionReply ReadMessage(const ActionRequest& request, ServerState& state, Account& caller) {
    const auto id = MessageId(request);
    if (!id) return BadParameter(request, "message_id", "is not a whole number");
    auto* message = Member(caller.inbox, "messages").if_contains(*id);
    if (!message || !message->is_object()) return UnknownMessage(request, *id);
    message->as_object()["readed"] = 1;
    state.Part<AccountStore>().Save();
    return IdReply(*id);
}

}  // namespace

std::int64_t DeliverMessage(Account& to, const boost::json::object& message, std::int64_t now) {
    auto& next = to.inbox["nextId"];
    const std::int64_t id = next.is_int64() && next.get_int64() > 0 ? next.get_int64() : 1;
    next = id + 1;
    boost::json::object stored{{"id", id}};
    for (const char* key : {"code", "type", "tokenId", "tokensValues", "actions"}) {
        const auto* value = message.if_contains(key);
        stored[key] = value ? *value : boost::json::value(nullptr);
    }
    for (const char* key : {"removable", "global", "readed"}) {
        const auto* value = message.if_contains(key);
        stored[key] = value && IntOf(*value) == 1 ? 1 : 0;
    }
    stored["SendTime"] = now;
    const auto* from = message.if_contains("from");
    stored["from"] = from && from->is_string() ? *from : boost::json::value(nullptr);
    Member(to.inbox, "messages")[std::to_string(id)] = std::move(stored);
    return id;
}

bool SentToday(const Account& sender, std::string_view code, std::string_view recipient, std::int64_t now) {
    const auto* sent = sender.inbox.if_contains("sent");
    if (!sent || !sent->is_object()) return false;
    const auto* day = sent->as_object().if_contains(SentKey(code, recipient));
    return day && day->is_int64() && day->get_int64() == now / kDay;
}

boost::json::object InboxMessages(const Account& account) {
    const auto* messages = account.inbox.if_contains("messages");
    return messages && messages->is_object() ? messages->as_object() : boost::json::object{};
}

void RegisterMessageActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "get_messages", {}, RequireSession(&GetMessages)});
    registry.Add({Script::kGame, "send_message", {"to", "message"}, RequireSession(&SendMessage)});
    registry.Add({Script::kGame, "handle_message", {"message_id"}, RequireSession(&HandleMessage)});
    registry.Add({Script::kGame, "handle_messages", {"message_ids"}, RequireSession(&HandleMessages)});
    registry.Add({Script::kGame, "ignore_message", {"message_id"}, RequireSession(&IgnoreMessage)});
    registry.Add({Script::kGame, "read_message", {"message_id"}, RequireSession(&ReadMessage)});
}

}  // namespace Server::Game
