#include "Project/Quests/Impl/Controller/QuestCollectionCheck.h"

namespace Project::Quests {

std::optional<CatalogueEpisode> FindActiveEpisode(const Quillon::Patterns::Command&, std::int32_t) {
    // The collection catalogue is not part of the game yet: no episode, so no "collection" count.
    return std::nullopt;
}

bool IsEpisodeCompletedWithNewItem(const CatalogueEpisode& episode,
                                   const Users::ProjectPlayerEpisodeData* own) {
    std::size_t owned = 1;
    if (own && own->Items && !own->Items->empty()) {
        for (const std::int32_t itemId : episode.itemIds) {
            const auto it = own->Items->find(itemId);
            if (it != own->Items->end() && it->second.Count > 0) ++owned;
        }
    }
    return owned == episode.itemIds.size();
}

}  // namespace Project::Quests
