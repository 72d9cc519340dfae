#pragma once
// The hall catalogue's records: a hall (its code is its key in the catalogue) with its settings,
// and the one hall type constant.
//
//     HallData hall = halls->GetData("meadow");
//     std::int32_t price = hall.Settings.CardBasePrice * bet;
//
// Both are value records: a copy is independent, except the decoded "AWARDS" object, which
// copies share. An empty record (a failed lookup) has every text and the awards null, every
// number 0 and every flag false. The list file writes them member by member under these names.
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace boost::json {
class object;
}

namespace Project::Halls {

using OptionalText = std::optional<std::string>;

struct HallType {
    static constexpr std::string_view Default = "default";
};

struct HallSettingsData {
    std::shared_ptr<boost::json::object> Awards;  // the decoded "AWARDS" object
    std::int32_t CardBasePrice = 0;               // tickets for one card at bet 1
    std::int32_t CellBaseXp = 0;
    std::int32_t CoinsPerBingo = 0;
    OptionalText TagClosingSoon;  // empty text when the settings lack it
    bool TagNew = false;
    bool TagOpenForAll = false;
    bool UnlimitedBoosters = false;
    friend bool operator==(const HallSettingsData&, const HallSettingsData&) = default;
};
BOOST_DESCRIBE_STRUCT(HallSettingsData, (),
                      (Awards, CardBasePrice, CellBaseXp, CoinsPerBingo, TagClosingSoon, TagNew,
                       TagOpenForAll, UnlimitedBoosters))

struct HallData {
    OptionalText Code;
    std::int32_t Id = 0;
    std::int32_t OrderId = 0;  // position within its type
    bool Enabled = false;
    std::int32_t AllowedLevel = 0;
    OptionalText Type;      // HallType::Default when the game data gives none
    OptionalText RoomType;  // compared with the rooms' Type
    double PayoffRate = 0;
    HallSettingsData Settings;
    friend bool operator==(const HallData&, const HallData&) = default;
};
BOOST_DESCRIBE_STRUCT(HallData, (),
                      (Code, Id, OrderId, Enabled, AllowedLevel, Type, RoomType, PayoffRate, Settings))

}  // namespace Project::Halls
