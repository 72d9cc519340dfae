#pragma once
// The page query (GetCollectionSegmentEpisodeProgress): the status of every episode of every
// collection, in catalogue order, one page at a time, answered within the query's send on
// CollectionSegmentEpisodeProgressReceived. The episode query is in the feature's API, since the
// rewards popup derives from it.
#include "Framework/Patterns/Command.h"
#include "Project/GameUI/API/SharedUINotices.h"

namespace Project::Collections {

class ProjectGetSegmentEpisodesPlayerProgressCommand final
    : public Quillon::Patterns::CustomCommand<GameUI::OffsetNotice> {
public:
    void Execute(const GameUI::OffsetNotice& page) override;
};

}  // namespace Project::Collections
