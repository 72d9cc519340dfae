/*
 * Carries a snapshot of collection progress that is fixed at construction: there are no setters,
 * so the only way to change a notice is to assign another one over it. Values go in through the
 * long constructor and come out through the getters unchanged, with no checks or calculation
 * between. Emptiness is a comparison with a default-built notice, so it rests on the field
 * initialisers and the defaulted equality together.
 */
#pragma once
// The result of a collection's progress, as the rewards popup and the profile popup's collection
// views receive it on UpdateCollectionsResult. A value copied into every notice; the all-default
// value (zeros, empty, false, no pictures, no view) stands for no collection.
#include "Engine/UI/API/UIConfigs.h"
#include "Project/Assets/API/TextureAssetConfigs.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Project::GameUI {

class UpdateCollectionsResultNotice {
public:
    UpdateCollectionsResultNotice() = default;
    // Arguments are stored as given. Several neighbours share a type, so swapping timeLeft and
    // creditsAmount, for example, still compiles.
    UpdateCollectionsResultNotice(std::string code, std::int64_t timeLeft, std::int64_t creditsAmount,
                                  std::int64_t chestsAmount, bool isCompleted, bool areAwardsAvailable,
                                  std::int64_t collectedItemsMask, std::int64_t collectedItemsCount,
                                  std::int64_t totalItemsCount,
                                  const Assets::CollectionAssetGroupConfig* assetGroupConfig,
                                  const Engine::UI::UIComponentConfigBase* componentConfig,
                                  std::int32_t activeItemId)
        : _code(std::move(code)),
          _timeLeft(timeLeft),
          _creditsAmount(creditsAmount),
          _chestsAmount(chestsAmount),
          _isCompleted(isCompleted),
          _areAwardsAvailable(areAwardsAvailable),
          _collectedItemsMask(collectedItemsMask),
          _collectedItemsCount(collectedItemsCount),
          _totalItemsCount(totalItemsCount),
          _assetGroupConfig(assetGroupConfig),
          _componentConfig(componentConfig),
          _activeItemId(activeItemId) {}

    // The reference points into this notice; copy the string if it must outlive it.
    const std::string& Code() const { return _code; }
    std::int64_t TimeLeft() const { return _timeLeft; }  // seconds until the episode closes
    std::int64_t CreditsAmount() const { return _creditsAmount; }
    std::int64_t ChestsAmount() const { return _chestsAmount; }
    bool IsCompleted() const { return _isCompleted; }
    bool AreAwardsAvailable() const { return _areAwardsAvailable; }
    // Items 0 and 2 collected give 1 + 4 = 5. The collected count is stored separately and is not
    // derived from this mask.
    std::int64_t CollectedItemsMask() const { return _collectedItemsMask; }  // bit i: item i collected
    std::int64_t CollectedItemsCount() const { return _collectedItemsCount; }
    std::int64_t TotalItemsCount() const { return _totalItemsCount; }
    const Assets::CollectionAssetGroupConfig* AssetGroupConfig() const { return _assetGroupConfig; }
    const Engine::UI::UIComponentConfigBase* ComponentConfig() const { return _componentConfig; }
    std::int32_t ActiveItemId() const { return _activeItemId; }  // the item just won

    // The all-default value: no collection.
    bool IsEmpty() const { return *this == UpdateCollectionsResultNotice(); }
    // Compares every field, the two config pointers by address, and picks up new fields by itself.
    friend bool operator==(const UpdateCollectionsResultNotice&,
                           const UpdateCollectionsResultNotice&) = default;

private:
    std::string _code;
    std::int64_t _timeLeft = 0;
    std::int64_t _creditsAmount = 0;
    std::int64_t _chestsAmount = 0;
    bool _isCompleted = false;
    bool _areAwardsAvailable = false;
    std::int64_t _collectedItemsMask = 0;
    std::int64_t _collectedItemsCount = 0;
    std::int64_t _totalItemsCount = 0;
    // Neither config is owned: copies of the notice share the pointers, so the configs must
    // outlive them all.
    const Assets::CollectionAssetGroupConfig* _assetGroupConfig = nullptr;
    const Engine::UI::UIComponentConfigBase* _componentConfig = nullptr;
    std::int32_t _activeItemId = 0;
};
// Lists the public getters by name, since the fields are private. The two config getters are left
// out, so code walking this description does not see them, although equality does. A new getter
// must be added here by hand.
BOOST_DESCRIBE_STRUCT(UpdateCollectionsResultNotice, (),
                      (Code, TimeLeft, CreditsAmount, ChestsAmount, IsCompleted, AreAwardsAvailable,
                       CollectedItemsMask, CollectedItemsCount, TotalItemsCount, ActiveItemId))

}  // namespace Project::GameUI
