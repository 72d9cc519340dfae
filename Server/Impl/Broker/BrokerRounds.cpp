// The round clock, the deal and the award of the round server's rooms (BrokerRounds.h).
#include "Server/Impl/Broker/BrokerRounds.h"

#include "Server/Impl/Game/CompetitionState.h"
#include "Server/Impl/Game/GameContent.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <numeric>

namespace Server::Broker {

namespace json = boost::json;
using Accounts::AccountStore;
using Game::GameContent;
using Game::IntOf;

std::int64_t NumberOf(const json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value ? IntOf(*value) : 0;
}

namespace {

// What a gift box may hold: each box gives kGiftBoxPicks boosters drawn by the seed from these.
constexpr const char* kGiftBoxBoosters[] = {"single_daub", "double_daub", "double_xp", "double_payout",
                                            "instant_win"};
constexpr int kGiftBoxPicks = 2;
// The star tourney: the stars that open its chest, and the chest's bonus.
constexpr std::int64_t kStarsForChest = 10;
constexpr std::int64_t kStarChestCredits = 50;
constexpr std::pair<const char*, std::int64_t> kStarChestBoosters[] = {{"single_daub", 2}, {"double_xp", 1}};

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
            const auto* held =
                owned.as_object().if_contains(std::to_string(NumberOf(entry.as_object(), "id")));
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

}  // namespace

std::optional<std::int32_t> Room::FixedSetting(std::string_view key) const {
    const FixedRound* round = started ? running.get() : fixed.get();
    if (!round) return std::nullopt;
    if (key == "START_ROUND_TIMEOUT") return round->countdown;
    if (key == "NEXT_BALL_TIMEOUT") return round->secondsPerBall;
    if (key == "BINGO_COUNT_TO_STOP_ROUND") return round->bingoCountToStopRound;
    return std::nullopt;
}

std::int32_t Room::Setting(std::string_view key, std::int32_t fallback) const {
    if (const auto fixedValue = FixedSetting(key)) return *fixedValue;
    const auto* value = settings.if_contains(key);
    return value ? static_cast<std::int32_t>(IntOf(*value)) : fallback;
}

BrokerRounds::BrokerRounds(ServerState& state) : _state(state) {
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

void BrokerRounds::Catch() {
    if (_manual) return;
    const std::int64_t now = RealNow();
    for (; _lastTick < now; ++_lastTick) TickAll();
}

void BrokerRounds::Step(std::int64_t seconds) {
    Catch();
    _manual = true;
    for (std::int64_t i = 0; i < seconds; ++i) {
        ++_lastTick;
        TickAll();
    }
}

void BrokerRounds::SetRoomStateClock(bool on) {
    Catch();
    _manual = _manual || on;
    _roomStateClock = on;
}

std::int64_t BrokerRounds::RealNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void BrokerRounds::TickAll() {
    for (auto& [id, room] : _rooms) Tick(room);
}

bool BrokerRounds::HasNextCards(const Room& room) const {
    for (const auto& [eid, p] : _players)
        if (p.roomId == room.id && !p.next.empty()) return true;
    return false;
}

void BrokerRounds::Tick(Room& room) {
    if (room.started) {
        if (++room.ballTimer >= std::max(1, room.Setting("NEXT_BALL_TIMEOUT", 4))) {
            room.ballTimer = 0;
            for (int i = 0; i < std::max(1, room.Setting("BALLS_PER_TIME", 1)) && !room.pool.empty(); ++i) {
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

void BrokerRounds::StartRound(Room& room) {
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
            if (std::find(room.pool.begin(), room.pool.end(), ball) != room.pool.end()) pool.push_back(ball);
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
std::int32_t BrokerRounds::BingoCountToStop(const Room& room, std::int32_t cards) {
    if (room.FixedSetting("BINGO_COUNT_TO_STOP_ROUND") || room.settings.contains("BINGO_COUNT_TO_STOP_ROUND"))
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

void BrokerRounds::EndRound(Room& room) {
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
                    if (const auto* item =
                            cell.daubed && cell.item ? CatalogueItem(*episode, cell.item) : nullptr) {
                        GrantCollectionItem(raw, *episode, *item);
                        if (cell.item == player.lastItem || named == 0)
                            named = NumberOf(*item, "idInCollection") > 0 ? NumberOf(*item, "idInCollection")
                                                                          : cell.item;
                    }
            if (named > 0) {
                userAward["collectionCode"] =
                    episode->contains("code") ? episode->at("code") : json::value("");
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

}  // namespace Server::Broker
