#pragma once
// An achievement grade of the achievement catalogue (keyed by Code, such as "bingo_bronze"), the
// record the rewards popup's achievements tab receives, and the counter values a round yields.
//
//     AchievementData grade = achievements->GetData("bingo_bronze");   // all-default when absent
//
// A value record: copies share only the award dictionary, which nobody changes. The server weighs
// the counter named by Field against Value by Cond; the screens show the target that rule sets
// (TargetOf), so every screen names the same number for one grade.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/Users/API/PlayerNotice.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Achievements {

using OptionalText = std::optional<std::string>;
using RawDictionary = Engine::Users::RawDictionary;

struct AchievementData {
    OptionalText Code;
    std::int32_t Id = 0;  // sent when the award is collected
    std::int32_t OrderId = 0;
    OptionalText Field;  // shown as the description
    OptionalText Cond;
    std::int32_t Value = 0;
    RawDictionary Award;  // none when "award" is not the JSON text of an object
    bool Enabled = false;
};
BOOST_DESCRIBE_STRUCT(AchievementData, (), (Code, Id, OrderId, Field, Cond, Value, Award, Enabled))

// The counter value that completes the grade: one past Value for a strict condition (">", which
// the catalogue may also spell "greater"), Value itself for a threshold (">=", "=" or none).
inline std::int32_t TargetOf(const AchievementData& grade) {
    const bool strict = grade.Cond && (*grade.Cond == ">" || *grade.Cond == "greater");
    return strict && grade.Value < INT32_MAX ? grade.Value + 1 : grade.Value;
}

using AchievementDataArray = std::vector<AchievementData>;
using AchievementDataArrayPtr = std::shared_ptr<AchievementDataArray>;

// Counter name -> the value a round yields, in ordinal name order.
using AchievementCounterValues = std::map<std::string, std::int32_t>;
using AchievementCounterValuesPtr = std::shared_ptr<AchievementCounterValues>;

// Payloads of the notice tracking.
ENGINE_TRACKED(AchievementData)
ENGINE_TRACKED(AchievementDataArray)
ENGINE_TRACKED(AchievementCounterValues)

}  // namespace Project::Achievements
