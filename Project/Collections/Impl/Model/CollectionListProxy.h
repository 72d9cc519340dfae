#pragma once
// The collections catalogue (see ICollectionListProxy): a keyed list from hall id to
// CollectionData over the data file "CollectionList", registered under ICollectionListProxy.
// The opening rule reads the server clock (ISyncronizedServerTimeService) when it is registered;
// without one the clock reads the zero date-time.
#include "Engine/DataLists/API/ListProxyBase.h"
#include "Project/Collections/API/ICollectionListProxy.h"

namespace Project::Collections {

class CollectionListProxy final : public Engine::DataLists::ListProxyBase<std::int32_t, CollectionData>,
                                  public ICollectionListProxy {
public:
    CollectionListProxy() : ListProxyBase("CollectionList") {}

    bool TryGetEpisode(std::int32_t episodeId, EpisodeData& episode) const override;
    bool TryGetEpisode(std::string_view episodeCode, EpisodeData& episode) const override;
    bool TryGetEpisode(std::int32_t episodeId, EpisodeData& episode,
                       CollectionData& collection) const override;
    bool TryGetCollection(std::string_view code, CollectionData& collection) const override;
    bool TryGetCollection(std::int32_t hallId, CollectionData& collection) const override;
    bool HasAllowedEpisode(std::string_view episodeCode, std::int32_t level) const override;
    bool HasEpisodeEnable() const override;
    void UpdateOpenedUntilOnEpisodes(std::int32_t episodeId, std::int64_t openedUntil) override;
    bool IsCollectionCompleted(std::int32_t activeEpisode,
                               const Users::CollectionMap* playerCollections) const override;
    std::vector<CollectionData> Collections() const override;

private:
    Platform::DateTime ServerNow() const;
};

}  // namespace Project::Collections
