// The bonus calls of the game script: the daily and three-hourly bonuses (plain "1" or "0"), the
// daily wheel's spin, which takes the daily bonus, and the bingo chest. Each bonus is taken at
// most once per interval on the server's clock, so a replay within the interval changes nothing.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"

#include <algorithm>
#include <random>

namespace Server::Game {
namespace {

using Accounts::Account;
using Accounts::AccountStore;

namespace BonusError {
// Only the wheel sends this code; the two plain bonuses report the same refusal as "0".
inline constexpr const char* kNotReady = "BONUS_NOT_READY";
inline constexpr const char* kChestNotFull = "CHEST_NOT_FULL";
}  // namespace BonusError

constexpr std::int64_t kHour = 3600;
// In seconds, 72000: a daily bonus taken at 1000000 can be taken again from 1072000 on.
constexpr std::int64_t kDailyInterval = 20 * kHour;
constexpr std::int64_t kHourlyInterval = 3 * kHour;
constexpr std::int64_t kDailyStreakWindow = 48 * kHour;  // a daily bonus within it continues the run
// The bonus popups name no amount from the game's data: they read the packaged term "+4 TICKETS",
// so both bonuses pay exactly that.
constexpr std::int64_t kDailyTickets = 4;
constexpr std::int64_t kHourlyTickets = 4;
// Pieces one opening consumes, not a cap on what is held: a player with 13 keeps 3.
constexpr std::int64_t kChestSize = 10;
constexpr std::int64_t kChestCredits = 500;
constexpr std::int64_t kFriendBonus = 0;  // no friends to count until the social features come
constexpr const char* kChestSubcode = "chest";

// A missing key reads as 0, so a new account has no credits, a zero count and a timestamp that
// IsReady takes for "never taken".
std::int64_t Number(const boost::json::object& raw, std::string_view key) {
    const auto* value = raw.if_contains(key);
    return value ? IntOf(*value) : 0;
}

// Changes the account in memory only; each caller saves once, after its other changes.
void AddCredits(Account& account, std::int64_t amount) {
    account.player["credits"] = Number(account.player, "credits") + amount;
}

// A stored time of 0 means the bonus was never taken and is ready at once. Otherwise the bound is
// inclusive: with a three-hour interval, 10800 seconds after the last one is ready and 10799 is
// not.
bool IsReady(const Account& account, std::string_view timeKey, std::int64_t interval, std::int64_t now) {
    const std::int64_t last = Number(account.player, timeKey);
    return last == 0 || now - last >= interval;
}

// A refusal is status 200 too, so only the body tells the two outcomes apart.
ActionReply PlainReply(bool taken) {
    return {200, taken ? "1" : "0", "text/plain; charset=utf-8"};
}

// Takes the daily bonus: the run of daily bonuses goes on when the last one is under 48 hours old.
void TakeDailyBonus(Account& account, std::int64_t now) {
    const std::int64_t last = Number(account.player, "lastDailyBonusTime");
    // The gap has to be strictly under 172800 seconds. As callers let nothing through before 20
    // hours, a run goes on for gaps from 20 up to just under 48 hours; at 48 hours exactly the
    // count restarts at 1.
    const bool continued = last != 0 && now - last < kDailyStreakWindow;
    account.player["dailyBonusCount"] = continued ? Number(account.player, "dailyBonusCount") + 1 : 1;
    account.player["lastDailyBonusTime"] = now;
}

// Shares "lastDailyBonusTime" with SpinWheel, so whichever comes first makes the other refuse for
// 20 hours. The credits and the new time are both set before the one save.
ActionReply CollectDaily(const ActionRequest&, ServerState& state, Account& account) {
    const std::int64_t now = state.Part<GameContent>().UnixNow();
    if (!IsReady(account, "lastDailyBonusTime", kDailyInterval, now)) return PlainReply(false);
    AddCredits(account, kDailyTickets);
    TakeDailyBonus(account, now);
    state.Part<AccountStore>().Save();
    return PlainReply(true);
}

// Keeps its own timestamp and counts no run, so it neither delays the daily bonus nor is delayed
// by it.
ActionReply CollectHourly(const ActionRequest&, ServerState& state, Account& account) {
    const std::int64_t now = state.Part<GameContent>().UnixNow();
    if (!IsReady(account, "last3HoursBonusTime", kHourlyInterval, now)) return PlainReply(false);
    AddCredits(account, kHourlyTickets);
    account.player["last3HoursBonusTime"] = now;
    state.Part<AccountStore>().Save();
    return PlainReply(true);
}

// The readiness check and the empty wheel check both return before the account is touched, so a
// refused spin leaves the daily bonus available.
ActionReply SpinWheel(const ActionRequest& request, ServerState& state, Account& account) {
    auto& content = state.Part<GameContent>();
    const std::int64_t now = content.UnixNow();
    if (!IsReady(account, "lastDailyBonusTime", kDailyInterval, now))
        return ErrorReply(BonusError::kNotReady, "The daily bonus has been taken already", request.action);

    const boost::json::object data = content.GameData();
    // Runs parallel to `weights`: the index drawn from the weights picks the sector, so both
    // vectors must grow together.
    std::vector<std::pair<std::int64_t, std::int64_t>> sectors;  // slot, reward of each winnable slot
    std::vector<std::int64_t> weights;
    if (const auto* wheel = data.if_contains("wheel"); wheel && wheel->is_object())
        for (const auto& [key, entry] : wheel->as_object()) {
            if (!entry.is_object()) continue;
            const std::int64_t chance = Number(entry.as_object(), "chance");
            // A sector without a positive chance is left out altogether, which also keeps negative
            // weights, not allowed in a discrete distribution, out of the draw.
            if (chance <= 0) continue;
            sectors.emplace_back(Number(entry.as_object(), "slotNum"), Number(entry.as_object(), "reward"));
            weights.push_back(chance);
        }
    // A distribution built from no weights still yields index 0, which would read past the end of
    // the empty `sectors`.
    if (sectors.empty())
        return ErrorReply(ErrorCode::kInternalError, "The wheel has no sector that can win", request.action);
    // Chances are relative and need not add up to 100: chances of 5 and 15 win in 25% and 75% of
    // the spins.
    std::discrete_distribution<std::size_t> draw(weights.begin(), weights.end());
    const auto [slot, reward] = sectors[draw(state.random)];

    std::int64_t returnBonus = 0;
    if (const auto* table = data.if_contains("returnBonus"); table && table->is_object()) {
        // Has to be read before TakeDailyBonus rewrites the count. A stored count of 2 gives
        // "day3", and 4 or more stays at "day5"; a day missing from the table pays 0.
        const std::int64_t day = std::min<std::int64_t>(Number(account.player, "dailyBonusCount") + 1, 5);
        returnBonus = Number(table->as_object(), "day" + std::to_string(day));
    }
    AddCredits(account, reward + returnBonus + kFriendBonus);
    TakeDailyBonus(account, now);
    state.Part<AccountStore>().Save();
    // The parts of the payment are reported apart, though the account received them as one sum;
    // "slotNum" is the drawn sector's own number, not its index in `sectors`.
    return SuccessReply({{"daily", {{"slotNum", slot}, {"code", "ticket_win"}, {"reward", reward}}},
                         {"friend", kFriendBonus},
                         {"returnBonus", returnBonus}});
}

// Finds the chest item by its subcode, takes ten pieces from the player's stock, then pays fixed
// credits and one or two random draws of boosters.
ActionReply OpenChest(const ActionRequest& request, ServerState& state, Account& account) {
    const boost::json::object data = state.Part<GameContent>().GameData();
    std::string chestId;
    if (const auto* items = data.if_contains("items"); items && items->is_object())
        for (const auto& [key, item] : items->as_object())
            if (item.is_object() && item.as_object().contains("subcode") && item.at("subcode").is_string() &&
                item.at("subcode").as_string() == kChestSubcode)
                chestId = std::to_string(Number(item.as_object(), "id"));
    auto& owned = account.player["items"];
    if (!owned.is_object()) owned = boost::json::object{};
    auto* chest = owned.as_object().if_contains(chestId);
    // A player who never got a piece has no record and counts as holding 0.
    const std::int64_t held = chest && chest->is_object() ? Number(chest->as_object(), "amount") : 0;
    // Past this check `chest` cannot be null, since a missing record gives 0 pieces; the write
    // below relies on that.
    if (chestId.empty() || held < kChestSize)
        return ErrorReply(BonusError::kChestNotFull,
                          "The chest opens with " + std::to_string(kChestSize) + " pieces, the player has " +
                              std::to_string(held),
                          request.action);
    // Done before "powerUps" may be added to the player: an insertion can move the object's
    // members and leave `chest` dangling.
    chest->as_object()["amount"] = held - kChestSize;

    std::vector<std::pair<std::string, std::string>> boosters;  // id, code
    if (const auto* powerUps = data.if_contains("powerUps"); powerUps && powerUps->is_object())
        for (const auto& [key, entry] : powerUps->as_object())
            if (entry.is_object() && entry.as_object().contains("code") && entry.at("code").is_string())
                boosters.emplace_back(std::to_string(Number(entry.as_object(), "id")),
                                      std::string(entry.at("code").as_string()));
    boost::json::object reply{{"credits", kChestCredits}};
    boost::json::object wonJson;
    // With no boosters in the content the chest still pays its credits. The guard also keeps
    // `size() - 1` from wrapping around in the draw.
    if (!boosters.empty()) {
        const int kinds = std::uniform_int_distribution<int>(1, 2)(state.random);
        auto& powerUps = account.player["powerUps"];
        if (!powerUps.is_object()) powerUps = boost::json::object{};
        for (int i = 0; i < kinds; ++i) {
            // Draws are independent, so both can hit the same booster: amounts 2 and 3 then raise
            // one record by 5, and the reply shows 5 under its code.
            const auto& [id, code] =
                boosters[std::uniform_int_distribution<std::size_t>(0, boosters.size() - 1)(state.random)];
            const std::int64_t amount = std::uniform_int_distribution<std::int64_t>(1, 3)(state.random);
            // Stored records are keyed by id, the reply by code. The reference is fetched anew in
            // each round because adding a record can move the others.
            auto& record = powerUps.as_object()[id];
            // A new record starts at 0, so that the addition below serves new and existing records
            // alike.
            if (!record.is_object())
                record = boost::json::object{{"id", std::stoll(id)}, {"code", code}, {"amount", 0}};
            record.as_object()["amount"] = Number(record.as_object(), "amount") + amount;
            wonJson[code] = (wonJson.contains(code) ? IntOf(wonJson.at(code)) : 0) + amount;
        }
    }
    reply["boosters"] = std::move(wonJson);
    AddCredits(account, kChestCredits);
    state.Part<AccountStore>().Save();
    return SuccessReply(reply);
}

}  // namespace

// RequireSession wraps each handler, which is how they come to receive an Account besides the
// request and the state.
void RegisterBonusActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "collect_bonus_daily", {}, RequireSession(&CollectDaily)});
    registry.Add({Script::kGame, "collect_bonus_3_hours", {}, RequireSession(&CollectHourly)});
    registry.Add({Script::kGame, "spinWheel", {}, RequireSession(&SpinWheel)});
    registry.Add({Script::kGame, "openChest", {}, RequireSession(&OpenChest)});
}

}  // namespace Server::Game
