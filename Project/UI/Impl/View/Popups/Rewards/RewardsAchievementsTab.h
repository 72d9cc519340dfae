#pragma once
// The rewards tab of new achievements: each in turn on the left (its badge, "You have completed"
// before its name, its condition), the round summary, the level bar and the reward counters (the
// totals the earlier tabs left; this tab adds nothing) on the right, and a button that opens the
// player's profile at its achievements tab, in front, while this tab plays on.
//
// The badges are asked for as the achievements arrive (an achievement without a badge config is
// not asked for and shows a transparent badge) and may come at any time: a badge shows when its
// achievement is on display, at once or as it arrives. The last achievement stays on display.
//
// Template "Popups/RewardsTabs/RewardsAchievementsTab": behaviour
// "RewardsAchievementsTabBehaviour", parts as read in WireParts.
#include "Engine/Assets/API/AssetNotices.h"
#include "Platform/UI/Localize/Localize.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsGainFlights.h"
#include "Project/UI/Impl/View/Popups/Rewards/RewardsTabMediator.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

class RewardsAchievementsTabBehaviour final : public RewardsTabBaseBehaviour {
public:
    static constexpr const char* ClassName = "RewardsAchievementsTabBehaviour";

    std::function<void()> GetRewardAction;

    void SetAchievements(const std::vector<std::string>& names, const std::vector<std::string>& titles,
                         const std::vector<std::string>& descriptions, const std::vector<std::int32_t>& values);
    void SetBoosters(const Rewards::RewardsBoosterTotals& values);
    void SetRoundInfo(std::int32_t score, std::int32_t bingos, std::int32_t spotsMarked,
                      std::shared_ptr<Platform::SceneObject> icon);
    // The stored badge of `iconName` in white, or a transparent badge (no name, none stored).
    void ApplyIconTexture(const std::string& iconName);
    void AddIconTexture(const std::string& iconName, std::shared_ptr<Platform::Scene::Texture2D> texture);
    void OnGetRewardClick();

    Platform::SceneObject* IconRoot() const { return _transformIconRoot.get(); }
    const std::string& CurrentIcon() const { return _currentIcon; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    // "YouHaveComplete" and a blank before each translation of the achievement's name.
    void AddYouHaveComplete(const std::string& shown);

    RewardsGainFlights::Rows _listStructRightBoosters;
    std::shared_ptr<Platform::SceneObject> _transformIconRoot, _objIcon;
    std::shared_ptr<Platform::UI::RawImage> _imgLeftAchievementIcon;
    std::shared_ptr<Platform::UI::Text> _txtLeftComplete, _txtLeftCondition;
    std::shared_ptr<Platform::UI::Text> _txtRightScore, _txtRightBingosAmount, _txtRightSpotsAmount;
    std::shared_ptr<Platform::UI::Localize> _locLeftComplete, _locLeftCondition;
    std::shared_ptr<Platform::UI::Animator> _animatorLeftAchievementIcon;
    std::uint64_t _completeHook = 0;
    double _animIconFadeDuration = 0.3;
    double _animSwitchDelay = 1.0;
    std::map<std::string, std::shared_ptr<Platform::Scene::Texture2D>, std::less<>> _icons;
    std::string _currentIcon;
};

class RewardsAchievementsTabMediator final : public RewardsTabMediator<RewardsAchievementsTabBehaviour> {
public:
    using RewardsTabMediator::RewardsTabMediator;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRoundInfoUpdated(const Rewards::RoundInfoUpdatedNotice& info);
    void OnBoostersUpdated(const Rewards::BoostersUpdatedNotice& boosters);
    void OnAchievementsUpdated(const Rewards::AchievementsUpdatedNotice& achievements);
    void OnAchievementAssetReceived(const Engine::Assets::AssetResponseNotice& notice);

    std::vector<const Engine::Assets::AssetConfigBase*> _assetConfigs;
    bool _hasAssetConfigs = false;
    std::vector<std::string> _badgeKeys;
};

}  // namespace Project::UI
