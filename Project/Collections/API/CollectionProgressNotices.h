#pragma once
// The payloads of the two progress queries. A view asks with its own component configuration and
// takes only the answer that carries it back, since every view listening to the answer key
// receives every answer. All are value records; the configurations and picture groups are
// catalogue entries carried by address.
#include "Engine/App/API/TrackingRegistration.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Project/Collections/API/CollectionAssetGroupConfigProxy.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Project::Collections {

// GetCollectionEpisodeProgress: one episode by code; none or empty: the player's active episode.
struct CollectionEpisodeProgressNotice {
    CollectionEpisodeProgressNotice() = default;
    explicit CollectionEpisodeProgressNotice(const Engine::UI::UIComponentConfigBase* config,
                                             std::optional<std::string> code = std::nullopt)
        : Code(std::move(code)), Config(config) {}
    std::optional<std::string> Code;
    const Engine::UI::UIComponentConfigBase* Config = nullptr;
    friend bool operator==(const CollectionEpisodeProgressNotice&,
                           const CollectionEpisodeProgressNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectionEpisodeProgressNotice, (), (Code, Config))

// CollectionEpisodeProgressReceived. The mask has one bit per item number (1 to 32 are bits 0 to
// 31; higher numbers wrap), widened with its sign, so a held item 32 makes it negative.
struct CollectionEpisodeProgressResultNotice {
    CollectionEpisodeProgressResultNotice() = default;
    CollectionEpisodeProgressResultNotice(std::string code, std::int64_t timeLeft, std::int64_t creditsAmount,
                                          std::int64_t chestsAmount, bool isCompleted,
                                          bool areAwardsAvailable, std::int64_t collectedItemsMask,
                                          std::int64_t collectedItemsCount, std::int64_t totalItemsCount,
                                          CollectionAssetGroupConfig* assetGroupConfig,
                                          const Engine::UI::UIComponentConfigBase* componentConfig)
        : Code(std::move(code)),
          TimeLeft(timeLeft),
          CreditsAmount(creditsAmount),
          ChestsAmount(chestsAmount),
          IsCompleted(isCompleted),
          AreAwardsAvailable(areAwardsAvailable),
          CollectedItemsMask(collectedItemsMask),
          CollectedItemsCount(collectedItemsCount),
          TotalItemsCount(totalItemsCount),
          AssetGroupConfig(assetGroupConfig),
          ComponentConfig(componentConfig) {}
    std::string Code;
    std::int64_t TimeLeft = 0;  // OpenedUntil as unix seconds; 0 for a window ending at the epoch
    std::int64_t CreditsAmount = 0;
    std::int64_t ChestsAmount = 0;
    bool IsCompleted = false;         // completed at least once
    bool AreAwardsAvailable = false;  // a completion is still to be exchanged
    std::int64_t CollectedItemsMask = 0;
    std::int64_t CollectedItemsCount = 0;
    std::int64_t TotalItemsCount = 0;
    CollectionAssetGroupConfig* AssetGroupConfig = nullptr;  // the full-size pictures; none when unknown
    const Engine::UI::UIComponentConfigBase* ComponentConfig = nullptr;
    friend bool operator==(const CollectionEpisodeProgressResultNotice&,
                           const CollectionEpisodeProgressResultNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectionEpisodeProgressResultNotice, (),
                      (Code, TimeLeft, CreditsAmount, ChestsAmount, IsCompleted, AreAwardsAvailable,
                       CollectedItemsMask, CollectedItemsCount, TotalItemsCount, ComponentConfig))

// One row of the episode page.
struct CollectionEpisodeStatusData {
    std::string Code;
    std::string CollectionName;                              // the collection's code
    bool Active = false;                                     // the player's active episode
    bool Complete = false;                                   // the player holds every item
    CollectionAssetGroupConfig* AssetGroupConfig = nullptr;  // the thumbnail pictures
    friend bool operator==(const CollectionEpisodeStatusData&, const CollectionEpisodeStatusData&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectionEpisodeStatusData, (), (Code, CollectionName, Active, Complete))

// CollectionSegmentEpisodeProgressReceived: the page asked for (offset and count as asked).
struct CollectionEpisodeSegmentResultNotice {
    std::int32_t Offset = 0;
    std::int32_t Count = 0;
    bool HasNext = false;
    bool HasPrevious = false;
    std::vector<CollectionEpisodeStatusData> Statuses;
    friend bool operator==(const CollectionEpisodeSegmentResultNotice&,
                           const CollectionEpisodeSegmentResultNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(CollectionEpisodeSegmentResultNotice, (),
                      (Offset, Count, HasNext, HasPrevious, Statuses))

// Payloads of the notice tracking.
ENGINE_TRACKED(CollectionEpisodeProgressNotice)
ENGINE_TRACKED(CollectionEpisodeProgressResultNotice)
ENGINE_TRACKED(CollectionEpisodeSegmentResultNotice)

}  // namespace Project::Collections
