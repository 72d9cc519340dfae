#pragma once
// The rewards tab of a round that won star tourney stars: a chest, a card and a star pop up, the
// star flies into the first empty slot of the row of ten, and the row fills to the new count.
// When the count reaches ten the stars and the level bar give way to the bonus counters and the
// chest opens; each item of the star tourney bonus then flies from the left into its counter,
// which counts up from the totals the earlier tabs left.
//
// The count before the round is the player's previous star count (a count not set yet, or
// negative, reads 0); a count at or past the last slot flies the star to the last slot and shows
// every slot white. A bonus item without a counter row flies nowhere.
//
// Template "Popups/RewardsTabs/RewardsStarTourneyTab": behaviour "RewardsStarTourneyTabBehaviour",
// parts as read in WireParts; "inactiveStarColor" is the colour of an empty slot.
#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabMediator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Project::UI {

class RewardsStarTourneyTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsStarTourneyTabBehaviour";
    static constexpr std::int32_t kChestStars = 10;

    // Slots below `amount` white, the others the inactive colour.
    void SetStarsAmount(std::int32_t amount);
    void SetupAnimation(std::int32_t initialScore, std::int32_t resultScore,
                        const Rewards::RewardsBoosterTotals& startValues,
                        const Rewards::RewardsBoosterTotals& addValues);

    const std::vector<std::shared_ptr<Platform::UI::Image>>& Stars() const { return _listStars; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    RewardsGainFlights::Rows _listStructRightBoosters;
    RewardsGainFlights::Flight _flight;
    std::shared_ptr<Platform::SceneObject> _transformChest, _transformCard, _transformStar;
    std::shared_ptr<Platform::SceneObject> _itemsContainer, _starsContainer, _lvlBar, _txtCollectStars;
    std::shared_ptr<Platform::UI::Animator> _animatorChest;
    std::vector<std::shared_ptr<Platform::UI::Image>> _listStars;
    Platform::Color _inactiveStarColor{0.35f, 0.29f, 0.23f, 1};
    double _animStarFlyDuration = 0.6;
};

class RewardsStarTourneyTabMediator final : public RewardsTabMediator<RewardsStarTourneyTabBehaviour> {
public:
    using RewardsTabMediator::RewardsTabMediator;

    // The player's star count before its last change.
    std::int32_t PreviousStarsCount() const;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;

private:
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters);

    std::int32_t _score = 0;
};

}  // namespace Project::UI
