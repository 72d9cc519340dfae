// The round's calls: buying cards for the next round, the room's state, the daub of a cell, the
// claim of a bingo, and the award of a round that ended.
#include "Server/Impl/Broker/BrokerRounds.h"

#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

#include <algorithm>

namespace Server::Broker {
namespace {

namespace json = boost::json;
using Game::ActionReply;
using Game::IntOf;

// Sells cards for the room's next round. The hall leads to its room through the subtype, the
// checks run from the hall to the tickets, and only then is the price taken and the cards dealt.
// The roomId in the query is not read; the room follows from the hall.
ActionReply GetCards(BrokerCall& call) {
    Player& player = call.player;
    auto& rounds = call.rounds;
    auto& account = call.account;
    const auto hallId = static_cast<std::int32_t>(call.Number("hallId"));
    const auto count = static_cast<std::int32_t>(call.Number("cardsCount"));
    const auto bet = static_cast<std::int32_t>(call.Number("bet"));
    const auto hall = rounds._halls.find(hallId);
    if (hall == rounds._halls.end()) return call.Error("0301", "There is no such hall");
    const auto* subtype = hall->second.if_contains("subtype");
    const std::string type = subtype && subtype->is_string() ? std::string(subtype->as_string()) : "default";
    if (!rounds._roomByType.contains(type)) return call.Error("0201", "The hall has no room");
    Room& target = rounds._rooms[rounds._roomByType[type]];
    if (count < 1 || bet < 1) return call.Error("1001", "The count and the bet must be 1 or more");
    // The client offers bets 1 to 5 only; its level gate is a hint, so the bet is checked here.
    if (bet > 5) return call.Error("1001", "The bet must be 5 or less");
    const auto limit = target.Setting("MAX_CARDS_COUNT_FOR_USER", 4);
    // Only cards waiting for this same room count toward the limit, and cards in the running round
    // do not. With a limit of 4 and 3 held, buying 1 passes and buying 2 is refused.
    const auto held = player.roomId == target.id ? static_cast<std::int32_t>(player.next.size()) : 0;
    if (held + count > limit) return call.Error("0103", "Too many cards");
    std::int64_t price = 1;
    if (const auto* s = hall->second.if_contains("settings");
        s && s->is_object() && s->as_object().contains("CARD_BASE_PRICE"))
        price = IntOf(s->as_object().at("CARD_BASE_PRICE"));
    // The multiplication is done in 64 bits because `price` is. With a base price of 2, bet 3 and
    // 4 cards, the cost is 24 tickets.
    const std::int64_t cost = price * bet * count;
    const auto* credits = account.player.if_contains("credits");
    const std::int64_t tickets = credits ? IntOf(*credits) : 0;
    if (tickets < cost) return call.Error("0108", "Not enough tickets");
    // Every refusal lies above this line, so a refused purchase costs no tickets.
    account.player["credits"] = tickets - cost;
    call.state.Part<Accounts::AccountStore>().Save();
    // Waiting cards belong to one room, so those of another room must go before roomId changes;
    // otherwise they would be counted and played in the new one.
    if (player.roomId != target.id) player.next.clear();
    player.roomId = target.id;
    player.hallId = hallId;
    player.bet = bet;
    std::vector<Card> dealt;
    // The items are looked up once per purchase and shared by all cards dealt in it.
    const auto items = ActiveEpisodeItems(call.state.Part<Game::GameContent>().GameData(), account.player);
    for (int i = 0; i < count; ++i) dealt.push_back(Deal(rounds, call.state.random, target, items));
    // New cards join those bought earlier, and the reply lists them all, not just the latest
    // purchase. A negative timeout marks a waiting room; a countdown already running is not
    // restarted by later purchases.
    player.next.insert(player.next.end(), dealt.begin(), dealt.end());
    // A waiting room starts its countdown with the first cards.
    if (!target.started && target.timeout < 0) target.timeout = target.Setting("START_ROUND_TIMEOUT", 30);
    return Game::SuccessReply({{"cards", CardsBody(player.next)}, {"roomId", target.id}});
}

ActionReply GetRoomState(BrokerCall& call) {
    auto& rounds = call.rounds;
    Player& player = call.player;
    Room* room = call.room;
    if (!room) return call.Error("0201", "The player is in no room");
    // The step comes before the cards are chosen, because it may start or end a round and so move
    // cards between the lists read below.
    if (rounds.RoomStateClock()) rounds.Step(1);
    // The running round's cards come first, then those of the round just finished, and the waiting
    // ones only when both are empty. Cards bought during a round therefore stay hidden until it is
    // over.
    const auto& shown = !player.playing.empty()    ? player.playing
                        : !player.finished.empty() ? player.finished
                                                   : player.next;
    json::object reply = CardsReply(shown);
    reply["correctClickId"] = player.clicks;
    reply["room"] = RoomObject(rounds, *room, &player);
    reply["charging"] = call.ChargeSteps();
    // A reserved booster is named only from three charge steps on; before that the client sees -1.
    reply["reservedPowerUp"] = call.ChargeSteps() >= 3 ? call.ReservedKind() : -1;
    reply["activatedPowerUps"] = Joined(player.activated);
    reply["usedPowerUps"] = Joined(player.used);
    reply["collingTime"] = 0;
    reply["bet"] = player.bet;
    return Game::SuccessReply(std::move(reply));
}

// Marks one cell of a card in the running round. A cell that is daubed already or whose number is
// not drawn is no error: the call succeeds with `result` 0 and changes nothing, so a repeated
// request earns no second charge.
ActionReply UpdateCell(BrokerCall& call) {
    auto& rounds = call.rounds;
    Player& player = call.player;
    Room* room = call.room;
    const auto cardId = call.Number("cardId");
    const auto cellId = call.Number("cellId");
    auto card = std::find_if(player.playing.begin(), player.playing.end(),
                             [&](const Card& c) { return c.id == cardId; });
    if (!room || card == player.playing.end())
        return call.Error("0105", "There is no such card in the round");
    if (cellId < 0 || cellId >= static_cast<std::int64_t>(card->cells.size()))
        return call.Error("0109", "There is no such cell");
    Cell& cell = card->cells[static_cast<std::size_t>(cellId)];
    std::int64_t result = 0, multiDaubXp = 0, starXp = 0;
    bool collected = false;
    if (!cell.daubed && Drawn(*room, cell.value)) {
        cell.daubed = true;
        if (cell.item) player.lastItem = cell.item;
        ++player.clicks;
        // Each accepted daub adds 20 and the charge stops at 100, so five daubs fill it from 0.
        player.charge = std::min(100, player.charge + 20);
        // The hall's experience of a cell, ten times over; at least 10, so that an accepted
        // daub never reads as a refused one (0).
        std::int64_t cellXp = 1;
        if (const auto hall = rounds._halls.find(player.hallId); hall != rounds._halls.end())
            if (const auto* s = hall->second.if_contains("settings"); s && s->is_object())
                cellXp = std::max<std::int64_t>(1, NumberOf(s->as_object(), "CELL_BASE_XP"));
        // `cellXp` is at least 1 here, even when the hall has no such setting, which keeps the
        // result at 10 or more.
        result = cellXp * 10;
        // The same number daubed already on the player's other cards adds to the daub.
        for (const Card& other : player.playing)
            if (other.id != card->id)
                for (const Cell& same : other.cells)
                    if (same.daubed && same.value == cell.value && cell.value != 0) multiDaubXp += 25;
        // Worth 50 on top of the daub, and paid only in the call that first daubs the cell.
        if (cell.powerUp == kStarXp) starXp = 50;
        // A gift box is opened by the round's award (its boosters are paid there, once);
        // double payout and double experience last the round.
        if (cell.powerUp == kGiftBox || cell.powerUp == 8 || cell.powerUp == 9) {
            player.activated.push_back(cell.powerUp);
            collected = true;
        }
    }
    json::object reply{{"result", result}, {"multiDaubXp", multiDaubXp}, {"starXp", starXp},
                       {"cellId", cellId}, {"cardId", cardId},           {"correctClickId", player.clicks}};
    // The booster lists are sent only when this daub activated one; otherwise the fields are
    // absent from the reply.
    if (collected) {
        call.state.Part<Accounts::AccountStore>().Save();
        reply["availablePowerUps"] = call.PowerUps();
        reply["activatedPowerUps"] = Joined(player.activated);
    }
    return Game::SuccessReply(std::move(reply));
}

// Checks a card for complete lines and instant wins, and records the first valid claim as a place
// in the room. A claim without any line still succeeds, with an empty "winLines" and no place.
ActionReply Bingo(BrokerCall& call) {
    auto& rounds = call.rounds;
    Player& player = call.player;
    Room* room = call.room;
    const auto cardId = call.Number("cardId");
    auto card = std::find_if(player.playing.begin(), player.playing.end(),
                             [&](const Card& c) { return c.id == cardId; });
    if (!room || card == player.playing.end())
        return call.Error("0105", "There is no such card in the round");
    const std::string key = std::to_string(cardId);
    // Once the stop count is reached no claim is judged, even on a card that has a bingo already.
    // With a stop count of 1, every claim after the first winner gets this reply.
    if (room->bingoCount >= room->bingoCountToStop)
        return Game::SuccessReply(
            {{key, {{"winLines", {{"no_more_bingo", 1}}}}}, {"correctClickId", player.clicks}});
    json::object lines;
    if (const auto all = Lines(*room))
        for (std::size_t i = 0; i < all->size(); ++i) {
            const auto& line = (*all)[i];
            // A line holds cell indexes. One outside the card makes the line incomplete instead of
            // reading past the cells.
            const bool complete = std::all_of(line.begin(), line.end(), [&](std::int32_t c) {
                if (c < 0 || c >= static_cast<std::int32_t>(card->cells.size())) return false;
                return Covered(*room, card->cells[static_cast<std::size_t>(c)]);
            });
            // The key is the line's index in the room's list, and the value is its cells.
            if (complete) lines[std::to_string(i)] = json::value_from(line);
        }
    // A daubed instant-win cell on a drawn number is a bingo of its own.
    for (std::size_t i = 0; i < card->cells.size(); ++i) {
        const Cell& cell = card->cells[i];
        if (cell.powerUp == 7 && cell.daubed && Drawn(*room, cell.value))
            lines["instant"] = json::array{static_cast<std::int64_t>(i)};
    }
    json::object reply{{key, {{"winLines", lines}}}, {"correctClickId", player.clicks}};
    // A card takes one place only. Claiming it again still lists its lines, but `bingo` is set, so
    // the room's count does not grow and the reply has no "place".
    if (!lines.empty() && !card->bingo) {
        card->bingo = true;
        // The count is raised first, so places start at 1: the third card to win gets place 3 and
        // is stored under the winners key "3". The coins and credits in that entry start at 0.
        card->place = ++room->bingoCount;
        reply["place"] = card->place;
        room->winners[std::to_string(room->bingoCount)] = {{"place", room->bingoCount},
                                                           {"time", rounds.Now()},
                                                           {"user", call.account.externalId},
                                                           {"coins", 0},
                                                           {"credits", 0}};
    }
    return Game::SuccessReply(reply);
}

// Reads a stored award without removing it, so the client may ask again and nothing is paid by
// this call.
ActionReply GetUserAward(BrokerCall& call) {
    const auto& awards = call.player.awards;
    const auto found = awards.find(static_cast<std::int32_t>(call.Number("roundId")));
    if (found == awards.end()) return call.Error("0106", "There is no award of this round");
    return Game::SuccessReply(found->second);
}

}  // namespace

// The handlers are wrapped by OnPlayer, which supplies the BrokerCall with the player, account and
// room they work on.
void RegisterRoundActions(Game::GameActionRegistry& registry) {
    registry.Add({kRoundServer, "getCards", {"hallId", "cardsCount", "roomId", "bet"}, OnPlayer(&GetCards)});
    registry.Add({kRoundServer, "getRoomState", {}, OnPlayer(&GetRoomState)});
    registry.Add(
        {kRoundServer, "updateCell", {"fields", "cardId", "cellId", "automark"}, OnPlayer(&UpdateCell)});
    registry.Add({kRoundServer, "bingo", {"fields", "cardId"}, OnPlayer(&Bingo)});
    registry.Add({kRoundServer, "getUserAward", {"roundId"}, OnPlayer(&GetUserAward)});
}

}  // namespace Server::Broker
