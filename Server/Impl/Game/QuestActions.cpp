// The quests and achievements of "api.game.php", on the server's clock (GameContent::UnixNow).
//
// The account keeps its progress in its raw player keys, as the account call answers them:
// "quests" (quest id -> {"idQuests","added","count","completed","completedDate","awarded",
// "expired"}, dates in unix seconds, flags 0 or 1), "questsShowHistory" (quest id -> unix
// seconds), "achievementsCounters" (name -> {"counter","counterChanged"}) and "achievements"
// (id -> {"idAchievements","completed","notificated","awarded","completedDate","awardedDate"}).
// Awards are the catalogue's JSON texts: "credits" adds to the account's credits, a booster code
// ("double_daub") to that booster's amount. Every claim is paid once: a replayed request finds the
// record marked and pays nothing.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"

#include "Platform/Codec/Codec.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>

namespace Server::Game {
namespace {

namespace json = boost::json;
using Accounts::Account;

constexpr std::size_t kMaxIds = 50;
constexpr std::size_t kMaxCounters = 32;
constexpr std::size_t kMaxCounterName = 40;
// Longest Base64 text accepted: 65536 characters, which decode to at most 49152 bytes. The
// inflated text has its own limit because a short zlib stream can expand to far more than its own
// size.
constexpr std::size_t kMaxEncodedCounters = 1 << 16;
constexpr std::size_t kMaxInflatedCounters = 1 << 16;
constexpr std::int64_t kOpenLevelTo = 32767;
constexpr std::int64_t kDay = 24 * 60 * 60;

namespace QuestError {
inline constexpr const char* kUnknownAchievement = "UNKNOWN_ACHIEVEMENT";
inline constexpr const char* kAchievementNotReached = "ACHIEVEMENT_NOT_REACHED";
}  // namespace QuestError

std::int64_t Now(ServerState& state) {
    return state.Part<GameContent>().UnixNow();
}

// Returns the object under the key for editing in place. A missing key or a value of another type
// is first replaced by an empty object, which discards what was there.
json::object& ObjectKey(json::object& player, std::string_view key) {
    auto& value = player[key];
    if (!value.is_object()) value = json::object();
    return value.as_object();
}

// A missing member reads as 0, so a record without a flag counts as not completed, not awarded and
// not expired.
std::int64_t Member(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value ? IntOf(*value) : 0;
}

// Gives catalogue values one textual form: a string comes back without quotes, anything else as
// its JSON text. A weekdays value of 3 thus reads as "3", and an award stored as an object parses
// like one stored as text.
std::string Text(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    if (!value) return {};
    if (value->is_string()) return std::string(value->get_string());
    return json::serialize(*value);
}

// A JSON array of at most 50 whole numbers in the 32-bit range; nothing otherwise.
std::optional<std::vector<std::int64_t>> IdArray(std::string_view text) {
    boost::system::error_code ec;
    const auto parsed = json::parse(text, ec);
    if (ec || !parsed.is_array() || parsed.as_array().size() > kMaxIds) return std::nullopt;
    std::vector<std::int64_t> ids;
    for (const auto& element : parsed.as_array()) {
        std::int64_t id = 0;
        // Numbers written as 5.0 or 1e3 parse as doubles and fail here. One unfit element rejects
        // the whole array, so callers do not act on part of a list.
        if (element.is_int64())
            id = element.get_int64();
        else if (element.is_uint64() && element.get_uint64() <= static_cast<std::uint64_t>(INT32_MAX))
            id = static_cast<std::int64_t>(element.get_uint64());
        else
            return std::nullopt;
        if (id < INT32_MIN || id > INT32_MAX) return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

// ---- the quest catalogue ----

struct QuestDefinition {
    std::int64_t id = 0;
    bool active = false;
    std::string interval;
    std::optional<std::string> weekdays;
    std::int64_t target = 0;
    // Time allowed from the record's added date; it is multiplied by 60 before it is compared with
    // unix seconds.
    std::int64_t minutes = 0;
    json::object award;
    json::object raw;
};

// Matches the entry's own "id" member, not the key it is stored under. The result holds copies, so
// it outlives the local catalogue data.
std::optional<QuestDefinition> FindQuest(ServerState& state, std::int64_t id) {
    const auto data = state.Part<GameContent>().GameData();
    const auto* quests = data.if_contains("quests");
    if (!quests || !quests->is_object()) return std::nullopt;
    for (const auto& [key, entry] : quests->as_object()) {
        if (!entry.is_object() || Member(entry.as_object(), "id") != id) continue;
        const auto& raw = entry.as_object();
        QuestDefinition quest;
        quest.id = id;
        quest.raw = raw;
        const auto* active = raw.if_contains("active");
        quest.active = active && IntOf(*active) != 0;
        quest.interval = Text(raw, "levels_interval");
        if (raw.contains("weekdays")) quest.weekdays = Text(raw, "weekdays");
        quest.target = Member(raw, "trigger_value");
        quest.minutes = Member(raw, "quest_time_minutes");
        boost::system::error_code ec;
        // The award is JSON text inside the entry. If it does not parse to an object, the quest is
        // still found but its award stays empty and pays nothing.
        if (const auto award = json::parse(Text(raw, "award"), ec); !ec && award.is_object())
            quest.award = award.as_object();
        return quest;
    }
    return std::nullopt;
}

// Cuts at each comma without trimming and returns at least one piece: "1,,3" gives "1", "" and
// "3". A blank after a comma stays in its piece, so "1, 3" would not match weekday 3.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(',', start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

// The client's level rule: "[" / "(" and "]" / ")" around the bounds, "~" for no upper bound;
// a quest without a readable interval admits no level.
bool LevelAdmits(const std::string& interval, std::int64_t level) {
    // "[5,10)" splits into "[5" and "10)"; dropping the first character of one and the last of the
    // other leaves 5 and 10, and the brackets then admit levels 5 to 9. "(5,10]" admits 6 to 10.
    const auto pieces = Split(interval);
    if (pieces.size() < 2 || pieces[0].size() < 2 || pieces[1].size() < 2) return false;
    const auto from = ParseDecimal(std::string_view(pieces[0]).substr(1));
    const auto upper = std::string_view(pieces[1]).substr(0, pieces[1].size() - 1);
    const auto to = upper == "~" ? std::optional<std::int64_t>(kOpenLevelTo) : ParseDecimal(upper);
    if (!from || !to) return false;
    const bool lower = pieces[0].front() == '[' ? *from <= level : *from < level;
    return pieces[1].back() == ']' ? level <= *to && lower : lower && level < *to;
}

// The client's weekday rule on the server's UTC day: "all" or no list admits every day; a list
// admits its days when a day has passed since the last completion.
bool WeekdayAdmits(const QuestDefinition& quest, std::int64_t now, const json::object* record) {
    if (!quest.weekdays) return true;
    const auto days = Split(*quest.weekdays);
    if (std::find(days.begin(), days.end(), "all") != days.end()) return true;
    // Days are numbered from Sunday as 0. At now = 259200 three days have passed since the epoch,
    // so (3 + 4) % 7 = 0, a Sunday.
    const std::int64_t weekday = ((now / kDay) % 7 + 4) % 7;  // 1970-01-01 was a Thursday
    if (std::find(days.begin(), days.end(), std::to_string(weekday)) == days.end()) return false;
    const std::int64_t completed = record ? Member(*record, "completedDate") : 0;
    return now - completed >= kDay;
}

// Collected quests stay until the server's next UTC midnight, so a quest is offered once a day.
void DropYesterdaysAwarded(json::object& quests, std::int64_t now) {
    // Keys are collected first because erasing from the object while looping over it would disturb
    // the iteration. Whole days are compared: a reward collected at 86399 falls on day 0 and is
    // dropped from 86400 on, one second later.
    std::vector<std::string> gone;
    for (const auto& [id, record] : quests)
        if (record.is_object() && Member(record.as_object(), "awarded") == 1 &&
            Member(record.as_object(), "awardedDate") / kDay < now / kDay)
            gone.emplace_back(id);
    for (const auto& id : gone) quests.erase(id);
}

// Open for progress: none of the three end marks is set. CheckExpireQuests expires only such
// records, so a completed quest waiting for its reward keeps it.
bool Running(const json::object& record) {
    return Member(record, "completed") != 1 && Member(record, "awarded") != 1 &&
           Member(record, "expired") != 1;
}

// Builds the reply form of a record with exactly these seven members, an absent one as 0. The
// awardedDate member is left out; it stays in the account for DropYesterdaysAwarded.
json::object PublicRecord(const json::object& record) {
    json::object out;
    for (const char* key : {"idQuests", "added", "count", "completed", "completedDate", "awarded", "expired"})
        out[key] = record.contains(key) ? record.at(key) : json::value(0);
    return out;
}

// Adds the award to the account: "credits" to its credits, a booster code to that booster.
void Pay(Account& account, const json::object& award) {
    for (const auto& [key, value] : award) {
        const std::int64_t amount = IntOf(value);
        if (amount <= 0) continue;
        if (key == "credits") {
            account.player["credits"] = IntOf(account.player["credits"]) + amount;
            continue;
        }
        // Boosters are matched by the code inside each entry, not by the entry's key. A code that
        // no entry carries adds nothing, since boosters are not created here.
        auto& boosters = ObjectKey(account.player, "powerUps");
        for (auto& [id, booster] : boosters)
            if (booster.is_object() && Text(booster.as_object(), "code") == key)
                booster.as_object()["amount"] = Member(booster.as_object(), "amount") + amount;
    }
}

// ---- the quest actions ----

ActionReply LoadQuests(const ActionRequest&, ServerState& state, Account&) {
    const auto data = state.Part<GameContent>().GameData();
    const auto* quests = data.if_contains("quests");
    return SuccessReply({{"quests", quests && quests->is_object() ? *quests : json::object()}});
}

ActionReply StartQuests(const ActionRequest&, ServerState& state, Account& account) {
    auto& quests = ObjectKey(account.player, "quests");
    // Pruning changes the account in memory and is not saved here. Nothing depends on that,
    // because the next call that prunes would drop the same records again.
    DropYesterdaysAwarded(quests, Now(state));
    json::object running;
    for (const auto& [id, record] : quests)
        if (record.is_object() && Running(record.as_object())) running[id] = PublicRecord(record.as_object());
    return SuccessReply({{"startQuests", running}});
}

// Checks both lists before changing anything, then marks all ids as shown and tries to start those
// in idsStart. Ids that may not start are passed over without an error; the client sees the
// outcome in the answered records.
ActionReply ShowQuests(const ActionRequest& request, ServerState& state, Account& account) {
    const auto ids = IdArray(request.Required("ids"));
    if (!ids) return BadParameter(request, "ids", "is not a JSON array of at most 50 whole numbers");
    const auto idsStart = IdArray(request.Required("idsStart"));
    if (!idsStart)
        return BadParameter(request, "idsStart", "is not a JSON array of at most 50 whole numbers");
    for (const auto id : *idsStart)
        if (std::find(ids->begin(), ids->end(), id) == ids->end())
            return BadParameter(request, "idsStart", "holds an id that \"ids\" does not");

    const std::int64_t now = Now(state);
    const std::int64_t level = IntOf(account.player["level"]);
    auto& history = ObjectKey(account.player, "questsShowHistory");
    auto& quests = ObjectKey(account.player, "quests");
    // Must run before the start loop: a quest collected yesterday may still have its record, and
    // that record would stop the quest from starting again.
    DropYesterdaysAwarded(quests, now);
    for (const auto id : *ids) history[std::to_string(id)] = now;
    for (const auto id : *idsStart) {
        const std::string key = std::to_string(id);
        const auto quest = FindQuest(state, id);
        const auto* existing = quests.if_contains(key);
        const json::object* record = existing && existing->is_object() ? &existing->as_object() : nullptr;
        if (!quest || !quest->active || !LevelAdmits(quest->interval, level) ||
            !WeekdayAdmits(*quest, now, record))
            continue;
        // Only an expired record may be overwritten; replacing another would throw away its
        // progress or allow a second reward on the same day.
        if (record && Member(*record, "expired") != 1) continue;  // running, completed or collected
        quests[key] = json::object{{"idQuests", id},     {"added", now}, {"count", 0},  {"completed", 0},
                                   {"completedDate", 0}, {"awarded", 0}, {"expired", 0}};
    }
    json::object answered;
    for (const auto id : *ids)
        if (const auto* record = quests.if_contains(std::to_string(id)); record && record->is_object())
            answered[std::to_string(id)] = PublicRecord(record->as_object());
    state.Part<Accounts::AccountStore>().Save();
    return SuccessReply({{"startQuests", answered}});
}

// The seven members of a saved record, in their types; nothing when one is missing or wrong.
std::optional<std::pair<std::int64_t, std::int64_t>> SavedRecord(const json::value& value) {
    if (!value.is_object()) return std::nullopt;
    const auto& record = value.as_object();
    const auto whole = [&](const char* key) -> std::optional<std::int64_t> {
        const auto* member = record.if_contains(key);
        if (!member || !member->is_int64()) return std::nullopt;
        return member->get_int64();
    };
    // The client's flags and dates are checked for type only and then dropped. Just the id and the
    // count are returned, so SaveUserQuests decides completion and its date itself.
    for (const char* key : {"Completed", "Awarded", "Expired"})
        if (!record.contains(key) || !record.at(key).is_bool()) return std::nullopt;
    for (const char* key : {"StartedDate", "CompletedDate"})
        if (!record.contains(key) || !record.at(key).is_string()) return std::nullopt;
    const auto id = whole("QuestId");
    const auto count = whole("Value");
    // Three flags, two dates and two numbers make seven, so once all of them are found, a size of
    // 7 means there is no other member.
    if (!id || !count || record.size() != 7) return std::nullopt;
    return std::make_pair(*id, *count);
}

// Checks the form of all records before touching the account, then judges each one alone: accepted
// ones go to saved, the rest to refused, and the reply is a success either way.
ActionReply SaveUserQuests(const ActionRequest& request, ServerState& state, Account& account) {
    boost::system::error_code ec;
    const auto parsed = json::parse(request.Required("quests"), ec);
    if (ec || !parsed.is_array() || parsed.as_array().size() > kMaxIds)
        return BadParameter(request, "quests", "is not a JSON array of at most 50 records");
    std::vector<std::pair<std::int64_t, std::int64_t>> records;
    for (const auto& element : parsed.as_array()) {
        const auto record = SavedRecord(element);
        if (!record) return BadParameter(request, "quests", "holds a record without its seven members");
        records.push_back(*record);
    }

    const std::int64_t now = Now(state);
    auto& quests = ObjectKey(account.player, "quests");
    json::object saved;
    json::array refused;
    for (const auto& [id, value] : records) {
        const std::string key = std::to_string(id);
        auto* stored = quests.if_contains(key);
        const auto quest = FindQuest(state, id);
        if (!stored || !stored->is_object() || !quest) {
            refused.push_back(id);
            continue;
        }
        auto& record = stored->as_object();
        // With added = 1000 and 30 minutes the deadline is 1000 + 1800 = 2800, and a save at 2800
        // is already late.
        const bool late = Member(record, "added") + quest->minutes * 60 <= now && quest->minutes > 0;
        // Refusal leaves the stored record as it was, so a quest completed in time but reported
        // again after its deadline can still be collected.
        if (Member(record, "awarded") == 1 || Member(record, "expired") == 1 || late) {
            refused.push_back(id);
            continue;
        }
        if (Member(record, "completed") != 1) {
            // A value below the stored count is ignored and the target caps the result: with 3
            // stored and a target of 10, a sent 2 keeps 3, while a sent 99 gives 10 and completes
            // the quest.
            const std::int64_t count = std::min(std::max(Member(record, "count"), value), quest->target);
            record["count"] = count;
            if (count >= quest->target) {
                record["completed"] = 1;
                record["completedDate"] = now;
            }
        }
        saved[key] = PublicRecord(record);
    }
    state.Part<Accounts::AccountStore>().Save();
    return SuccessReply({{"quests", saved}, {"refused", refused}});
}

// Answers only the ids whose mark changes in this call, so an immediate repeat does not list them
// again. The expired mark is what lets ShowQuests start the quest anew.
ActionReply CheckExpireQuests(const ActionRequest& request, ServerState& state, Account& account) {
    const auto ids = IdArray(request.Required("ids"));
    if (!ids) return BadParameter(request, "ids", "is not a JSON array of at most 50 whole numbers");
    const std::int64_t now = Now(state);
    auto& quests = ObjectKey(account.player, "quests");
    json::array expired;
    for (const auto id : *ids) {
        auto* stored = quests.if_contains(std::to_string(id));
        const auto quest = FindQuest(state, id);
        if (!stored || !stored->is_object() || !quest || !Running(stored->as_object())) continue;
        if (Member(stored->as_object(), "added") + quest->minutes * 60 > now) continue;
        stored->as_object()["expired"] = 1;
        expired.push_back(id);
    }
    state.Part<Accounts::AccountStore>().Save();
    return SuccessReply({{"expired", expired}});
}

// Pays from the catalogue's current award, not from anything the client sent. Ids that are
// unknown, unfinished or already paid are left out of the awards without an error.
ActionReply CollectQuestsReward(const ActionRequest& request, ServerState& state, Account& account) {
    const auto ids = IdArray(request.Required("ids"));
    if (!ids) return BadParameter(request, "ids", "is not a JSON array of at most 50 whole numbers");
    const std::int64_t now = Now(state);
    auto& quests = ObjectKey(account.player, "quests");
    json::object awards;
    for (const auto id : *ids) {
        auto* stored = quests.if_contains(std::to_string(id));
        const auto quest = FindQuest(state, id);
        if (!stored || !stored->is_object() || !quest) continue;
        auto& record = stored->as_object();
        if (Member(record, "completed") != 1 || Member(record, "awarded") == 1) continue;
        Pay(account, quest->award);
        record["awarded"] = 1;
        // DropYesterdaysAwarded compares this date; until the next UTC midnight the record stays
        // and blocks a restart in ShowQuests.
        record["awardedDate"] = now;
        awards[std::to_string(id)] = quest->award;
    }
    state.Part<Accounts::AccountStore>().Save();
    return SuccessReply({{"awards", awards}});
}

// ---- the achievements ----

bool IsCounterName(std::string_view name) {
    // The cast below is needed because std::isalnum is undefined for negative values, which bytes
    // above 127 become where char is signed.
    if (name.empty() || name.size() > kMaxCounterName) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// "counters": Base64 of a zlib stream of a JSON object of at most 32 counters; `why` otherwise.
std::optional<std::vector<std::pair<std::string, std::int64_t>>> DecodeCounters(std::string_view text,
                                                                                std::string& why) {
    if (text.size() > kMaxEncodedCounters) {
        why = "is too long";
        return std::nullopt;
    }
    std::string inflated;
    // Exceptions from decoding or inflating become a reason text here, so the caller can answer a
    // parameter error.
    try {
        inflated = InflateBounded(Platform::Codec::Base64Decode(text), kMaxInflatedCounters);
    } catch (const std::exception& e) {
        why = std::string("is not Base64 of a zlib stream: ") + e.what();
        return std::nullopt;
    }
    boost::system::error_code ec;
    const auto parsed = json::parse(inflated, ec);
    if (ec || !parsed.is_object() || parsed.as_object().size() > kMaxCounters) {
        why = "does not hold a JSON object of at most 32 counters";
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::int64_t>> counters;
    for (const auto& [name, value] : parsed.as_object()) {
        // Stays -1 for a string, boolean, null or fraction, so the range check below rejects a
        // wrong type and a negative number with the same test.
        std::int64_t number = -1;
        if (value.is_int64()) number = value.get_int64();
        if (value.is_uint64() && value.get_uint64() <= static_cast<std::uint64_t>(INT32_MAX))
            number = static_cast<std::int64_t>(value.get_uint64());
        if (!IsCounterName(name) || number < 0 || number > INT32_MAX) {
            why =
                "holds a counter that is not a name of letters and digits with a whole number of 0 to 2^31-1";
            return std::nullopt;
        }
        counters.emplace_back(std::string(name), number);
    }
    return counters;
}

// For a value of 10, a counter of 10 satisfies "=" and the default but not ">"; a counter of 11
// satisfies ">" and the default but not "=".
bool Reaches(const std::string& cond, std::int64_t counter, std::int64_t value) {
    if (cond == ">" || cond == "greater") return counter > value;
    if (cond == "=" || cond == "==") return counter == value;
    return counter >= value;  // ">=" and anything the catalogue leaves unsaid
}

// Returns a copy because the catalogue data is local to this function. A missing section gives an
// empty object, so callers can loop without a check.
json::object Achievements(ServerState& state) {
    const auto data = state.Part<GameContent>().GameData();
    const auto* achievements = data.if_contains("achievements");
    return achievements && achievements->is_object() ? achievements->as_object() : json::object();
}

// Stores the sent counters, then tests the catalogue against all stored ones, so a counter sent
// earlier counts too. Reached achievements are only recorded as unpaid; GetAwardForAchievements
// pays them.
ActionReply GetNewAchievements(const ActionRequest& request, ServerState& state, Account& account) {
    std::string why;
    const auto counters = DecodeCounters(request.Required("counters"), why);
    if (!counters) return BadParameter(request, "counters", why);
    const std::int64_t now = Now(state);
    auto& stored = ObjectKey(account.player, "achievementsCounters");
    for (const auto& [name, value] : *counters) {
        auto* old = stored.if_contains(name);
        // Skipping an equal value keeps counterChanged at the time of the last real change.
        if (old && old->is_object() && Member(old->as_object(), "counter") == value) continue;
        stored[name] = json::object{{"counter", value}, {"counterChanged", now}};
    }
    auto& records = ObjectKey(account.player, "achievements");
    json::object reached;
    for (const auto& [code, entry] : Achievements(state)) {
        if (!entry.is_object()) continue;
        const auto& definition = entry.as_object();
        const std::string id = std::to_string(Member(definition, "id"));
        // Once a record exists, a later drop of the counter neither removes it nor announces the
        // achievement again.
        if (Member(definition, "enabled") != 1 || records.contains(id)) continue;
        const auto* counter = stored.if_contains(Text(definition, "field"));
        if (!counter || !counter->is_object()) continue;
        if (!Reaches(Text(definition, "cond"), Member(counter->as_object(), "counter"),
                     Member(definition, "value")))
            continue;
        records[id] = json::object{{"idAchievements", Member(definition, "id")},
                                   {"completed", 1},
                                   {"notificated", 1},
                                   {"awarded", 0},
                                   {"completedDate", now},
                                   {"awardedDate", 0}};
        reached[code] = definition;
    }
    state.Part<Accounts::AccountStore>().Save();
    // The account part holds all achievement records by id. The top-level achievements member
    // holds only the definitions reached in this call, under their catalogue keys, and is absent
    // when there are none.
    json::object body{{"account", json::object{{"achievements", records}}}};
    if (!reached.empty()) body["achievements"] = reached;
    return SuccessReply(body);
}

// Checks the catalogue before the account, so an unknown id and an unreached achievement get
// different error codes. A repeated request still succeeds but answers an empty award and pays
// nothing.
ActionReply GetAwardForAchievements(const ActionRequest& request, ServerState& state, Account& account) {
    const auto id = ParseDecimal(request.Required("idAchievements"));
    if (!id) return BadParameter(request, "idAchievements", "is not a decimal number");
    std::optional<json::object> definition;
    for (const auto& [code, entry] : Achievements(state))
        if (entry.is_object() && Member(entry.as_object(), "id") == *id) definition = entry.as_object();
    if (!definition)
        return ErrorReply(QuestError::kUnknownAchievement, "There is no achievement " + std::to_string(*id),
                          request.action);
    auto& records = ObjectKey(account.player, "achievements");
    auto* record = records.if_contains(std::to_string(*id));
    if (!record || !record->is_object() || Member(record->as_object(), "completed") != 1)
        return ErrorReply(QuestError::kAchievementNotReached,
                          "The achievement " + std::to_string(*id) + " has not been reached", request.action);
    json::object award;
    if (Member(record->as_object(), "awarded") != 1) {
        boost::system::error_code ec;
        if (const auto parsed = json::parse(Text(*definition, "award"), ec); !ec && parsed.is_object())
            award = parsed.as_object();
        Pay(account, award);
        // Set before Save, so the payment and the mark that prevents a second one are saved
        // together.
        record->as_object()["awarded"] = 1;
        record->as_object()["awardedDate"] = Now(state);
        state.Part<Accounts::AccountStore>().Save();
    }
    return SuccessReply({{"awardAchievements", json::object{{"idAchievements", *id}, {"award", award}}}});
}

}  // namespace

// Each name list repeats the parameters its handler reads through request.Required, so the two
// must change together. RequireSession wraps the handlers, which all take the Account they work
// on.
void RegisterQuestActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "loadQuests", {}, RequireSession(&LoadQuests)});
    registry.Add({Script::kGame, "startQuests", {}, RequireSession(&StartQuests)});
    registry.Add({Script::kGame, "showQuests", {"ids", "idsStart"}, RequireSession(&ShowQuests)});
    registry.Add({Script::kGame, "saveUserQuests", {"quests"}, RequireSession(&SaveUserQuests)});
    registry.Add({Script::kGame, "checkExpireQuests", {"ids"}, RequireSession(&CheckExpireQuests)});
    registry.Add({Script::kGame, "collectQuestsReward", {"ids"}, RequireSession(&CollectQuestsReward)});
    registry.Add({Script::kGame, "getNewAchievements", {"counters"}, RequireSession(&GetNewAchievements)});
    registry.Add({Script::kGame,
                  "getAwardForAchievements",
                  {"idAchievements"},
                  RequireSession(&GetAwardForAchievements)});
}

}  // namespace Server::Game
