// The round server's front door: the checks every call shares, the device binding, the checks of
// the action's parameters, and the dispatch through the action registry (BrokerRounds.h).
#include "Server/Impl/Broker/BrokerServer.h"

#include "Server/Impl/Broker/BrokerRounds.h"
#include "Server/Impl/Broker/FixedRound.h"

#include "Platform/Codec/Codec.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

#include <boost/json.hpp>

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

namespace Server::Broker {
namespace {

namespace json = boost::json;
using Accounts::Account;
using Accounts::AccountStore;
using Game::ActionReply;
using Game::GameContent;

ActionReply Error(std::string_view code, std::string_view message, std::string_view action) {
    return Game::ErrorReply(code, message, action);
}

std::optional<std::int64_t> Decimal(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string FieldOf(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

// The call's player and the room they sit in; the player is made on the account's first call.
Player& PlayerOf(BrokerRounds& rounds, const Account& account) {
    Player& player = rounds._players[account.externalId];
    player.externalId = account.externalId;
    return player;
}

Room* RoomOf(BrokerRounds& rounds, const Player& player) {
    return rounds._rooms.contains(player.roomId) ? &rounds._rooms[player.roomId] : nullptr;
}

// A declared parameter's check, in the order the action declares them: "fields" is Base64 of a
// compact JSON object (the card states of a daub, an empty card list otherwise); any other is a
// whole decimal.
std::optional<ActionReply> CheckParameter(const Platform::Http::FormFields& fields, const std::string& name,
                                          const std::string& action) {
    if (name == "fields") {
        if (std::none_of(fields.begin(), fields.end(),
                         [](const auto& field) { return field.first == "fields"; }))
            return Error("1001", "The field \"fields\" is missing", action);
        boost::system::error_code ec;
        std::string decoded;
        try {
            decoded = Platform::Codec::Base64Decode(FieldOf(fields, "fields"));
        } catch (const std::exception&) {
            return Error("1001", "\"fields\" is not Base64", action);
        }
        const auto parsed = json::parse(decoded, ec);
        if (ec || !parsed.is_object())
            return Error("1001", "\"fields\" is not an encoded JSON object", action);
        return std::nullopt;
    }
    if (!Decimal(FieldOf(fields, name)))
        return Error("1001", "\"" + name + "\" is not a whole number", action);
    return std::nullopt;
}

const Game::GameActionRegistry& Registry() {
    static const Game::GameActionRegistry registry = [] {
        Game::GameActionRegistry made;
        RegisterBrokerActions(made);
        return made;
    }();
    return registry;
}

}  // namespace

void RegisterBrokerActions(Game::GameActionRegistry& registry) {
    RegisterPlayerActions(registry);
    RegisterRoundActions(registry);
    RegisterBoosterActions(registry);
    RegisterPracticeRoundActions(registry);
}

std::int64_t BrokerCall::Number(std::string_view name) const {
    const auto value = Decimal(request.Required(name));
    if (!value)
        throw std::logic_error("round server action " + request.action + " reads " + std::string(name) +
                               ", which is no whole number");
    return *value;
}

ActionReply BrokerCall::Error(std::string_view code, std::string_view message) const {
    return Game::ErrorReply(code, message, request.action);
}

Game::ActionHandler OnPlayer(BrokerHandler handler) {
    return [handler = std::move(handler)](const Game::ActionRequest& request, ServerState& state) {
        // HandleBrokerCall found the session's account already, under the same lock.
        Account* account = state.Part<AccountStore>().FindBySession(request.Required("CSID"));
        if (!account)
            throw std::logic_error("round server action " + request.action + " runs without a session");
        auto& rounds = state.Part<BrokerRounds>();
        Player& player = PlayerOf(rounds, *account);
        BrokerCall call{request, state, rounds, *account, player, RoomOf(rounds, player)};
        return handler(call);
    };
}

ActionReply HandleBrokerCall(ServerState& state, std::int64_t brokerId, const std::string& action,
                             const Platform::Http::FormFields& fields) {
    if (!state.Part<GameContent>().Broker(brokerId))
        return Error("0201", "There is no such round server", action);
    std::set<std::string> seen;
    for (const auto& [key, value] : fields)
        if (!seen.insert(key).second)
            return Error("1001", "The field \"" + key + "\" is given twice", action);
    const auto has = [&](std::string_view name) { return seen.contains(std::string(name)); };
    for (const char* name : {"pv", "r", "CSID", "udid", "gid", "json"})
        if (!has(name)) return Error("1001", std::string("The field \"") + name + "\" is missing", action);
    const std::string r = FieldOf(fields, "r");
    if (r.size() != 17 || !std::all_of(r.begin(), r.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Error("1001", "\"r\" is not 17 digits", action);
    if (FieldOf(fields, "json") != "true") return Error("1001", "\"json\" is not \"true\"", action);
    const std::string udid = FieldOf(fields, "udid");
    if (udid.empty() || udid != FieldOf(fields, "gid"))
        return Error("1001", "\"udid\" and \"gid\" differ", action);

    Account* account = state.Part<AccountStore>().FindBySession(FieldOf(fields, "CSID"));
    if (!account) return Error("0111", "The session key is not valid", action);
    auto& rounds = state.Part<BrokerRounds>();
    rounds.Catch();

    const Game::ActionDefinition* definition = Registry().Find(kRoundServer, action);
    // The calls that take "setUdid" (the user data calls) bind the account to the sending device
    // when it is "1"; else the device of the live session holds it.
    const std::string& eid = account->externalId;
    const bool claims = definition && std::find(definition->parameters.begin(), definition->parameters.end(),
                                                "setUdid") != definition->parameters.end();
    auto& bound = rounds._devices[eid];
    if (bound.sessionHash != account->sessionHash || (claims && FieldOf(fields, "setUdid") == "1"))
        bound = {account->sessionHash, udid};
    if (bound.udid != udid) return Error("0111", "The account plays on another device", action);
    PlayerOf(rounds, *account);

    if (!definition) return Error("1001", "Unknown action", action);
    for (const auto& name : definition->parameters)
        if (auto bad = CheckParameter(fields, name, action)) return std::move(*bad);
    // The client's request queue resends a call whose reply it lost with the same "r": a call
    // that buys, claims, spends or pays answers that again and does nothing a second time.
    static const std::set<std::string, std::less<>> kOnce{"getCards", "bingo", "applyPowerUp", "getUserAward",
                                                          "logOut"};
    if (!kOnce.contains(action)) return definition->handler(Game::ActionRequest{kRoundServer, action, fields}, state);
    // The whole form, "r" with it: only the same request again is a replay.
    const std::string key = action + '?' + Platform::Http::EncodeForm(fields);
    auto& answered = rounds._answered[eid];
    for (const auto& [done, reply] : answered)
        if (done == key) return reply;
    ActionReply reply = definition->handler(Game::ActionRequest{kRoundServer, action, fields}, state);
    answered.emplace_back(key, reply);
    if (answered.size() > BrokerRounds::kRepliesKept) answered.erase(answered.begin());
    return reply;
}

void StepBrokerClock(ServerState& state, std::int64_t seconds) {
    state.Part<BrokerRounds>().Step(seconds);
}

bool SetBrokerState(ServerState& state, std::int64_t brokerId, const std::string& brokerState) {
    return state.Part<GameContent>().SetBrokerState(brokerId, brokerState);
}

std::string FixNextRound(ServerState& state, const FixedRound& round) {
    auto& rounds = state.Part<BrokerRounds>();
    rounds.Catch();
    std::int32_t roomId = round.roomId.value_or(0);
    if (round.hallId) {
        const auto hall = rounds._halls.find(*round.hallId);
        if (hall == rounds._halls.end()) return "no such hall";
        const auto* subtype = hall->second.if_contains("subtype");
        const std::string type =
            subtype && subtype->is_string() ? std::string(subtype->as_string()) : "default";
        if (!rounds._roomByType.contains(type)) return "the hall has no room";
        roomId = rounds._roomByType[type];
    }
    const auto found = rounds._rooms.find(roomId);
    if (found == rounds._rooms.end()) return "no such room";
    Room& room = found->second;
    const auto ballsCount = std::max(1, room.Setting("BALLS_COUNT", 75));
    const auto outside = [&](std::int32_t number) { return number < 0 || number > ballsCount; };
    for (const auto& card : round.cards)
        for (const auto& cell : card)
            if (outside(cell.value)) return "a card number is outside 0 to " + std::to_string(ballsCount);
    for (const auto ball : round.balls)
        if (ball < 1 || outside(ball)) return "a ball is outside 1 to " + std::to_string(ballsCount);
    room.fixed = std::make_shared<const FixedRound>(round);
    room.fixedDealt = 0;
    // Cards already bought for that round take the fixed cards first, in the order they came.
    for (auto& [eid, player] : rounds._players)
        if (player.roomId == room.id)
            for (Card& card : player.next) {
                if (room.fixedDealt >= round.cards.size()) break;
                const auto& cells = round.cards[room.fixedDealt++];
                for (std::size_t i = 0; i < cells.size(); ++i)
                    card.cells[i] = Cell{cells[i].value, cells[i].powerUp, cells[i].item};
            }
    // A countdown already running starts again from the fixed one.
    if (!room.started && room.timeout >= 0 && round.countdown) room.timeout = *round.countdown;
    return {};
}

void SetRoomStateClock(ServerState& state, bool on) {
    state.Part<BrokerRounds>().SetRoomStateClock(on);
}

}  // namespace Server::Broker
