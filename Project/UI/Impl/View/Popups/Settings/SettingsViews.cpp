/*
 * Runs the settings popup: the view finds its buttons and reports taps through action fields, and
 * the mediator fills those fields and answers mostly with notices. On registering, the mediator
 * reads scene, volumes, connection, layout and language from the proxies, sets the view from them,
 * wires the actions and shows the popup. While it is registered, notices about language, volume,
 * messages, connection and scene refresh the same view setters. WireParts has to run before Awake,
 * which takes the toggles from the objects found there. OnRemove empties the actions, because they
 * capture the mediator.
 */
#include "Project/UI/Impl/View/Popups/Settings/SettingsViews.h"

#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/FirebaseInvite/API/InviteNotice.h"
#include "Engine/Localization/API/ILocalizationService.h"
#include "Engine/Localization/API/LanguageConfig.h"
#include "Engine/Localization/API/LocalizationNoticeKey.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Promo/API/OutsideAddress.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/Impl/View/Game/CardsNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <array>

namespace Project::UI {

namespace {

using namespace PopupParts;
using Engine::Audio::AudioGroup;
using Engine::UI::UINoticeKey;

// The initialiser runs for its side effect during static initialisation: it makes the behaviour
// known under its class name. Nothing reads the value itself.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<SettingsBehaviour>(SettingsBehaviour::ClassName);
    return true;
}();

// Both conditions the settings' promotion entries need: the audience and the level.
constexpr std::int32_t kEntryConditions = 129;

// The result can be null, so the setters below test their toggle before using it.
std::shared_ptr<Engine::UI::ToggleButton> ToggleOf(const ObjectPtr& object) {
    return object ? object->GetComponent<Engine::UI::ToggleButton>() : nullptr;
}

}  // namespace

// ---- the view ----

void SettingsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _buttonClose = parts.Object("Window/BtnClose");
    _buttonFanpage = parts.Object("Window/BtnFanpage");
    _buttonFaq = parts.Object("Window/BtnFaq");
    _buttonSupport = parts.Object("Window/BtnSupport");
    _buttonLobby = parts.Object("Window/BtnLobby");
    _buttonLayout = parts.Object("Window/BtnLayout");
    _buttonLanguage = parts.Object("Window/BtnLanguage");
    _buttonRateUs = parts.Object("Window/BtnRateUs");
    _buttonShare = parts.Object("Window/BtnShare");
    _buttonMoreGames = parts.Object("Window/BtnMoreGames");
    _buttonPlayMobile = parts.Object("Window/BtnPlayMobile");
    _buttonVoiceObject = parts.Object("Window/BtnVoice");
    _buttonMusicObject = parts.Object("Window/BtnMusic");
    _buttonSoundObject = parts.Object("Window/BtnSound");
    _buttonLoginObject = parts.Object("Window/BtnLogin");
    _buttonLikeObject = parts.Object("Window/BtnLike");
    _locLogin = parts.Object("Window/BtnLogin/TxtLogin");
    _textLanguage = parts.Object("Window/BtnLanguage/TxtLanguage");
    _counterMessages = parts.Object("Window/BtnSupport/CounterMessages");
    _txtCounterMessages = parts.Object("Window/BtnSupport/CounterMessages/TxtCounterMessages");
    // Only the plain buttons are wired here. Voice, music, sound, login, like and layout get their
    // taps in Show.
    OnClick(_buttonClose, [this] { Call(CloseAction); });
    OnClick(_buttonFanpage, [this] { Call(FanpageAction); });
    OnClick(_buttonFaq, [this] { Call(FaqAction); });
    OnClick(_buttonSupport, [this] { Call(SupportAction); });
    OnClick(_buttonLanguage, [this] { Call(LanguageAction); });
    OnClick(_buttonRateUs, [this] { Call(RateUsAction); });
    OnClick(_buttonShare, [this] { Call(ShareAction); });
    OnClick(_buttonMoreGames, [this] { Call(MoreGamesAction); });
    OnClick(_buttonPlayMobile, [this] { Call(PlayMobileAction); });
    OnClick(_buttonLobby, [this] { Call(LobbyAction); });
}

// The children's behaviours are all made once the copy wakes.
void SettingsBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    _buttonVoice = ToggleOf(_buttonVoiceObject);
    _buttonMusic = ToggleOf(_buttonMusicObject);
    _buttonSound = ToggleOf(_buttonSoundObject);
    _buttonLogin = ToggleOf(_buttonLoginObject);
    _buttonLike = ToggleOf(_buttonLikeObject);
    _layoutToggle = ToggleOf(_buttonLayout);
    // The like button starts hidden. CheckPromotions can show it in a WebGL build only, so
    // elsewhere it stays hidden.
    SetActive(_buttonLikeObject, false);
}

void SettingsBehaviour::Show() {
    VeltraUIComponentBehaviour::Show();
    // Show can run more than once for the same view; the flag keeps later runs from wiring the
    // same taps again.
    if (!_togglesWired) {
        _togglesWired = true;
        OnClick(_buttonVoiceObject, [this] { OnToggle(_buttonVoice, VoiceAction); });
        OnClick(_buttonMusicObject, [this] { OnToggle(_buttonMusic, MusicAction); });
        OnClick(_buttonSoundObject, [this] { OnToggle(_buttonSound, SoundAction); });
        OnClick(_buttonLoginObject, [this] { OnLogin(); });
        OnClick(_buttonLikeObject, [this] { Call(LikeAction); });
        OnClick(_buttonLayout, [this] { Call(LayoutAction); });
    }
}

void SettingsBehaviour::OnToggle(const std::shared_ptr<Engine::UI::ToggleButton>& toggle,
                                 const std::function<void(int)>& action) {
    // The level comes from the toggle's state at this moment, so the toggle has to have flipped
    // before this runs: on gives 100, off gives 0. A missing toggle also gives 0.
    if (action) action(toggle && toggle->IsOn() ? 100 : 0);
}

// The toggle's look follows the connection, not the tap: it goes back on before the login.
void SettingsBehaviour::OnLogin() {
    if (_buttonLogin) _buttonLogin->SetIsOn(true);
    Call(LoginAction);
}

void SettingsBehaviour::UpdateMessagesCounter(int count) {
    // A count of 0 hides the badge and leaves its old text alone, as nobody sees it; a count of 3
    // shows the badge with "3".
    SetActive(_counterMessages, count != 0);
    if (count != 0) SetLiteral(_txtCounterMessages, std::to_string(count));
}

void SettingsBehaviour::SetMusicState(float level) {
    // Every level above 0 shows as on, so a stored 35 looks the same as 100. Voice and sound
    // follow the same rule.
    if (_buttonMusic) _buttonMusic->SetIsOn(level > 0);
}
void SettingsBehaviour::SetVoiceState(float level) {
    if (_buttonVoice) _buttonVoice->SetIsOn(level > 0);
}
void SettingsBehaviour::SetSoundState(float level) {
    if (_buttonSound) _buttonSound->SetIsOn(level > 0);
}
void SettingsBehaviour::SetLoginState(bool connected) {
    // The toggle is on while the player is not connected: a connected player gets it off with the
    // logout text, a guest gets it on with the login text.
    if (_buttonLogin) _buttonLogin->SetIsOn(!connected);
    SetTerm(_locLogin, connected ? "logoutText" : "loginText");
}
void SettingsBehaviour::SetLoginButtonVisibility(bool visible) {
    SetActive(_buttonLoginObject, visible);
}
void SettingsBehaviour::SetShareButtonVisibility(bool visible) {
    SetActive(_buttonShare, visible);
}
void SettingsBehaviour::SetMoreGamesButtonVisibility(bool visible) {
    SetActive(_buttonMoreGames, visible);
}
void SettingsBehaviour::SetPlayMobileButtonVisibility(bool visible) {
    SetActive(_buttonPlayMobile, visible);
}
void SettingsBehaviour::SetLikeButtonVisibility(bool visible) {
    SetActive(_buttonLikeObject, visible);
}
void SettingsBehaviour::SetLobbyButtonVisibility(bool visible) {
    SetActive(_buttonLobby, visible);
}
void SettingsBehaviour::SetLayoutButtonVisibility(bool visible) {
    SetActive(_buttonLayout, visible);
}
void SettingsBehaviour::SetLanguageTitle(const std::string& text) {
    SetLiteral(_textLanguage, text);
}
bool SettingsBehaviour::LayoutState() const {
    // On stands for two cards. A missing toggle reads as off, which OnLayout takes as four cards.
    return _layoutToggle && _layoutToggle->IsOn();
}
void SettingsBehaviour::SetLayoutState(bool on) {
    if (_layoutToggle) _layoutToggle->SetIsOn(on);
}

// ---- the mediator ----

void SettingsMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    // ChangeVolume is handled here as well as sent by the toggles, so a volume changed elsewhere
    // also moves them.
    table.Add(Engine::Localization::LocalizationNoticeKey::ChangeLanguage, &SettingsMediator::OnLanguageChanged)
        .Add(Engine::Audio::AudioNoticeKey::ChangeVolume, &SettingsMediator::OnVolumeChanged)
        .Add(Engine::Users::PlayerNoticeKey::MessagesChanged, &SettingsMediator::OnMessagesChanged)
        .Add(Engine::Users::PlayerNoticeKey::SocialNetworkConnectedChanged,
             &SettingsMediator::OnSocialNetworkConnectedChanged)
        .Add(UINoticeKey::SceneShown, &SettingsMediator::OnSceneShown);
}

bool SettingsMediator::IsConnected() const {
    // No player proxy counts as not connected.
    return HasProxy<Engine::Users::IPlayerProxy>() &&
           GetProxy<Engine::Users::IPlayerProxy>()->GetSocialNetworkConnected();
}

void SettingsMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto options = HasProxy<Engine::App::ApplicationOptionsProxy>() ? GetProxy<Engine::App::ApplicationOptionsProxy>()
                                                                     : nullptr;
    const bool browser = options && options->IsWebGL();
    // False only for a WebGL build outside the editor; missing options count as mobile. IsEditor
    // is reached only when browser is true, which already proves that options is not null.
    _isMobile = !browser || options->IsEditor();
    auto scenes = HasProxy<Engine::UI::SceneProxy>() ? GetProxy<Engine::UI::SceneProxy>() : nullptr;
    _isMobileScreenType = scenes && scenes->IsMobileScreenType();
    // Without a current scene the name is empty. It then matches no scene in ApplyVisibility,
    // which hides the login, lobby and layout buttons.
    const std::string scene = scenes && scenes->CurrentScene() ? scenes->CurrentScene()->Name() : std::string();
    auto* view = Behaviour();
    // Without a view the method ends before Show, as there is nothing to fill or wire.
    if (!view) return;
    auto player = HasProxy<Engine::Users::IPlayerProxy>() ? GetProxy<Engine::Users::IPlayerProxy>() : nullptr;
    if (player) {
        const auto levels = player->GetSoundLevels();
        view->SetMusicState(static_cast<float>(levels.Music));
        view->SetSoundState(static_cast<float>(levels.Sound));
        view->SetVoiceState(static_cast<float>(levels.Voice));
    }
    view->SetLoginState(IsConnected());
    // ApplyVisibility reads _isMobile and _isMobileScreenType, so both have to be set before this
    // call.
    ApplyVisibility(scene);
    auto game = HasProxy<Settings::ProjectSettingsProxy>() ? GetProxy<Settings::ProjectSettingsProxy>() : nullptr;
    // Without the game settings the toggle is set off, the same look as four cards.
    view->SetLayoutState(game && game->CardsLayout() == Settings::CardsLayout::TwoCards);
    auto common = HasProxy<Engine::Settings::CommonSettingsProxy>()
                      ? GetProxy<Engine::Settings::CommonSettingsProxy>()
                      : nullptr;
    const std::string vendor = common ? common->Vendor().value_or("") : "";
    // The share button is only ever hidden here; for other vendors, or when none is given, it
    // stays as templated.
    if (vendor == "ios" || vendor == "amazon") view->SetShareButtonVisibility(false);
    SetLanguage(common ? common->Language().value_or("") : "");
    UpdateMessagesCounter(player ? player->GetMessages() : nullptr);
    CheckPromotions();

    // Wraps an action so that a tap plays the click sound first. Without a facade the tap does
    // nothing at all, not even the sound, since the action would go on to use proxies and notices.
    const auto click = [this](auto then) {
        return [this, then] {
            if (!Facade()) return;
            PlayClickSound(*this);
            then();
        };
    };
    using Engine::ExternalInterface::ExternalInterfaceNoticeKey;
    view->FanpageAction = click([this] {
        auto settings = GetProxy<Engine::Settings::CommonSettingsProxy>();
        OpenOutside(settings ? settings->Community() : std::nullopt, "fan page");
    });
    view->FaqAction = click([this] {
        auto settings = GetProxy<Engine::Settings::CommonSettingsProxy>();
        OpenOutside(settings ? settings->FaqUrl() : std::nullopt, "FAQ");
    });
    view->RateUsAction = click([this] {
        auto settings = GetProxy<Settings::ProjectSettingsProxy>();
        OpenOutside(settings ? settings->RateUsLink() : std::nullopt, "rate-us");
    });
    view->SupportAction = click([this] { OnSupport(); });
    // Makes the handler of one audio group. Switching music off, for example, arrives as level 0
    // and goes out as a volume notice of Music and 0.
    const auto volume = [this](AudioGroup group) {
        return [this, group](int level) {
            if (!Facade()) return;
            PlayClickSound(*this);
            SendNotice(Engine::Audio::AudioNoticeKey::ChangeVolume, Engine::Audio::VolumeNotice{group, level});
        };
    };
    view->SoundAction = volume(AudioGroup::Sound);
    view->VoiceAction = volume(AudioGroup::Voice);
    view->MusicAction = volume(AudioGroup::Music);
    view->LoginAction = click([this] { OnLogin(); });
    // The returned action keeps a reference to the config, not a copy. Whatever is passed in has
    // to outlive the view's actions; a temporary would leave the reference dangling.
    const auto open = [this](const PopupConfig& popup) {
        return [this, &popup] { SendNotice(UINoticeKey::ShowPopup, popup.AsPopup()); };
    };
    view->LanguageAction = click(open(PopupConfig::ChooseLanguage()));
    view->LikeAction = click(open(PopupConfig::LikeUsPromo()));
    view->MoreGamesAction = click(open(PopupConfig::MoreGamesPromo()));
    view->PlayMobileAction = click(open(PopupConfig::PlayMobilePromo()));
    view->ShareAction = click([this] { OnShare(); });
    view->LobbyAction = click([this] {
        SendNotice(ProjectUINoticeKey::ExitToLobby);
        Hide();
    });
    view->LayoutAction = click([this] { OnLayout(); });
    // Closing does not go through the click wrapper, so no click sound is played from here, but
    // the facade test is kept.
    view->CloseAction = [this] {
        if (Facade()) Close();
    };
    // Shown last, so that states, visibility and actions are in place before the popup appears.
    Show();
}

void SettingsMediator::ApplyVisibility(const std::string& scene) {
    auto* view = Behaviour();
    if (!view) return;
    // "ChooseCards" is not part of a round: it allows the lobby button but never the layout
    // button.
    const bool round = scene == "Game" || scene == "GameBuyBoosters";
    view->SetLoginButtonVisibility(_isMobile && scene == "Lobby");
    view->SetLobbyButtonVisibility(_isMobileScreenType && (round || scene == "ChooseCards"));
    // The layout button needs a mobile screen, a round, more than two cards, and a player who is
    // past the tutorial or has a bingo. Each step runs only while the earlier ones hold. With 2
    // cards the button is hidden; with 3 the tutorial test decides.
    bool layout = _isMobileScreenType && round;
    if (layout) {
        const auto room = HasProxy<BingoGame::RoomStateProxy>() ? GetProxy<BingoGame::RoomStateProxy>() : nullptr;
        layout = room && room->Cards().size() > 2;
    }
    if (layout) {
        auto game = HasProxy<Settings::ProjectSettingsProxy>() ? GetProxy<Settings::ProjectSettingsProxy>() : nullptr;
        std::int32_t bingos = 0;
        // The player is looked up by the engine's interface but used through the project's, which
        // has the bingo count. If either is missing the count stays 0.
        if (HasProxy<Engine::Users::IPlayerProxy>())
            if (auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>())
                bingos = player->GetBingoCount();
        // With the tutorial enabled, 0 bingos hide the button and 1 bingo shows it. Missing game
        // settings count as tutorial off.
        layout = !(game && game->TutorialEnabled()) || bingos > 0;
    }
    view->SetLayoutButtonVisibility(layout);
}

void SettingsMediator::SetLanguage(const std::string& code) {
    const auto* language = Engine::Localization::LanguageConfig::GetByName(code);
    // An unknown code clears the title, so the name of the former language does not stay on the
    // button.
    if (auto* view = Behaviour()) view->SetLanguageTitle(language ? std::string(language->Title) : std::string());
}

int SettingsMediator::UpdateMessagesCounter(const Engine::Users::MessageMapPtr& messages) {
    // The count is also returned, because OnSupport chooses its tab from the same number it puts
    // on the badge.
    const int count = CountPlainMessages(messages);
    if (auto* view = Behaviour()) view->UpdateMessagesCounter(count);
    return count;
}

void SettingsMediator::CheckPromotions() {
    auto* view = Behaviour();
    if (!view) return;
    auto options = HasProxy<Engine::App::ApplicationOptionsProxy>() ? GetProxy<Engine::App::ApplicationOptionsProxy>()
                                                                     : nullptr;
    // Asks by notice and reads the answer from the same shared object, so the handler has to fill
    // ConditionsMask before SendNotice returns. Both bits of 129 (128 + 1) must be set: a mask of
    // 1 or 128 alone fails, while 131 passes.
    const auto passes = [this](const char* code) {
        auto notice = std::make_shared<Engine::Promo::PromoConditionNotice>();
        notice->PromoCode = code;
        notice->CheckConditionsMask = kEntryConditions;
        SendNotice(Engine::Promo::PromoNoticeKey::CheckPromoConditions, notice);
        return (notice->ConditionsMask & kEntryConditions) == kEntryConditions;
    };
    // Outside WebGL the like condition is not even asked, and the button keeps the hidden state
    // from Awake. The other two buttons are set either way in every build.
    if (options && options->IsWebGL()) view->SetLikeButtonVisibility(passes("like"));
    view->SetMoreGamesButtonVisibility(passes("more_games"));
    view->SetPlayMobileButtonVisibility(passes("play_mobile"));
}

void SettingsMediator::OpenOutside(const std::optional<std::string>& address, const char* what) {
    // A missing address is logged and dropped here, before the dereference below. One that is
    // given still has to pass the openable check, so a refused address sends no notice.
    if (!address) {
        Engine::Utils::Log::Warn("The \"{0}\" address is not opened: the game server gave none", what);
        return;
    }
    if (!Promo::IsOpenableAddress(*address, what)) return;
    SendNotice(Engine::ExternalInterface::ExternalInterfaceNoticeKey::OpenUrl, *address);
}

void SettingsMediator::OnSupport() {
    // The messages are counted again at the tap, which also refreshes the badge. A count of 0
    // opens the "Support" tab, a count of 1 or more the "Messages" tab.
    const int count =
        UpdateMessagesCounter(HasProxy<Engine::Users::IPlayerProxy>() ? GetProxy<Engine::Users::IPlayerProxy>()->GetMessages()
                                                                      : nullptr);
    SendNotice(UINoticeKey::ShowPopupAtTab,
               Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), count < 1 ? "Support" : "Messages"});
}

void SettingsMediator::OnLogin() {
    // The direction comes from the player's connection, not from the toggle, because the view has
    // already forced the toggle on before this runs.
    SendNotice(IsConnected() ? Engine::Facebook::FacebookNoticeKey::DisconnectFacebook
                             : Engine::Facebook::FacebookNoticeKey::ConnectToFacebook);
}

void SettingsMediator::OnShare() {
    // A connected player shares through Facebook with the link from the project settings; anyone
    // else sends an invitation with the link from the common settings. In both cases a missing
    // link goes out as empty text.
    if (IsConnected()) {
        auto game = HasProxy<Settings::ProjectSettingsProxy>() ? GetProxy<Settings::ProjectSettingsProxy>() : nullptr;
        SendNotice(Engine::Facebook::FacebookNoticeKey::ShareRequest,
                   game ? game->ShareLink().value_or("") : std::string());
        return;
    }
    // The invitation's title and message come from the localization, so without the service an
    // error is logged and nothing is sent.
    if (!HasProxy<Engine::Localization::ILocalizationService>()) {
        Engine::Utils::Log::Error("The LocalizationService is not registered", __FILE__, "OnShare");
        return;
    }
    auto localization =
        GetProxy<Engine::Localization::ILocalizationService, Engine::Localization::ILocalizationService>();
    auto common = HasProxy<Engine::Settings::CommonSettingsProxy>() ? GetProxy<Engine::Settings::CommonSettingsProxy>()
                                                                    : nullptr;
    // No action text: the invitation leaves it out.
    SendNotice(Engine::FirebaseInvite::InviteNoticeKey::SendInvite,
               Engine::FirebaseInvite::InviteNotice(localization->Get("INVITE"), localization->Get("InviteMessage"), "",
                                                    common ? common->ShareLink().value_or("") : ""));
}

void SettingsMediator::OnLayout() {
    auto* view = Behaviour();
    if (!view) return;
    // The mapping matches OnRegister, where two cards switch the toggle on. The layout is stored
    // before the notice goes out, so a handler that reads the settings finds the new value.
    // Without the settings proxy the choice is not stored, but the notice is still sent.
    const auto layout = view->LayoutState() ? Settings::CardsLayout::TwoCards : Settings::CardsLayout::FourCards;
    if (HasProxy<Settings::ProjectSettingsProxy>()) GetProxy<Settings::ProjectSettingsProxy>()->SetCardsLayout(layout);
    SendNotice(CardsNoticeKey::ChangeLayout, layout);
    Hide();
}

void SettingsMediator::OnLanguageChanged(const std::string& code) {
    SetLanguage(code);
}

void SettingsMediator::OnVolumeChanged(const Engine::Audio::VolumeNotice& notice) {
    auto* view = Behaviour();
    if (!view) return;
    const float level = static_cast<float>(notice.Volume);
    // The tests are separate, not a chain of else, because one notice can match more than one
    // group: a notice for sound and voice moves both toggles and leaves music as it is.
    if (Engine::Audio::HasGroup(notice.Group, AudioGroup::Sound)) view->SetSoundState(level);
    if (Engine::Audio::HasGroup(notice.Group, AudioGroup::Voice)) view->SetVoiceState(level);
    if (Engine::Audio::HasGroup(notice.Group, AudioGroup::Music)) view->SetMusicState(level);
}

void SettingsMediator::OnMessagesChanged(const Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>& notice) {
    UpdateMessagesCounter(notice.Value);
}

void SettingsMediator::OnSocialNetworkConnectedChanged(const Engine::Users::PlayerNotice<bool>& notice) {
    if (auto* view = Behaviour()) view->SetLoginState(notice.Value);
}

// The browser build outside the editor keeps what it showed at opening.
void SettingsMediator::OnSceneShown(const Engine::UI::SceneConfigBase* const& scene) {
    // A null scene is treated as an empty name, which hides the login, lobby and layout buttons.
    if (_isMobile) ApplyVisibility(scene ? scene->Name() : std::string());
}

void SettingsMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        // These actions share one type and are cleared in a loop; the volume actions take a level,
        // so they are cleared one by one below. An action added to OnRegister has to be cleared
        // here too, or the view would keep a call into a removed mediator.
        for (auto* action : {&view->FanpageAction, &view->FaqAction, &view->SupportAction, &view->LoginAction,
                             &view->LanguageAction, &view->RateUsAction, &view->LikeAction, &view->ShareAction,
                             &view->MoreGamesAction, &view->PlayMobileAction, &view->LobbyAction, &view->LayoutAction,
                             &view->CloseAction})
            *action = nullptr;
        view->VoiceAction = nullptr;
        view->MusicAction = nullptr;
        view->SoundAction = nullptr;
    }
    UIPopupMediator::OnRemove();
}

}  // namespace Project::UI
