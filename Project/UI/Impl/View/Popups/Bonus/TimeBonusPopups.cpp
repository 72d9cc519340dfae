/*
 * Runs the daily and hourly bonus popups, whose mediators pass timer notices to views that switch
 * between collecting and counting down. The daily popup works out the remaining time when it
 * registers, then follows the bonus notices; its button sends the request and closes the popup
 * after the collect animation. The hourly popup needs no press: being shown starts the animation
 * and sends the request, and the countdown replaces the reward afterwards. Both views take their
 * delay from CollectThen and move on when it ends, without waiting for the server's reply.
 */
#include "Project/UI/Impl/View/Popups/Bonus/TimeBonusPopups.h"

#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Time/DateTime.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Utils/API/DisplayFormats.h"

namespace Project::UI {

namespace {

// Registers both views by ClassName during static initialisation.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<DailyBonusBehaviour>(DailyBonusBehaviour::ClassName);
    behaviours.Register<HourlyBonusBehaviour>(HourlyBonusBehaviour::ClassName);
    return true;
}();

// Both countdown messages receive their time under this parameter name, so the localized texts
// have to use the same one.
constexpr const char* kTimeParameter = "TIME";
constexpr const char* kCollectTrigger = "CollectTrigger";
constexpr const char* kComeBackTerm = "COME_BACK_IN";
constexpr const char* kTicketsTerm = "4_TICKETS";
constexpr double kCollectSeconds = 2;
// The daily interval from the settings is held to this, as the bonus timer holds it.
constexpr double kLongestInterval = 24.0 * 365 * 100;

void SetActive(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Finds a part and attaches the action to its button. The part is returned even when it has no
// button, so it can still be shown and hidden, but the action is then dropped; a missing part
// gives null.
std::shared_ptr<Platform::SceneObject> Wired(const Platform::UI::PartBinder& parts, std::string_view name,
                                             std::function<void()> action) {
    auto object = parts.Object(name);
    if (object)
        if (auto button = object->GetComponent<Platform::UI::Button>()) button->AddClickListener(std::move(action));
    return object;
}

// Sets the animator's "CollectTrigger" and, `seconds` of game time later, runs `then`; the wait
// dies with the view's object.
void CollectThen(Engine::UI::VeltraUIComponentBehaviour& owner, const std::shared_ptr<Platform::UI::Animator>& animator,
                 double seconds, std::function<void()> then) {
    if (animator) animator->SetBool(kCollectTrigger, true);
    auto* object = owner.Object();
    // Without a live object there is nothing to tie the wait to, so `then` never runs, although
    // the trigger has already been set.
    if (!object || !object->IsAlive()) return;
    auto wait = Platform::UI::TweenManager::Of(object->GetEngine()).Sequence();
    // The callers' callbacks capture the view as a raw pointer, so the wait must not outlive the
    // view's object.
    wait->SetTarget(object->shared_from_this());
    wait->AppendInterval(seconds).AppendCallback(std::move(then));
}

}  // namespace

// ---- daily bonus ----

void DailyBonusBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // The same part is taken twice: as an object to hide on collecting, and as the localized text
    // that carries the message.
    _txtMessage = parts.Object("txtMessage");
    _locMessage = parts.Get<Platform::UI::Localize>("txtMessage");
    _btnCollect = Wired(parts, "btnCollect", [this] { OnCollectAction(); });
    _btnClose = Wired(parts, "btnClose", [this] { OnClose(); });
    _animator = parts.Get<Platform::UI::Animator>("animator");
}

// Collect and close replace each other: this and HideCollectButton each show one and hide the
// other.
void DailyBonusBehaviour::ShowCollectButton() {
    SetActive(_btnCollect, true);
    SetActive(_btnClose, false);
}
void DailyBonusBehaviour::HideCollectButton() {
    SetActive(_btnCollect, false);
    SetActive(_btnClose, true);
}
void DailyBonusBehaviour::SetTimerValue(const std::string& text) {
    if (!_locMessage) return;
    _locMessage->SetParameter(kTimeParameter, text);
    // Refresh follows SetParameter so that the redrawn message carries the new time.
    _locMessage->Refresh();
}
void DailyBonusBehaviour::SetMessageTerm(const std::string& term) {
    // UpdateTimer passes the term with each timer notice, so an unchanged one is skipped.
    if (_locMessage && _locMessage->Term() != term) _locMessage->SetTerm(term);
}

// CollectAction goes first, so the click sound and the request are out before the animation. The
// popup then closes after 2 s through OnClose, the same way as the close button.
void DailyBonusBehaviour::OnCollectAction() {
    if (CollectAction) CollectAction();
    SetActive(_txtMessage, false);
    CollectThen(*this, _animator, kCollectSeconds, [this] { OnClose(); });
}

void DailyBonusBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void DailyBonusBehaviour::OnDestroy() {
    // Clearing the parts makes late calls harmless to the view, since the setters and SetActive
    // check for null.
    CollectAction = nullptr;
    _txtMessage = _btnCollect = _btnClose = nullptr;
    _locMessage = nullptr;
    _animator = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// Both notices end in UpdateTimer; the ready notice passes a zero time.
void DailyBonusMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Bonus::TimeBonusNoticeKey::DailyBonusUpdated, &DailyBonusMediator::UpdateTimer)
        .Add(Bonus::TimeBonusNoticeKey::DailyBonusReady, &DailyBonusMediator::OnDailyBonusReady);
}

void DailyBonusMediator::OnRegister() {
    UIPopupMediator::OnRegister();
    auto* view = Behaviour();
    if (!view) return;
    // A weak reference keeps the view's action from holding the mediator alive; the action does
    // nothing once the mediator is gone or has lost its facade.
    std::weak_ptr<Quillon::Patterns::Communicator> self = weak_from_this();
    view->CollectAction = [self] {
        if (auto alive = std::static_pointer_cast<DailyBonusMediator>(self.lock()); alive && alive->Facade())
            alive->Collect();
    };
    // Stays zero when there is no player, and the popup then offers Collect.
    Platform::TimeSpan left = Platform::TimeSpan::Zero();
    if (HasProxy<Engine::Users::IPlayerProxy>()) {
        if (auto player = GetProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>()) {
            using Engine::ServerTime::ISyncronizedServerTimeService;
            auto clock = HasProxy<ISyncronizedServerTimeService>()
                             ? GetProxy<ISyncronizedServerTimeService, ISyncronizedServerTimeService>()
                             : nullptr;
            // Prefers the synchronised server time; the device's UTC clock is only the fallback.
            const auto now = clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow();
            auto settings = HasProxy<Settings::ProjectSettingsProxy>() ? GetProxy<Settings::ProjectSettingsProxy>()
                                                                       : nullptr;
            // The interval is in hours, 20 when no settings are registered.
            double hours = settings ? settings->DailyBonusInterval() : 20;
            // Holds the interval to 0..876000 hours (24 x 365 x 100) before it is added to a date;
            // -5 becomes 0.
            hours = hours < 0 ? 0 : hours > kLongestInterval ? kLongestInterval : hours;
            // With the last bonus at 10:00 and an interval of 20 hours, the next is due at 06:00
            // the following day; at 04:00 two hours are left.
            left = player->GetLastDailyBonusTime().AddHours(hours) - now;
        }
    }
    UpdateTimer(left > Platform::TimeSpan::Zero() ? left : Platform::TimeSpan::Zero());
}

// The only place that chooses the popup's state: time left means the countdown and the close
// button, none means the ticket message and the collect button.
void DailyBonusMediator::UpdateTimer(const Platform::TimeSpan& timeLeft) {
    auto* view = Behaviour();
    if (!view) return;
    if (timeLeft.TotalSeconds() > 0) {
        // The term is set before the time, so the refresh in SetTimerValue redraws the come-back
        // message.
        view->SetMessageTerm(kComeBackTerm);
        view->SetTimerValue(Utils::FormatLongDuration(timeLeft));
        view->HideCollectButton();
    } else {
        view->SetMessageTerm(kTicketsTerm);
        view->ShowCollectButton();
    }
}

void DailyBonusMediator::OnDailyBonusReady() {
    UpdateTimer(Platform::TimeSpan::Zero());
}

// Only the sound and the request; hiding the message and closing are timed by the view's
// OnCollectAction.
void DailyBonusMediator::Collect() {
    PlayClickSound(*this);
    SendNotice(Bonus::BonusApiConfig::CollectDailyBonus().RequestNoticeKey());
}

void DailyBonusMediator::OnRemove() {
    if (auto* view = Behaviour()) view->CollectAction = nullptr;
    UIPopupMediator::OnRemove();
}

// ---- hourly bonus ----

void HourlyBonusBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    _objClose = Wired(parts, "objClose", [this] { OnClose(); });
    _obj4Tickets = parts.Object("obj4Tickets");
    _objComeBack = parts.Object("objComeBack");
    _locParamsComeBack = parts.Get<Platform::UI::Localize>("objComeBack");
    // Until the first countdown tick.
    if (_locParamsComeBack) _locParamsComeBack->SetParameter(kTimeParameter, "--:--:--");
    _animator = parts.Get<Platform::UI::Animator>("animator");
}

// Sets the trigger at once and swaps the parts only after 2 s: the tickets go, the countdown and
// the close button appear.
void HourlyBonusBehaviour::Collect() {
    CollectThen(*this, _animator, kCollectSeconds, [this] {
        SetActive(_obj4Tickets, false);
        SetActive(_objClose, true);
        SetActive(_objComeBack, true);
    });
}

// A tick that comes during the collect animation still updates the text, so the countdown is
// current when it appears.
void HourlyBonusBehaviour::SetTimerValue(const std::string& text) {
    if (!_locParamsComeBack) return;
    _locParamsComeBack->SetParameter(kTimeParameter, text);
    _locParamsComeBack->Refresh();
}

void HourlyBonusBehaviour::OnClose() {
    if (CloseAction) CloseAction();
}

void HourlyBonusBehaviour::OnDestroy() {
    _objClose = _obj4Tickets = _objComeBack = nullptr;
    _locParamsComeBack = nullptr;
    _animator = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

void HourlyBonusMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIPopupMediator::Handlers(table);
    table.Add(Bonus::TimeBonusNoticeKey::HourlyBonusUpdated, &HourlyBonusMediator::UpdateTimer);
}

void HourlyBonusMediator::OnShown() {
    UIPopupMediator::OnShown();
    // Starts the animation before the request is sent; the swap to the countdown depends on the 2
    // s wait alone.
    if (auto* view = Behaviour()) view->Collect();
    SendNotice(Bonus::BonusApiConfig::CollectHourlyBonus().RequestNoticeKey());
}

void HourlyBonusMediator::UpdateTimer(const Platform::TimeSpan& timeLeft) {
    // A finished countdown is ignored, so the last positive time stays on screen.
    if (timeLeft.TotalSeconds() <= 0) return;
    if (auto* view = Behaviour()) view->SetTimerValue(Utils::FormatShortDuration(timeLeft));
}

}  // namespace Project::UI
