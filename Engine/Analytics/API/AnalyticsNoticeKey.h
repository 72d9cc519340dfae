#pragma once
// PLACEHOLDER (stands in until the analytics features are built; README, "Not built yet"): the
// analytics notices the engine sends, with the values they have in those features. Both carry no
// payload; the statistics and attribution services bind their events to them.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Analytics {

enum class AnalyticsNoticeKey : std::int32_t {
    AppLoaded = 0,
    SomethingClicked = 1,
    CanPlay = 2,  // the first lobby has shown: the player can play (reported once per run)
};
BOOST_DESCRIBE_ENUM(AnalyticsNoticeKey, AppLoaded, SomethingClicked, CanPlay)

}  // namespace Engine::Analytics
