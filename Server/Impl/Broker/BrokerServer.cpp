#include "Server/Impl/Broker/BrokerServer.h"

#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

#include <boost/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <vector>

namespace Server::Broker {
namespace {

namespace json = boost::json;
using Accounts::Account;
using Accounts::AccountStore;
using Game::ActionReply;
using Game::GameContent;
using Game::IntOf;

constexpr std::int32_t kBingoCountToStopRound = 3;

ActionReply Error(std::string_view code, std::string_view message, std::string_view action) {
    return Game::ErrorReply(code, message, action);
}

std::optional<std::int64_t> Decimal(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

struct Cell {
    std::int32_t value = 0;
    std::int32_t powerUp = -1;
    std::int32_t item = 0;
    bool daubed = false;
};

struct Card {
    std::int64_t id = 0;
    std::vector<Cell> cells;
    bool bingo = false;
};

struct Player {
    std::string externalId;
    std::int32_t hallId = 0;
    std::int32_t roomId = 0;
    std::int32_t bet = 1;
    std::int32_t clicks = 0;
    std::vector<Card> playing;  // in the running round
    std::vector<Card> next;     // for the next round
};

struct Room {
    std::int32_t id = 0;
    json::object settings;
    std::int32_t roundId = 0;
    bool started = false;
    bool ended = false;
    std::int32_t timeout = -1;  // countdown to the start; -1 while waiting for players
    std::int64_t startTime = 0;
    std::int32_t ballTimer = 0;
    std::vector<std::int32_t> pool;  // the balls still to draw, in draw order
    std::vector<std::int32_t> balls;
    std::int32_t bingoCount = 0;
    json::object winners;

    std::int32_t Setting(std::string_view key, std::int32_t fallback) const {
        const auto* value = settings.if_contains(key);
        return value ? static_cast<std::int32_t>(IntOf(*value)) : fallback;
    }
};

class BrokerRounds {
public:
    explicit BrokerRounds(ServerState& state) : _state(state) {
        _lastTick = RealNow();
        const auto data = state.Part<GameContent>().GameData();
        if (const auto* rooms = data.if_contains("rooms"); rooms && rooms->is_object())
            for (const auto& [key, entry] : rooms->as_object())
                if (const auto* room = entry.if_object()) {
                    Room r;
                    r.id = static_cast<std::int32_t>(
                        IntOf(room->contains("id") ? room->at("id") : json::value(0)));
                    if (const auto* s = room->if_contains("settings"); s && s->is_object())
                        r.settings = s->as_object();
                    if (const auto* t = room->if_contains("type"); t && t->is_string())
                        _roomByType[std::string(t->as_string())] = r.id;
                    _rooms[r.id] = std::move(r);
                }
        if (const auto* halls = data.if_contains("halls"); halls && halls->is_object())
            for (const auto& [key, entry] : halls->as_object())
                if (const auto* hall = entry.if_object())
                    _halls[static_cast<std::int32_t>(IntOf(hall->at("id")))] = *hall;
    }

    // Moves every room to now (the real clock, or the stepped one).
    void Catch() {
        if (_manual) return;
        const std::int64_t now = RealNow();
        for (; _lastTick < now; ++_lastTick) TickAll();
    }
    void Step(std::int64_t seconds) {
        Catch();
        _manual = true;
        for (std::int64_t i = 0; i < seconds; ++i) {
            ++_lastTick;
            TickAll();
        }
    }
    std::int64_t Now() const { return _lastTick; }

    ServerState& _state;
    std::map<std::int32_t, Room> _rooms;
    std::map<std::string, std::int32_t> _roomByType;
    std::map<std::int32_t, json::object> _halls;
    std::map<std::string, Player> _players;        // by external id
    std::map<std::string, std::string> _udids;     // external id -> bound device
    std::int64_t _nextCardId = 4'294'967'296 + 1;  // ids that need more than 32 bits

private:
    static std::int64_t RealNow() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    void TickAll() {
        for (auto& [id, room] : _rooms) Tick(room);
    }

    bool HasNextCards(const Room& room) const {
        for (const auto& [eid, p] : _players)
            if (p.roomId == room.id && !p.next.empty()) return true;
        return false;
    }

    void Tick(Room& room) {
        if (room.started) {
            if (++room.ballTimer >= std::max(1, room.Setting("NEXT_BALL_TIMEOUT", 4))) {
                room.ballTimer = 0;
                for (int i = 0; i < std::max(1, room.Setting("BALLS_PER_TIME", 1)) && !room.pool.empty();
                     ++i) {
                    room.balls.push_back(room.pool.front());
                    room.pool.erase(room.pool.begin());
                }
            }
            if (room.pool.empty() || room.bingoCount >= kBingoCountToStopRound) EndRound(room);
            return;
        }
        if (room.timeout < 0) {
            if (HasNextCards(room)) room.timeout = room.Setting("START_ROUND_TIMEOUT", 30);
            return;
        }
        if (--room.timeout <= 0) StartRound(room);
    }

    void StartRound(Room& room) {
        room.started = true;
        room.ended = false;
        room.timeout = 0;
        ++room.roundId;
        room.startTime = _lastTick;
        room.ballTimer = 0;
        room.balls.clear();
        room.bingoCount = 0;
        room.winners = {};
        room.pool.resize(static_cast<std::size_t>(std::max(1, room.Setting("BALLS_COUNT", 75))));
        std::iota(room.pool.begin(), room.pool.end(), 1);
        std::shuffle(room.pool.begin(), room.pool.end(), _state.random);
        for (auto& [eid, p] : _players)
            if (p.roomId == room.id) {
                p.playing = std::move(p.next);
                p.next.clear();
            }
    }

    void EndRound(Room& room) {
        room.started = false;
        room.ended = true;
        room.timeout = -1;
        for (auto& [eid, p] : _players)
            if (p.roomId == room.id) p.playing.clear();
    }

    bool _manual = false;
    std::int64_t _lastTick = 0;
};

std::string Joined(const std::vector<std::int32_t>& numbers) {
    std::string text;
    for (auto n : numbers) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

json::object CardsBody(const std::vector<Card>& cards) {
    json::object body;
    for (const auto& card : cards) {
        json::object cells;
        for (std::size_t i = 0; i < card.cells.size(); ++i) {
            const Cell& c = card.cells[i];
            json::object cell{{"value", c.value}, {"powerUp", c.powerUp}, {"selected", c.daubed ? 1 : 0}};
            if (c.item) cell["item"] = c.item;
            cells[std::to_string(i)] = std::move(cell);
        }
        body[std::to_string(card.id)] = std::move(cells);
    }
    return body;
}

json::object RoomObject(const BrokerRounds& rounds, const Room& room) {
    std::string users;
    std::int32_t cards = 0;
    std::int32_t count = 0;
    for (const auto& [eid, p] : rounds._players)
        if (p.roomId == room.id && !p.playing.empty()) {
            users += (users.empty() ? "" : ",") + eid + "$" + eid;
            cards += static_cast<std::int32_t>(p.playing.size());
            ++count;
        }
    return {{"roomId", room.id},
            {"roundId", room.roundId},
            {"isRoundStarted", room.started},
            {"isRoundEnded", room.ended},
            {"bingoCount", room.bingoCount},
            {"bingoCountToStopRound", kBingoCountToStopRound},
            {"startRoundTime", room.startTime},
            {"droppedBalls", Joined(room.balls)},
            {"usersAwards", ""},
            {"startRoundTimeout", room.timeout},
            {"rank", ""},
            {"usersCount", count},
            {"cardsCount", cards},
            {"userListInactive", ""},
            {"userList", users},
            {"winners", room.winners}};
}

Card Deal(BrokerRounds& rounds, std::mt19937_64& random, std::int32_t ballsCount) {
    Card card;
    card.id = rounds._nextCardId++;
    card.cells.resize(25);
    // Column c takes numbers from its fifth of the balls, as on a printed card.
    const std::int32_t span = std::max(5, ballsCount / 5);
    for (int column = 0; column < 5; ++column) {
        std::vector<std::int32_t> numbers(static_cast<std::size_t>(span));
        std::iota(numbers.begin(), numbers.end(), column * span + 1);
        std::shuffle(numbers.begin(), numbers.end(), random);
        for (int row = 0; row < 5; ++row)
            card.cells[static_cast<std::size_t>(row * 5 + column)].value =
                numbers[static_cast<std::size_t>(row)];
    }
    card.cells[12].value = 0;                               // the free centre
    static constexpr std::int32_t kBoosters[] = {4, 7, 9};  // gift box, instant win, double experience
    for (int i = 0; i < 2; ++i) {
        auto& cell = card.cells[static_cast<std::size_t>(random() % 25)];
        if (cell.value != 0) cell.powerUp = kBoosters[random() % 3];
    }
    if (random() % 4 == 0)
        card.cells[static_cast<std::size_t>(random() % 25)].item =
            1 + static_cast<std::int32_t>(random() % 9);
    return card;
}

bool Drawn(const Room& room, std::int32_t value) {
    return value == 0 || std::find(room.balls.begin(), room.balls.end(), value) != room.balls.end();
}

std::optional<std::vector<std::vector<std::int32_t>>> Lines(const Room& room) {
    const auto* text = room.settings.if_contains("BINGO_LINES");
    if (!text || !text->is_string()) return std::nullopt;
    boost::system::error_code ec;
    const auto parsed = json::parse(text->as_string(), ec);
    if (ec || !parsed.is_array()) return std::nullopt;
    std::vector<std::vector<std::int32_t>> lines;
    for (const auto& line : parsed.as_array()) {
        if (!line.is_array()) continue;
        std::vector<std::int32_t> cells;
        for (const auto& cell : line.as_array()) cells.push_back(static_cast<std::int32_t>(IntOf(cell)));
        lines.push_back(std::move(cells));
    }
    return lines;
}

std::string FieldOf(const Platform::Http::FormFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

}  // namespace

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

    auto& store = state.Part<AccountStore>();
    Account* account = store.FindBySession(FieldOf(fields, "CSID"));
    if (!account) return Error("0111", "The session key is not valid", action);
    auto& rounds = state.Part<BrokerRounds>();
    rounds.Catch();

    // Numeric parameters, all whole decimals.
    const auto number = [&](std::string_view name) -> std::optional<std::int64_t> {
        return Decimal(FieldOf(fields, name));
    };
    const auto require = [&](std::initializer_list<const char*> names) -> std::optional<ActionReply> {
        for (const char* name : names)
            if (!number(name))
                return Error("1001", std::string("\"") + name + "\" is not a whole number", action);
        return std::nullopt;
    };

    const std::string& eid = account->externalId;
    const bool setUdid = FieldOf(fields, "setUdid") == "1";
    if ((action == "getUserData" || action == "updateUserData") && setUdid) rounds._udids[eid] = udid;
    if (!rounds._udids.contains(eid)) rounds._udids[eid] = udid;
    if (rounds._udids[eid] != udid) return Error("0111", "The account plays on another device", action);

    Player& player = rounds._players[eid];
    player.externalId = eid;
    Room* room = rounds._rooms.contains(player.roomId) ? &rounds._rooms[player.roomId] : nullptr;

    if (action == "getUserData" || action == "updateUserData") {
        if (const auto bad = require({"setUdid"})) return *bad;
        json::object user = account->player;
        user["hallId"] = room && (!player.playing.empty() || !player.next.empty()) ? player.hallId : 0;
        return Game::SuccessReply(
            {{"userData", std::move(user)}, {"roomData", room ? RoomObject(rounds, *room) : json::object{}}});
    }
    if (action == "getGameState") {
        return Game::SuccessReply({{"totalUsersCount", static_cast<std::int64_t>(rounds._players.size())}});
    }
    if (action == "getCards") {
        if (const auto bad = require({"hallId", "cardsCount", "roomId", "bet"})) return *bad;
        const auto hallId = static_cast<std::int32_t>(*number("hallId"));
        const auto count = static_cast<std::int32_t>(*number("cardsCount"));
        const auto bet = static_cast<std::int32_t>(*number("bet"));
        const auto hall = rounds._halls.find(hallId);
        if (hall == rounds._halls.end()) return Error("0301", "There is no such hall", action);
        const auto* subtype = hall->second.if_contains("subtype");
        const std::string type =
            subtype && subtype->is_string() ? std::string(subtype->as_string()) : "default";
        if (!rounds._roomByType.contains(type)) return Error("0201", "The hall has no room", action);
        Room& target = rounds._rooms[rounds._roomByType[type]];
        if (count < 1 || bet < 1) return Error("1001", "The count and the bet must be 1 or more", action);
        const auto limit = target.Setting("MAX_CARDS_COUNT_FOR_USER", 4);
        const auto held = player.roomId == target.id ? static_cast<std::int32_t>(player.next.size()) : 0;
        if (held + count > limit) return Error("0103", "Too many cards", action);
        std::int64_t price = 1;
        if (const auto* s = hall->second.if_contains("settings");
            s && s->is_object() && s->as_object().contains("CARD_BASE_PRICE"))
            price = IntOf(s->as_object().at("CARD_BASE_PRICE"));
        const std::int64_t cost = price * bet * count;
        const auto* credits = account->player.if_contains("credits");
        const std::int64_t tickets = credits ? IntOf(*credits) : 0;
        if (tickets < cost) return Error("0108", "Not enough tickets", action);
        account->player["credits"] = tickets - cost;
        store.Save();
        if (player.roomId != target.id) player.next.clear();
        player.roomId = target.id;
        player.hallId = hallId;
        player.bet = bet;
        std::vector<Card> dealt;
        for (int i = 0; i < count; ++i)
            dealt.push_back(Deal(rounds, state.random, target.Setting("BALLS_COUNT", 75)));
        player.next.insert(player.next.end(), dealt.begin(), dealt.end());
        // A waiting room starts its countdown with the first cards.
        if (!target.started && target.timeout < 0) target.timeout = target.Setting("START_ROUND_TIMEOUT", 30);
        return Game::SuccessReply({{"cards", CardsBody(player.next)}, {"roomId", target.id}});
    }
    if (action == "getRoomState") {
        if (!room) return Error("0201", "The player is in no room", action);
        const auto& shown = player.playing.empty() ? player.next : player.playing;
        return Game::SuccessReply({{"correctClickId", player.clicks},
                                   {"cards", CardsBody(shown)},
                                   {"room", RoomObject(rounds, *room)},
                                   {"charging", 0},
                                   {"reservedPowerUp", -1},
                                   {"activatedPowerUps", ""},
                                   {"usedPowerUps", ""},
                                   {"collingTime", 0},
                                   {"bet", player.bet}});
    }
    if (action == "updateCell") {
        if (const auto bad = require({"cardId", "cellId", "automark"})) return *bad;
        const auto cardId = *number("cardId");
        const auto cellId = *number("cellId");
        auto card = std::find_if(player.playing.begin(), player.playing.end(),
                                 [&](const Card& c) { return c.id == cardId; });
        if (!room || card == player.playing.end())
            return Error("0105", "There is no such card in the round", action);
        if (cellId < 0 || cellId >= static_cast<std::int64_t>(card->cells.size()))
            return Error("0109", "There is no such cell", action);
        Cell& cell = card->cells[static_cast<std::size_t>(cellId)];
        std::int32_t result = 0;
        if (!cell.daubed && Drawn(*room, cell.value)) {
            cell.daubed = true;
            ++player.clicks;
            result = 1;
        }
        return Game::SuccessReply(
            {{"result", result}, {"cellId", cellId}, {"cardId", cardId}, {"correctClickId", player.clicks}});
    }
    if (action == "bingo") {
        if (const auto bad = require({"cardId"})) return *bad;
        const auto cardId = *number("cardId");
        auto card = std::find_if(player.playing.begin(), player.playing.end(),
                                 [&](const Card& c) { return c.id == cardId; });
        if (!room || card == player.playing.end())
            return Error("0105", "There is no such card in the round", action);
        const std::string key = std::to_string(cardId);
        if (room->bingoCount >= kBingoCountToStopRound)
            return Game::SuccessReply(
                {{key, {{"winLines", {{"no_more_bingo", 1}}}}}, {"correctClickId", player.clicks}});
        json::object lines;
        if (const auto all = Lines(*room))
            for (std::size_t i = 0; i < all->size(); ++i) {
                const auto& line = (*all)[i];
                const bool complete = std::all_of(line.begin(), line.end(), [&](std::int32_t c) {
                    if (c < 0 || c >= static_cast<std::int32_t>(card->cells.size())) return false;
                    const Cell& cell = card->cells[static_cast<std::size_t>(c)];
                    return cell.value == 0 || (cell.daubed && Drawn(*room, cell.value));
                });
                if (complete) lines[std::to_string(i)] = json::value_from(line);
            }
        json::object reply{{key, {{"winLines", lines}}}, {"correctClickId", player.clicks}};
        if (!lines.empty() && !card->bingo) {
            card->bingo = true;
            reply["place"] = ++room->bingoCount;
            room->winners[std::to_string(room->bingoCount)] = {{"place", room->bingoCount},
                                                               {"time", rounds.Now()},
                                                               {"user", eid},
                                                               {"coins", 0},
                                                               {"credits", 0}};
        }
        return Game::SuccessReply(reply);
    }
    if (action == "logOut") {
        if (const auto bad = require({"force"})) return *bad;
        player.playing.clear();
        player.next.clear();
        player.roomId = 0;
        return Game::SuccessReply({{"logOut", true}});
    }
    if (action == "applyPowerUp") return Error("0104", "No booster is charged", action);
    if (action == "startNoobRound" || action == "getUserAward" || action == "finishNoobRound")
        return Error("9999", "This call is not served", action);
    return Error("1001", "Unknown action", action);
}

void StepBrokerClock(ServerState& state, std::int64_t seconds) {
    state.Part<BrokerRounds>().Step(seconds);
}

bool SetBrokerState(ServerState& state, std::int64_t brokerId, const std::string& brokerState) {
    return state.Part<GameContent>().SetBrokerState(brokerId, brokerState);
}

}  // namespace Server::Broker
