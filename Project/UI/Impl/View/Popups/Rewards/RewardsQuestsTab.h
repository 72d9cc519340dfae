#pragma once
// The rewards tab of completed quests: the round summary, the level bar and the reward counters
// (the totals the earlier tabs left) on the right; then each completed quest in turn on the left
// (its title term "quest_<trigger>_title", its full progress, the first reward of its award and
// the quest picture, the hall picture of the day) while that reward flies into its counter,
// which takes the new total. "credits" counts on from "tickets".
//
// As soon as the quests are known the tab asks the game server for their rewards
// (collectQuestsReward with {"ids": the completed ids}), once, whatever the animation does. The
// sequence waits, paused, until the tab has shown and asks for the next tab 0.1 s after it ends.
//
// An id the quest list lacks gets no steps; a quest whose award names nothing is shown without a
// flight or a counter step; a reward without a counter row flies nowhere and counts nothing.
//
// Template "Popups/RewardsTabs/RewardsQuestsTab": behaviour "RewardsQuestsTabBehaviour", parts
// as read in WireParts; "RightBoosters" holds one row per reward name, "credits" included.
#include "Engine/Assets/API/AssetNotices.h"
#include "Project/Quests/API/QuestData.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabMediator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::Assets {
class HallAssetConfig;
}

namespace Project::UI {

class RewardsQuestsTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsQuestsTabBehaviour";

    void SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked);
    // The counters and the running totals the quests add to ("credits" from "tickets").
    void SetBoosters(const Rewards::RewardsBoosterTotals& values);
    void SetQuests(const std::vector<std::int32_t>& completedQuests,
                   const Quillon::OrderedMap<std::int32_t, Quests::QuestData>& quests);
    // Every graphic of the quest picture's holder at alpha 1 (true) or 0.
    void ApplyIconTexture(bool value);
    void SetIcon(std::shared_ptr<Platform::Scene::Texture2D> texture);

    Platform::SceneObject* IconRoot() const { return _transformIconRoot.get(); }
    // The running total of a reward name (0 when it has none).
    std::int32_t Counter(const std::string& name) const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    RewardsGainFlights::Rows _listStructRightBoosters;
    std::vector<std::shared_ptr<Platform::SceneObject>> _listTransformPath;
    std::shared_ptr<Platform::SceneObject> _transformLeftReward, _transformIconRoot;
    std::shared_ptr<Platform::UI::Image> _imgLeftRewardIcon;
    std::shared_ptr<Platform::UI::RawImage> _icon;
    std::shared_ptr<Platform::UI::Text> _txtLeftCondition, _txtLeftProgress, _txtLeftAmount;
    std::shared_ptr<Platform::UI::Text> _txtRightScore, _txtRightBingosAmount, _txtRightSpotsAmount;
    std::shared_ptr<Platform::UI::Animator> _animatorLeftQuestIcon;
    double _animMoveDuration = 0.6;
    double _animRaiseDuration = 0.3;
    double _animSwitchDelay = 0.5;
    std::map<std::string, std::int32_t, std::less<>> _counters;
    // Whether the picture is meant to show: a picture that arrives later takes this alpha.
    bool _iconVisible = true;
};

class RewardsQuestsTabMediator final : public RewardsTabMediator<RewardsQuestsTabBehaviour> {
public:
    using RewardsTabMediator::RewardsTabMediator;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnQuestsUpdated(const Quests::QuestsUpdatedNotice& quests);
    void OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters);
    void OnHallAssetReceived(const Engine::Assets::AssetResponseNotice& notice);

    Assets::HallAssetConfig* _currentHallAssetConfig = nullptr;
    std::optional<std::string> _hallKey;
};

}  // namespace Project::UI
