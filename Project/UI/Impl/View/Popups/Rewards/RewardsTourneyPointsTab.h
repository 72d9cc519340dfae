#pragma once
// The first tab of every rewards popup: the cards played and the points the round brought on the
// left (halved first when the round paid double, then counted up under an "ALL x2" badge); the
// bingos, the cells daubed right, the player's league and the level bar on the right. The score
// and a star fly across, the points count up and the bar fills level by level. At its end the tab
// asks for the player's refresh (UpdatePlayer, false) and then for the next tab.
//
// The data come within the mediator's registration (UpdateRoundInfo, GetAnimationSpeed,
// UpdateRating with true); without a stored award the tab builds no sequence and never asks
// for the next tab.
//
// Template "Popups/RewardsTabs/RewardsTourneyPointsTab": behaviour "RewardsTourneyPointsTabBehaviour",
// children named as the parts below, durations as settings (docs of WireParts).
#include "Engine/UI/API/UIComponents.h"
#include "Project/Rewards/API/RewardsNotices.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Project::UI {

class RewardsTourneyPointsTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsTourneyPointsTabBehaviour";

    // Card icons 0..3 shown below `cardNum`, the "CARDS" parameter, and the pause before the
    // flights (base + cardNum x per card).
    void SetCardsAmount(std::int32_t cardNum);
    // `icon` is the league icon placed under IconRoot (faded in by the sequence), or none.
    void SetRoundInfo(std::int32_t bingos, std::int32_t spotsMarked, std::shared_ptr<Platform::SceneObject> icon);
    void SetupAnimation(std::int32_t startValue, std::int32_t addValue, std::int32_t startLevel,
                        const Rewards::LevelBounds& maxValues, bool is2xAll);

    Platform::SceneObject* IconRoot() const { return _transformIconRoot.get(); }
    double AnimationDelay() const { return _animationDelay; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    // The bar for `level` at `rating`, when both of its bounds are known (else it stays).
    void ShowLevel(std::int32_t level, float rating, const Rewards::LevelBounds& maxValues);

    std::vector<std::shared_ptr<Platform::SceneObject>> _listObjLeftCards;
    std::vector<std::shared_ptr<Platform::SceneObject>> _listTransformPathScore, _listTransformPathStar;
    std::shared_ptr<Platform::SceneObject> _objLeft2xAll;
    std::shared_ptr<Platform::SceneObject> _transformLeftStar, _transformLeftScore, _transformIconRoot;
    std::shared_ptr<Platform::UI::Text> _txtLeftScore, _txtLeftCards, _txtRightScore;
    std::shared_ptr<Platform::UI::Text> _txtRightBingosAmount, _txtRightSpotsAmount;
    std::shared_ptr<Platform::UI::Animator> _animatorRightStar, _animatorLeftScore;
    double _animIconFadeDuration = 0.3;
    double _animCardsDelayBase = 0.2;
    double _animCardsDelayPerCard = 0.1;
    double _anim2xAllRaiseDelay = 0.3;
    double _anim2xAllRaiseDuration = 0.5;
    double _animStarMoveDuration = 0.6;
    double _animProgressRaiseDuration = 1.0;
    double _animScoreMoveDuration = 0.6;
    double _animScoreRaiseDuration = 0.8;
    double _animationDelay = 0;
    std::shared_ptr<Platform::SceneObject> _objIcon;
};

class RewardsTourneyPointsTabMediator final : public Engine::UI::UIComponentMediator<RewardsTourneyPointsTabBehaviour> {
public:
    RewardsTourneyPointsTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                    const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    RewardsTourneyPointsTabMediator(const Engine::UI::UIComponentConfigBase* config,
                                    const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result);
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnAnimationSpeedUpdated(const float& speed);
};

}  // namespace Project::UI
