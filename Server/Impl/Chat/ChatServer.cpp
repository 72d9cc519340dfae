/*
 * Answers chat forms from state held in memory. Handle checks the form's common fields, then the
 * act's name, then the session, and only then branches on the act; "auth" stores the session's
 * hash in the member record, and the other acts need that hash to match the account's current one.
 * Lines are appended through Channel, which creates and seeds a language's channel on first use,
 * and are read through Lines, which applies the reader's ignore list. Line ids come from one
 * counter shared by all channels.
 */
#include "Server/Impl/Chat/ChatServer.h"

#include "Platform/Text/Unicode.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace Server::Chat {
namespace {

using Game::ActionReply;
using Game::ErrorReply;
using Game::ErrorCode::kBadParameter;
using Game::ErrorCode::kMissingParameter;

// The chat server's own code: the game server's one for a bad session key is "0111".
constexpr const char* kInvalidSession = "INVALID_SESSION";
constexpr const char* kNotAuthorized = "NOT_AUTHORIZED";
constexpr const char* kBlocked = "BLOCKED";
constexpr const char* kNotAdmin = "NOT_ADMIN";
constexpr const char* kNoSuchMessage = "NO_SUCH_MESSAGE";

// Each act listed here needs its own returning branch in Handle: whatever falls through the
// branches there is treated as "blockUser". An act added only to this list would therefore run the
// blocking code.
constexpr std::array<const char*, 7> kActs{"auth",           "saveMessage", "getMessages",    "ignoreUser",
                                           "unIgnoreUser",   "reportUser",  "getIgnoredUsers"};
constexpr const char* kBlockAct = "blockUser";

// The seeded authors, kept as profiles of the account store so that "getUsersData" names them.
struct SeedAuthor {
    const char* externalId;
    const char* firstName;
};
// Channel picks the authors by position, so reordering them changes who says which seeded line.
constexpr std::array<SeedAuthor, 2> kSeedAuthors{{{"chat-ada|fb", "Ada"}, {"chat-bram|fb", "Bram"}}};

// Returns the first value under that name. Null means the field is absent, while an empty value
// still gives a pointer; it points into the form, so it is valid only as long as the form is.
const std::string* FieldOf(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return &value;
    return nullptr;
}

ActionReply Text(bool value) {
    return ActionReply{200, value ? "true" : "false", "text/plain; charset=utf-8"};
}

ActionReply Missing(const std::string& act, std::string_view name) {
    return ErrorReply(kMissingParameter, "The field \"" + std::string(name) + "\" is missing", act);
}

}  // namespace

// An id that already has an account gets no profile, since the account is what lookups of that
// user find first.
ChatServer::ChatServer(ServerState& state) : _state(state) {
    auto& store = state.Part<Accounts::AccountStore>();
    for (const auto& author : kSeedAuthors)
        if (!store.Find(author.externalId))
            store.SetProfile(author.externalId, {{"idExternal", author.externalId}, {"firstName", author.firstName}});
}

// Any use creates the channel, even a read by "getMessages". The returned reference stays valid
// when other languages are added, because map nodes do not move, but not after Clear.
std::deque<ChatLine>& ChatServer::Channel(const std::string& lang) {
    auto [it, added] = _channels.try_emplace(lang);
    if (added && _seeded) {
        const std::int64_t now = _state.Part<Game::GameContent>().UnixNow();
        const std::array<std::pair<const SeedAuthor*, const char*>, 3> seeds{
            {{&kSeedAuthors[0], "Welcome to the room :)"},
             {&kSeedAuthors[1], "Good luck everyone (bingo)"},
             {&kSeedAuthors[0], "Two more balls and I have it :)"}}};
        std::int64_t age = 90;
        for (const auto& [author, text] : seeds) {
            // The ages run 90, 60, 30, so with a clock of 1000 the lines are dated 910, 940 and
            // 970, oldest first like real ones. On a fresh server the first channel takes ids 1 to
            // 3 and the second continues from there.
            it->second.push_back({_nextId++, author->externalId, author->firstName, text, now - age});
            age -= 30;
        }
    }
    return it->second;
}

// Ignored authors are dropped before the cut to kReplyLines, so their lines use up none of the
// reader's places: of 60 lines with 15 ignored, all 45 others are sent; with none ignored, the cut
// starts at index 10. The pointers hold because the channel does not change during the call.
std::string ChatServer::Lines(const std::string& lang, const Member& reader) {
    std::vector<const ChatLine*> shown;
    for (const auto& line : Channel(lang))
        if (std::find(reader.ignored.begin(), reader.ignored.end(), line.externalId) == reader.ignored.end())
            shown.push_back(&line);
    const std::size_t from = shown.size() > kReplyLines ? shown.size() - kReplyLines : 0;
    boost::json::object body;
    for (std::size_t i = from; i < shown.size(); ++i) {
        const ChatLine& line = *shown[i];
        body[std::to_string(line.id)] = {{"id", line.id},
                                         {"idExternal", line.externalId},
                                         {"nickName", line.nickName},
                                         {"message", line.message},
                                         {"date", line.date}};
    }
    return boost::json::serialize(body);
}

Game::ActionReply ChatServer::Handle(const std::optional<Platform::Http::FormFields>& fields) {
    if (!fields) return ErrorReply(Game::ErrorCode::kBadForm, "The body is not a well-formed form");
    const std::string* act = FieldOf(*fields, "act");
    const std::string actText = act ? *act : std::string();
    // The first absent field in this order is the one reported. The loop also makes the unchecked
    // dereferences of "lang", "idExternal" and "authKey" below valid; an empty value passes it.
    for (const char* name : {"act", "authKey", "idExternal", "network", "lang"})
        if (!FieldOf(*fields, name)) return Missing(actText, name);
    const bool known = std::find_if(kActs.begin(), kActs.end(), [&](const char* a) { return actText == a; }) !=
                           kActs.end() ||
                       actText == kBlockAct;
    if (!known) return ErrorReply(Game::ErrorCode::kUnknownAction, "Unknown act \"" + actText + "\"", actText);

    const std::string& lang = *FieldOf(*fields, "lang");
    const std::string& externalId = *FieldOf(*fields, "idExternal");
    auto& store = _state.Part<Accounts::AccountStore>();
    Accounts::Account* account = store.FindBySession(*FieldOf(*fields, "authKey"));
    // A live key is not enough: it must belong to the account the form names, or one player could
    // act under another's id.
    if (!account || account->externalId != externalId)
        return ErrorReply(kInvalidSession, "The session is not the live one of this account", actText);

    if (actText == "auth") {
        const std::string* nick = FieldOf(*fields, "nickName");
        if (!nick) return Missing(actText, "nickName");
        const auto trimmed = Platform::Unicode::Trim(*nick);
        if (trimmed.empty()) return ErrorReply(kBadParameter, "The nickname is blank", actText);
        // The chat name is the player's first name as the account holds it: a form that names
        // anyone else ("Ada", "Admin") would have the room read lines under that name.
        const auto* firstName = account->player.if_contains("firstName");
        // Both sides are trimmed before they are compared, so " Ada " matches a stored "Ada".
        if (!firstName || !firstName->is_string() ||
            Platform::Unicode::Trim(std::string_view(firstName->as_string())) != trimmed)
            return ErrorReply(kBadParameter, "The nickname is not the player's own first name", actText);
        // Reached only once the name is accepted, so a refused "auth" leaves an earlier
        // authorisation as it was. Authorising again reuses the record and thus keeps the ignore
        // list.
        Member& member = _members[externalId];
        member.sessionHash = account->sessionHash;
        member.nickName = std::string(trimmed);
        return Game::SuccessReply({{"id", account->player.contains("uid") ? account->player["uid"] : 0}});
    }

    const auto found = _members.find(externalId);
    // When the account's session hash changes, the stored one no longer matches and the player
    // must send "auth" again.
    if (found == _members.end() || found->second.sessionHash != account->sessionHash)
        return ErrorReply(kNotAuthorized, "Authorise this session first", actText);
    Member& member = found->second;
    const std::int64_t now = _state.Part<Game::GameContent>().UnixNow();

    if (actText == "getMessages") return ActionReply{200, Lines(lang, member)};
    if (actText == "saveMessage") {
        const std::string* message = FieldOf(*fields, "message");
        if (!message) return Missing(actText, "message");
        const auto length = Platform::Unicode::Utf16Length(Platform::Unicode::Trim(*message));
        if (length < 1 || length > kMaxMessageLength)
            return ErrorReply(kBadParameter, "A message holds 1 to 256 characters", actText);
        // A block ends at the very second it holds: one stored as 4600 refuses at 4599 and lets
        // the message through at 4600. Only sending is refused; reading still works.
        if (const auto block = _blocks.find(externalId); block != _blocks.end() && block->second > now)
            return ErrorReply(kBlocked, "The account is blocked from the chat", actText);
        // Channel runs before the new id is taken, so a message that opens a seeded channel is
        // numbered after the seeds: 4 on a fresh server, not 1.
        Channel(lang).push_back({_nextId++, externalId, member.nickName, *message, now});
        return ActionReply{200, Lines(lang, member)};
    }
    if (actText == "ignoreUser" || actText == "unIgnoreUser") {
        const std::string* other = FieldOf(*fields, "ignoredId");
        if (!other) return Missing(actText, "ignoredId");
        auto& list = member.ignored;
        const auto at = std::find(list.begin(), list.end(), *other);
        if (actText == "ignoreUser") {
            // An empty id, the player's own id and one already listed change nothing and answer
            // false; the id is not checked against known accounts.
            if (other->empty() || *other == externalId || at != list.end()) return Text(false);
            list.push_back(*other);
            return Text(true);
        }
        if (at == list.end()) return Text(false);
        list.erase(at);
        return Text(true);
    }
    if (actText == "getIgnoredUsers") {
        boost::json::array ids;
        for (const auto& id : member.ignored) ids.emplace_back(id);
        return ActionReply{200, boost::json::serialize(ids)};
    }
    if (actText == "reportUser") {
        const std::string* reported = FieldOf(*fields, "reportId");
        const std::string* messageId = FieldOf(*fields, "messageId");
        if (!reported) return Missing(actText, "reportId");
        if (!messageId) return Missing(actText, "messageId");
        const auto id = Game::ParseDecimal(*messageId);
        bool held = false;
        // Ids are unique across channels, so the search needs no language and a line can be
        // reported from any room. Text that is no whole number, such as "5x", skips the search and
        // ends as NO_SUCH_MESSAGE.
        if (id)
            for (const auto& [channel, lines] : _channels)
                for (const auto& line : lines) held = held || (line.id == *id && line.externalId == *reported);
        if (!held) return ErrorReply(kNoSuchMessage, "No line " + *messageId + " of that author", actText);
        _reports.push_back({externalId, *reported, *id});
        return Game::SuccessReply({{"reported", 1}});
    }
    // blockUser: an administrator's right, checked here since any client can post the call.
    const auto* admin = account->player.if_contains("admin");
    // The right is accepted as the integer 1 or the text "1"; a JSON true does not count.
    const bool isAdmin = admin && ((admin->is_int64() && admin->as_int64() == 1) ||
                                   (admin->is_string() && admin->as_string() == "1"));
    if (!isAdmin) return ErrorReply(kNotAdmin, "Only an administrator blocks players", actText);
    const std::string* blocked = FieldOf(*fields, "blockedId");
    const std::string* time = FieldOf(*fields, "blockTime");
    if (!blocked) return Missing(actText, "blockedId");
    if (!time) return Missing(actText, "blockTime");
    std::int64_t seconds = 0;
    if (*time == "HOUR")
        seconds = 3600;
    else if (*time == "DAY")
        seconds = 86400;
    else if (*time == "MONTH")
        seconds = 30 * 86400;
    else
        return ErrorReply(kBadParameter, "The block time is none of HOUR, DAY, MONTH", actText);
    // A new block replaces the old one instead of adding to it, so HOUR after DAY shortens the
    // block. At a clock of 1000, HOUR stores 4600.
    _blocks[*blocked] = now + seconds;
    return Game::SuccessReply({{"blocked", 1}});
}

void ChatServer::AddLine(const std::string& lang, std::string externalId, std::string nickName,
                         std::string message) {
    // Looking up the channel first lets its seeds take their ids and places ahead of this line.
    auto& channel = Channel(lang);
    channel.push_back({_nextId++, std::move(externalId), std::move(nickName), std::move(message),
                       _state.Part<Game::GameContent>().UnixNow()});
}

// Turning seeding off keeps channels empty when they are next created. The id counter runs on, so
// no earlier id is reused, and members, blocks and reports stay.
void ChatServer::Clear() {
    _channels.clear();
    _seeded = false;
}

}  // namespace Server::Chat
