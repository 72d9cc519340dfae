#pragma once
// PLACEHOLDER (stands in until the analytics features are built; README, "Not built yet"): the
// analytics notices the engine and the game's tutorial send, with the values they have in those
// features. None carries a payload; the statistics and attribution services bind their events to them.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Analytics {

enum class AnalyticsNoticeKey : std::int32_t {
    AppLoaded = 0,
    SomethingClicked = 1,
    CanPlay = 2,           // the first lobby has shown: the player can play (reported once per run)
    LevelUp = 4,           // Int32: the id of the level a round's award reaches
    TutorialBegin = 5,     // the tutorial overlay is shown (once a run)
    TutorialComplete = 6,  // the tutorial overlay is hidden for good
};
BOOST_DESCRIBE_ENUM(AnalyticsNoticeKey, AppLoaded, SomethingClicked, CanPlay, LevelUp, TutorialBegin,
                    TutorialComplete)

}  // namespace Engine::Analytics
