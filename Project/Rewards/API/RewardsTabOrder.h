#pragma once
// The rewards popup's tab queue: its "StateQueue" state, a std::map from RewardsTabOrder to the
// tab's catalogue name (RewardsTabQueue), smallest key first. Every writer and the reader use
// exactly this type, since the UI state store answers a read of any other type with an empty
// queue. Each tab has its own key, so a tab waits in the queue at most once, and a tab added late
// plays in key order among those still waiting.
//
//     auto queue = states->GetComponentStateQueue<RewardsTabOrder, std::string>(&TabbedPopupConfig::Rewards());
//
// The popup's other named states are listed in RewardsStateName.
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Project::Rewards {

enum class RewardsTabOrder : std::int32_t {
    Default = 0,      // "TourneyPoints", always
    LevelUp = 1,      // "LevelUp"
    Tournaments = 2,  // "TourneyPlacements", added by the tournaments reply
    Collections = 3,  // "Collections"
    StarTourney = 4,  // "StarTourney"
    Chest = 5,        // "Chests"
    Quests = 6,       // "Quests"
    Achievement = 7,  // "Achievements", added by the new-achievements reply
};
BOOST_DESCRIBE_ENUM(RewardsTabOrder, Default, LevelUp, Tournaments, Collections, StarTourney, Chest, Quests,
                    Achievement)

using RewardsTabQueue = std::map<RewardsTabOrder, std::string>;

// The named states of the rewards popup (all removed together when it closes).
struct RewardsStateName {
    static constexpr const char* InitialParameters = "InitialParameters";  // BingoGame::RoundAwardData
    static constexpr const char* AnimationSpeed = "AnimationSpeed";        // float, 1 when absent
    static constexpr const char* BoosterData = "BoosterData";              // RewardsBoosterTotals
    static constexpr const char* NewAchievements = "NewAchievements";      // AchievementDataArrayPtr
};

// The tab names, as the tab catalogue knows them.
struct RewardsTabName {
    static constexpr const char* TourneyPoints = "TourneyPoints";
    static constexpr const char* LevelUp = "LevelUp";
    static constexpr const char* TourneyPlacements = "TourneyPlacements";
    static constexpr const char* Collections = "Collections";
    static constexpr const char* StarTourney = "StarTourney";
    static constexpr const char* Chests = "Chests";
    static constexpr const char* Quests = "Quests";
    static constexpr const char* Achievements = "Achievements";
};

// The two animation speeds: normal, and what the fast-forward button sets.
inline constexpr float kNormalAnimationSpeed = 1.0f;
inline constexpr float kFastAnimationSpeed = 3.0f;

}  // namespace Project::Rewards
