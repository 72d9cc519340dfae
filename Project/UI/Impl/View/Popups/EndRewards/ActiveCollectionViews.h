#pragma once
// The active collection popup: one collection episode (the player's active one, or the one the
// profile's collections tab stored as "InitialParameters") with its puzzle, progress, award and
// the time until it closes.
//
//   not completed                puzzle, award counters, OPEN COLLECTION
//   completed, award available   award counters and COLLECT
//   completed, award taken       the completed stamp and OPEN COLLECTION
//
// COLLECT sends the episode's "exchangeCollection" once: a press while the exchange is out does
// nothing (nor does the close control), an error reply or one without "award" makes collect
// available again. The award hides the puzzle and the counters, starts the chest
// ("StartAnimation"), flies each won kind's line with its amount out of the chest into a centred
// row, refreshes the player, freezes the chest, asks the lobby panel and the profile's collections
// tab for their new episodes and closes. The time left is the short style
// (1:01:01, 01:00:00), emptied and hidden once the episode is completed or its end has passed.
#include "Engine/Assets/API/AssetNotices.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Users/API/UserDataRecords.h"
#include "Platform/Engine/Color.h"
#include "Platform/Time/TimeFwd.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/UI/Impl/View/Common/PuzzleBehaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Animator;
}

namespace Project::UI {

class ActiveCollectionBehaviour final : public PuzzleBehaviour {
public:
    static constexpr const char* ClassName = "ActiveCollectionBehaviour";
    static constexpr const char* StartAnimation = "StartAnimation";

    std::function<void()> OpenCollectionAction, CollectAwardAction, UpdateUserAfterAnimAction, UpdateUserAction;
    // The routine's end: hide without the hide sound.
    std::function<void()> HideAction;

    void SetEndsInText(const std::string& text);
    void PlayShowAnimation();
    void SetAwardCounters(std::int64_t chests, std::int64_t tickets);
    void SetEpisodeState(bool awardAvailable, bool completed);
    void SetEpisodeName(const std::string& code);
    // The award dictionary's animation; none: nothing happens.
    void SetAwardToAnimator(const Engine::Users::RawValue& awards);
    void SetRewardText(const std::string& text);
    void CollectAwardClick();
    void OpenCollectionClick();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct BoosterElement {
        std::string Name;
        std::shared_ptr<Platform::UI::Image> Icon;
        std::shared_ptr<Platform::UI::Text> Amount;
    };
    struct FlyBoosterElement {
        std::string Name;
        std::shared_ptr<Platform::SceneObject> Icon;
    };
    void FinishAnimation(const Engine::Users::RawValue& awards);
    // Sets the won amount and shows the kind's flying element, remembered once in `shown`.
    void ShowWon(const std::string& name, const std::string& amount,
                 std::vector<std::shared_ptr<Platform::SceneObject>>& shown);
    // The shown elements take their places side by side, flying there from the chest.
    void FlyOut(const std::vector<std::shared_ptr<Platform::SceneObject>>& shown);

    std::shared_ptr<Platform::SceneObject> _transformChest, _rewardsItems, _rewardsContainer, _completedStamp,
        _buttonCollectReward, _buttonOpenCollection, _rootTransform, _puzzlePieces, _textFieldEndsInObject;
    std::shared_ptr<Platform::UI::Animator> _chestAnimator;
    double _animChestMoveDuration = 0.5, _animItemsMoveDuration = 1.0;
    std::vector<BoosterElement> _listStructBoosters;
    std::vector<FlyBoosterElement> _listStrucFluytBoosters;
    std::shared_ptr<Platform::UI::Localize> _textFieldEpisodeName, _locParamsFieldEndsIn;
    std::shared_ptr<Platform::UI::Text> _textFieldChest, _textFieldTicket, _textFieldReward, _textFieldEndsIn;
    std::string _spriteCollectRewardInactive;
    // Without drawn sprites the inactive button shows by this colour ("collectRewardInactiveColor").
    std::optional<Platform::Color> _colorCollectRewardInactive;
};

class ActiveCollectionMediator final : public Engine::UI::UIPopupMediator<ActiveCollectionBehaviour> {
public:
    ActiveCollectionMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view, false) {}

    // Whether an exchange is out (collect then does nothing).
    bool IsExchanging() const { return _exchanging; }
    // The close control does nothing while an exchange is out or its award plays: the routine is
    // what refreshes the player and the other collection views, so a popup closed sooner would
    // leave them showing the award as still to collect.
    void Hide() override;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnCollectionEpisodeProgressReceived(const Collections::CollectionEpisodeProgressResultNotice& notice);
    void OnCollectionEpisodeAwards(const Engine::Users::RawValue& awards);
    void OnExchangeReply(const Engine::Http::HttpResponsePtr& response);
    void OnPlayerReloaded(const Engine::Http::HttpResponsePtr& response);
    void OnPictures(const Engine::Assets::AssetGroupResponseNotice& notice);
    void OnEverySecond(const Platform::DateTime& serverTimeUtc);
    void UpdateTimeLeft(const Platform::DateTime& serverTimeUtc);
    void CollectAwards();
    void OpenCollection();
    void UpdateUser();
    void UpdateUserAfterAnim();
    void HideWithoutSound();
    void DropGroupHandler();

    Collections::CollectionEpisodeProgressResultNotice _collectionEpisodeProgress;
    Collections::CollectionAssetGroupConfig* _config = nullptr;
    std::optional<std::string> _groupKey;
    std::optional<std::string> _code;
    bool _exchanging = false;
    // An exchange failed or its reply was lost: the server may have paid all the same, so the
    // player is reloaded and, once that reply is in, the episode asked for again.
    bool _reloading = false;
};

}  // namespace Project::UI
