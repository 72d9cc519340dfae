#pragma once
// Whether the collection item a round brought completes the player's active episode: the
// episode's items from the collection catalogue against the items the player holds.
#include "Framework/Patterns/Command.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Project::Quests {

// An episode of the collection catalogue, as the check needs it.
struct CatalogueEpisode {
    std::optional<std::string> code;
    std::vector<std::int32_t> itemIds;
};

// The catalogue's episode of that id; none when the catalogue lacks it (or is not installed).
std::optional<CatalogueEpisode> FindActiveEpisode(const Quillon::Patterns::Command& command,
                                                  std::int32_t episodeId);

// The owned count is 1 (the item of this round, which the player data does not hold yet) plus
// the episode's items the player holds at least once; complete when it equals the episode's
// item count. Without a record or items for the episode only the new item counts.
bool IsEpisodeCompletedWithNewItem(const CatalogueEpisode& episode,
                                   const Users::ProjectPlayerEpisodeData* own);

}  // namespace Project::Quests
