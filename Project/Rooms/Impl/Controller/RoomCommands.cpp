/*
 * Reads the "rooms" section of the game data into the room list, one record per entry. Execute
 * passes the data to Parse, which has ReadRoom build each room and stores it under its id;
 * ReadRoom leaves the settings object to ParseSettings, which walks a table pairing each key with
 * a reader function. Absent optional keys are logged and leave the field at its default, while a
 * value that fails to convert raises an exception that abandons the room being built. Three
 * settings arrive as JSON text inside a string and are decoded a second time.
 */
#include "Project/Rooms/Impl/Controller/RoomCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Utils/API/RawRead.h"
#include "Platform/Text/Invariant.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <array>
#include <stdexcept>
#include <string_view>

namespace Project::Rooms {

namespace {

namespace json = boost::json;
using Engine::DataLists::GameDataSection;
namespace Convert = Engine::DataLists::CatalogueConvert;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;

const GameDataSection::Names kNames{"ParseRoomsCommand", "rooms", "id"};

void SettingsError(std::string_view message) {
    GameDataSection::Error(kNames, message, "ParseSettings");
}

// A settings value that holds JSON text: the text when the value is a non-empty text, else
// `emptyMessage` is logged. A text that does not decode logs one line naming the key.
std::optional<json::value> DecodedText(const json::value& value, std::string_view key,
                                       std::string_view emptyMessage) {
    // A null, a number or an already decoded array counts as empty here, since only a string can
    // hold the text.
    const auto* text = value.if_string();
    if (!text || text->empty()) {
        SettingsError(emptyMessage);
        return std::nullopt;
    }
    auto decoded = Convert::DecodeJson(std::string_view(text->data(), text->size()));
    if (!decoded) SettingsError(fmt::format("The text of \"{0}\" is not JSON, so the room has none", key));
    return decoded;
}

std::vector<std::int32_t> IntArray(const json::array& items) {
    std::vector<std::int32_t> numbers;
    numbers.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        numbers.push_back(RawRead::Take(items[i], std::to_string(i), RawConvert::Int));
    return numbers;
}

void ReadBingoLines(const json::value& value, RoomSettingsData& settings) {
    const auto decoded = DecodedText(value, "BINGO_LINES", "JSON of bingo lines is null or empty");
    if (!decoded) {
        // DecodedText returns nothing both for an empty value and for undecodable text, so the raw
        // value is checked again. An empty string logs one line; a broken text such as "[1," logs
        // two, the second being this one.
        if (value.is_string() && !value.get_string().empty()) SettingsError("List of bingo lines is null");
        return;
    }
    const auto* lines = decoded->if_array();
    if (!lines) {
        SettingsError("List of bingo lines is null");
        return;
    }
    // The list is filled aside and assigned after the loop, so an exception from any line leaves
    // BingoLines null rather than half filled.
    auto list = std::make_shared<BingoLineList>();
    for (std::size_t i = 0; i < lines->size(); ++i) {
        RawRead::Within(std::to_string(i), [&] {
            const auto* line = (*lines)[i].if_array();
            // Stricter than the check on the outer value: a decoded text that is not an array is
            // only logged, but one bad line inside the array raises.
            if (!line) throw std::invalid_argument("A bingo line must be an array.");
            list->push_back(IntArray(*line));
        });
    }
    settings.BingoLines = std::move(list);
}

void ReadRubyPayoffs(const json::value& value, RoomSettingsData& settings) {
    const auto decoded = DecodedText(value, "DIAMOND_PAYOFFS", "JSON of diamond payoffs is null or empty");
    // Text that decodes to something other than an object leaves RubyPayoffs null without a log
    // line.
    if (!decoded || !decoded->is_object()) return;
    auto table = std::make_shared<RubyPayoffTable>();
    for (const auto& member : decoded->get_object()) {
        const std::string_view name(member.key());
        RawRead::Within(name, [&] {
            const auto bet = Platform::Invariant::ParseInt32(name);
            if (!bet) throw std::invalid_argument("A bet must be a decimal whole number.");
            // A bet whose value is not an array still gets an entry, holding null, and
            // RubyPayoffFor answers 0 for it. With {"2": [5, 10], "3": null}, two rubies at bet 2
            // pay 10 and any number at bet 3 pays 0.
            const auto* payoffs = member.value().if_array();
            (*table)[*bet] = payoffs ? std::optional(IntArray(*payoffs)) : std::nullopt;
        });
    }
    settings.RubyPayoffs = std::move(table);
}

void ReadStartRoundCoins(const json::value& value, RoomSettingsData& settings) {
    const auto decoded = DecodedText(value, "START_ROUND_COINS", "StartRoundCoins is null or empty");
    // The object is copied because the decoded value ends with this function; any other JSON
    // leaves StartRoundCoins null.
    if (decoded && decoded->is_object())
        settings.StartRoundCoins = std::make_shared<json::object>(decoded->get_object());
}

// Taking the member as a template argument gives every instance the same plain signature, so its
// address fits SettingsKey::read and the table can be constexpr.
template <std::int32_t RoomSettingsData::*Field>
void Int(const json::value& value, RoomSettingsData& settings) {
    settings.*Field = RawConvert::Int(value);
}
template <bool RoomSettingsData::*Field>
void Bool(const json::value& value, RoomSettingsData& settings) {
    settings.*Field = RawConvert::LooseBool(value);
}
template <OptionalText RoomSettingsData::*Field>
void Text(const json::value& value, RoomSettingsData& settings) {
    settings.*Field = Convert::TextOrEmpty(value);
}
void Rate(const json::value& value, RoomSettingsData& settings) {
    settings.BingoRate = Convert::Double(value);
}

// A new setting needs a field, a row in the table and a larger array size; the size must match the
// rows, as a spare element would have an empty key and a null reader.
struct SettingsKey {
    std::string_view key;
    void (*read)(const json::value&, RoomSettingsData&);
};

// The settings keys in the order they are read (and their missing-key lines are logged).
constexpr std::array<SettingsKey, 21> kSettingsKeys{{
    {"BALLS_COUNT", &Int<&RoomSettingsData::BallsCount>},
    {"CARD_SIZE", &Text<&RoomSettingsData::CardSize>},
    {"IS_WILD_ALLOWED", &Bool<&RoomSettingsData::IsWildAllowed>},
    {"WILD_POSITIONS", &Text<&RoomSettingsData::WildPositions>},
    {"CARDS_LOWER_LIMIT", &Int<&RoomSettingsData::CardsLowerLimit>},
    {"CARDS_UPPER_LIMIT", &Int<&RoomSettingsData::CardsUpperLimit>},
    {"MAX_CARDS_COUNT_FOR_USER", &Int<&RoomSettingsData::MaxCardsCountForUser>},
    {"BINGO_RATE", &Rate},
    {"CHARGING_UPPER_LIMIT", &Int<&RoomSettingsData::ChargingUpperLimit>},
    {"POWER_UPS_ENABLED", &Bool<&RoomSettingsData::PowerUpsEnabled>},
    {"COOLING_TIMEOUT", &Int<&RoomSettingsData::CoolingTimeout>},
    {"NEXT_BALL_TIMEOUT", &Int<&RoomSettingsData::NextBallTimeout>},
    {"START_ROUND_TIMEOUT", &Int<&RoomSettingsData::StartRoundTimeout>},
    {"BALLS_COUNT_TO_START_GAME", &Int<&RoomSettingsData::BallCountToStartGame>},
    {"CELL_BASE_CHARGE", &Int<&RoomSettingsData::CellBaseCharge>},
    {"START_ROUND_COINS", &ReadStartRoundCoins},
    {"ROOMS_LIMIT", &Int<&RoomSettingsData::RoomsLimit>},
    {"BALLS_PER_TIME", &Int<&RoomSettingsData::BallsPerTime>},
    {"ADDITIONAL_TIME", &Int<&RoomSettingsData::AdditionalTime>},
    {"BINGO_LINES", &ReadBingoLines},
    {"DIAMOND_PAYOFFS", &ReadRubyPayoffs},
}};

// Only "id" is required here; the other keys may be absent at the cost of an error line.
RoomData ReadRoom(const json::object& raw) {
    RoomData room;
    room.Id = RawRead::Require(raw, "id", RawConvert::Int);
    for (const std::string_view key : {std::string_view("type"), std::string_view("codeRanks")}) {
        OptionalText& field = key == "type" ? room.Type : room.CodeRanks;
        if (const auto* value = raw.if_contains(key)) {
            field = Convert::TextOrEmpty(*value);
        } else {
            GameDataSection::Error(kNames, fmt::format("Value doesn't contain the key named \"{0}\"", key));
        }
    }
    // A "settings" value that is not an object reaches ParseSettings as null, which logs its own
    // line and returns defaults, so the room is kept either way.
    if (const auto* settings = raw.if_contains("settings")) {
        room.Settings = RawRead::Within(
            "settings", [&] { return ParseRoomsCommand::ParseSettings(settings->if_object()); });
    } else {
        GameDataSection::Error(kNames, "Value doesn't contain the key named \"settings\"");
    }
    return room;
}

}  // namespace

RoomSettingsData ParseRoomsCommand::ParseSettings(const json::object* raw) {
    RoomSettingsData settings;
    if (!raw) {
        SettingsError("Settings are null or not an instance of the Dictionary<string, object> type");
        return settings;
    }
    for (const SettingsKey& key : kSettingsKeys) {
        const auto* value = raw->if_contains(key.key);
        if (!value) {
            SettingsError(fmt::format("Settings don't contain the key named \"{0}\"", key.key));
            continue;
        }
        // An exception from a reader leaves the whole function, so the settings read so far are
        // lost with it.
        RawRead::Within(key.key, [&] { key.read(*value, settings); });
    }
    return settings;
}

void ParseRoomsCommand::Execute(const Engine::App::GameData& gameData) {
    if (auto rooms = GetProxy<RoomListProxy>()) Parse(&gameData, *rooms);
}

// Rooms are stored one at a time, so those taken before a failing entry stay in the list.
void ParseRoomsCommand::Parse(const Engine::App::GameData* gameData, RoomListProxy& rooms) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Skip,
                           [&](const json::object& entry) {
                               RoomData room = ReadRoom(entry);
                               // Copied before the record is moved, so the key does not depend on
                               // the order in which the call's arguments are evaluated.
                               const std::int32_t id = room.Id;
                               rooms.SetData(id, std::move(room));
                           });
}

}  // namespace Project::Rooms
