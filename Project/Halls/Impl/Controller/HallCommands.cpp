/*
 * Turns the entries of the "halls" section into HallData records and hands them to
 * HallListProxy::SetData. Execute fetches the proxy and calls Parse, which lets GameDataSection
 * walk the section and call back for an entry; ReadHall then fills the record, with ReadSettings
 * for its nested object. Records are stored one at a time, so those read before a failing entry
 * stay in the catalogue.
 */
#include "Project/Halls/Impl/Controller/HallCommands.h"

#include "Engine/DataLists/API/GameDataSection.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/RawRead.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace Project::Halls {

namespace {

namespace json = boost::json;
using Engine::DataLists::GameDataSection;
namespace Convert = Engine::DataLists::CatalogueConvert;
namespace RawConvert = Engine::Utils::RawConvert;
namespace RawRead = Engine::Utils::RawRead;

const GameDataSection::Names kNames{"ParseHallsCommand", "halls", "code"};

// A text key of a hall: a text as it is, a number as its decimal text, a present null as null;
// any other kind cannot be taken.
OptionalText HallText(const json::value& value) {
    if (value.is_number()) return Engine::Utils::ConvertUtil::ToText(value);
    return Convert::TextOrNull(value);
}

HallSettingsData ReadSettings(const json::object& raw) {
    HallSettingsData settings;
    // Set before the reads below: assigned later, it would overwrite the text just read.
    settings.TagClosingSoon = std::string();
    OptionalText awards;
    RawRead::Into(raw, "AWARDS", awards, HallText);
    // The awards are JSON held inside a text, so they are decoded a second time. A null or empty
    // text means no awards and logs nothing; a text that decodes to something other than an
    // object, such as [1,2], also leaves the awards unset, without an error line.
    if (awards && !awards->empty()) {
        if (auto decoded = Convert::DecodeJson(*awards)) {
            if (decoded->is_object())
                settings.Awards = std::make_shared<json::object>(std::move(decoded->get_object()));
        } else {
            GameDataSection::Error(kNames, "The text of \"AWARDS\" is not JSON, so the hall has no awards");
        }
    }
    RawRead::Int(raw, "CARD_BASE_PRICE", settings.CardBasePrice);
    RawRead::Int(raw, "CELL_BASE_XP", settings.CellBaseXp);
    RawRead::Int(raw, "COINS_PER_BINGO", settings.CoinsPerBingo);
    RawRead::Into(raw, "TAG_CLOSING_SOON", settings.TagClosingSoon, HallText);
    RawRead::LooseBool(raw, "TAG_NEW", settings.TagNew);
    RawRead::LooseBool(raw, "TAG_OPEN_FOR_ALL", settings.TagOpenForAll);
    RawRead::LooseBool(raw, "UNLIMITED_BOOSTERS", settings.UnlimitedBoosters);
    return settings;
}

HallData ReadHall(const json::object& raw) {
    HallData hall;
    // Both defaults go in before the reads. A present null in "type" replaces the default with
    // null, and SetData then files the hall in no type view.
    hall.Type = std::string(HallType::Default);
    hall.RoomType = std::string(HallType::Default);
    // HallText lets a null through for the other texts, but the code becomes the dictionary key,
    // so a null is refused here, before the hall can be stored.
    hall.Code = RawRead::Require(raw, "code", [](const json::value& value) {
        auto code = HallText(value);
        if (!code) throw std::invalid_argument("A hall code was expected, the value is null.");
        return code;
    });
    RawRead::Int(raw, "id", hall.Id);
    RawRead::Int(raw, "order_id", hall.OrderId);
    RawRead::Flag(raw, "enabled", hall.Enabled);
    RawRead::Int(raw, "allowed_level", hall.AllowedLevel);
    RawRead::Into(raw, "type", hall.Type, HallText);
    RawRead::Into(raw, "subtype", hall.RoomType, HallText);
    RawRead::Into(raw, "payoff_rate", hall.PayoffRate, Convert::Double);
    // Missing or malformed settings cost one error line, not the hall: it is still returned and
    // stored, with Settings as HallData initialises it.
    const auto* settings = raw.if_contains("settings");
    if (!settings) {
        GameDataSection::Error(kNames, "Value doesn't contain the key named \"settings\"");
    } else if (!settings->is_object()) {
        GameDataSection::Error(kNames,
                               "RawSettings is null or doesn't match IDictionary<string, object> type");
    } else {
        hall.Settings = RawRead::Within("settings", [&] { return ReadSettings(settings->get_object()); });
    }
    return hall;
}

}  // namespace

void ParseHallsCommand::Execute(const Engine::App::GameData& gameData) {
    if (auto halls = GetProxy<HallListProxy>()) Parse(&gameData, *halls);
}

void ParseHallsCommand::Parse(const Engine::App::GameData* gameData, HallListProxy& halls) {
    GameDataSection::Parse(gameData, kNames, GameDataSection::OnMissingKey::Stop,
                           [&](const json::object& entry) {
                               HallData hall = ReadHall(entry);
                               // Copied out before the move: SetData takes the hall by value, so a
                               // reference into hall.Code would read a moved-from text. The
                               // dereference relies on ReadHall having refused a null code.
                               const std::string code = *hall.Code;
                               halls.SetData(code, std::move(hall));
                           });
}

}  // namespace Project::Halls
