#include "Server/Impl/Broker/BrokerServer.h"

#include "Server/Impl/Broker/FixedRound.h"

#include "Platform/Codec/Codec.h"
#include "Server/Impl/Accounts/AccountStore.h"
#include "Server/Impl/Game/CompetitionState.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

#include <boost/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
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

// Bingos that end a round when the room's settings name neither a count nor a rate.
constexpr std::int32_t kDefaultBingoCountToStopRound = 3;
constexpr std::int32_t kRuby = 1001;
constexpr std::int32_t kLeaderboardStar = 1003;
constexpr std::int32_t kStarXp = 1000;
constexpr std::int32_t kGiftBox = 4;
// What a gift box may hold: each box gives kGiftBoxPicks boosters drawn by the seed from these.
constexpr const char* kGiftBoxBoosters[] = {"single_daub", "double_daub", "double_xp", "double_payout", "instant_win"};
constexpr int kGiftBoxPicks = 2;
// The star tourney: the stars that open its chest, and the chest's bonus.
constexpr std::int64_t kStarsForChest = 10;
constexpr std::int64_t kStarChestCredits = 50;
constexpr std::pair<const char*, std::int64_t> kStarChestBoosters[] = {{"single_daub", 2}, {"double_xp", 1}};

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
    bool byBooster = false;  // daubed by a single or double daub: counts whatever was drawn
};

struct Card {
    std::int64_t id = 0;
    std::vector<Cell> cells;
    bool bingo = false;
    std::int32_t place = 0;
    json::object award;  // once the round ended
};

struct Player {
    std::string externalId;
    std::int32_t hallId = 0;
    std::int32_t roomId = 0;
    std::int32_t bet = 1;
    std::int32_t clicks = 0;
    std::vector<Card> playing;                    // in the running round
    std::vector<Card> next;                       // for the next round
    std::vector<Card> finished;                   // of the round that ended, with their awards
    std::optional<std::int32_t> awardRound;       // the ended round whose award waits for the player
    std::map<std::int32_t, json::object> awards;  // by round id, answered by "getUserAward"
    std::vector<std::int32_t> activated;          // boosters collected in the running round
    std::vector<std::int32_t> used;               // boosters applied in the running round
    std::int32_t charge = 0;                      // booster charge points of the running round, 0 to 100
    std::int32_t lastItem = 0;                    // the collection item daubed last in the running round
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
    std::int32_t bingoCountToStop = kDefaultBingoCountToStopRound;
    json::object winners;
    std::shared_ptr<const FixedRound> fixed;    // the next round, as a test fixed it
    std::shared_ptr<const FixedRound> running;  // the fixed round while it runs
    std::size_t fixedDealt = 0;                 // cards of `fixed` dealt so far

    // What the fixed round sets in place of the room's settings: its countdown before it starts,
    // its ball rate and stop count while it runs.
    std::optional<std::int32_t> FixedSetting(std::string_view key) const {
        const FixedRound* round = started ? running.get() : fixed.get();
        if (!round) return std::nullopt;
        if (key == "START_ROUND_TIMEOUT") return round->countdown;
        if (key == "NEXT_BALL_TIMEOUT") return round->secondsPerBall;
        if (key == "BINGO_COUNT_TO_STOP_ROUND") return round->bingoCountToStopRound;
        return std::nullopt;
    }

    std::int32_t Setting(std::string_view key, std::int32_t fallback) const {
        if (const auto fixedValue = FixedSetting(key)) return *fixedValue;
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
                if (const auto* room = entry.if_object(); room && room->contains("id")) {
                    // A room without an id is no room a player can be seated in (seat 0 is
                    // "no room").
                    Room r;
                    r.id = static_cast<std::int32_t>(IntOf(room->at("id")));
                    if (r.id == 0) continue;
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
    // Each room-state request moves the clock one second, so a run that polls once a second of
    // its own (virtual) time meets the same round whatever the machine's speed.
    void SetRoomStateClock(bool on) {
        Catch();
        _manual = _manual || on;
        _roomStateClock = on;
    }
    bool RoomStateClock() const { return _roomStateClock; }

    ServerState& _state;
    std::map<std::int32_t, Room> _rooms;
    std::map<std::string, std::int32_t> _roomByType;
    std::map<std::int32_t, json::object> _halls;
    std::map<std::string, Player> _players;        // by external id
    // The device each account's live session plays from: bound by the session's first call (or
    // a user-data call with "setUdid" = "1"), and bound again when a later login replaces the
    // session, so the device that logged in last plays and an older one meets "0111".
    struct BoundDevice {
        std::string sessionHash;
        std::string udid;
    };
    std::map<std::string, BoundDevice> _devices;  // by external id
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
            if (room.pool.empty() || room.bingoCount >= room.bingoCountToStop) EndRound(room);
            return;
        }
        if (room.timeout < 0) {
            if (HasNextCards(room)) room.timeout = room.Setting("START_ROUND_TIMEOUT", 30);
            return;
        }
        if (--room.timeout <= 0) StartRound(room);
    }

    void StartRound(Room& room) {
        room.running = std::move(room.fixed);
        room.fixed.reset();
        room.fixedDealt = 0;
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
        if (room.running) {
            // The fixed balls first, in their order; the rest keep the seeded order.
            std::vector<std::int32_t> pool;
            for (const auto ball : room.running->balls)
                if (std::find(room.pool.begin(), room.pool.end(), ball) != room.pool.end())
                    pool.push_back(ball);
            for (const auto ball : room.pool)
                if (std::find(pool.begin(), pool.end(), ball) == pool.end()) pool.push_back(ball);
            room.pool = std::move(pool);
        }
        std::int32_t cards = 0;
        for (auto& [eid, p] : _players)
            if (p.roomId == room.id) {
                p.playing = std::move(p.next);
                p.next.clear();
                p.activated.clear();
                p.used.clear();
                p.charge = 0;
                p.lastItem = 0;
                if (!p.playing.empty()) {
                    // A player who plays again has seen the last round's award.
                    p.finished.clear();
                    p.awardRound.reset();
                }
                cards += static_cast<std::int32_t>(p.playing.size());
            }
        room.bingoCountToStop = BingoCountToStop(room, cards);
    }

    // The room's own count when its settings name one; else its bingo rate of the cards in play
    // (at least 1); else 3.
    static std::int32_t BingoCountToStop(const Room& room, std::int32_t cards) {
        if (room.FixedSetting("BINGO_COUNT_TO_STOP_ROUND") ||
            room.settings.contains("BINGO_COUNT_TO_STOP_ROUND"))
            return std::max(1, room.Setting("BINGO_COUNT_TO_STOP_ROUND", kDefaultBingoCountToStopRound));
        const auto* rate = room.settings.if_contains("BINGO_RATE");
        if (!rate || !(rate->is_number() || rate->is_string())) return kDefaultBingoCountToStopRound;
        double value = 0;
        if (rate->is_number()) {
            value = rate->to_number<double>();
        } else {
            const std::string text(rate->as_string());
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc{}) return kDefaultBingoCountToStopRound;
        }
        if (!(value > 0)) return kDefaultBingoCountToStopRound;
        return std::max(1, static_cast<std::int32_t>(std::ceil(value * cards)));
    }

    void EndRound(Room& room) {
        room.running.reset();
        room.started = false;
        room.ended = true;
        room.timeout = -1;
        for (auto& [eid, p] : _players)
            if (p.roomId == room.id && !p.playing.empty()) {
                PayAward(room, p);
                // The awards change the cards the player is shown, so they take a new click
                // number: a client applies card data only when its number is newer than the last
                // it applied, and would otherwise never see the awards of its cards.
                ++p.clicks;
                p.finished = std::move(p.playing);
                p.playing.clear();
            }
    }

    // The player's award of the round that ended: per card, experience for its daubs and its
    // place, coins and tickets for a bingo, and now and then (by the seed) a ruby or a star; the
    // sums go to the account at once, so the player's next refresh shows them.
    void PayAward(const Room& room, Player& player);

    bool _manual = false;
    bool _roomStateClock = false;
    std::int64_t _lastTick = 0;
};

std::int64_t NumberOf(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value ? IntOf(*value) : 0;
}

// The level whose rating range holds the rating (the highest such).
std::int64_t LevelOf(const json::object& gameData, std::int64_t rating, std::int64_t current) {
    const auto* levels = gameData.if_contains("levels");
    if (!levels || !levels->is_object()) return current;
    std::int64_t level = current;
    for (const auto& [key, entry] : levels->as_object()) {
        const auto* data = entry.if_object();
        if (!data) continue;
        const auto id = NumberOf(*data, "idLevels");
        const auto lower = NumberOf(*data, "ratingLowerLimit");
        const auto upper = NumberOf(*data, "ratingUpperLimit");
        if (upper > lower && rating >= lower && rating < upper) level = std::max(level, id);
    }
    return level;
}

// The "bonus" of a level: {"credits", "boosters" (code -> count)}; empty for a level the table lacks.
json::object LevelBonus(const json::object& gameData, std::int64_t level) {
    const auto* levels = gameData.if_contains("levels");
    if (!levels || !levels->is_object()) return {};
    for (const auto& [key, entry] : levels->as_object())
        if (const auto* data = entry.if_object(); data && NumberOf(*data, "idLevels") == level)
            if (const auto* bonus = data->if_contains("bonus"); bonus && bonus->is_object())
                return bonus->as_object();
    return {};
}

// The catalogue's episode of that id; none when it lacks it.
const json::object* CatalogueEpisode(const json::object& gameData, std::int64_t id) {
    const auto* collections = gameData.if_contains("collections");
    if (id == 0 || !collections || !collections->is_object()) return nullptr;
    for (const auto& [key, entry] : collections->as_object())
        if (const auto* data = entry.if_object(); data && NumberOf(*data, "id") == id) return data;
    return nullptr;
}

// The catalogue's record of item `itemId` in the episode; none when the episode lacks it.
const json::object* CatalogueItem(const json::object& episode, std::int64_t itemId) {
    const auto* items = episode.if_contains("items");
    if (!items || !items->is_object()) return nullptr;
    for (const auto& [key, entry] : items->as_object())
        if (const auto* item = entry.if_object(); item && NumberOf(*item, "id") == itemId) return item;
    return nullptr;
}

// One more of the episode's item in the account's collections, under the episode's id: the
// episode's record is made from the catalogue with its first item, and its completions ("count")
// go up when this item is the last one missing.
void GrantCollectionItem(json::object& player, const json::object& episode, const json::object& item) {
    auto& collections = player["collections"];
    if (!collections.is_object()) collections = json::object{};
    const std::string episodeKey = std::to_string(NumberOf(episode, "id"));
    auto& record = collections.as_object()[episodeKey];
    if (!record.is_object()) {
        json::object made;
        for (const auto& [key, value] : episode)
            if (key != "items") made[key] = value;
        made["count"] = 0;
        made["exchangedCount"] = 0;
        made["items"] = json::object{};
        record = std::move(made);
    }
    auto& owned = record.as_object()["items"];
    if (!owned.is_object()) owned = json::object{};
    const auto complete = [&] {
        const auto* all = episode.if_contains("items");
        if (!all || !all->is_object() || all->as_object().empty()) return false;
        for (const auto& [key, entry] : all->as_object()) {
            const auto* held = owned.as_object().if_contains(std::to_string(NumberOf(entry.as_object(), "id")));
            if (!held || !held->is_object() || NumberOf(held->as_object(), "count") < 1) return false;
        }
        return true;
    };
    const bool wasComplete = complete();
    auto& entry = owned.as_object()[std::to_string(NumberOf(item, "id"))];
    if (!entry.is_object()) {
        json::object made = item;
        made["collectionId"] = NumberOf(episode, "id");
        made["count"] = 0;
        entry = std::move(made);
    }
    entry.as_object()["count"] = NumberOf(entry.as_object(), "count") + 1;
    if (!wasComplete && complete()) record.as_object()["count"] = NumberOf(record.as_object(), "count") + 1;
}

void BrokerRounds::PayAward(const Room& room, Player& player) {
    auto* account = _state.Part<AccountStore>().Find(player.externalId);
    json::object hallSettings;
    if (const auto hall = _halls.find(player.hallId); hall != _halls.end())
        if (const auto* settings = hall->second.if_contains("settings"); settings && settings->is_object())
            hallSettings = settings->as_object();
    json::object prizes;
    if (const auto* text = hallSettings.if_contains("AWARDS"); text && text->is_string()) {
        boost::system::error_code ec;
        const auto parsed = json::parse(text->as_string(), ec);
        if (!ec && parsed.is_object()) prizes = parsed.as_object();
    }
    const std::int64_t coinsPerBingo = NumberOf(hallSettings, "COINS_PER_BINGO");
    std::int64_t coins = 0, credits = 0, rating = 0, ratingForPlace = 0;
    std::map<std::int32_t, std::int64_t> items;
    std::string places;
    for (Card& card : player.playing) {
        std::int64_t daubs = 0;
        for (const Cell& cell : card.cells)
            if (cell.daubed) ++daubs;
        json::object award{
            {"coins", 0}, {"rating", daubs * 2}, {"ratingForPlace", 0}, {"credits", 0}, {"places", ""}};
        if (card.bingo) {
            const auto prize = prizes.if_contains("bingo" + std::to_string(card.place));
            award["coins"] = coinsPerBingo * player.bet;
            award["credits"] = (prize ? IntOf(*prize) : 0) * player.bet;
            award["ratingForPlace"] = std::max<std::int64_t>(0, 40 - 10 * (card.place - 1));
            award["places"] = std::to_string(card.place);
            places += (places.empty() ? "" : ",") + std::to_string(card.place);
        }
        json::object cardItems;
        if (_state.random() % 3 == 0) cardItems[std::to_string(kRuby)] = 1;
        if (card.bingo || _state.random() % 3 == 0) cardItems[std::to_string(kLeaderboardStar)] = 1;
        for (const auto& [code, count] : cardItems)
            items[static_cast<std::int32_t>(std::stoi(std::string(code)))] += IntOf(count);
        if (!cardItems.empty()) award["items"] = std::move(cardItems);
        coins += IntOf(award["coins"]);
        credits += IntOf(award["credits"]);
        rating += IntOf(award["rating"]);
        ratingForPlace += IntOf(award["ratingForPlace"]);
        card.award = std::move(award);
    }
    json::object userAward{{"coins", coins},
                           {"rating", rating},
                           {"ratingForPlace", ratingForPlace},
                           {"credits", credits},
                           {"places", places},
                           {"collectionCode", ""},
                           {"collectionAward", 0},
                           {"collectionItemId", 0},
                           {"diamondAward", items.contains(kRuby) ? items[kRuby] : 0}};
    json::object levelUp{{"credits", 0}};
    json::object starsAward{{"credits", 0}};
    if (account) {
        json::object& raw = account->player;
        const auto gameData = _state.Part<GameContent>().GameData();
        const std::int64_t oldLevel = NumberOf(raw, "level");
        const std::int64_t newRating = NumberOf(raw, "rating") + rating + ratingForPlace;
        const std::int64_t newLevel = LevelOf(gameData, newRating, oldLevel);
        // Every level passed pays its bonus: the credits and the boosters summed over them.
        std::int64_t bonus = 0;
        json::object boosters;
        for (std::int64_t level = oldLevel + 1; level <= newLevel; ++level) {
            const json::object paid = LevelBonus(gameData, level);
            bonus += NumberOf(paid, "credits");
            if (const auto* given = paid.if_contains("boosters"); given && given->is_object())
                for (const auto& [code, count] : given->as_object())
                    boosters[code] = NumberOf(boosters, code) + Game::IntOf(count);
        }
        if (newLevel > oldLevel) {
            levelUp["credits"] = bonus;
            levelUp["boostersById"] = Game::GrantBoostersByCode(gameData, raw, boosters);
        }
        // Each daubed gift box opens into boosters drawn by the seed, paid with the award.
        json::object gifts;
        for (const Card& card : player.playing)
            for (const Cell& cell : card.cells)
                if (cell.daubed && cell.powerUp == kGiftBox)
                    for (int pick = 0; pick < kGiftBoxPicks; ++pick) {
                        const char* code = kGiftBoxBoosters[_state.random() % std::size(kGiftBoxBoosters)];
                        gifts[code] = NumberOf(gifts, code) + 1;
                    }
        for (const auto& [id, count] : Game::GrantBoostersByCode(gameData, raw, gifts))
            items[static_cast<std::int32_t>(std::stoi(std::string(id)))] += IntOf(count);
        // The daubed items of the player's active episode join its collections; the award names
        // the episode and the item daubed last.
        if (const auto* episode = CatalogueEpisode(gameData, NumberOf(raw, "activeEpisode"))) {
            std::int64_t named = 0;
            for (const Card& card : player.playing)
                for (const Cell& cell : card.cells)
                    if (const auto* item = cell.daubed && cell.item ? CatalogueItem(*episode, cell.item) : nullptr) {
                        GrantCollectionItem(raw, *episode, *item);
                        if (cell.item == player.lastItem || named == 0)
                            named = NumberOf(*item, "idInCollection") > 0 ? NumberOf(*item, "idInCollection")
                                                                          : cell.item;
                    }
            if (named > 0) {
                userAward["collectionCode"] = episode->contains("code") ? episode->at("code") : json::value("");
                userAward["collectionAward"] = NumberOf(*episode, "award");
                userAward["collectionItemId"] = named;
            }
        }
        // Ten stars open the star tourney's chest: its bonus is paid, and the count goes on from
        // the stars left over, so it always fits the row of ten.
        std::int64_t stars =
            NumberOf(raw, "stars") + (items.contains(kLeaderboardStar) ? items[kLeaderboardStar] : 0);
        std::int64_t starCredits = 0;
        if (stars >= kStarsForChest) {
            const std::int64_t chests = stars / kStarsForChest;
            stars %= kStarsForChest;
            starCredits = kStarChestCredits * chests;
            json::object chest;
            for (const auto& [code, count] : kStarChestBoosters) chest[code] = count * chests;
            starsAward["credits"] = starCredits;
            starsAward["items"] = Game::GrantBoostersByCode(gameData, raw, chest);
        }
        raw["coins"] = NumberOf(raw, "coins") + coins;
        raw["credits"] = NumberOf(raw, "credits") + credits + bonus + starCredits;
        raw["rating"] = newRating;
        raw["level"] = newLevel;
        raw["stars"] = stars;
        std::int64_t bingos = 0;
        for (const Card& card : player.playing) bingos += card.bingo ? 1 : 0;
        raw["bingoCount"] = NumberOf(raw, "bingoCount") + bingos;
        raw["roundCount"] = NumberOf(raw, "roundCount") + 1;
        _state.Part<AccountStore>().Save();
    }
    // The day's tournament counts the round's rating and the 30-day leaderboard its stars, once per
    // round, as the client's own score reports do.
    Game::RecordRoundAward(_state, player.externalId, room.roundId, rating,
                           items.contains(kLeaderboardStar) ? items[kLeaderboardStar] : 0);
    json::object itemsObject;
    for (const auto& [code, count] : items) itemsObject[std::to_string(code)] = count;
    if (!itemsObject.empty()) userAward["items"] = std::move(itemsObject);
    userAward["levelUpBonus"] = std::move(levelUp);
    userAward["starsAward"] = std::move(starsAward);
    player.awards[room.roundId] = std::move(userAward);
    player.awardRound = room.roundId;
}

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

// The cards with, once the round ended, their awards and the ids of those with a bingo.
json::object CardsReply(const std::vector<Card>& cards) {
    json::object reply{{"cards", CardsBody(cards)}};
    json::object awards;
    std::string bingos;
    for (const auto& card : cards) {
        if (!card.award.empty()) awards[std::to_string(card.id)] = card.award;
        if (card.bingo) bingos += (bingos.empty() ? "" : ",") + std::to_string(card.id);
    }
    if (!awards.empty()) reply["cardsAwards"] = std::move(awards);
    if (!bingos.empty()) reply["bingosCards"] = bingos;
    return reply;
}

// The room as one player sees it: "usersAwards" names the player while an award waits for them.
// The round's players are those of the running round, or, until it starts, those holding cards
// for it: a player waiting through the countdown is in the round that counts down.
json::object RoomObject(const BrokerRounds& rounds, const Room& room, const Player* viewer) {
    std::string users;
    std::int32_t cards = 0;
    std::int32_t count = 0;
    for (const auto& [eid, p] : rounds._players) {
        const auto& held = room.started ? p.playing : p.next;
        if (p.roomId == room.id && !held.empty()) {
            users += (users.empty() ? "" : ",") + eid + "$" + eid;
            cards += static_cast<std::int32_t>(held.size());
            ++count;
        }
    }
    return {{"roomId", room.id},
            {"roundId", room.roundId},
            {"isRoundStarted", room.started},
            {"isRoundEnded", room.ended},
            {"bingoCount", room.bingoCount},
            {"bingoCountToStopRound", room.bingoCountToStop},
            {"startRoundTime", room.startTime},
            {"droppedBalls", Joined(room.balls)},
            {"usersAwards", viewer && viewer->awardRound && *viewer->awardRound == room.roundId
                                ? viewer->externalId + "$" + std::to_string(room.roundId)
                                : std::string()},
            {"startRoundTimeout", room.timeout},
            {"rank", ""},
            {"usersCount", count},
            {"cardsCount", cards},
            {"userListInactive", ""},
            {"userList", users},
            {"winners", room.winners}};
}

// The ids of the items of the player's active episode, in the catalogue's order.
std::vector<std::int32_t> ActiveEpisodeItems(const json::object& gameData, const json::object& player) {
    std::vector<std::int32_t> ids;
    const auto episode = NumberOf(player, "activeEpisode");
    const auto* collections = gameData.if_contains("collections");
    if (episode == 0 || !collections || !collections->is_object()) return ids;
    for (const auto& [key, entry] : collections->as_object()) {
        const auto* data = entry.if_object();
        if (!data || NumberOf(*data, "id") != episode) continue;
        if (const auto* items = data->if_contains("items"); items && items->is_object())
            for (const auto& [code, item] : items->as_object())
                if (const auto* fields = item.if_object(); fields && NumberOf(*fields, "id") > 0)
                    ids.push_back(static_cast<std::int32_t>(NumberOf(*fields, "id")));
    }
    return ids;
}

// The next fixed card of the room's fixed round, if any is left, else a card drawn by the seed:
// two boosters (gift box, instant win, double experience, double payout, star experience or
// ruby), now and then a leaderboard star, and now and then an item of the player's active episode.
Card Deal(BrokerRounds& rounds, std::mt19937_64& random, Room& room,
          const std::vector<std::int32_t>& episodeItems) {
    Card card;
    card.id = rounds._nextCardId++;
    card.cells.resize(25);
    if (room.fixed && room.fixedDealt < room.fixed->cards.size()) {
        const auto& fixedCells = room.fixed->cards[room.fixedDealt++];
        for (std::size_t i = 0; i < fixedCells.size(); ++i)
            card.cells[i] = Cell{fixedCells[i].value, fixedCells[i].powerUp, fixedCells[i].item};
        return card;
    }
    const std::int32_t ballsCount = room.Setting("BALLS_COUNT", 75);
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
    card.cells[12].value = 0;  // the free centre
    static constexpr std::int32_t kBoosters[] = {4, 7, 9, 8, kStarXp, kRuby};
    constexpr auto kKinds = std::size(kBoosters);
    for (int i = 0; i < 2; ++i) {
        auto& cell = card.cells[static_cast<std::size_t>(random() % 25)];
        if (cell.value != 0) cell.powerUp = kBoosters[random() % kKinds];
    }
    if (random() % 4 == 0) {
        auto& cell = card.cells[static_cast<std::size_t>(random() % 25)];
        if (cell.value != 0 && cell.powerUp == -1) cell.powerUp = kLeaderboardStar;
    }
    if (random() % 4 == 0 && !episodeItems.empty()) {
        const auto item = episodeItems[static_cast<std::size_t>(random() % episodeItems.size())];
        card.cells[static_cast<std::size_t>(random() % 25)].item = item;
    }
    return card;
}

bool Drawn(const Room& room, std::int32_t value) {
    return value == 0 || std::find(room.balls.begin(), room.balls.end(), value) != room.balls.end();
}

// A cell counts for a line when free, daubed on a drawn number, or daubed by a booster.
bool Covered(const Room& room, const Cell& cell) {
    return cell.value == 0 || (cell.daubed && (cell.byBooster || Drawn(room, cell.value)));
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
    auto& bound = rounds._devices[eid];
    if (bound.sessionHash != account->sessionHash || ((action == "getUserData" || action == "updateUserData") && setUdid))
        bound = {account->sessionHash, udid};
    if (bound.udid != udid) return Error("0111", "The account plays on another device", action);

    Player& player = rounds._players[eid];
    player.externalId = eid;
    Room* room = rounds._rooms.contains(player.roomId) ? &rounds._rooms[player.roomId] : nullptr;

    if (action == "getUserData" || action == "updateUserData") {
        if (const auto bad = require({"setUdid"})) return *bad;
        json::object user = account->player;
        user["hallId"] = room && (!player.playing.empty() || !player.next.empty()) ? player.hallId : 0;
        return Game::SuccessReply({{"userData", std::move(user)},
                                   {"roomData", room ? RoomObject(rounds, *room, &player) : json::object{}}});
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
        // The client offers bets 1 to 5 only; its level gate is a hint, so the bet is checked here.
        if (bet > 5) return Error("1001", "The bet must be 5 or less", action);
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
        const auto items = ActiveEpisodeItems(state.Part<GameContent>().GameData(), account->player);
        for (int i = 0; i < count; ++i) dealt.push_back(Deal(rounds, state.random, target, items));
        player.next.insert(player.next.end(), dealt.begin(), dealt.end());
        // A waiting room starts its countdown with the first cards.
        if (!target.started && target.timeout < 0) target.timeout = target.Setting("START_ROUND_TIMEOUT", 30);
        return Game::SuccessReply({{"cards", CardsBody(player.next)}, {"roomId", target.id}});
    }
    // "fields": Base64 of a compact JSON object (the card states of a daub, an empty card list
    // otherwise).
    std::optional<json::object> cardFields;
    if (action == "updateCell" || action == "bingo" || action == "applyPowerUp") {
        if (!has("fields")) return Error("1001", "The field \"fields\" is missing", action);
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
        cardFields = parsed.as_object();
    }
    const auto powerUps = [&]() -> json::object {
        const auto* boosters = account->player.if_contains("powerUps");
        return boosters && boosters->is_object() ? boosters->as_object() : json::object{};
    };
    const auto addBooster = [&](std::string_view code, std::int64_t amount) {
        json::object boosters = powerUps();
        for (auto& [key, entry] : boosters)
            if (auto* data = entry.if_object();
                data && data->contains("code") && data->at("code") == json::string(code)) {
                (*data)["amount"] = NumberOf(*data, "amount") + amount;
                account->player["powerUps"] = std::move(boosters);
                return;
            }
        std::int64_t id = 1;
        for (const auto& [key, entry] : boosters)
            if (const auto* data = entry.if_object()) id = std::max(id, NumberOf(*data, "id") + 1);
        boosters[std::to_string(id)] = json::object{{"id", id}, {"code", code}, {"amount", amount}};
        account->player["powerUps"] = std::move(boosters);
    };
    const auto joined = [](const std::vector<std::int32_t>& numbers) { return Joined(numbers); };
    // The booster charge: every accepted daub adds 20 of 100 points, shown as 0 to 3 steps. A full
    // charge reserves the account's first daub booster held (its kind), which "applyPowerUp" spends.
    const auto chargeSteps = [&] { return player.charge * 3 / 100; };
    const auto reservedKind = [&]() -> std::int32_t {
        for (const auto& [key, entry] : powerUps())
            if (const auto* data = entry.if_object();
                data && NumberOf(*data, "amount") > 0 && data->contains("code")) {
                if (data->at("code") == "single_daub") return 1;
                if (data->at("code") == "double_daub") return 2;
            }
        return -1;
    };

    if (action == "getRoomState") {
        if (!room) return Error("0201", "The player is in no room", action);
        if (rounds.RoomStateClock()) rounds.Step(1);
        const auto& shown = !player.playing.empty()    ? player.playing
                            : !player.finished.empty() ? player.finished
                                                       : player.next;
        json::object reply = CardsReply(shown);
        reply["correctClickId"] = player.clicks;
        reply["room"] = RoomObject(rounds, *room, &player);
        reply["charging"] = chargeSteps();
        reply["reservedPowerUp"] = chargeSteps() >= 3 ? reservedKind() : -1;
        reply["activatedPowerUps"] = joined(player.activated);
        reply["usedPowerUps"] = joined(player.used);
        reply["collingTime"] = 0;
        reply["bet"] = player.bet;
        return Game::SuccessReply(std::move(reply));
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
        std::int64_t result = 0, multiDaubXp = 0, starXp = 0;
        bool collected = false;
        if (!cell.daubed && Drawn(*room, cell.value)) {
            cell.daubed = true;
            if (cell.item) player.lastItem = cell.item;
            ++player.clicks;
            player.charge = std::min(100, player.charge + 20);
            // The hall's experience of a cell, ten times over; at least 10, so that an accepted
            // daub never reads as a refused one (0).
            std::int64_t cellXp = 1;
            if (const auto hall = rounds._halls.find(player.hallId); hall != rounds._halls.end())
                if (const auto* s = hall->second.if_contains("settings"); s && s->is_object())
                    cellXp = std::max<std::int64_t>(1, NumberOf(s->as_object(), "CELL_BASE_XP"));
            result = cellXp * 10;
            // The same number daubed already on the player's other cards adds to the daub.
            for (const Card& other : player.playing)
                if (other.id != card->id)
                    for (const Cell& same : other.cells)
                        if (same.daubed && same.value == cell.value && cell.value != 0) multiDaubXp += 25;
            if (cell.powerUp == kStarXp) starXp = 50;
            // A gift box is opened by the round's award (its boosters are paid there, once);
            // double payout and double experience last the round.
            if (cell.powerUp == kGiftBox || cell.powerUp == 8 || cell.powerUp == 9) {
                player.activated.push_back(cell.powerUp);
                collected = true;
            }
        }
        json::object reply{{"result", result}, {"multiDaubXp", multiDaubXp},
                           {"starXp", starXp}, {"cellId", cellId},
                           {"cardId", cardId}, {"correctClickId", player.clicks}};
        if (collected) {
            store.Save();
            reply["availablePowerUps"] = powerUps();
            reply["activatedPowerUps"] = joined(player.activated);
        }
        return Game::SuccessReply(std::move(reply));
    }
    if (action == "bingo") {
        if (const auto bad = require({"cardId"})) return *bad;
        const auto cardId = *number("cardId");
        auto card = std::find_if(player.playing.begin(), player.playing.end(),
                                 [&](const Card& c) { return c.id == cardId; });
        if (!room || card == player.playing.end())
            return Error("0105", "There is no such card in the round", action);
        const std::string key = std::to_string(cardId);
        if (room->bingoCount >= room->bingoCountToStop)
            return Game::SuccessReply(
                {{key, {{"winLines", {{"no_more_bingo", 1}}}}}, {"correctClickId", player.clicks}});
        json::object lines;
        if (const auto all = Lines(*room))
            for (std::size_t i = 0; i < all->size(); ++i) {
                const auto& line = (*all)[i];
                const bool complete = std::all_of(line.begin(), line.end(), [&](std::int32_t c) {
                    if (c < 0 || c >= static_cast<std::int32_t>(card->cells.size())) return false;
                    return Covered(*room, card->cells[static_cast<std::size_t>(c)]);
                });
                if (complete) lines[std::to_string(i)] = json::value_from(line);
            }
        // A daubed instant-win cell on a drawn number is a bingo of its own.
        for (std::size_t i = 0; i < card->cells.size(); ++i) {
            const Cell& cell = card->cells[i];
            if (cell.powerUp == 7 && cell.daubed && Drawn(*room, cell.value))
                lines["instant"] = json::array{static_cast<std::int64_t>(i)};
        }
        json::object reply{{key, {{"winLines", lines}}}, {"correctClickId", player.clicks}};
        if (!lines.empty() && !card->bingo) {
            card->bingo = true;
            card->place = ++room->bingoCount;
            reply["place"] = card->place;
            room->winners[std::to_string(room->bingoCount)] = {{"place", room->bingoCount},
                                                               {"time", rounds.Now()},
                                                               {"user", eid},
                                                               {"coins", 0},
                                                               {"credits", 0}};
        }
        return Game::SuccessReply(reply);
    }
    if (action == "applyPowerUp") {
        if (!room || player.playing.empty() || !room->started)
            return Error("0105", "There is no round to use a booster in", action);
        // The reserved booster: only a full charge has one.
        if (chargeSteps() < 3) return Error("0110", "The booster is not charged yet", action);
        const std::int32_t kind = reservedKind();
        if (kind < 0) return Error("0104", "No daub booster is held", action);
        addBooster(kind == 2 ? "double_daub" : "single_daub", -1);
        store.Save();
        // On each card, the first drawn numbers not daubed yet, else the first undaubed cells.
        json::object targets;
        for (Card& card : player.playing) {
            std::vector<std::int32_t> cells;
            for (int pass = 0; pass < 2 && static_cast<std::int32_t>(cells.size()) < kind; ++pass)
                for (std::size_t i = 0;
                     i < card.cells.size() && static_cast<std::int32_t>(cells.size()) < kind; ++i) {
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
        reply["availablePowerUps"] = powerUps();
        reply["usedPowerUps"] = joined(player.used);
        reply["activatedPowerUps"] = joined(player.activated);
        // The spent charge; the next room state carries it with its reservation.
        reply["charging"] = 0;
        return Game::SuccessReply(std::move(reply));
    }
    if (action == "getUserAward") {
        if (const auto bad = require({"roundId"})) return *bad;
        const auto found = player.awards.find(static_cast<std::int32_t>(*number("roundId")));
        if (found == player.awards.end()) return Error("0106", "There is no award of this round", action);
        return Game::SuccessReply(found->second);
    }
    if (action == "startNoobRound") {
        // A practice round of the player's own: one card, no other players.
        const auto noob = NumberOf(account->player, "noobRoundsCount");
        if (noob <= 0) return Error("0107", "No practice round is left", action);
        return Game::SuccessReply({{"roundId", 0},
                                   {"cardsCount", 1},
                                   {"usersCount", 1},
                                   {"isRoundStarted", true},
                                   {"userList", eid + "$" + eid},
                                   {"userListInactive", ""}});
    }
    if (action == "finishNoobRound") {
        if (const auto bad = require({"cardsCount", "coins", "credits", "collectionItemId"})) return *bad;
        const auto noob = NumberOf(account->player, "noobRoundsCount");
        if (noob <= 0) return Error("0107", "No practice round is left", action);
        const auto coins = std::clamp<std::int64_t>(*number("coins"), 0, 1000);
        const auto credits = std::clamp<std::int64_t>(*number("credits"), 0, 1000);
        account->player["noobRoundsCount"] = noob - 1;
        account->player["coins"] = NumberOf(account->player, "coins") + coins;
        account->player["credits"] = NumberOf(account->player, "credits") + credits;
        store.Save();
        return Game::SuccessReply({{"coins", coins},
                                   {"credits", credits},
                                   {"rating", 0},
                                   {"places", ""},
                                   {"collectionItemId", *number("collectionItemId")}});
    }
    if (action == "logOut") {
        if (const auto bad = require({"force"})) return *bad;
        player.playing.clear();
        player.next.clear();
        player.finished.clear();
        player.awardRound.reset();
        player.roomId = 0;
        return Game::SuccessReply({{"logOut", true}});
    }
    return Error("1001", "Unknown action", action);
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
