#pragma once
// The settings popup (non-modal): sound, voice and music switches, the social login, the
// language, support with the unread-messages badge, the fan page, FAQ and rate-us links, share,
// three promotion entries (like, more games, play mobile), and on phone screens the way back to
// the lobby and the two/four-card layout switch of a round. Everything is read when it opens;
// while open it follows language, volume, message and connection changes. The three links are
// opened only when they pass the outside-address check (a refused one is logged once per press).
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup());
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/UIControls.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::UI {
class SceneConfigBase;
}

namespace Project::UI {

class SettingsBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "SettingsBehaviour";

    std::function<void()> FanpageAction, FaqAction, SupportAction, LoginAction, LanguageAction, RateUsAction,
        LikeAction, ShareAction, MoreGamesAction, PlayMobileAction, LobbyAction, LayoutAction;
    std::function<void(int)> VoiceAction, MusicAction, SoundAction;

    void UpdateMessagesCounter(int count);
    void SetMusicState(float level);
    void SetVoiceState(float level);
    void SetSoundState(float level);
    // The toggle is on when not connected; the caption is "logoutText" or "loginText".
    void SetLoginState(bool connected);
    void SetLoginButtonVisibility(bool visible);
    void SetShareButtonVisibility(bool visible);
    void SetMoreGamesButtonVisibility(bool visible);
    void SetPlayMobileButtonVisibility(bool visible);
    void SetLikeButtonVisibility(bool visible);
    void SetLobbyButtonVisibility(bool visible);
    void SetLayoutButtonVisibility(bool visible);
    void SetLanguageTitle(const std::string& text);
    bool LayoutState() const;
    void SetLayoutState(bool on);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    // A toggle wires its own flip when it wakes, which a hidden view's children do only when it
    // first shows: the handlers that read the toggles are added after that, so they see the
    // state as the tap has left it.
    void Show() override;

private:
    static void Call(const std::function<void()>& action) {
        if (action) action();
    }
    void OnToggle(const std::shared_ptr<Engine::UI::ToggleButton>& toggle, const std::function<void(int)>& action);
    void OnLogin();

    PopupParts::ObjectPtr _buttonClose, _buttonFanpage, _buttonFaq, _buttonSupport, _buttonLobby, _buttonLayout,
        _buttonLanguage, _buttonRateUs, _buttonShare, _buttonMoreGames, _buttonPlayMobile;
    PopupParts::ObjectPtr _buttonVoiceObject, _buttonMusicObject, _buttonSoundObject, _buttonLoginObject,
        _buttonLikeObject;
    std::shared_ptr<Engine::UI::ToggleButton> _buttonVoice, _buttonMusic, _buttonSound, _buttonLogin, _buttonLike,
        _layoutToggle;
    PopupParts::ObjectPtr _locLogin, _textLanguage, _counterMessages, _txtCounterMessages;
    bool _togglesWired = false;
};

class SettingsMediator : public Engine::UI::UIPopupMediator<SettingsBehaviour> {
public:
    SettingsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnLanguageChanged(const std::string& code);
    void OnVolumeChanged(const Engine::Audio::VolumeNotice& notice);
    void OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice);
    void OnSocialNetworkConnectedChanged(const Engine::Users::PlayerNotice<bool>& notice);
    void OnSceneShown(const Engine::UI::SceneConfigBase* const& scene);

    void ApplyVisibility(const std::string& scene);
    void SetLanguage(const std::string& code);
    int UpdateMessagesCounter(const Engine::Users::MessageMapPtr& messages);
    void CheckPromotions();
    // After the click: the address when it passes the outside-address check, else one warning.
    void OpenOutside(const std::optional<std::string>& address, const char* what);
    void OnSupport();
    void OnLogin();
    void OnShare();
    void OnLayout();
    bool IsConnected() const;

    bool _isMobile = false;
    bool _isMobileScreenType = false;
};

}  // namespace Project::UI
