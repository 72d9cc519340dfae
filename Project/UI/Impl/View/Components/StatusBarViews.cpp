/*
 * Keeps two status bars in step with the player's data: the main bar and a smaller one for the
 * phone game. In both, a behaviour wires the template's parts and shows values, while a mediator
 * hears notices, pushes new values into the behaviour and turns button presses back into notices.
 * Presses travel through the behaviour's action fields, which the mediator fills in OnRegister and
 * empties in OnRemove. Objects are found in WireParts, but behaviours sitting on those objects are
 * only looked up in Awake, so setters that need them do nothing before that. A part the template
 * lacks is skipped rather than treated as an error.
 */
#include "Project/UI/Impl/View/Components/StatusBarViews.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Utils/API/DisplayFormats.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Text/Invariant.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Common/ProgressBarBehaviour.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <cmath>

namespace Project::UI {

using Engine::UI::UINoticeKey;
using Engine::Users::MessageMapPtr;
using Engine::Users::PlayerNotice;
using Engine::Users::PlayerNoticeKey;

namespace {

// Runs during static initialisation, so both class names are in the registry without an explicit
// call. The value itself is never read, hence maybe_unused; only the side effect matters.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<StatusBarBehaviour>(StatusBarBehaviour::ClassName);
    behaviours.Register<StatusBarMobileGameBehaviour>(StatusBarMobileGameBehaviour::ClassName);
    return true;
}();

constexpr const char* kSoundOnHint = "soundOn_hint";
constexpr const char* kSoundOffHint = "soundOff_hint";
// Name of the parameter that UpdateHourlyBonusTimer fills in the localized timer text.
constexpr const char* kTimeParameter = "TIME";

// Accepts null, so callers can pass parts that the template does not have.
void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Finds a part and hooks its click in one step. The object is returned even when it carries no
// button, so it can still be shown and hidden; null comes back only when the lookup finds nothing.
std::shared_ptr<Platform::SceneObject> Wired(const Platform::UI::PartBinder& parts, const char* part,
                                             std::function<void()> onClick) {
    auto object = parts.Object(part);
    if (object && onClick)
        if (auto button = object->GetComponent<Platform::UI::Button>())
            button->AddClickListener(std::move(onClick));
    return object;
}

// The element name of a kit element on `object`, or its object's name.
std::string ElementNameOf(const std::shared_ptr<Platform::SceneObject>& object) {
    // A missing object gives an empty name, which ShowElement takes as "nothing to do" and ignores
    // without a warning.
    if (!object) return {};
    auto element = object->GetComponent<Platform::UI::AnimatedElement>();
    if (!element || element->ElementName.empty()) return object->Name();
    return element->ElementName;
}

// An empty std::function throws when called. The mediator clears the actions at removal, so a
// press may well find one empty, and this check turns it into a no-op.
void Invoke(const std::function<void()>& action) {
    if (action) action();
}

}  // namespace

// Counts only messages whose type is set and equals Message; those without a type are left out.
// With three messages, two of type Message and one with no type, the result is 2. A null map
// counts as 0, which hides the counter. Both bars use this, so they show the same number.
std::int32_t CountPlainMessages(const MessageMapPtr& messages) {
    if (!messages) return 0;
    std::int32_t count = 0;
    for (const auto& [id, message] : *messages)
        if (message.Type && *message.Type == Engine::Users::MessageType::Message) ++count;
    return count;
}

// ---- the main bar's view ----

void StatusBarBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // Behaviours of other objects (and this one's later ones) are added after this wiring: they
    // are looked up when the bar wakes.
    _idleAnimationsObject = parts.Object("idleAnimations");
    _userProgressBarObject = parts.Object("userProgressBar");
    _soundHintAreaObject = parts.Object("soundHintArea");
    _txtCreditsCount = parts.Get<Platform::UI::Text>("txtCreditsCount");
    _txtBoostersCount = parts.Get<Platform::UI::Text>("txtBoostersCount");
    _txtUserName = parts.Get<Platform::UI::Text>("txtUserName");
    _txtUserLevel = parts.Get<Platform::UI::Text>("txtUserLevel");
    // The timer part is taken twice: as an object, to show and hide it, and as its Localize
    // component, to fill in the remaining time.
    _txtHourlyTimer = parts.Object("txtHourlyTimer");
    _locParamsHourlyTimer = parts.Get<Platform::UI::Localize>("txtHourlyTimer");
    _txtCounterMessages = parts.Get<Platform::UI::Text>("txtCounterMessages");
    // The sound button's click is hooked when the bar first shows, after its toggle has woken:
    // the toggle flips first, so the handler reads the new state.
    _btnSound = parts.Object("btnSound");
    _btnFullScreen = Wired(parts, "btnFullScreen", [this] { OnFullScreen(); });
    _btnSettings = Wired(parts, "btnSettings", [this] { OnSettings(); });
    _btnCollectHourlyBonus = Wired(parts, "btnCollectHourlyBonus", [this] { OnCollectHourlyBonus(); });
    _countersPanel = parts.Object("countersPanel");
    _btnProfile = Wired(parts, "btnProfile", [this] { OnProfile(); });
    _btnLobby = Wired(parts, "btnLobby", [this] { OnLobby(); });
    _btnLogin = Wired(parts, "btnLogin", [this] { OnLogin(); });
    // The object that is switched on and off as a whole; txtCounterMessages above is the number
    // written on it.
    _counterMessages = parts.Object("counterMessages");
    _btnBuyCredits = Wired(parts, "btnBuyCredits", [this] { OnBuyCredits(); });
    _btnBuyBoosters = Wired(parts, "btnBuyBoosters", [this] { OnBuyBoosters(); });
    // Optional setting, in the unit the tween's duration takes. When it is absent or does not
    // parse, the field keeps the value it already had, and only the second case is logged.
    if (const auto text = parts.Setting("animCountersRaiseDuration")) {
        if (const auto seconds = Platform::Invariant::ParseSingle(*text))
            _animCountersRaiseDuration = *seconds;
        else
            Engine::Utils::Log::Warn("The status bar's counter duration is not a number: {0}", *text);
    }
}

void StatusBarBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    if (_idleAnimationsObject)
        _idleAnimationsBehaviour = _idleAnimationsObject->GetComponent<IdleAnimationsBehaviour>();
    if (_userProgressBarObject)
        _userProgressBarBehaviour = _userProgressBarObject->GetComponent<ProgressBarBehaviour>();
    if (_soundHintAreaObject)
        _soundProgressBarBehaviour = _soundHintAreaObject->GetComponent<HintAreaBehaviour>();
    // The three elements the layouts show and hide by name.
    auto& kit = Platform::UI::AnimationKit::Of(*GetEngine());
    // Pointers to the members are paired, so the loop writes each name straight into its field.
    // These names are what Layout later passes to ShowElement.
    for (const auto& [object, name] :
         {std::pair{&_btnProfile, &_profileElement}, std::pair{&_btnLobby, &_lobbyElement},
          std::pair{&_countersPanel, &_countersElement}}) {
        *name = ElementNameOf(*object);
        // The name has been written by now, so a missing part leaves an empty name behind instead
        // of a stale one.
        if (!*object) continue;
        if (auto element = (*object)->GetComponent<Platform::UI::AnimatedElement>()) {
            // The bar takes over the registration of these elements: the element's own automatic
            // one is switched off first, then it is registered here unless the kit already has it.
            // ShowElement finds elements through the kit, so one that is not registered could not
            // be shown or hidden.
            element->AutoRegister = false;
            if (!kit.IsRegistered(*element)) kit.Register(element);
        }
    }
}

void StatusBarBehaviour::Show() {
    // Show may run many times, but the listener must be added once: a second one would handle each
    // press twice. The flag is set even when the object has no button, so the search is not
    // repeated.
    if (!_soundHooked && _btnSound) {
        _soundHooked = true;
        if (auto button = _btnSound->GetComponent<Platform::UI::Button>())
            _soundListener = button->AddClickListener([this] { OnClickSound(); });
    }
    // The base Show comes after the hook, so the button already has its handler when the bar
    // starts to appear.
    VeltraUIComponentBehaviour::Show();
}

void StatusBarBehaviour::OnDestroy() {
    // Counter runs are driven by the engine rather than by this object, so those still active are
    // stopped here instead of being left to run on after the bar has gone.
    for (const auto& run : _counterRuns)
        if (run && run->IsActive()) run->Kill(false);
    _counterRuns.clear();
    // The listener id means something only once Show has hooked the button, hence the check of
    // _soundHooked.
    if (_btnSound && _soundHooked)
        if (auto button = _btnSound->GetComponent<Platform::UI::Button>())
            button->RemoveClickListener(_soundListener);
    _idleAnimationsBehaviour = nullptr;
    _userProgressBarBehaviour = nullptr;
    _soundProgressBarBehaviour = nullptr;
    _idleAnimationsObject = _userProgressBarObject = _soundHintAreaObject = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// Rolls a counter from the number it currently shows to the new count. The start is parsed back
// from the text itself, so no separate copy of the last value is kept. From 100 to 250 the span is
// 150, and halfway the text reads 175. A falling count works the same way with a negative span:
// from 250 to 100, a quarter of the way gives 212.5, written as 212.
void StatusBarBehaviour::RunCounter(const std::shared_ptr<Platform::UI::Text>& text, std::int32_t count) {
    if (!text) return;
    long long from = 0;
    if (const auto shown = Shop::ShopNumberFormat::ParseGrouped(text->Content()))
        from = *shown;
    else
        Engine::Utils::Log::Warn("The counter {0} shows no number (\"{1}\"): it runs from 0",
                                 text->Object() ? text->Object()->Name() : std::string(), text->Content());
    // The run eases a fraction from 0 to 1 and writes from + (count - from) * fraction, floored:
    // counts beyond a float's exact integers still end exactly on `count`.
    std::weak_ptr<Platform::UI::Text> weak = text;
    // Both ends become doubles before the subtraction, so the span cannot overflow a 32-bit
    // integer, and a double holds every 32-bit value exactly.
    const double start = static_cast<double>(from);
    const double span = static_cast<double>(count) - start;
    auto run = Platform::UI::Tweens::To(
        *GetEngine(), [] { return 0.0f; },
        [weak, start, span](float fraction) {
            // The run holds the text only weakly, so it does not keep a destroyed label in memory;
            // when the text has gone or is no longer alive, the step writes nothing.
            auto target = weak.lock();
            if (!target || !target->IsAlive()) return;
            target->SetText(
                Shop::ShopNumberFormat::Grouped(static_cast<long long>(std::floor(start + span * fraction))));
        },
        1.0f, _animCountersRaiseDuration);
    run->SetEase(Platform::UI::Ease::Linear);
    // Finished runs leave the list as new ones come.
    std::erase_if(_counterRuns, [](const Platform::UI::TweenPtr& r) { return !r || !r->IsActive(); });
    // The handle is kept so that OnDestroy can stop the run.
    _counterRuns.push_back(std::move(run));
}

void StatusBarBehaviour::SetCreditsCount(std::int32_t count) {
    RunCounter(_txtCreditsCount, count);
}
void StatusBarBehaviour::SetBoostersCount(std::int32_t count) {
    RunCounter(_txtBoostersCount, count);
}
void StatusBarBehaviour::SetUserName(const std::string& userName) {
    // The name is free text, so it is escaped: characters that look like rich text markup are
    // shown as typed instead of changing the label's style.
    if (_txtUserName) _txtUserName->SetText(Platform::UI::EscapeRichText(userName));
}
void StatusBarBehaviour::SetUserLevel(std::int32_t level) {
    if (_txtUserLevel) _txtUserLevel->SetText(std::to_string(level));
}
void StatusBarBehaviour::SetUserProgress(float current, float max) {
    // The progress behaviour is known only after Awake; a call before that is dropped, not
    // remembered.
    if (_userProgressBarBehaviour) _userProgressBarBehaviour->SetProgress(current, max);
}
// A count of 0 hides the counter and leaves its old text alone, since nobody sees it; the text is
// rewritten before it matters again, because any other count sets it.
void StatusBarBehaviour::UpdateMessagesCounter(std::int32_t count) {
    SetActive(_counterMessages, count != 0);
    if (count != 0 && _txtCounterMessages) _txtCounterMessages->SetText(std::to_string(count));
}
void StatusBarBehaviour::UpdateSoundState(bool soundsOn) {
    // The hint is updated first and on its own, so it stays right even in a template without a
    // sound button.
    ShowSoundHintFor(soundsOn);
    if (!_btnSound) return;
    if (auto toggle = _btnSound->GetComponent<Engine::UI::ToggleButton>()) toggle->SetIsOn(soundsOn);
}
void StatusBarBehaviour::ShowSoundHintFor(bool soundsOn) {
    // The hint shows on the press, before the click flips the toggle: it names the state the
    // press leads to, the opposite of the present one.
    if (_soundProgressBarBehaviour)
        _soundProgressBarBehaviour->ChangeMessage(soundsOn ? kSoundOffHint : kSoundOnHint);
}
// The timer and the collect button exclude each other: this method shows the button and hides the
// timer, and UpdateHourlyBonusTimer does the opposite. Whichever was called last decides what is
// seen.
void StatusBarBehaviour::OnHourlyBonusReady() {
    SetActive(_txtHourlyTimer, false);
    SetActive(_btnCollectHourlyBonus, true);
}
void StatusBarBehaviour::UpdateHourlyBonusTimer(const std::string& timerText) {
    SetActive(_btnCollectHourlyBonus, false);
    SetActive(_txtHourlyTimer, true);
    if (_locParamsHourlyTimer) {
        _locParamsHourlyTimer->SetParameter(kTimeParameter, timerText);
        // Setting the parameter is followed by a refresh so that the displayed text is built again
        // with the new time.
        _locParamsHourlyTimer->Refresh();
    }
}
void StatusBarBehaviour::SetLoginButtonVisibility(bool visible) {
    SetActive(_btnLogin, visible);
}
void StatusBarBehaviour::SetFullScreenBtnActive(bool value) {
    SetActive(_btnFullScreen, value);
}

void StatusBarBehaviour::ShowElement(const std::string& name, bool show, bool instantAction) {
    // Empty when the template had no such part, so this is no reason for a warning. A name that is
    // set but unknown to the kit is logged below.
    if (name.empty()) return;
    auto element = Platform::UI::AnimationKit::Of(*GetEngine()).Find(name);
    if (!element) {
        Engine::Utils::Log::Warn("The status bar has no element {0} to show or hide", name);
        return;
    }
    // An element already in the asked state stays as it is rather than playing again.
    if (element->IsVisible() == show && !element->IsAnimating()) return;
    // The state check above lets an animating element through even when it reports the asked
    // visibility, as it may be on its way to the other state; the call here then settles the
    // direction.
    if (instantAction)
        show ? element->ShowInstant() : element->HideInstant();
    else
        show ? element->Show() : element->Hide();
}

// The one place where a layout is applied. Profile, lobby and counters go through the animation
// kit and may animate, while the sound and settings buttons are simply switched on in every
// layout.
void StatusBarBehaviour::Layout(bool profile, bool lobby, bool counters, bool idle, bool instantAction) {
    ShowElement(_profileElement, profile, instantAction);
    ShowElement(_lobbyElement, lobby, instantAction);
    ShowElement(_countersElement, counters, instantAction);
    SetActive(_btnSound, true);
    SetActive(_btnSettings, true);
    if (_idleAnimationsBehaviour) _idleAnimationsBehaviour->SetAnimationsActive(idle);
}

void StatusBarBehaviour::SetLobbyLayout(bool instantAction) {
    // Profile button instead of the lobby button, since the player is already there; counters
    // shown and idle animations running.
    Layout(true, false, true, true, instantAction);
}
void StatusBarBehaviour::SetChooseCardsLayout(bool instantAction) {
    // Like the lobby layout, but with the lobby button in place of the profile button, giving a
    // way back.
    Layout(false, true, true, true, instantAction);
}
void StatusBarBehaviour::SetGameLayout(bool instantAction) {
    // Only the lobby button of the three named elements stays, and the idle animations are stopped
    // during play.
    Layout(false, true, false, false, instantAction);
}

void StatusBarBehaviour::OnBuyCredits() {
    Invoke(BuyCreditsAction);
}
void StatusBarBehaviour::OnBuyBoosters() {
    Invoke(BuyBoostersAction);
}
void StatusBarBehaviour::OnLobby() {
    Invoke(LobbyAction);
}
void StatusBarBehaviour::OnProfile() {
    Invoke(ProfileAction);
}
void StatusBarBehaviour::OnFullScreen() {
    Invoke(FullScreenAction);
}
void StatusBarBehaviour::OnSettings() {
    Invoke(SettingsAction);
}
void StatusBarBehaviour::OnCollectHourlyBonus() {
    Invoke(CollectHourlyBonusAction);
}
void StatusBarBehaviour::OnLogin() {
    Invoke(LoginAction);
}

// Reads the toggle after it has flipped, so "on" is the state the press has just chosen. The hint
// is renewed at once to name the next press's result, then the new state goes to the mediator.
// Without a toggle the state counts as off.
void StatusBarBehaviour::OnClickSound() {
    auto toggle = _btnSound ? _btnSound->GetComponent<Engine::UI::ToggleButton>() : nullptr;
    const bool on = toggle && toggle->IsOn();
    ShowSoundHintFor(on);
    if (ToggleSoundAction) ToggleSoundAction(on);
}

// ---- the main bar's mediator ----

void StatusBarMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    // The base class's handlers are added first; leaving this call out would drop them from the
    // table.
    UIComponentMediator::Handlers(table);
    table.Add(PlayerNoticeKey::CreditsChanged, &StatusBarMediator::OnCreditsChanged)
        .Add(Users::ProjectPlayerNoticeKey::BoosterCountChanged, &StatusBarMediator::OnBoosterCountChanged)
        .Add(PlayerNoticeKey::LevelChanged, &StatusBarMediator::OnLevelChanged)
        .Add(PlayerNoticeKey::RatingChanged, &StatusBarMediator::OnRatingChanged)
        .Add(PlayerNoticeKey::FirstNameChanged, &StatusBarMediator::OnFirstNameChanged)
        .Add(PlayerNoticeKey::MessagesChanged, &StatusBarMediator::OnMessagesChanged)
        .Add(UINoticeKey::HideScene, &StatusBarMediator::OnHideScene)
        .Add(Engine::Audio::AudioNoticeKey::ChangeVolume, &StatusBarMediator::OnChangeVolume)
        .Add(Bonus::TimeBonusNoticeKey::HourlyBonusReady, &StatusBarMediator::OnHourlyBonusReady)
        .Add(Bonus::TimeBonusNoticeKey::HourlyBonusUpdated, &StatusBarMediator::OnHourlyBonusUpdated)
        .Add(Engine::Facebook::FacebookNoticeKey::FacebookConnected, &StatusBarMediator::OnFacebookConnected);
}

// Prepares the whole bar before showing it: hints, the player's values, the button actions, then
// the layout without animation. Show comes last, so the bar does not appear half filled. Without a
// player proxy the values stay as the template has them.
void StatusBarMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    std::shared_ptr<Engine::App::ApplicationOptionsProxy> options;
    if (HasProxy<Engine::App::ApplicationOptionsProxy>())
        options = GetProxy<Engine::App::ApplicationOptionsProxy>();
    // Every build but the browser's counts as a phone here, and so does the editor.
    _isMobile = !options || !options->IsWebGL() || options->IsEditor();

    auto* view = Behaviour();
    if (!view) return;
    _hintAreas.Connect(view->Object()->GetComponentsInChildren<HintAreaBehaviour>(true), *this);

    if (HasProxy<Engine::Users::IPlayerProxy>()) {
        auto player = GetProxy<Engine::Users::IPlayerProxy>();
        UpdateSoundState();
        // Goes through the same rolling counter as later changes, so the number runs up from
        // whatever the template's text shows.
        view->SetCreditsCount(player->GetCredits());
        if (auto game = std::dynamic_pointer_cast<Users::IProjectPlayerProxy>(player))
            view->SetBoostersCount(game->GetBoosterCount());
        view->SetUserName(player->GetFirstName().value_or(""));
        view->SetUserLevel(player->GetLevel());
        view->UpdateMessagesCounter(CountPlainMessages(player->GetMessages()));
        UpdateProgress();
    }
    SetActions(true);
    LayoutForScene(true);
    // Unlike _isMobile, this needs the options to be present: without them the bar counts as a
    // phone for the login button but keeps the full-screen button as it is.
    if (options && (options->IsEditor() || options->IsMobilePlatform())) view->SetFullScreenBtnActive(false);
    Show();
}

// The view is cleaned up before the base class's removal runs. Clearing the actions first means a
// late press on a button finds nothing to call.
void StatusBarMediator::OnRemove() {
    SetActions(false);
    _hintAreas.Reset();
    if (auto* view = Behaviour())
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
    UIComponentMediator::OnRemove();
}

void StatusBarMediator::SetActions(bool set) {
    auto* view = Behaviour();
    if (!view) return;
    if (!set) {
        view->CollectHourlyBonusAction = nullptr;
        view->BuyCreditsAction = nullptr;
        view->BuyBoostersAction = nullptr;
        view->LobbyAction = nullptr;
        view->ProfileAction = nullptr;
        view->ToggleSoundAction = nullptr;
        view->FullScreenAction = nullptr;
        view->SettingsAction = nullptr;
        view->LoginAction = nullptr;
        return;
    }
    // The view stores these callbacks, so a shared pointer in them would keep the mediator alive
    // for as long as the view holds them. shared_from_this also requires that the mediator is
    // already owned by a shared_ptr, so this cannot be called from the constructor.
    std::weak_ptr<StatusBarMediator> self = std::static_pointer_cast<StatusBarMediator>(shared_from_this());
    // Every press plays the click sound first, then sends its notice.
    const auto press = [self](auto send) {
        // Wraps a sender in the common checks: the press is dropped when the mediator has been
        // destroyed or has no facade to send through. Each button gets its own copy of its sender.
        return [self, send] {
            auto m = self.lock();
            if (!m || !m->Facade()) return;
            PlayClickSound(*m);
            send(*m);
        };
    };
    const auto tab = [](const TabbedPopupConfig& popup, const char* name) {
        return Engine::UI::UIComponentTabNotice{popup.AsPopup(), name};
    };
    view->CollectHourlyBonusAction = press([](StatusBarMediator& m) {
        m.SendNotice(UINoticeKey::ShowPopup, PopupConfig::HourlyBonus().AsPopup());
    });
    view->BuyCreditsAction = press([tab](StatusBarMediator& m) {
        m.SendNotice(UINoticeKey::ShowPopupAtTab, tab(TabbedPopupConfig::Shop(), "Tickets"));
    });
    view->BuyBoostersAction = press([tab](StatusBarMediator& m) {
        m.SendNotice(UINoticeKey::ShowPopupAtTab, tab(TabbedPopupConfig::Shop(), "Boosters"));
    });
    // Only asks for the exit; the bar's layout does not change here but later, when HideScene
    // arrives.
    view->LobbyAction = press([](StatusBarMediator& m) { m.SendNotice(ProjectUINoticeKey::ExitToLobby); });
    view->ProfileAction = press([tab](StatusBarMediator& m) {
        m.SendNotice(UINoticeKey::ShowPopupAtTab, tab(TabbedPopupConfig::Profile(), "Main"));
    });
    // Written out instead of using press because it needs the new state as an argument. The click
    // sound is requested before the volume notice, so switching off does not come ahead of it. The
    // notice covers all audio groups, with 100 for on and 0 for off.
    view->ToggleSoundAction = [self](bool on) {
        auto m = self.lock();
        if (!m || !m->Facade()) return;
        PlayClickSound(*m);
        m->SendNotice(Engine::Audio::AudioNoticeKey::ChangeVolume,
                      Engine::Audio::VolumeNotice{Engine::Audio::AudioGroup::All, on ? 100 : 0});
    };
    view->FullScreenAction = press([](StatusBarMediator& m) {
        m.SendNotice(Engine::FullScreen::FullScreenNoticeKey::ToggleFullScreenMode);
    });
    view->SettingsAction = press([](StatusBarMediator& m) {
        m.SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup());
    });
    view->LoginAction = press(
        [](StatusBarMediator& m) { m.SendNotice(Engine::Facebook::FacebookNoticeKey::ConnectToFacebook); });
}

// Chooses the layout from the scene's name. At registration it is applied instantly; on a scene
// change it animates.
void StatusBarMediator::LayoutForScene(bool instantAction) {
    auto* view = Behaviour();
    if (!view) return;
    const Engine::UI::SceneConfigBase* scene = nullptr;
    if (HasProxy<Engine::UI::SceneProxy>()) {
        auto scenes = GetProxy<Engine::UI::SceneProxy>();
        // A scene that is about to come wins over the current one, so during a change the bar
        // already takes the shape of the destination.
        scene = scenes->NextScene() ? scenes->NextScene() : scenes->CurrentScene();
    }
    // With no scene known the name is empty: the bar falls to the lobby layout, but the login
    // button stays hidden because the name is not "Lobby".
    const std::string name = scene ? scene->Name() : std::string();
    bool connected = false;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        connected = GetProxy<Engine::Users::IPlayerProxy>()->GetSocialNetworkConnected();
    // Three conditions must hold together: a phone build, the lobby scene and an account not yet
    // connected. Without a player proxy the account counts as not connected.
    view->SetLoginButtonVisibility(_isMobile && name == "Lobby" && !connected);
    if (name == "ChooseCards")
        view->SetChooseCardsLayout(instantAction);
    else if (name == "Game" || name == "GameBuyBoosters")
        view->SetGameLayout(instantAction);
    else
        view->SetLobbyLayout(instantAction);
}

// Shows the rating as a share of the present level's range. With limits of 1000 and 1500 and a
// rating of 1200, the bar gets 200 out of 500. Both numbers are measured from the lower limit, so
// each level starts with an empty bar.
void StatusBarMediator::UpdateProgress() {
    auto* view = Behaviour();
    if (!view || !HasProxy<Engine::Users::IPlayerProxy>()) return;
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    Engine::Levels::LevelData level;
    if (HasProxy<Engine::Levels::LevelListProxy>())
        level = GetProxy<Engine::Levels::LevelListProxy>()->GetData(player->GetLevel());
    // A level the catalogue lacks is the empty record: a maximum of 0, which the bar draws empty.
    view->SetUserProgress(static_cast<float>(player->GetRating() - level.RatingLowerLimit),
                          static_cast<float>(level.RatingUpperLimit - level.RatingLowerLimit));
}

// The single button stands for three levels, and it is on when at least one of them is above 0. A
// player who muted the music but kept the voice still sees it as on.
void StatusBarMediator::UpdateSoundState() {
    auto* view = Behaviour();
    if (!view || !HasProxy<Engine::Users::IPlayerProxy>()) return;
    const auto levels = GetProxy<Engine::Users::IPlayerProxy>()->GetSoundLevels();
    view->UpdateSoundState(levels.Music > 0 || levels.Sound > 0 || levels.Voice > 0);
}

void StatusBarMediator::OnCreditsChanged(const PlayerNotice<std::int32_t>& notice) {
    if (auto* view = Behaviour()) view->SetCreditsCount(notice.Value);
}
void StatusBarMediator::OnBoosterCountChanged(const PlayerNotice<std::int32_t>& notice) {
    if (auto* view = Behaviour()) view->SetBoostersCount(notice.Value);
}
void StatusBarMediator::OnLevelChanged(const PlayerNotice<std::int32_t>& notice) {
    // The progress follows with the next rating change.
    if (auto* view = Behaviour()) view->SetUserLevel(notice.Value);
}
void StatusBarMediator::OnRatingChanged(const PlayerNotice<std::int32_t>&) {
    UpdateProgress();
}
void StatusBarMediator::OnFirstNameChanged(const PlayerNotice<Engine::Users::OptionalText>& notice) {
    if (auto* view = Behaviour()) view->SetUserName(notice.Value.value_or(""));
}
void StatusBarMediator::OnMessagesChanged(const PlayerNotice<MessageMapPtr>& notice) {
    if (auto* view = Behaviour()) view->UpdateMessagesCounter(CountPlainMessages(notice.Value));
}
void StatusBarMediator::OnHideScene(const Engine::UI::SceneConfigBase* const&) {
    // The notice's own scene is ignored: LayoutForScene asks the scene proxy instead, which also
    // knows the scene coming next.
    LayoutForScene(false);
}
void StatusBarMediator::OnChangeVolume(const Engine::Audio::VolumeNotice&) {
    // Reads the levels again from the player rather than taking them from the notice, because the
    // notice may concern one audio group while the button depends on all three levels.
    UpdateSoundState();
}
void StatusBarMediator::OnHourlyBonusReady() {
    if (auto* view = Behaviour()) view->OnHourlyBonusReady();
}
void StatusBarMediator::OnHourlyBonusUpdated(const Platform::TimeSpan& left) {
    if (auto* view = Behaviour())
        view->UpdateHourlyBonusTimer(
            Utils::FormatShortDuration(left));
}
void StatusBarMediator::OnFacebookConnected() {
    // Hides the button directly instead of repeating the layout, so it does not depend on the
    // player's connected flag being up to date at this moment. The next layout reads that flag
    // again.
    if (auto* view = Behaviour()) view->SetLoginButtonVisibility(false);
}

// ---- the phone game bar ----

void StatusBarMobileGameBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _idleAnimationsObject = parts.Object("idleAnimations");
    _txtCounterMessages = parts.Get<Platform::UI::Text>("txtCounterMessages");
    _counterMessages = parts.Object("counterMessages");
    // The returned objects are not kept: this bar never shows or hides its buttons, so hooking the
    // clicks is enough.
    Wired(parts, "btnLobby", [this] { OnLobby(); });
    Wired(parts, "btnChat", [this] { OnShowChat(); });
    Wired(parts, "btnSettings", [this] { OnSettings(); });
}

void StatusBarMobileGameBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    if (_idleAnimationsObject)
        _idleAnimationsBehaviour = _idleAnimationsObject->GetComponent<IdleAnimationsBehaviour>();
}

void StatusBarMobileGameBehaviour::OnDestroy() {
    _idleAnimationsBehaviour = nullptr;
    _idleAnimationsObject = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// Same rule as on the main bar: 0 hides the counter without touching its text.
void StatusBarMobileGameBehaviour::UpdateMessagesCounter(std::int32_t count) {
    SetActive(_counterMessages, count != 0);
    if (count != 0 && _txtCounterMessages) _txtCounterMessages->SetText(std::to_string(count));
}

void StatusBarMobileGameBehaviour::OnLobby() {
    Invoke(LobbyAction);
}
void StatusBarMobileGameBehaviour::OnShowChat() {
    Invoke(ShowChatAction);
}
void StatusBarMobileGameBehaviour::OnSettings() {
    Invoke(SettingsAction);
}

void StatusBarMobileGameMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(PlayerNoticeKey::MessagesChanged, &StatusBarMobileGameMediator::OnMessagesChanged);
}

// Shorter than the main bar's registration, because this bar has a single layout: it fills in the
// message count, sets the three actions and shows the bar.
void StatusBarMobileGameMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    if (HasProxy<Engine::Users::IPlayerProxy>())
        view->UpdateMessagesCounter(
            CountPlainMessages(GetProxy<Engine::Users::IPlayerProxy>()->GetMessages()));
    // Held weakly for the same reason as in the main bar: the callbacks live in the view and must
    // not keep the mediator alive.
    std::weak_ptr<StatusBarMobileGameMediator> self =
        std::static_pointer_cast<StatusBarMobileGameMediator>(shared_from_this());
    const auto press = [self](auto send) {
        return [self, send] {
            auto m = self.lock();
            if (!m || !m->Facade()) return;
            PlayClickSound(*m);
            send(*m);
        };
    };
    view->LobbyAction =
        press([](StatusBarMobileGameMediator& m) { m.SendNotice(ProjectUINoticeKey::ExitToLobby); });
    view->ShowChatAction = press([](StatusBarMobileGameMediator& m) {
        m.SendNotice(UINoticeKey::ShowUIComponent,
                     Engine::UI::UIComponentNotice{&UIComponentConfig::ChatFullScreen(), nullptr});
    });
    view->SettingsAction = press([](StatusBarMobileGameMediator& m) {
        m.SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup());
    });
    Show();
}

void StatusBarMobileGameMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->LobbyAction = nullptr;
        view->ShowChatAction = nullptr;
        view->SettingsAction = nullptr;
        // The idle animations may be missing from the template, in which case the getter gives
        // null and there is nothing to stop.
        if (auto* idle = view->IdleAnimations()) idle->SetAnimationsActive(false);
    }
    // Names the component whose stored state is to be dropped. The facade is tested before
    // HasProxy, and the notice goes out before the base class's removal.
    const Engine::UI::UIComponentConfigBase* const config = Config();
    // At shut-down the state store may already have gone: nothing to drop then.
    if (config && Facade() && HasProxy<Engine::UI::UIStateProxy>())
        SendNotice(UINoticeKey::RemoveComponentState, config);
    UIComponentMediator::OnRemove();
}

void StatusBarMobileGameMediator::OnMessagesChanged(const PlayerNotice<MessageMapPtr>& notice) {
    // Counts the whole map afresh instead of adjusting the shown number, so added, removed and
    // retyped messages are handled alike.
    if (auto* view = Behaviour()) view->UpdateMessagesCounter(CountPlainMessages(notice.Value));
}

}  // namespace Project::UI
