#pragma once
// The rewards popup's level-up tab: the bonus a new level brings. On the left the bonus tickets
// and the bonus booster, which fly over to the right-hand counters and count them up (the booster
// first, then the tickets); on the right the round's score, bingos and right daubs, the player's
// tournament league icon and the level bar.
//
// The data come within the mediator's registration (UpdateRating with false, UpdateRoundInfo,
// GetAnimationSpeed, LevelUpUpdateBoosters). The bonus booster is the first non-zero entry of the
// gain other than "tickets"; a bonus without one, or with a booster no counter shows, leaves the
// booster part out and plays the ticket part alone.
//
// Template "Popups/RewardsTabs/RewardsLevelUpTab": behaviour "RewardsLevelUpTabBehaviour", parts
// "listStructRightBoosters" (the counters' root; each counter a child named after its counter,
// with "Icon", "Amount", "Position" and "Scaler" (animator)), "listTransformPathTicket" and
// "listTransformPathBooster" (roots of the flights' markers), "transformLeftTickets",
// "transformLeftBoosters", "transformIconRoot", "imgRightIconBoosters", "txtLeftTickets",
// "txtLeftBoosters", "txtRightScore", "txtRightBingosAmount", "txtRightSpotsAmount", the base's
// progress parts, and the durations "animIconFadeDuration", "animTicketMoveDuration",
// "animTicketRaiseDuration", "animBoosterMoveDuration", "animBoosterRaiseDuration".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/Rewards/API/RewardsNotices.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabBaseBehaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

class RewardsLevelUpTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsLevelUpTabBehaviour";
    // The counters the template holds, in their order on screen.
    static const std::vector<std::string>& CounterNames();

    // Score "#,0", bingos and daubs plain; `icon` (the league icon under IconRoot, or none) is
    // faded in by the sequence.
    void SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked,
                      std::shared_ptr<Platform::SceneObject> icon);
    // Builds and arms the sequence. `boosterType` empty (or a counter the template lacks): no
    // booster part.
    void SetupAnimation(const Rewards::RewardsBoosterTotals& startValues, std::int32_t tickets,
                        std::int32_t boosters, const std::string& boosterType);

    Platform::SceneObject* IconRoot() const { return _transformIconRoot.get(); }
    const std::vector<RewardsTabParts::BoosterElement>& Counters() const { return _listStructRightBoosters; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    const RewardsTabParts::BoosterElement* Counter(const std::string& name) const;
    // A flight of `flyer` along `path` and on to the counter, the counter's effect, its count-up.
    Platform::UI::SequencePtr Part(const std::shared_ptr<Platform::SceneObject>& flyer,
                                   std::vector<std::shared_ptr<Platform::SceneObject>> path,
                                   const RewardsTabParts::BoosterElement* target, long long to,
                                   double moveDuration, double raiseDuration);

    std::vector<RewardsTabParts::BoosterElement> _listStructRightBoosters;
    std::vector<std::shared_ptr<Platform::SceneObject>> _listTransformPathTicket, _listTransformPathBooster;
    std::shared_ptr<Platform::SceneObject> _transformLeftTickets, _transformLeftBoosters, _transformIconRoot;
    std::shared_ptr<Platform::UI::Image> _imgRightIconBoosters;
    std::shared_ptr<Platform::UI::Text> _txtLeftTickets, _txtLeftBoosters, _txtRightScore;
    std::shared_ptr<Platform::UI::Text> _txtRightBingosAmount, _txtRightSpotsAmount;
    double _animIconFadeDuration = 0.3;
    double _animTicketMoveDuration = 0.6;
    double _animTicketRaiseDuration = 0.6;
    double _animBoosterMoveDuration = 0.6;
    double _animBoosterRaiseDuration = 0.6;
    std::shared_ptr<Platform::SceneObject> _objIcon;
};

class RewardsLevelUpTabMediator final : public Engine::UI::UIComponentMediator<RewardsLevelUpTabBehaviour> {
public:
    RewardsLevelUpTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    RewardsLevelUpTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                              Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result);
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnLevelUpBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters);
    void OnAnimationSpeedUpdated(const float& speed);
};

}  // namespace Project::UI
