// The promotion calls of "api.game.php": "promoForUserShowed", "promoForUserCompleted" and
// "promoDontShowAgain", each with "promoCode" and a live session. The account keeps its history in
// its raw player key "promosHistory" (code -> {"promoCode","showCount","completeCount",
// "dontShowAgain" 0/1,"skinsRotation","last_showed_date","last_completed_date"}, dates in unix
// seconds on the server's clock); every reply is that whole map, as "getUserData" carries it too.
// A code the served promotions lack is refused and changes nothing.
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/PromoCatalogue.h"

namespace Server::Game {
namespace {

namespace json = boost::json;
using Accounts::Account;

namespace PromoError {
inline constexpr const char* kUnknownPromo = "UNKNOWN_PROMO";
}  // namespace PromoError

enum class PromoEvent { Shown, Completed, DontShowAgain };

json::object& History(Account& account) {
    auto& value = account.player["promosHistory"];
    if (!value.is_object()) value = json::object();
    return value.as_object();
}

json::object& Element(json::object& history, const std::string& code) {
    auto& value = history[code];
    if (!value.is_object())
        value = json::object{{"promoCode", code}, {"showCount", 0}, {"completeCount", 0}, {"dontShowAgain", 0},
                             {"skinsRotation", 0}};
    return value.as_object();
}

void Count(json::object& element, std::string_view key) {
    const auto* value = element.if_contains(key);
    element[key] = (value ? IntOf(*value) : 0) + 1;
}

ActionHandler Record(PromoEvent event) {
    return RequireSession([event](const ActionRequest& request, ServerState& state, Account& account) {
        const std::string& code = request.Required("promoCode");
        if (!state.Part<PromoCatalogue>().Find(code))
            return ErrorReply(PromoError::kUnknownPromo, "There is no promotion \"" + code + "\"");
        auto& history = History(account);
        auto& element = Element(history, code);
        const std::int64_t now = state.Part<GameContent>().UnixNow();
        switch (event) {
            case PromoEvent::Shown:
                Count(element, "showCount");
                element["last_showed_date"] = now;
                break;
            case PromoEvent::Completed:
                Count(element, "completeCount");
                element["last_completed_date"] = now;
                break;
            case PromoEvent::DontShowAgain:
                element["dontShowAgain"] = 1;
                break;
        }
        state.Part<Accounts::AccountStore>().Save();
        return SuccessReply(history);
    });
}

}  // namespace

void RegisterPromoActions(GameActionRegistry& registry) {
    registry.Add({Script::kGame, "promoForUserShowed", {"promoCode"}, Record(PromoEvent::Shown)});
    registry.Add({Script::kGame, "promoForUserCompleted", {"promoCode"}, Record(PromoEvent::Completed)});
    registry.Add({Script::kGame, "promoDontShowAgain", {"promoCode"}, Record(PromoEvent::DontShowAgain)});
}

}  // namespace Server::Game
