#pragma once
// The collections catalogue's records: a hall's collection, its numbered episodes and their
// numbered items.
//
//     EpisodeData episode;
//     if (collections->TryGetEpisode(player->GetActiveEpisode(), episode))
//         for (const auto& [number, item] : *episode.Items) ...
//
// All three are value records, but a copy shares the Episodes, Items and CompletionAwards maps
// with the record it was copied from (and so with the catalogue): a reader that changes one of
// them changes the catalogue. An empty record (a failed look-up) has null maps, empty texts and
// every number 0. The data file "CollectionList" writes them member by member under these names.
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Time/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Project::Collections {

// The awards of a completion, as the server sent them (one dictionary per completion).
using RawDictionary = Engine::Users::RawDictionary;

struct CollectionItemData {
    std::int32_t Id = 0;     // the player's item counts are keyed by it
    std::int32_t Index = 0;  // the item's number within its episode, from 1
    std::string Code;
    bool IsBuyable = false;
    bool IsGiftable = false;
    bool IsRequestable = false;
    std::int32_t Price = 0;
    friend bool operator==(const CollectionItemData&, const CollectionItemData&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectionItemData, (), (Id, Index, Code, IsBuyable, IsGiftable, IsRequestable, Price))

// Items by their number within the episode, ascending.
using CollectionItemMap = std::map<std::int32_t, CollectionItemData>;

struct EpisodeData {
    std::int32_t Id = 0;         // the server's episode id (the player's active episode names it)
    std::int32_t Index = 0;      // the number after "_episode" in the code
    std::string Code;            // "farm_episode3": names the episode in player data and picture groups
    std::string EpisodeCode;     // "episode3"
    std::string CollectionCode;  // "farm"
    std::int32_t OpenLevelOffset = 0;
    std::int32_t Award = 0;
    RawDictionary CompletionAwards;  // none when the server sent none (or not a dictionary)
    std::int32_t AllowedCompletion = 0;
    std::int32_t AllowedLevel = 0;  // the level from which the episode is allowed
    bool Enabled = false;
    // End of the open window (UTC); the epoch when the server gave none, which counts as closed;
    // the zero date-time means no end.
    Platform::DateTime OpenedUntil;
    std::shared_ptr<CollectionItemMap> Items;
    friend bool operator==(const EpisodeData&, const EpisodeData&) = default;
};
BOOST_DESCRIBE_STRUCT(EpisodeData, (),
                      (Id, Index, Code, EpisodeCode, CollectionCode, OpenLevelOffset, Award, CompletionAwards,
                       AllowedCompletion, AllowedLevel, Enabled, OpenedUntil, Items))

// Episodes by episode number, ascending.
using EpisodeMap = std::map<std::int32_t, EpisodeData>;

// One hall's collection; the catalogue's key is HallId.
struct CollectionData {
    std::int32_t HallId = 0;
    std::string Code;  // the collection code: the episode codes' part before "_episode"
    std::shared_ptr<EpisodeMap> Episodes;
    friend bool operator==(const CollectionData&, const CollectionData&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectionData, (), (HallId, Code, Episodes))

}  // namespace Project::Collections
