#pragma once
// The order keys of the round-over queue, smallest first. The queue is the "StateQueue" state of
// the cards component: a std::map from PreRewardsTabOrder to the step's notice key
// (RoundOverQueue); writer and reader use exactly this type, since the UI state store answers a
// read of any other type with an empty queue.
#include "Framework/Core/NoticeKey.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>

namespace Project::Rewards {

enum class PreRewardsTabOrder : std::int32_t {
    Default = 0,  // the round-over text
    Scale = 1,    // the four-card layout on phones
    Jackpot = 2,
    Misses = 3,
    Chest = 4,
    Scores = 5,
    Rewards = 6,  // the award request
};
BOOST_DESCRIBE_ENUM(PreRewardsTabOrder, Default, Scale, Jackpot, Misses, Chest, Scores, Rewards)

using RoundOverQueue = std::map<PreRewardsTabOrder, Quillon::NoticeKey>;

}  // namespace Project::Rewards
