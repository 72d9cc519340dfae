#pragma once
// What the tournaments and the leaderboards share in shape: the ten notice keys (the same values
// in both features' enums) and the traits switch that tells the twins apart. The competition
// templates (CompetitionModel.h, CompetitionCommands.h, CompetitionExtension.h) are written once
// over a traits type; each feature's thin final classes give the names.
//
//     SendNotice(Competition::KeyOf<Traits>(CompetitionKey::UpdateTimer), timeLeft);
#include <cstdint>

namespace Project::Competition {

enum class CompetitionKey : std::int32_t {
    Parse = 0,
    ParseResults = 1,
    CheckExtension = 2,
    LoadSettings = 3,
    LoadWithUsers = 4,
    GetResults = 5,
    Updated = 6,
    CollectAward = 7,
    CalculateScores = 8,
    UpdateTimer = 9,
};

// The feature's own key of the shared value.
template <class Traits>
constexpr typename Traits::NoticeKey KeyOf(CompetitionKey key) {
    return static_cast<typename Traits::NoticeKey>(key);
}

}  // namespace Project::Competition
