// The boosters of a round: the account's boosters, the charge that daubs build, and "applyPowerUp",
// which spends the daub booster a full charge reserves.
#include "Server/Impl/Broker/BrokerRounds.h"

#include "Server/Impl/Game/GameReply.h"

#include <algorithm>

namespace Server::Broker {

namespace json = boost::json;
using Game::ActionReply;

json::object BrokerCall::PowerUps() const {
    const auto* boosters = account.player.if_contains("powerUps");
    return boosters && boosters->is_object() ? boosters->as_object() : json::object{};
}

void BrokerCall::AddBooster(std::string_view code, std::int64_t amount) {
    json::object boosters = PowerUps();
    for (auto& [key, entry] : boosters)
        if (auto* data = entry.if_object();
            data && data->contains("code") && data->at("code") == json::string(code)) {
            (*data)["amount"] = NumberOf(*data, "amount") + amount;
            account.player["powerUps"] = std::move(boosters);
            return;
        }
    std::int64_t id = 1;
    for (const auto& [key, entry] : boosters)
        if (const auto* data = entry.if_object()) id = std::max(id, NumberOf(*data, "id") + 1);
    boosters[std::to_string(id)] = json::object{{"id", id}, {"code", code}, {"amount", amount}};
    account.player["powerUps"] = std::move(boosters);
}

// The booster charge: every accepted daub adds 20 of 100 points, shown as 0 to 3 steps. A full
// charge reserves the account's first daub booster held (its kind), which "applyPowerUp" spends.
std::int32_t BrokerCall::ChargeSteps() const {
    return player.charge * 3 / 100;
}

std::int32_t BrokerCall::ReservedKind() const {
    for (const auto& [key, entry] : PowerUps())
        if (const auto* data = entry.if_object();
            data && NumberOf(*data, "amount") > 0 && data->contains("code")) {
            if (data->at("code") == "single_daub") return 1;
            if (data->at("code") == "double_daub") return 2;
        }
    return -1;
}

namespace {

ActionReply ApplyPowerUp(BrokerCall& call) {
    Player& player = call.player;
    Room* room = call.room;
    if (!room || player.playing.empty() || !room->started)
        return call.Error("0105", "There is no round to use a booster in");
    // The reserved booster: only a full charge has one.
    if (call.ChargeSteps() < 3) return call.Error("0110", "The booster is not charged yet");
    const std::int32_t kind = call.ReservedKind();
    if (kind < 0) return call.Error("0104", "No daub booster is held");
    call.AddBooster(kind == 2 ? "double_daub" : "single_daub", -1);
    call.state.Part<Accounts::AccountStore>().Save();
    // On each card, the first drawn numbers not daubed yet, else the first undaubed cells.
    json::object targets;
    for (Card& card : player.playing) {
        std::vector<std::int32_t> cells;
        for (int pass = 0; pass < 2 && static_cast<std::int32_t>(cells.size()) < kind; ++pass)
            for (std::size_t i = 0; i < card.cells.size() && static_cast<std::int32_t>(cells.size()) < kind;
                 ++i) {
                Cell& cell = card.cells[i];
                if (cell.daubed || cell.value == 0 || (pass == 0 && !Drawn(*room, cell.value))) continue;
                cell.daubed = true;
                cell.byBooster = true;
                if (cell.item) player.lastItem = cell.item;
                cells.push_back(static_cast<std::int32_t>(i));
            }
        targets[std::to_string(card.id)] = Joined(cells);
    }
    ++player.clicks;
    player.used.push_back(kind);
    player.charge = 0;
    json::object reply = CardsReply(player.playing);
    reply["powerUpId"] = kind;
    reply["boosterData"] = std::move(targets);
    reply["correctClickId"] = player.clicks;
    reply["availablePowerUps"] = call.PowerUps();
    reply["usedPowerUps"] = Joined(player.used);
    reply["activatedPowerUps"] = Joined(player.activated);
    // The spent charge; the next room state carries it with its reservation.
    reply["charging"] = 0;
    return Game::SuccessReply(std::move(reply));
}

}  // namespace

void RegisterBoosterActions(Game::GameActionRegistry& registry) {
    registry.Add({kRoundServer, "applyPowerUp", {"fields"}, OnPlayer(&ApplyPowerUp)});
}

}  // namespace Server::Broker
