/*
 * Turns raw replies of the round server into changes of the shared RoomStateProxy and sends the
 * requests that fetch new ones. A parse command checks its payload, looks up the model and does
 * its reading inside Guarded, so a bad value becomes a log line and not an exception in the
 * caller. ReadRoom writes into the model field by field, while winners and cards are first built
 * as whole records and then stored. Cards are completed by ComputeRubies and the additional info
 * by a notice, both only when the guarded step reached its end.
 */
#include "Project/BingoGame/Impl/Controller/RoundParseCommands.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/CollectionUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RawRead.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Broker/API/BrokerListProxy.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Halls/API/HallListProxy.h"
#include "Project/Rooms/API/RoomListProxy.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <set>
#include <string_view>

namespace Project::BingoGame {

ENGINE_TRACKED(Engine::Users::RawDictionary)

namespace {

namespace json = boost::json;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;
using Engine::Utils::Log;
using Engine::Utils::RawDataError;

// Null when the proxy is not registered; the commands here test for that and then do nothing,
// without a log line.
std::shared_ptr<RoomStateProxy> Model(const Quillon::Patterns::Command& command) {
    return command.HasProxy<RoomStateProxy>() ? command.GetProxy<RoomStateProxy>() : nullptr;
}

// Ends a step at a value that cannot be taken: one line naming the key; what was written stays.
template <class Step>
bool Guarded(std::string_view step, Step&& run) {
    // Handlers are tried in order, so the one that knows the key and the reason stands before the
    // general one.
    try {
        run();
        // True only when the whole step ran; the card and additional info commands use this to
        // decide whether their follow-up may happen.
        return true;
    } catch (const RawDataError& error) {
        Log::Error(
            fmt::format("{0}: the value of \"{1}\" cannot be taken ({2}); the rest of the step is skipped",
                        step, error.Key(), error.Reason()));
    } catch (const std::exception& error) {
        Log::Error(fmt::format("{0}: {1}; the rest of the step is skipped", step, error.what()));
    }
    return false;
}

// A text, or null as the empty text; anything else cannot be taken.
std::string StrictText(const json::value& value) {
    if (value.is_null()) return {};
    if (const auto* text = value.if_string()) return std::string(text->data(), text->size());
    throw std::invalid_argument("a text was expected");
}

// Takes a text or null only, so a bare JSON number is refused here, whereas Pairs converts other
// kinds of value to text first.
NumberArray Numbers(const json::value& value) {
    return Engine::Utils::ArrayUtil::ConvertToInt32Array(StrictText(value));
}

// "key$value,key$value": empty items skipped; an item without "$" is skipped with a warning; a
// repeated key keeps the later value (a stopped parse of the user list would unseat the player).
std::shared_ptr<UserTable> Pairs(std::string_view key, const json::value& value) {
    auto table = std::make_shared<UserTable>();
    // The items below are views into this string, so it has to stay alive and unchanged until the
    // loop ends.
    const std::string text = value.is_string() ? std::string(value.get_string()) : RawConvert::Text(value);
    std::size_t start = 0;
    // With "a$1,b$2" (7 characters) start goes 0, 4, 8 and the loop ends. The "<=" allows one more
    // pass at start == size, for an empty text or after a trailing comma; that pass finds an empty
    // item and skips it.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view item(text.data() + start, end - start);
        if (!item.empty()) {
            const auto dollar = item.find('$');
            if (dollar == std::string_view::npos) {
                Log::Warn(fmt::format("An entry of \"{0}\" has no \"$\" and is skipped", key));
            } else {
                std::string_view rest = item.substr(dollar + 1);
                // The value stops at a second "$": "7$Ann$x" gives the key "7" and the value
                // "Ann", and the third part is dropped. "7$" gives an empty value.
                rest = rest.substr(0, rest.find('$'));
                (*table)[std::string(item.substr(0, dollar))] = std::string(rest);
            }
        }
        start = end + 1;
    }
    return table;
}

// A setter is called only when its key was read, so a field absent from the reply keeps its value
// in the model. The locals number and flag are shared by several reads and mean something only
// right after a successful one.
void ReadRoom(const json::object& raw, RoomStateProxy& model) {
    std::int32_t number = 0;
    if (RawRead::Int(raw, "roomId", number)) model.SetRoomId(number);
    if (RawRead::Int(raw, "roundId", number)) model.SetRoundId(number);
    bool flag = false;
    // The old flag must be compared before it is overwritten, and this block must stay above
    // "droppedBalls". With 40 balls held from the last round and a reply that starts a new one
    // with 3, the list is emptied first and 3 > 0 is accepted; the other way round 3 > 40 would
    // fail and the new balls would be lost.
    if (RawRead::LooseBool(raw, "isRoundStarted", flag)) {
        // A new round starts from no balls.
        if (flag && !model.IsRoundStarted()) model.SetDroppedBalls(std::make_shared<NumberArray>());
        model.SetIsRoundStarted(flag);
    }
    if (RawRead::LooseBool(raw, "isRoundEnded", flag)) model.SetIsRoundEnded(flag);
    if (RawRead::Int(raw, "bingoCount", number)) model.SetBingoCount(number);
    if (RawRead::Int(raw, "bingoCountToStopRound", number)) model.SetBingoCountToStopRound(number);
    if (RawRead::Int(raw, "startRoundTime", number)) model.SetStartRoundTime(number);
    if (const auto* balls = raw.if_contains("droppedBalls")) {
        // A longer list replaces the held one as a whole, it is not appended. A list of equal
        // length is ignored too, even if its numbers differ.
        auto numbers = RawRead::Take(*balls, "droppedBalls", Numbers);
        // Balls only grow during a round: a late, shorter list is ignored.
        if (numbers.size() > model.DroppedBalls()->size())
            model.SetDroppedBalls(std::make_shared<NumberArray>(std::move(numbers)));
    }
    // Only whether the text is empty matters, its content is not kept. Unlike "rank", a null is an
    // error here and ends the step, so the fields below stay as they were.
    if (const auto* awards = raw.if_contains("usersAwards")) {
        const auto* text = awards->if_string();
        if (!text) throw RawDataError("usersAwards", "a text was expected");
        model.SetIsUserHaveAwards(!text->empty());
    }
    if (RawRead::Int(raw, "startRoundTimeout", number)) model.SetStartRoundTimeout(number);
    if (const auto* rank = raw.if_contains("rank")) model.SetRank(RawRead::Take(*rank, "rank", StrictText));
    if (RawRead::Int(raw, "usersCount", number)) model.SetUsersCount(number);
    if (RawRead::Int(raw, "cardsCount", number)) model.SetCardsCount(number);
    if (const auto* inactive = raw.if_contains("userListInactive"))
        model.SetUserListInactive(Pairs("userListInactive", *inactive));
    // Comes last, so a value error in a field above leaves the previous user list in place.
    if (const auto* users = raw.if_contains("userList")) model.SetUserList(Pairs("userList", *users));
}

// All five fields go through Require, in contrast to the optional reads of ReadCell: a winner is a
// complete record or none.
WinnerData ReadWinner(const json::object& raw) {
    WinnerData winner;
    winner.Place = RawRead::Require(raw, "place", RawConvert::Int);
    winner.Time = RawRead::Require(raw, "time", RawConvert::Int);
    winner.ExternalId = RawRead::Require(raw, "user", RawConvert::Text);
    winner.Coins = RawRead::Require(raw, "coins", RawConvert::Int);
    winner.Credits = RawRead::Require(raw, "credits", RawConvert::Int);
    return winner;
}

// Fields not in the reply keep the defaults of CellData. The item belongs to the whole card, so it
// leaves through the reference and not in the cell.
CellData ReadCell(const json::object& raw, std::int32_t& item) {
    CellData cell;
    RawRead::Int(raw, "value", cell.Value);
    RawRead::Int(raw, "xp", cell.Xp);
    RawRead::Int(raw, "charging", cell.Charging);
    RawRead::Int(raw, "points", cell.Points);
    RawRead::Flag(raw, "bingo", cell.Bingo);
    RawRead::Flag(raw, "empty", cell.Empty);
    RawRead::Code(raw, "selected", cell.Selected);
    RawRead::Code(raw, "powerUp", cell.Booster);
    // Read into a local first, because a 0 must not wipe an item found in an earlier cell: items
    // 12, then 0, leave 12, while 12, then 15, leave 15.
    std::int32_t cellItem = 0;
    if (RawRead::Int(raw, "item", cellItem) && cellItem != 0) item = cellItem;
    return cell;
}

// A null gives a default award, which the caller stores over the old one. In an object "places" is
// the one field fetched with Require. Items stays a null pointer unless "items" is found, so
// readers must test it.
RoundAwardData ReadAward(const json::value& value) {
    RoundAwardData award;
    if (value.is_null()) return award;
    const json::object& raw = RawConvert::Object(value);
    RawRead::Int(raw, "coins", award.Coins);
    RawRead::Int(raw, "rating", award.Rating);
    RawRead::Int(raw, "ratingForPlace", award.RatingForPlace);
    RawRead::Int(raw, "credits", award.Credits);
    if (const auto* code = raw.if_contains("collectionCode")) award.CollectionCode = RawConvert::Text(*code);
    RawRead::Int(raw, "collectionAward", award.CollectionAward);
    RawRead::Int(raw, "collectionItemId", award.CollectionItemId);
    award.Places = std::make_shared<NumberArray>(RawRead::Require(raw, "places", Numbers));
    if (const auto* items = RawRead::FindObject(raw, "items")) {
        award.Items = std::make_shared<BoosterAmounts>();
        RawRead::Within("items", [&] {
            RawRead::Entries(*items, [&](std::string_view key, const json::value& count) {
                // The key is a booster code written as text; wrapping it as a JSON string lets the
                // same integer conversion serve keys and values. {"7": 2} means two of the booster
                // with code 7.
                const auto booster =
                    static_cast<BoosterType>(RawConvert::Int(json::value(json::string(key))));
                (*award.Items)[booster] = RawConvert::Int(count);
            });
        });
    }
    RawRead::Int(raw, "diamondAward", award.DiamondAward);
    return award;
}

// Builds the card anew from the reply's cells and takes Bingo, Place and Award from the stored
// card, since the cells do not carry them and storing the new card would otherwise reset them. The
// collection item and the leaderboard star are not carried over: they follow from this reply's
// cells alone.
CardData ReadCard(std::int64_t id, const json::object& raw, const CardData& stored) {
    CardData card;
    card.Id = id;
    // The number of entries sets the number of cells, so 25 entries allow the keys 0 to 24. A cell
    // whose entry is skipped below keeps its defaults.
    card.Cells = std::make_shared<std::vector<CellData>>(raw.size());
    std::int32_t item = 0;
    for (const auto& entry : raw) {
        const std::string_view key(entry.key().data(), entry.key().size());
        const auto* cellObject = entry.value().if_object();
        // Tested before the key is converted, so an entry that is not an object may have a key
        // that is no number.
        if (!cellObject) continue;
        const std::int32_t index =
            RawRead::Within(key, [&] { return RawConvert::Int(json::value(json::string(key))); });
        if (index < 0 || static_cast<std::size_t>(index) >= card.Cells->size()) {
            Log::Warn(fmt::format("The cell \"{0}\" of the card {1} is outside its {2} cells and is skipped",
                                  key, id, card.Cells->size()));
            continue;
        }
        (*card.Cells)[static_cast<std::size_t>(index)] =
            RawRead::Within(key, [&] { return ReadCell(*cellObject, item); });
        if ((*card.Cells)[static_cast<std::size_t>(index)].Booster == BoosterType::LeaderboardStar)
            card.LeaderboardStar = true;
    }
    card.CollectionItemId = item;
    card.Bingo = stored.Bingo;
    card.Place = stored.Place;
    card.Award = stored.Award;
    return card;
}

// Works over all cards held by the model and not just those of the last reply, because a reply may
// bring only some of them.
void ComputeRubies(const Quillon::Patterns::Command& command, RoomStateProxy& model) {
    // Normally the sum over the card awards. The jackpot replaces that sum and does not add to it:
    // four bingos at bet 2 with 3 rubies in the awards give 5, while five bingos keep the 3.
    std::int32_t rubies = 0;
    std::int32_t bingos = 0;
    for (const auto& [id, card] : model.Cards()) {
        if (card.Bingo > 0) ++bingos;
        if (card.Award.Items)
            if (const auto* count = card.Award.Items->Find(BoosterType::Ruby)) rubies += *count;
    }
    // The jackpot: exactly four bingos at a bet of at least 2 give five rubies.
    if (bingos == 4 && model.Bet() >= 2) rubies = 5;
    // Stays 0 when the hall list or the room list is not there; the zero is still stored and
    // announced.
    std::int32_t payoff = 0;
    if (command.HasProxy<Halls::HallListProxy>() && command.HasProxy<Rooms::RoomListProxy>()) {
        const auto halls = command.GetProxy<Halls::HallListProxy>();
        const auto rooms = command.GetProxy<Rooms::RoomListProxy>();
        if (halls && rooms) {
            // The model knows only its hall's code; the hall names the room type, and that type's
            // settings hold the payoffs.
            const auto hall = halls->GetData(model.HallCode());
            // Past the payoff row's end pays 0, as a missing row does.
            payoff = Rooms::RubyPayoffFor(rooms->GetByType(hall.RoomType).Settings, model.Bet(), rubies);
        }
    }
    // The payoff is set before the amount, so it is already stored when the notice about the
    // amount goes out.
    model.SetRubyPayoff(payoff);
    model.SetRubyAmount(rubies);
}

}  // namespace

void ParseRoomCommand::Execute(const RawBody& room) {
    if (!room) {
        Log::Error("Raw data is null");
        return;
    }
    // The result of Guarded is not needed, as nothing here depends on the step having run to its
    // end.
    if (auto model = Model(*this)) Guarded("ParseRoomCommand", [&] { ReadRoom(*room, *model); });
}

void ParseWinnersCommand::Execute(const RawBody& room) {
    if (!room) {
        Log::Error("Raw data is null");
        return;
    }
    const auto* winners = RawRead::FindObject(*room, "winners");
    if (!winners) {
        Log::Error("List is null");
        return;
    }
    auto model = Model(*this);
    if (!model) return;
    // An entry that is not an object is logged and passed over, but a bad field inside an entry
    // ends the loop; winners stored before it stay.
    Guarded("ParseWinnersCommand", [&] {
        for (const auto& entry : *winners) {
            const auto* raw = entry.value().if_object();
            if (!raw) {
                Log::Error("Value is null");
                continue;
            }
            const std::string_view key(entry.key().data(), entry.key().size());
            const WinnerData winner = RawRead::Within(
                "winners", [&] { return RawRead::Within(key, [&] { return ReadWinner(*raw); }); });
            // Filed under the place from the record, not under the entry's key.
            model->SetWinner(winner.Place, winner);
        }
    });
}

void ParseCardsCommand::Execute(const RawBody& body) {
    if (!body) {
        Log::Error("Raw data is null");
        return;
    }
    const auto* cardsValue = body->if_contains("cards");
    if (!cardsValue) {
        Log::Error(fmt::format("Property name \"{0}\" is not found", "cards"));
        return;
    }
    const auto* cards = cardsValue->if_object();
    if (!cards) {
        Log::Error(fmt::format("Data with property name \"{0}\" is null or not IDictionary<string, object>",
                               "cards"));
        return;
    }
    auto model = Model(*this);
    if (!model) return;
    const bool whole = Guarded("ParseCardsCommand", [&] {
        // Awards and bingo ids are gathered before the loop so that each card can be completed
        // first and stored with a single SetCard.
        const auto* awards = RawRead::FindObject(*body, "cardsAwards");
        std::set<std::int64_t> bingos;
        // A missing list, or one that is not a text, just means no new bingos. Ids of cards not in
        // this reply have no effect, as the loop visits only the reply's cards.
        if (const auto* list = body->if_contains("bingosCards"); list && list->is_string())
            for (auto id : RawRead::Take(*list, "bingosCards", [](const json::value& v) {
                     return Engine::Utils::ArrayUtil::ConvertToInt64Array(std::string(v.get_string()));
                 }))
                bingos.insert(id);
        for (const auto& entry : *cards) {
            const std::string_view key(entry.key().data(), entry.key().size());
            RawRead::Within("cards", [&] {
                RawRead::Within(key, [&] {
                    const std::int64_t id = RawConvert::Int64(json::value(json::string(key)));
                    const auto& raw = RawConvert::Object(entry.value());
                    CardData card = ReadCard(id, raw, model->GetCard(id));
                    // Only ever sets the mark: a card absent from the list keeps the Bingo that
                    // ReadCard copied from the stored card.
                    if (bingos.contains(id)) card.Bingo = 1;
                    if (awards)
                        if (const auto* award = awards->if_contains(key))
                            card.Award = RawRead::Within("cardsAwards", [&] { return ReadAward(*award); });
                    model->SetCard(id, card);
                });
            });
        }
    });
    // After a broken step the cards are only partly merged, so the rubies keep their previous
    // values.
    if (whole) ComputeRubies(*this, *model);
}

// The bet is taken once: a model at 1 accepts a 4 from the reply, and a later reply with 2 is then
// ignored because the bet is no longer 1.
void ParseAdditionalRoundInfoCommand::Execute(const RawBody& body) {
    if (!body) {
        Log::Error("RoomStateData is null");
        return;
    }
    auto model = Model(*this);
    if (!model) return;
    const bool whole = Guarded("ParseAdditionalRoundInfoCommand", [&] {
        const json::object& raw = *body;
        std::int32_t number = 0;
        if (RawRead::Int(raw, "charging", number)) model->SetCharging(number);
        BoosterType booster = BoosterType::None;
        if (RawRead::Code(raw, "reservedPowerUp", booster)) model->SetReservedBooster(booster);
        // Makes a new list on each call, so a reply replaces the model's boosters and does not add
        // to them.
        auto boosters = [](const json::value& value) {
            auto list = std::make_shared<BoosterArray>();
            for (auto n : Engine::Utils::ArrayUtil::ConvertToInt32Array(RawConvert::Text(value)))
                list->push_back(static_cast<BoosterType>(n));
            return list;
        };
        if (const auto* value = raw.if_contains("activatedPowerUps"))
            model->SetActivatedBoosters(RawRead::Take(*value, "activatedPowerUps", boosters));
        if (const auto* value = raw.if_contains("usedPowerUps"))
            model->SetUsedBoosters(RawRead::Take(*value, "usedPowerUps", boosters));
        if (RawRead::Int(raw, "collingTime", number)) model->SetCoolingTime(number);
        // The server restores a bet only into a model still at the default multiplier.
        if (RawRead::Int(raw, "bet", number) && model->Bet() == 1) model->SetBet(number);
    });
    // Sent once after all fields, so listeners get a state where they belong together.
    // SetReservedBooster has by then sent its own notice.
    if (whole) SendNotice(BingoGameNoticeKey::RoomStateUpdated, model->GetData());
}

void UpdateRoomStateCommand::Execute(const Platform::DateTime&) {
    const auto model = Model(*this);
    if (model && model->Updatable())
        SendNotice(Quillon::NoticeKey(Broker::BrokerApiConfig::GetRoomState().RequestNoticeKey()));
}

void CheckBrokerStateCommand::Execute(const Platform::DateTime& serverTime) {
    // Passes at the seconds 0, 5, 10 up to 55.
    if (serverTime.Second() % 5 != 0) return;
    if (!HasProxy<Engine::Users::IPlayerProxy>() || !HasProxy<Broker::BrokerListProxy>()) return;
    const auto player = GetProxy<Engine::Users::IPlayerProxy>();
    const auto brokers = GetProxy<Broker::BrokerListProxy>();
    if (!player || !brokers) return;
    const std::int32_t brokerId = player->GetBrokerId();
    // A player's broker that is not in the list ends the check here, before its state is read.
    if (!brokers->HasData(brokerId)) return;
    if (brokers->GetData(brokerId).State == Broker::BrokerState::Updating)
        SendNotice(Quillon::NoticeKey(GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey()),
                   brokerId);
}

// Goes through SetUpdatable, which also marks the requests sent so far, so that their late replies
// are refused.
void AllowRoomStateToUpdateCommand::Execute() {
    if (auto model = Model(*this)) model->SetUpdatable(true);
}

}  // namespace Project::BingoGame
