#pragma once
// The collections feature's notice keys. The two queries (0 and 2) are answered within their own
// send, on 1 and 3; CollectionEpisodeAwards carries the episode-award reply's raw "award" value;
// UpdateCollections and UpdateCollectionsResult belong to the collection popups, which send and
// bind them.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Collections {

enum class ProjectCollectionsNoticeKey : std::int32_t {
    GetCollectionEpisodeProgress = 0,              // CollectionEpisodeProgressNotice
    CollectionEpisodeProgressReceived = 1,         // CollectionEpisodeProgressResultNotice
    GetCollectionSegmentEpisodeProgress = 2,       // OffsetNotice
    CollectionSegmentEpisodeProgressReceived = 3,  // CollectionEpisodeSegmentResultNotice
    CollectionEpisodeAwards = 4,                   // the reply's "award" value, unconverted
    UpdateCollections = 5,                         // CollectionEpisodeProgressNotice
    UpdateCollectionsResult = 6,                   // the rewards popup's collection result
};
BOOST_DESCRIBE_ENUM(ProjectCollectionsNoticeKey, GetCollectionEpisodeProgress,
                    CollectionEpisodeProgressReceived, GetCollectionSegmentEpisodeProgress,
                    CollectionSegmentEpisodeProgressReceived, CollectionEpisodeAwards, UpdateCollections,
                    UpdateCollectionsResult)

}  // namespace Project::Collections
