#pragma once
// A player level of the level catalogue, keyed by its Id, with its rating range
// [RatingLowerLimit, RatingUpperLimit). A value record; an empty one (a failed lookup) has Id 0,
// every text null and zeros. Bonus is kept as the JSON reader gave it (copies share it; null
// when the data gave none or gave null).
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace boost::json {
class value;
}

namespace Engine::Levels {

using OptionalText = std::optional<std::string>;

struct LevelData {
    std::int32_t Id = 0;
    bool Active = false;
    OptionalText Version;
    OptionalText Description;
    OptionalText Settings;
    OptionalText FileName;
    std::shared_ptr<const boost::json::value> Bonus;
    std::int32_t DailyBonus = 0;
    std::int32_t ThreeHoursBonus = 0;
    std::int32_t GamesCount = 0;
    std::int32_t RatingUpperLimit = 0;  // the first rating beyond the level
    std::int32_t RatingLowerLimit = 0;  // the first rating of the level
    friend bool operator==(const LevelData&, const LevelData&) = default;
};
BOOST_DESCRIBE_STRUCT(LevelData, (),
                      (Id, Active, Version, Description, Settings, FileName, Bonus, DailyBonus,
                       ThreeHoursBonus, GamesCount, RatingUpperLimit, RatingLowerLimit))

}  // namespace Engine::Levels
