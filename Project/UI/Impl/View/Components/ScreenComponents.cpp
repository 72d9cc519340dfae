/*
 * Backs the loading screen, the in-app web page, the tray toast and some plain screens, along with
 * a turning and a pulsing motion for pictures. Behaviours hold the template's parts and touch the
 * widgets; mediators turn notices into calls on their behaviour. On the loading screen a press
 * runs from the button's listener to a behaviour method, then through a std::function that the
 * mediator filled in OnRegister, and ends as a notice. These links capture weak pointers, so a
 * late callback neither keeps a view alive nor reaches a deleted one. A part that the template
 * lacks is a null pointer, and the steps that need it are skipped.
 */
#include "Project/UI/Impl/View/Components/ScreenComponents.h"

#include "Engine/App/API/ApplicationData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Text/Invariant.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/WebView/InAppWebView.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <algorithm>
#include <cmath>

namespace Project::UI {

using Engine::Facebook::FacebookNoticeKey;
using Engine::UI::UINoticeKey;
using Engine::Utils::Log;
using Project::UI::ProjectUINoticeKey;

namespace {
// Filled during static initialisation for its side effect alone; nothing reads the value. It ties
// each class name to its type, so a behaviour added to these screens needs a line here as well.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<PreloaderBehaviour>(PreloaderBehaviour::ClassName);
    behaviours.Register<PendingScreenBehaviour>(PendingScreenBehaviour::ClassName);
    behaviours.Register<ShadedScreenBehaviour>(ShadedScreenBehaviour::ClassName);
    behaviours.Register<BackgroundBehaviour>(BackgroundBehaviour::ClassName);
    behaviours.Register<WebViewBehaviour>(WebViewBehaviour::ClassName);
    behaviours.Register<TrayNotificationBehaviour>(TrayNotificationBehaviour::ClassName);
    behaviours.Register<SpinnerBehaviour>(SpinnerBehaviour::ClassName);
    behaviours.Register<PulseBehaviour>(PulseBehaviour::ClassName);
    return true;
}();

// Ties a button to a member function of the view and returns the listener's id, which the view
// keeps to remove the listener later. The view must already be owned by a shared_ptr, since
// shared_from_this throws otherwise. Without a button the id is 0.
template <class TView>
std::uint64_t OnClick(const std::shared_ptr<Platform::UI::Button>& button, TView& view,
                      void (TView::*press)()) {
    if (!button) return 0;
    std::weak_ptr<TView> self = std::static_pointer_cast<TView>(view.shared_from_this());
    return button->AddClickListener([self, press] {
        // Two tests: lock() fails once the view is deleted, and IsAlive() turns away a view that
        // is destroyed but still held by someone.
        if (auto v = self.lock(); v && v->IsAlive()) ((*v).*press)();
    });
}
// Reads a number from the template. A missing setting gives the fallback silently; text that does
// not parse, or parses to infinity or NaN, gives it with a warning. Zero and negative numbers pass
// through, so the callers have to handle them.
float FloatSetting(const Platform::UI::PartBinder& parts, const char* name, float fallback) {
    const auto text = parts.Setting(name);
    if (!text) return fallback;
    if (const auto value = Platform::Invariant::ParseSingle(*text); value && std::isfinite(*value))
        return *value;
    Log::Warn("The view setting {0} is not a number: {1}", name, *text);
    return fallback;
}

constexpr float kPi = 3.14159265f;
}  // namespace

// ---- motion of the screens' pictures ----

void SpinnerBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _secondsPerTurn = FloatSetting(parts, "secondsPerTurn", 1);
}

void SpinnerBehaviour::Update() {
    auto rect = Platform::UI::RectOf(*Object());
    // The setting may be zero or negative, and the next line divides by it; such a value leaves
    // the picture still. A frame in which no time passed changes nothing either.
    if (!rect || _secondsPerTurn <= 0 || GetEngine()->DeltaTime() <= 0) return;
    const auto step = static_cast<float>(GetEngine()->DeltaTime()) * 360.0f / _secondsPerTurn;
    // Adding 360 before the remainder keeps the angle from going negative on an ordinary step.
    // With one second per turn and a frame of 1/60 s the step is 6 degrees: an angle of 10 becomes
    // 4, and an angle of 2 becomes 356.
    rect->SetLocalEulerZ(std::fmod(rect->LocalEulerZ() - step + 360.0f, 360.0f));
}

void PulseBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _animator = parts.Self().GetComponent<Platform::UI::Animator>();
    _amplitude = FloatSetting(parts, "amplitude", 0.05f);
    _period = FloatSetting(parts, "period", 2);
}

// Takes its time from the animator on the same object instead of the frame clock, so stopping the
// animator also stops the pulse in place.
void PulseBehaviour::Update() {
    auto rect = Platform::UI::RectOf(*Object());
    if (!rect || !_animator || _period <= 0) return;
    const float time = _animator->StateTime();
    if (time == _lastTime) return;  // a frozen animator leaves the scale (and the redraw) alone
    _lastTime = time;
    // With amplitude 0.05 and period 2 the scale is 1 at time 0, peaks at 1.05 at 0.5 s, is back
    // to 1 at 1 s and dips to 0.95 at 1.5 s.
    const float scale = 1.0f + _amplitude * std::sin(2.0f * kPi * time / _period);
    rect->SetLocalScale({scale, scale, 1});
}

// ---- the preloader ----

void PreloaderBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _animator = parts.Get<Platform::UI::Animator>("animator");
    _txtProgress = parts.Get<Platform::UI::Text>("txtProgress");
    _progressLine = parts.Get<Platform::UI::Image>("progressLine");
    _progressBar = parts.Object("progressBar");
    _connectPanel = parts.Object("connectPanel");
    _btnPlayAsGuest = parts.Get<Platform::UI::Button>("btnPlayAsGuest");
    _btnConnect = parts.Get<Platform::UI::Button>("btnConnect");
    _guestListener = OnClick(_btnPlayAsGuest, *this, &PreloaderBehaviour::OnPlayAsGuest);
    _connectListener = OnClick(_btnConnect, *this, &PreloaderBehaviour::OnConnectToFacebook);
}

// The listeners go first, while the button pointers needed to remove them are still set. Clearing
// the actions also releases whatever their closures captured.
void PreloaderBehaviour::OnDestroy() {
    if (_btnPlayAsGuest) _btnPlayAsGuest->RemoveClickListener(_guestListener);
    if (_btnConnect) _btnConnect->RemoveClickListener(_connectListener);
    PlayAsGuestAction = nullptr;
    ConnectToFacebookAction = nullptr;
    _btnPlayAsGuest = nullptr;
    _btnConnect = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// Shows the progress as a whole percent, rounded down, and as the width of the line. Input outside
// 0 to 1 is clamped, so 1.7 shows as 100% with a full line.
void PreloaderBehaviour::SetProgress(float progress) {
    // NaN counts as nothing loaded.
    const double value = std::isnan(progress) ? 0.0 : std::clamp(static_cast<double>(progress), 0.0, 1.0);
    // 0.58f is 0.57999998 once widened: a nudge far below one percent keeps it at 58.
    const auto percent = static_cast<std::int64_t>(std::floor(value * 100.0 + 1e-5));
    if (_txtProgress) _txtProgress->SetText(Platform::Invariant::ToString(percent) + "%");
    auto rect = _progressLine ? Platform::UI::RectOf(*_progressLine->Object()) : nullptr;
    if (!rect) return;
    // The full width is read once, before the first resize. Reading it on later calls would take
    // the already shortened line as full, and the line would shrink with each update.
    if (!_defaultProgressLineWidth) _defaultProgressLineWidth = rect->GetRect().width;
    const float width = static_cast<float>(value) * *_defaultProgressLineWidth;
    const float parentWidth = rect->GetRect().width - rect->SizeDelta.x;  // the anchors' share
    rect->SetSizeDelta({width - parentWidth, rect->SizeDelta.y});
}

void PreloaderBehaviour::ShowPreconnectToFacebook() {
    if (_progressBar) _progressBar->SetActive(false);
    if (_connectPanel) _connectPanel->SetActive(true);
}

void PreloaderBehaviour::HidePreconnectToFacebook() {
    if (_progressBar) _progressBar->SetActive(false);
    if (_connectPanel) _connectPanel->SetActive(false);
}

// Speed 0 freezes the animation at its current frame, and speed 1 carries on from there.
void PreloaderBehaviour::SetAnimationsState(bool enabled) {
    if (_animator) _animator->SetSpeed(enabled ? 1.0f : 0.0f);
}

void PreloaderBehaviour::OnPlayAsGuest() {
    if (PlayAsGuestAction) PlayAsGuestAction();
}

void PreloaderBehaviour::OnConnectToFacebook() {
    if (ConnectToFacebookAction) ConnectToFacebookAction();
}

// Both Facebook notices open the same panel. A refused authorisation therefore brings back the
// choice that ConnectToFacebook had just hidden, and the player can pick again.
void PreloaderMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table
        .Add(Engine::LoadingProgress::LoadingNoticeKey::LoadingProgressChanged,
             &PreloaderMediator::OnLoadingProgressChanged)
        .Add(FacebookNoticeKey::ShowPreConnectToFacebook, &PreloaderMediator::OnShowConnectPanel)
        .Add(FacebookNoticeKey::CannotAuthorize, &PreloaderMediator::OnShowConnectPanel);
}

void PreloaderMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) {
        std::weak_ptr<PreloaderMediator> self =
            std::static_pointer_cast<PreloaderMediator>(shared_from_this());
        // The action is dropped when the mediator is gone or no longer has a facade to send
        // notices through.
        view->PlayAsGuestAction = [self] {
            if (auto m = self.lock(); m && m->Facade()) m->PlayAsGuest();
        };
        view->ConnectToFacebookAction = [self] {
            if (auto m = self.lock(); m && m->Facade()) m->ConnectToFacebook();
        };
        // Frozen until OnShown starts it. This has to come before Show(), or it could undo a start
        // made while showing.
        view->SetAnimationsState(false);
    }
    Show();
}

// The actions are cleared before the base class runs its removal, so a press during teardown does
// nothing.
void PreloaderMediator::OnRemove() {
    if (auto* view = Behaviour()) {
        view->PlayAsGuestAction = nullptr;
        view->ConnectToFacebookAction = nullptr;
    }
    UIComponentMediator::OnRemove();
}

void PreloaderMediator::OnShown() {
    UIComponentMediator::OnShown();
    if (auto* view = Behaviour()) view->SetAnimationsState(true);
}

// Stops the animation before the base class begins hiding, the reverse of OnShown.
void PreloaderMediator::Hide() {
    if (auto* view = Behaviour()) view->SetAnimationsState(false);
    UIComponentMediator::Hide();
}

void PreloaderMediator::OnLoadingProgressChanged(const float& progress) {
    if (auto* view = Behaviour()) view->SetProgress(progress);
}

void PreloaderMediator::OnShowConnectPanel() {
    if (auto* view = Behaviour()) view->ShowPreconnectToFacebook();
}

void PreloaderMediator::PlayAsGuest() {
    if (auto* view = Behaviour()) view->HidePreconnectToFacebook();
    auto player = GetProxy<Engine::Users::IPlayerProxy>();
    const bool guest = player && player->GetNetwork() == std::string(Engine::App::NetworkName::Guest);
    // Only a player on a network other than Guest with a live social connection has something to
    // disconnect. With no player, a guest, or a lost connection the player request goes out
    // directly. The null test comes first, as the last test dereferences the player.
    if (!player || guest || !player->GetSocialNetworkConnected())
        SendNotice(Engine::Setup::SetupApiConfig::Player().RequestNoticeKey());
    else
        SendNotice(FacebookNoticeKey::DisconnectFacebook);
}

void PreloaderMediator::ConnectToFacebook() {
    if (auto* view = Behaviour()) view->HidePreconnectToFacebook();
    SendNotice(FacebookNoticeKey::ConnectToFacebook);
}

// ---- plain screens ----

PendingScreenMediator::PendingScreenMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
    : UIComponentMediator(config, view, true) {}

BackgroundMediator::BackgroundMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
    : UIComponentMediator(config, view, true) {}

void ShadedScreenMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // The name is set before Show(), so the element already carries it when showing begins.
    if (auto* view = Behaviour()) view->SetElementName(ElementName);
    Show();
}

void ShadedScreenModalMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    if (auto* view = Behaviour()) view->SetElementName(ElementName);
    Show();
}

// ---- the web view ----

void WebViewBehaviour::Awake() {
    UIComponentBehaviour::Awake();
    _webView = Object()->GetComponent<Platform::WebView::InAppWebView>();
    if (!_webView) {
        Log::Error("The view {0} has no in-app web view", Object()->Name());
        return;
    }
    _webView->SetShowSpinnerWhileLoading(true);
    _webView->SetShowToolbar(true, false, true, false);
    std::weak_ptr<WebViewBehaviour> self = std::static_pointer_cast<WebViewBehaviour>(shared_from_this());
    _webView->OnPageFinished.Add([self](const std::string& url, int status) {
        Log::Info("Page [{0}] is ready. Code [{1}]", Engine::Http::AddressForLog(url), status);
        // The first finished page, whatever its status code, arms OnApplicationFocus. Until then,
        // regaining focus does not close the view.
        if (auto view = self.lock()) view->_checkFocusAction = true;
    });
    _webView->OnPageErrorReceived.Add([self](const std::string& message) {
        Log::Warn("Can't load url. {0}", message);
        if (auto view = self.lock()) view->ShouldHide();
    });
    // Closing goes through ShouldHide as well, so the toolbar, a load error and a return of focus
    // share one way out. The answer is true even when the view is already gone.
    _webView->OnShouldClose = [self] {
        if (auto view = self.lock()) view->ShouldHide();
        return true;
    };
}

void WebViewBehaviour::OnApplicationFocus(bool focused) {
    if (focused && _checkFocusAction) ShouldHide();
}

void WebViewBehaviour::OpenUrl(const std::string& url) {
    if (!_webView) return;
    Log::Info("Try to open url [{0}]", Engine::Http::AddressForLog(url));
    _webView->Load(url);
}

void WebViewBehaviour::SetToolbarDoneButtonText(const std::string& text) {
    if (_webView) _webView->SetToolbarDoneButtonText(text);
}

void WebViewBehaviour::Show() {
    UIComponentBehaviour::Show();
    if (!_webView) return;
    const auto& screen = Platform::UI::Screen::Of(*GetEngine());
    // The frame is set on each Show, so a screen size that changed since the last one is picked
    // up.
    _webView->SetFrame(0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    _webView->Show(false, Platform::WebView::WebViewEdge::None, kShowDuration);
}

void WebViewBehaviour::Hide() {
    if (_webView) {
        _webView->CleanCache();
        _webView->SetImmersiveMode(true);
        _webView->Hide(false, Platform::WebView::WebViewEdge::None, kShowDuration);
    }
    UIComponentBehaviour::Hide();
}

void WebViewBehaviour::OnDestroy() {
    UIComponentBehaviour::OnDestroy();
    OnShouldHideAction = nullptr;
    // The web view is a component of its own and may have been destroyed already, hence the
    // IsAlive test before destroying it.
    if (_webView && _webView->IsAlive()) _webView->Destroy();
    _webView = nullptr;
}

WebViewMediator::WebViewMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
    : UIComponentMediator(config, view, true) {}

void WebViewMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    auto states = GetProxy<Engine::UI::UIStateProxy>();
    auto* view = Behaviour();
    if (!view) return;
    // The address is not passed in directly: it is the state stored under this component's config,
    // so it must be stored before the component is registered.
    view->OpenUrl(states ? states->GetComponentState<std::string>(Config()) : std::string());
    std::weak_ptr<WebViewMediator> self = std::static_pointer_cast<WebViewMediator>(shared_from_this());
    view->OnShouldHideAction = [self] {
        if (auto m = self.lock(); m && m->Facade()) m->Hide();
    };
}

void WebViewMediator::OnRemove() {
    if (auto* view = Behaviour()) view->OnShouldHideAction = nullptr;
    // Asks for the stored address to be dropped along with the view that used it.
    SendNotice(UINoticeKey::RemoveComponentState, Config());
    UIComponentMediator::OnRemove();
}

// ---- the tray notification ----

void TrayNotificationBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtTitle = parts.Get<Platform::UI::Text>("txtTitle");
    _txtMessage = parts.Get<Platform::UI::Text>("txtMessage");
    // The same two objects are looked up again for their Localize component, since the texts are
    // set as terms and not as literal strings.
    _locTitle = parts.Get<Platform::UI::Localize>("txtTitle");
    _locMessage = parts.Get<Platform::UI::Localize>("txtMessage");
    _icon = parts.Get<Platform::UI::Image>("imgIcon");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    _closeListener = OnClick(_btnClose, *this, &TrayNotificationBehaviour::OnClose);
    if (const auto lifetime = parts.Setting("lifetime")) {
        // Zero is accepted. NaN fails the comparison, so it is refused like a negative number or
        // plain text; _lifetime then keeps the value it had.
        if (const auto value = Platform::Invariant::ParseSingle(*lifetime); value && *value >= 0)
            _lifetime = *value;
        else
            Log::Warn("The toast's lifetime is not a number of seconds: {0}", *lifetime);
    }
}

void TrayNotificationBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    StartLifetime();
}

// The kit hides the toast at once when it wakes, and an inactive view runs no routine: the wait
// then starts when the toast first shows. It runs once per toast.
void TrayNotificationBehaviour::OnEnable() {
    VeltraUIComponentBehaviour::OnEnable();
    StartLifetime();
}

// Called from both Awake and OnEnable, whichever first finds the toast active in the hierarchy.
// The flag is set only when the routine really started, so a failed start is tried again at the
// next enable, while hiding and showing a running toast does not start a second wait.
void TrayNotificationBehaviour::StartLifetime() {
    if (_lifetimeStarted || !Object() || !Object()->IsActiveInHierarchy()) return;
    _lifetimeRoutine = StartRoutine(WaitLifetime());
    _lifetimeStarted = _lifetimeRoutine.IsValid();
}

Platform::Routine TrayNotificationBehaviour::WaitLifetime() {
    co_await Platform::WaitSeconds{_lifetime};
    // Calls InvokeClose directly, because OnClose would first try to stop the very routine that is
    // running here.
    InvokeClose();
}

void TrayNotificationBehaviour::SetTitle(const std::string& term) {
    if (_locTitle) _locTitle->SetTerm(term);
}

void TrayNotificationBehaviour::SetMessage(const std::string& term) {
    if (_locMessage) _locMessage->SetTerm(term);
}

void TrayNotificationBehaviour::SetIcon(const std::optional<std::string>& sprite) {
    if (!_icon) return;
    if (!sprite) {
        // With no sprite the image is made fully transparent instead of being deactivated; the
        // branch below restores its opacity before setting a new one.
        _icon->SetColor({1, 1, 1, 0});
        return;
    }
    _icon->SetColor({1, 1, 1, 1});
    _icon->SetSprite(*sprite);
}

void TrayNotificationBehaviour::OnClose() {
    // Ends the wait first, so that it cannot ask for a second close after the player's own.
    if (_lifetimeRoutine.IsRunning()) StopRoutine(_lifetimeRoutine);
    InvokeClose();
}

void TrayNotificationBehaviour::UnregisterElement() {
    if (UiElement() && GetEngine()) Platform::UI::AnimationKit::Of(*GetEngine()).Unregister(*UiElement());
}

void TrayNotificationBehaviour::OnDestroy() {
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

void TrayNotificationMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(ProjectUINoticeKey::TrayNotificationDataReceived, &TrayNotificationMediator::OnDataReceived);
}

void TrayNotificationMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // Sent after the base registration and before Show(), so data that arrives during the send is
    // already in the texts when the toast appears.
    SendNotice(ProjectUINoticeKey::GetTrayNotificationData);
    Show();
}

void TrayNotificationMediator::OnRemove() {
    // Done before the base removal, while the behaviour can still be reached.
    if (auto* view = Behaviour()) view->UnregisterElement();
    // This toast's extension is still installed while it is removed, so the try waits: the next
    // toast follows the hidden report instead.
    SendNotice(ProjectUINoticeKey::TryShowTrayNotification);
    UIComponentMediator::OnRemove();
}

// Title and Message are handed on as localisation terms, so they must be keys and not finished
// text.
void TrayNotificationMediator::OnDataReceived(const TrayNotification::TrayNotificationData& data) {
    if (auto* view = Behaviour()) {
        view->SetTitle(data.Title);
        view->SetMessage(data.Message);
    }
}

}  // namespace Project::UI
