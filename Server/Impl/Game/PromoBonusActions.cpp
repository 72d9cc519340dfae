// The promotion bonus calls of "api.game.php", both with a live session and a plain-text reply:
// - "rewards_first_buy" (the hot deal): "true" and the bonus, once per account and only after a
//   purchase ("payerInfo" "cnt" at least 1); otherwise "false" and no change. The bonus is the
//   served hot deal's custom_settings "bonus", or {"credits": 11, "boosters": 10} without one:
//   "credits" tickets and "boosters" that many "single_daub";
// - "promoReturn": while the player's "needShowReturnPromo" is 1, "true", the served "return"
//   promotion's custom_settings "reward" ("tickets" to the credits, every other key a booster
//   code; the gift popup shows the same dictionary) and the flag set to 0; otherwise "false".
// Either grant is saved through the account store before the reply, and the account's own marks
// ("hotDealBonusTaken", the cleared flag) make a replayed call answer "false" without a second grant.
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/PromoCatalogue.h"

namespace Server::Game {
namespace {

namespace json = boost::json;
using Accounts::Account;

ActionReply Plain(bool granted) { return {200, granted ? "true" : "false", "text/plain; charset=utf-8"}; }

// An object member that may also come as embedded JSON text (custom_settings is served as text).
const json::object* ObjectOf(const json::object& owner, std::string_view key, json::value& holder) {
    const auto* value = owner.if_contains(key);
    if (!value) return nullptr;
    if (value->is_object()) return &value->get_object();
    if (!value->is_string()) return nullptr;
    boost::system::error_code ec;
    holder = json::parse(value->get_string(), ec);
    return ec ? nullptr : holder.if_object();
}

void AddCredits(Account& account, std::int64_t credits) {
    const auto* held = account.player.if_contains("credits");
    account.player["credits"] = (held ? IntOf(*held) : 0) + credits;
}

json::object HotDealBonus(const PromoCatalogue& promos) {
    json::object bonus{{"credits", 11}, {"boosters", 10}};
    const auto hotDeal = promos.Find("rewards_collect_first_buy");
    if (!hotDeal) return bonus;
    json::value settingsHolder;
    const json::object* settings = ObjectOf(*hotDeal, "custom_settings", settingsHolder);
    json::value bonusHolder;
    if (const json::object* served = settings ? ObjectOf(*settings, "bonus", bonusHolder) : nullptr) return *served;
    return bonus;
}

ActionReply CollectHotDeal(const ActionRequest&, ServerState& state, Account& account) {
    const auto* payer = account.player.if_contains("payerInfo");
    const auto* count = payer && payer->is_object() ? payer->get_object().if_contains("cnt") : nullptr;
    const auto* taken = account.player.if_contains("hotDealBonusTaken");
    if (!count || IntOf(*count) < 1 || (taken && IntOf(*taken) != 0)) return Plain(false);
    const json::object bonus = HotDealBonus(state.Part<PromoCatalogue>());
    if (const auto* credits = bonus.if_contains("credits")) AddCredits(account, IntOf(*credits));
    if (const auto* boosters = bonus.if_contains("boosters"); boosters && IntOf(*boosters) > 0)
        GrantBoostersByCode(state.Part<GameContent>().GameData(), account.player,
                            json::object{{"single_daub", IntOf(*boosters)}});
    account.player["hotDealBonusTaken"] = 1;
    state.Part<Accounts::AccountStore>().Save();
    return Plain(true);
}

ActionReply CollectReturn(const ActionRequest&, ServerState& state, Account& account) {
    const auto* flag = account.player.if_contains("needShowReturnPromo");
    if (!flag || IntOf(*flag) != 1) return Plain(false);
    json::object boosters;
    if (const auto promo = state.Part<PromoCatalogue>().Find("return")) {
        json::value settingsHolder;
        const json::object* settings = ObjectOf(*promo, "custom_settings", settingsHolder);
        json::value holder;
        if (const json::object* reward = settings ? ObjectOf(*settings, "reward", holder) : nullptr)
            for (const auto& [code, amount] : *reward) {
                if (code == "tickets")
                    AddCredits(account, IntOf(amount));
                else
                    boosters[code] = IntOf(amount);
            }
    }
    if (!boosters.empty()) GrantBoostersByCode(state.Part<GameContent>().GameData(), account.player, boosters);
    account.player["needShowReturnPromo"] = 0;
    state.Part<Accounts::AccountStore>().Save();
    return Plain(true);
}

}  // namespace

void RegisterPromoBonusActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "rewards_first_buy", {}, RequireSession(CollectHotDeal)});
    registry.Add({Script::kGame, "promoReturn", {}, RequireSession(CollectReturn)});
}

}  // namespace Server::Game
