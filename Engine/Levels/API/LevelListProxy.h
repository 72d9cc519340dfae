#pragma once
// The level catalogue ("LevelList", keyed by level id).
//
//     LevelData level = GetProxy<LevelListProxy>()->GetLevelByRating(player->Rating());
//
// GetLevelByRating answers the first level, in the order ids were first added, whose range
// [RatingLowerLimit, RatingUpperLimit) holds the rating; an empty level (Id 0) when none does.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Engine/Levels/API/LevelData.h"

#include <cstdint>

namespace Engine::Levels {

class LevelListProxy : public DataLists::ListProxyBase<std::int32_t, LevelData> {
public:
    LevelListProxy() : ListProxyBase("LevelList") {}

    LevelData GetLevelByRating(std::int32_t rating) const {
        for (const auto& [id, level] : Data)
            if (level.RatingLowerLimit <= rating && rating < level.RatingUpperLimit) return level;
        return {};
    }
};

}  // namespace Engine::Levels
