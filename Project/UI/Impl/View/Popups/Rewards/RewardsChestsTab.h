#pragma once
// The rewards tab of a round played with a gift box: the round summary and the level bar on the
// right, then every booster and ticket the round paid flies, one after another, from the left
// start to its resting place (its amount halved first and doubled after a wait when the round
// paid double, under the "x2" marker), and on into its counter on the right, which counts up
// from the totals the earlier tabs left.
//
// The data come within the mediator's registration (UpdateRating false, UpdateRoundInfo,
// GetAnimationSpeed, ChestsUpdateBoosters); the sequence waits, paused, until the tab has shown,
// and asks for the next tab 0.1 s after it ends. A rating change redraws the bar.
//
// Template "Popups/RewardsTabs/RewardsChestsTab": behaviour "RewardsChestsTabBehaviour", parts
// as read in WireParts; "RightBoosters" holds one row per reward name (RewardsGainFlights) and
// "LeftRest" marks the flying booster's resting place.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/Rewards/API/RewardsNotices.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabMediator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Project::UI {

class RewardsChestsTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsChestsTabBehaviour";

    // The score "#,0", the bingos and daubs plain; `icon` (faded in by the sequence) or none.
    void SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked,
                      std::shared_ptr<Platform::SceneObject> icon);
    void SetupAnimation(const Rewards::RewardsBoosterTotals& startValues,
                        const Rewards::RewardsBoosterTotals& addValues, bool is2xAll);

    Platform::SceneObject* IconRoot() const { return _transformIconRoot.get(); }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    RewardsGainFlights::Rows _listStructRightBoosters;
    RewardsGainFlights::Flight _flight;
    std::shared_ptr<Platform::SceneObject> _transformIconRoot, _objLeft2xAll, _objIcon;
    std::shared_ptr<Platform::UI::Text> _txtRightScore, _txtRightBingosAmount, _txtRightSpotsAmount;
    std::shared_ptr<Platform::UI::Animator> _animatorLeftBooster, _animator2xAll;
    double _animIconFadeDuration = 0.3;
    double _anim2xAllDelay = 0.4;
};

class RewardsChestsTabMediator final : public RewardsTabMediator<RewardsChestsTabBehaviour> {
public:
    using RewardsTabMediator::RewardsTabMediator;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;

private:
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters);
};

}  // namespace Project::UI
