#pragma once
// The bonus feature's notice keys and payloads: the countdowns (TimeBonusNoticeKey, sent on every
// tick of the server clock), the daily wheel's keys and its spin result, the wheel's sectors and
// the return bonus table. All payloads are value records.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Core/OrderedMap.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Project::Bonus {

enum class TimeBonusNoticeKey : std::int32_t {
    DailyBonusReady = 0,     // no payload
    DailyBonusUpdated = 1,   // Platform::TimeSpan: the time left
    HourlyBonusReady = 2,    // no payload
    HourlyBonusUpdated = 3,  // Platform::TimeSpan: the time left
};
BOOST_DESCRIBE_ENUM(TimeBonusNoticeKey, DailyBonusReady, DailyBonusUpdated, HourlyBonusReady,
                    HourlyBonusUpdated)

enum class ProjectDailyWheelNoticeKey : std::int32_t {
    InitializePopup = 0,      // the wheel popup asks for its sectors
    PopupInitialized = 1,     // WheelSectorMap: a copy of the sectors
    CollectSpinResponse = 2,  // DailyWheelResponseNotice
};
BOOST_DESCRIBE_ENUM(ProjectDailyWheelNoticeKey, InitializePopup, PopupInitialized, CollectSpinResponse)

// One slot of the wheel; the sector list's key is SlotNum.
struct WheelSectorData {
    std::int32_t SlotNum = 0;
    std::int32_t Reward = 0;  // the amount the slot shows
    std::int32_t Chance = 0;  // as the server sends it
    friend bool operator==(const WheelSectorData&, const WheelSectorData&) = default;
};
BOOST_DESCRIBE_STRUCT(WheelSectorData, (), (SlotNum, Reward, Chance))

using WheelSectorMap = Quillon::OrderedMap<std::int32_t, WheelSectorData>;

// The return bonus: an amount for each of the days 1 to 5 of daily bonuses in a row. Days is
// shared by the copies handed out; none until a game data carries the table.
struct ReturnBonusData {
    std::int32_t Version = 0;
    std::shared_ptr<std::map<std::int32_t, std::int32_t>> Days;
    friend bool operator==(const ReturnBonusData&, const ReturnBonusData&) = default;
};
BOOST_DESCRIBE_STRUCT(ReturnBonusData, (), (Version, Days))

// What the wheel stopped on and what came with it.
struct DailyWheelResponseNotice {
    std::int32_t SlotNum = 0;
    std::string DailyCode;
    std::int32_t DailyCount = 0;  // the daily reward
    std::int32_t Friend = 0;      // the friend bonus
    std::int32_t ReturnBonus = 0;
    friend bool operator==(const DailyWheelResponseNotice&, const DailyWheelResponseNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(DailyWheelResponseNotice, (), (SlotNum, DailyCode, DailyCount, Friend, ReturnBonus))

// Payloads of the notice tracking.
ENGINE_TRACKED(WheelSectorMap)
ENGINE_TRACKED(DailyWheelResponseNotice)

}  // namespace Project::Bonus
