#pragma once
// The collections catalogue ("CollectionList"): one collection per hall, keyed by hall id, in
// the order the halls were first added; within a collection, episodes by ascending number.
//
//     auto collections = GetProxy<ICollectionListProxy>();
//     EpisodeData episode;
//     if (collections->TryGetEpisode(player->GetActiveEpisode(), episode)) ...
//
// Look-ups walk collections in catalogue order and episodes by number and stop at the first
// match; a miss answers false and leaves an empty record in the out parameter. Records handed
// out are copies that share their Episodes, Items and CompletionAwards maps with the catalogue.
// The catalogue is filled at Initialize from its data file and merged by every game-data reply;
// it is never written back.
#include "Project/Collections/API/CollectionData.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Project::Collections {

class ICollectionListProxy {
public:
    virtual ~ICollectionListProxy() = default;

    // The first episode whose Id is `episodeId`.
    virtual bool TryGetEpisode(std::int32_t episodeId, EpisodeData& episode) const = 0;
    // The first episode whose Code is `episodeCode` (ordinal).
    virtual bool TryGetEpisode(std::string_view episodeCode, EpisodeData& episode) const = 0;
    // By id, with the collection that holds the episode; both empty on a miss.
    virtual bool TryGetEpisode(std::int32_t episodeId, EpisodeData& episode,
                               CollectionData& collection) const = 0;
    // The first collection whose Code is `code`; an empty code matches nothing.
    virtual bool TryGetCollection(std::string_view code, CollectionData& collection) const = 0;
    // The collection of the hall.
    virtual bool TryGetCollection(std::int32_t hallId, CollectionData& collection) const = 0;

    // The episode is enabled, its window has not ended on the server's clock (the zero
    // date-time never ends; the epoch is past) and its AllowedLevel is not above `level`.
    virtual bool HasAllowedEpisode(std::string_view episodeCode, std::int32_t level) const = 0;
    // Any episode of any collection is enabled.
    virtual bool HasEpisodeEnable() const = 0;
    // The episode `episodeId` stays open until `openedUntil` unix seconds; every other episode is
    // closed (its window ends at the epoch).
    virtual void UpdateOpenedUntilOnEpisodes(std::int32_t episodeId, std::int64_t openedUntil) = 0;

    // Whether the item won this round completes the player's active episode: the episode's item
    // count equals 1 (the won item, not yet in the player's data) plus the catalogue items the
    // player holds with a count above 0 (just 1 when the player has no items for it). False when
    // the catalogue lacks the episode; `playerCollections` may be null (no record).
    virtual bool IsCollectionCompleted(std::int32_t activeEpisode,
                                       const Users::CollectionMap* playerCollections) const = 0;

    // Copies of the collections in catalogue order (the maps shared as above).
    virtual std::vector<CollectionData> Collections() const = 0;
};

}  // namespace Project::Collections
