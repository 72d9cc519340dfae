#pragma once
// The episode progress query (GetCollectionEpisodeProgress): answers, within the query's send,
// for the asked episode (by default the player's active one) from the catalogue and the player's
// episode record. Its last step, TrySendResult, sends CollectionEpisodeProgressReceived; a
// subclass replaces it to answer on a key of its own (the rewards popup's collection step).
//
//     class RewardsUpdateCollectionsCommand final : public ProjectGetEpisodePlayerProgressCommand {
//     protected:
//         void TrySendResult(const CollectionEpisodeProgressResultNotice& result) override;
//     };
//
// Nothing is sent when the episode is not in the catalogue. A completion award or a "chest"
// value that is not a dictionary, and a value that is no number, are passed over.
#include "Framework/Patterns/Command.h"
#include "Project/Collections/API/CollectionProgressNotices.h"

namespace Project::Collections {

class ProjectGetEpisodePlayerProgressCommand
    : public Quillon::Patterns::CustomCommand<CollectionEpisodeProgressNotice> {
public:
    void Execute(const CollectionEpisodeProgressNotice& query) final;

protected:
    // The answer, its values in the order of the result record.
    virtual void TrySendResult(const CollectionEpisodeProgressResultNotice& result);
};

}  // namespace Project::Collections
