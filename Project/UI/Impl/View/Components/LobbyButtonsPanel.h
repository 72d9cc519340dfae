#pragma once
// The lobby's row of feature buttons: wins (the profile), quests, gifts, the event banner, the
// bingo chest and the daily bonus ("mini games"). Each button keeps its badge, timer or
// attention animation up to date from the player, the bonus timers, the quests, the message
// centre, the event centre and the promotions; a press plays the click sound and opens the
// matching popup or sends the matching request.
//
//     // registered by the panel's component extension while the lobby shows it
//     SendNotice(EventCenterNoticeKey::BannerReady, BannerNotice{&bannerConfig, "sale"});
//     // -> the banner's template under BtnEvent, and a press on it invokes the "sale" action
//
// Template "Components/LobbyButtonsPanel" (and "...Mobile"): behaviour "LobbyButtonsPanelBehaviour"
// with parts "chestProgressBar", "btnWins", "btnQuests", "btnGifts", "btnEvent", "btnBingoChest",
// "btnMiniGames", "dailyBonusTimer", "dailyBonusTimerText", "counterBonus", "txtCounterBonus",
// "chestOpenText", "chestProgressPanel", "chestAnimator", "giftCounter", "questCounter"; each
// badge's text is its first Text below it; the wins, quests, gifts and mini-games buttons carry
// their own Animator. Banner templates have an "EventBannerBehaviour" root; the countdown
// template "Components/EventCenter/EventBannerTimer" an "EventBannerTimerBehaviour" root with
// part "txtTimer".
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

// The root of an event banner's template.
class EventBannerBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "EventBannerBehaviour";
    std::string PromoCode;
};

// The root of the banner countdown's template.
class EventBannerTimerBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "EventBannerTimerBehaviour";
    // Writes the text when the template has its text; nothing otherwise.
    void SetTimerText(const std::string& text);
    const std::shared_ptr<Platform::UI::Text>& TimerText() const { return _txtTimer; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Text> _txtTimer;
};

class LobbyButtonsPanelBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "LobbyButtonsPanelBehaviour";
    static constexpr const char* ChestReadyAnimatorTrigger = "ChestTrigger";
    static constexpr const char* WinsAnimatorTrigger = "WinsTrigger";
    static constexpr const char* QuestsAnimatorTrigger = "QuestsTrigger";
    static constexpr const char* GiftsAnimatorTrigger = "GiftsTrigger";
    static constexpr const char* MiniGameAnimatorTrigger = "MiniGameTrigger";

    std::function<void()> ShowWinsAction;
    std::function<void()> ShowQuestsAction;
    std::function<void()> ShowGiftsAction;
    std::function<void()> ShowEventAction;
    std::function<void()> ShowBingoChestAction;
    std::function<void()> ShowDailyBonusAction;

    // The banner and its countdown inside the event button; owned by the view.
    std::shared_ptr<EventBannerBehaviour> EventBanner;
    std::shared_ptr<EventBannerTimerBehaviour> EventBannerTimer;

    void OnClickWins();
    void OnClickQuests();
    void OnClickGifts();
    void OnClickEvent();
    void OnClickBingoChest();
    void OnClickMiniGames();

    // The event button's own node: banners and their countdown are placed under it.
    std::shared_ptr<Platform::SceneObject> EventBannerContainer() const;
    void UpdateDailyBonusTimer(const std::string& timerText);
    void HideDailyBonusTimer();
    void UpdateGiftCounter(std::int32_t counter);
    // Also enables the quests button's hint area exactly when there are none.
    void UpdateQuestsCounter(std::int32_t counter);
    // More than 9: the open text and the chest's trigger; else the bar at min(amount, 10) of 10.
    void SetChestProgress(std::int32_t amount);
    void SetWinsAnimation(bool on);
    void SetQuestsAnimation(bool on);
    void SetGiftsAnimation(bool on);
    void SetMiniGameAnimation(bool on);
    // Destroys the banner and the countdown objects, when present.
    void DestroyBanner();
    void DestroyBannerTimer();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<ProgressBarBehaviour> ChestProgressBar();

    std::shared_ptr<Platform::SceneObject> _chestProgressBarObject;
    std::shared_ptr<ProgressBarBehaviour> _chestProgressBarBehaviour;
    std::shared_ptr<Platform::SceneObject> _btnWins, _btnQuests, _btnGifts, _btnEvent, _btnBingoChest,
        _btnMiniGames;
    std::shared_ptr<Platform::SceneObject> _dailyBonusTimer;
    std::shared_ptr<Platform::UI::Text> _dailyBonusTimerText;
    std::shared_ptr<Platform::SceneObject> _counterBonus;
    std::shared_ptr<Platform::UI::Text> _txtCounterBonus;
    std::shared_ptr<Platform::SceneObject> _chestOpenText;
    std::shared_ptr<Platform::SceneObject> _chestProgressPanel;
    std::shared_ptr<Platform::UI::Animator> _chestAnimator;
    std::shared_ptr<Platform::SceneObject> _giftCounter;
    std::shared_ptr<Platform::SceneObject> _questCounter;
};

class LobbyButtonsPanelMediator final : public Engine::UI::UIComponentMediator<LobbyButtonsPanelBehaviour> {
public:
    LobbyButtonsPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                              const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    LobbyButtonsPanelMediator(const Engine::UI::UIComponentConfigBase* config,
                              const Engine::UI::ViewTemplate& view, Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // Read by tests.
    std::int32_t ChestsAmount() const { return _chestsAmount; }
    bool DailyBonusAvailable() const { return _dailyBonusAvailable; }
    std::vector<std::shared_ptr<HintAreaBehaviour>> HintAreas() const { return _hintAreas.Areas(); }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnDailyBonusUpdated(const Platform::TimeSpan& duration);
    void OnDailyBonusReady();
    void OnItemsChanged(const Engine::Users::PlayerNotice<Engine::Users::ItemListPtr>& notice);
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
    void OnMessagesUpdated(const Engine::Users::MessageMapPtr& messages);
    void OnQuestUpdated();
    void OnBannerReady(const Engine::EventCenter::BannerNotice& notice);
    void OnHideAllBanners();
    void OnTimeLeftChanged(const Engine::Promo::PromoTimeLeftNotice& notice);

    void UpdateChestsAmount(const Engine::Users::ItemListPtr& items);
    void CheckQuestCounter();
    void UpdateMessagesCounter(const Engine::Users::MessageMapPtr& messages);
    std::int32_t AllowedQuestsCount();
    void PlayClick();

    void ShowBingoChest();
    void ShowGifts();
    void ShowDailyBonus();
    void ShowQuests();
    void ShowWins();

    HintAreaConnection _hintAreas;
    std::int32_t _chestsAmount = 0;
    bool _dailyBonusAvailable = false;
};

}  // namespace Project::UI
