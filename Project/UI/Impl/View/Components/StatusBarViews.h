#pragma once
// The status bars along the top of the lobby, choose-cards and game screens. StatusBarMediator
// serves the desktop bar ("StatusBar", in all four desktop scenes, so it stays registered and
// only re-lays itself out on every scene switch) and the phone lobby bar ("StatusBarMobile"):
// tickets and booster counters that run to each new value, the player's name, level and
// progress, the message badge, the hourly bonus countdown or its collect button, and the shop,
// lobby, profile, sound, full-screen, settings, collect and login buttons. On phones the game
// scenes show StatusBarMobileGameMediator's reduced bar: lobby, chat and settings, and the badge.
//
//     // a press: the click sound, then the press's own notice
//     view->BuyCreditsAction = [this] { Press(UINoticeKey::ShowPopupAtTab, Tab{&Shop, "Tickets"}); };
//
// Every press action is set before the bar shows and cleared at removal; an unset one is skipped.
// The view's counters read the number they show before they run, so a template's caption that is
// not a number starts the run from 0 with a warning instead of stopping it.
//
// Template "Components/StatusBar" (and StatusBarMobile): behaviour "StatusBarBehaviour" with
// parts "idleAnimations", "userProgressBar", "soundHintArea", "txtCreditsCount",
// "txtBoostersCount", "txtUserName", "txtUserLevel", "txtHourlyTimer", "txtCounterMessages",
// "btnSound" (a ToggleButton), "btnFullScreen", "btnSettings", "btnCollectHourlyBonus",
// "countersPanel", "btnProfile", "btnLobby" (the three with kit elements), "btnLogin",
// "counterMessages", "btnBuyCredits", "btnBuyBoosters", and the setting
// "animCountersRaiseDuration" (seconds). The root's kit element keeps its object active while
// hidden ("deactivateOnHide": false), so the bar's parts are awake before it first shows.
// Template "Components/StatusBarMobileGame": behaviour "StatusBarMobileGameBehaviour" with
// parts "idleAnimations", "txtCounterMessages", "counterMessages", "btnLobby", "btnChat",
// "btnSettings".
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIControls.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/Time/TimeFwd.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::UI {

class HintAreaBehaviour;
class IdleAnimationsBehaviour;
class ProgressBarBehaviour;

class StatusBarBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "StatusBarBehaviour";

    // Press actions, set by the mediator.
    std::function<void()> CollectHourlyBonusAction;
    std::function<void()> BuyCreditsAction;
    std::function<void()> BuyBoostersAction;
    std::function<void()> LobbyAction;
    std::function<void()> ProfileAction;
    std::function<void(bool)> ToggleSoundAction;  // true: sound on
    std::function<void()> FullScreenAction;
    std::function<void()> SettingsAction;
    std::function<void()> LoginAction;

    IdleAnimationsBehaviour* IdleAnimations() const { return _idleAnimationsBehaviour.get(); }
    HintAreaBehaviour* SoundHintArea() const { return _soundProgressBarBehaviour.get(); }
    float AnimCountersRaiseDuration() const { return _animCountersRaiseDuration; }

    // Run the counter from the number it shows to `count`, writing the floor of every step "#,0".
    void SetCreditsCount(std::int32_t count);
    void SetBoostersCount(std::int32_t count);
    void SetUserName(const std::string& userName);
    void SetUserLevel(std::int32_t level);
    void SetUserProgress(float current, float max);
    // 0 hides the badge; otherwise it shows the count.
    void UpdateMessagesCounter(std::int32_t count);
    void UpdateSoundState(bool soundsOn);
    void OnHourlyBonusReady();
    // The countdown text with `timerText` as its "TIME" parameter, re-localized.
    void UpdateHourlyBonusTimer(const std::string& timerText);
    void SetLoginButtonVisibility(bool visible);
    void SetFullScreenBtnActive(bool value);
    // The three layouts: at once when `instantAction`, else with the elements' animations.
    void SetLobbyLayout(bool instantAction);
    void SetChooseCardsLayout(bool instantAction);
    void SetGameLayout(bool instantAction);

    // The buttons' handlers.
    void OnBuyCredits();
    void OnBuyBoosters();
    void OnLobby();
    void OnProfile();
    void OnFullScreen();
    void OnSettings();
    void OnCollectHourlyBonus();
    // Reads the toggle's new state, points the sound hint at the state the next press leads to,
    // then reports it.
    void OnClickSound();
    // The sound hint for the state the bar shows: what the next press turns the sound to.
    void ShowSoundHintFor(bool soundsOn);
    void OnLogin();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void Show() override;
    void OnDestroy() override;

private:
    void RunCounter(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t count);
    void Layout(bool profile, bool lobby, bool counters, bool idle, bool instantAction);
    void ShowElement(const std::string& name, bool show, bool instantAction);

    std::shared_ptr<Platform::SceneObject> _idleAnimationsObject, _userProgressBarObject,
        _soundHintAreaObject;
    std::shared_ptr<IdleAnimationsBehaviour> _idleAnimationsBehaviour;
    std::shared_ptr<ProgressBarBehaviour> _userProgressBarBehaviour;
    std::shared_ptr<HintAreaBehaviour> _soundProgressBarBehaviour;  // the sound button's hint area
    std::shared_ptr<Platform::UI::Text> _txtCreditsCount;
    std::shared_ptr<Platform::UI::Text> _txtBoostersCount;
    std::shared_ptr<Platform::UI::Text> _txtUserName;
    std::shared_ptr<Platform::UI::Text> _txtUserLevel;
    std::shared_ptr<Platform::SceneObject> _txtHourlyTimer;
    std::shared_ptr<Platform::UI::Text> _txtCounterMessages;
    std::shared_ptr<Platform::UI::Localize> _locParamsHourlyTimer;
    std::shared_ptr<Platform::SceneObject> _btnSound;
    std::shared_ptr<Platform::SceneObject> _btnFullScreen;
    std::shared_ptr<Platform::SceneObject> _btnSettings;
    std::shared_ptr<Platform::SceneObject> _btnCollectHourlyBonus;
    std::shared_ptr<Platform::SceneObject> _countersPanel;
    std::shared_ptr<Platform::SceneObject> _btnProfile;
    std::shared_ptr<Platform::SceneObject> _btnLobby;
    std::shared_ptr<Platform::SceneObject> _btnLogin;
    std::shared_ptr<Platform::SceneObject> _counterMessages;
    std::shared_ptr<Platform::SceneObject> _btnBuyCredits;
    std::shared_ptr<Platform::SceneObject> _btnBuyBoosters;
    float _animCountersRaiseDuration = 0;

    // The kit names of the profile, lobby and counters elements.
    std::string _profileElement, _lobbyElement, _countersElement;
    std::vector<Platform::UI::TweenPtr> _counterRuns;
    std::uint64_t _soundListener = 0;
    bool _soundHooked = false;
};

class StatusBarMediator : public Engine::UI::UIComponentMediator<StatusBarBehaviour> {
public:
    StatusBarMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnCreditsChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnBoosterCountChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnLevelChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>& notice);
    void OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
    void OnHideScene(const Engine::UI::SceneConfigBase* const& hidden);
    void OnChangeVolume(const Engine::Audio::VolumeNotice& notice);
    void OnHourlyBonusReady();
    void OnHourlyBonusUpdated(const Platform::TimeSpan& left);
    void OnFacebookConnected();

    void UpdateProgress();
    void UpdateSoundState();
    // Lays out for the scene being switched to, else the one shown.
    void LayoutForScene(bool instantAction);
    void SetActions(bool set);

    HintAreaConnection _hintAreas;
    bool _isMobile = true;
};

class StatusBarMobileGameBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "StatusBarMobileGameBehaviour";

    std::function<void()> LobbyAction;
    std::function<void()> ShowChatAction;
    std::function<void()> SettingsAction;

    IdleAnimationsBehaviour* IdleAnimations() const { return _idleAnimationsBehaviour.get(); }
    void UpdateMessagesCounter(std::int32_t count);

    void OnLobby();
    void OnShowChat();
    void OnSettings();

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _idleAnimationsObject;
    std::shared_ptr<IdleAnimationsBehaviour> _idleAnimationsBehaviour;
    std::shared_ptr<Platform::UI::Text> _txtCounterMessages;
    std::shared_ptr<Platform::SceneObject> _counterMessages;
};

class StatusBarMobileGameMediator : public Engine::UI::UIComponentMediator<StatusBarMobileGameBehaviour> {
public:
    StatusBarMobileGameMediator(const Engine::UI::UIComponentConfigBase* config,
                                const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
};

// The badge's count: the messages whose Type is exactly "message"; 0 without a collection.
std::int32_t CountPlainMessages(const Engine::Users::MessageMapPtr& messages);

}  // namespace Project::UI
