#pragma once
// The game's small screens, each a component of the UI catalogue under the generic component
// extension:
// - the preloader (template "UI/Components/Preloader"): the loading bar and, when the social
//   network asks, the choice between playing as guest and connecting the account; it waits for
//   the player's choice. Its animations run only while it is shown.
// - the pending screen and the background ("PendingScreen", "Background"), shown at
//   registration; the two shades ("ShadedScreen" for the plain popup queue and
//   "ShadedScreenModal" for the modal one) over the one template "ShadedScreen", told apart in
//   the animation kit by their element names.
// - the web view ("WebView"): the page whose address the UI state store holds under the
//   component's "State", full screen through the platform's in-app web view; it closes on a
//   load error, on the web view's own close request, and when the player comes back to the game
//   after the page has finished.
// - the tray notification ("TrayNotification"): one toast on top of everything, filled from the
//   tray queue, closing itself after its lifetime (the template's "lifetime" setting, seconds).
//
//     facade->SendNotice(UINoticeKey::ShowUIComponent, UIComponentNotice{&UIComponentConfig::Preloader()});
//
// Templates name the parts in their behaviour's "parts" map (see data/UI/Components/).
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/Engine/Routine.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::WebView {
class InAppWebView;
}

namespace Project::UI {

using Engine::UI::UIComponentConfigBase;
using Engine::UI::ViewTemplate;

// ---- motion of the screens' pictures ----

// Turns its object clockwise, one turn every "secondsPerTurn" (default 1) of scaled time.
class SpinnerBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "SpinnerBehaviour";
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Update() override;

private:
    float _secondsPerTurn = 1;
};

// Breathes its object's scale (by "amplitude", default 0.05) with the time of its animator's state,
// one breath per state length: it stands still while the animator's speed is 0.
class PulseBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "PulseBehaviour";
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Update() override;

private:
    std::shared_ptr<Platform::UI::Animator> _animator;
    float _amplitude = 0.05f;
    float _period = 2;
    float _lastTime = -1;
};

// ---- the preloader ----

class PreloaderBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PreloaderBehaviour";

    std::function<void()> PlayAsGuestAction;
    std::function<void()> ConnectToFacebookAction;

    // Clamped to [0, 1]: the percentage rounded down, and the fill at that share of the width the
    // fill had the first time (its height kept).
    void SetProgress(float progress);
    void ShowPreconnectToFacebook();
    void HidePreconnectToFacebook();
    // The animation speed: 1 when enabled, 0 otherwise.
    void SetAnimationsState(bool enabled);
    void OnPlayAsGuest();
    void OnConnectToFacebook();

    // Read by tests.
    const std::shared_ptr<Platform::UI::Text>& TxtProgress() const { return _txtProgress; }
    const std::shared_ptr<Platform::UI::Image>& ProgressLine() const { return _progressLine; }
    const std::shared_ptr<Platform::SceneObject>& ProgressBar() const { return _progressBar; }
    const std::shared_ptr<Platform::SceneObject>& ConnectPanel() const { return _connectPanel; }
    const std::shared_ptr<Platform::UI::Animator>& Animator() const { return _animator; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Animator> _animator;
    std::shared_ptr<Platform::UI::Text> _txtProgress;
    std::shared_ptr<Platform::UI::Image> _progressLine;
    std::shared_ptr<Platform::SceneObject> _progressBar;
    std::shared_ptr<Platform::SceneObject> _connectPanel;
    std::shared_ptr<Platform::UI::Button> _btnPlayAsGuest;
    std::shared_ptr<Platform::UI::Button> _btnConnect;
    std::uint64_t _guestListener = 0;
    std::uint64_t _connectListener = 0;
    std::optional<float> _defaultProgressLineWidth;
};

class PreloaderMediator final : public Engine::UI::UIComponentMediator<PreloaderBehaviour> {
public:
    PreloaderMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIComponentMediator(config, view) {}

    // Stops the animations, then asks for the hide.
    void Hide() override;

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnLoadingProgressChanged(const float& progress);
    void OnShowConnectPanel();
    // A guest, or a player whose account is not connected, asks for the account; a connected
    // player of another network disconnects first.
    void PlayAsGuest();
    void ConnectToFacebook();
};

// ---- plain screens ----

class PendingScreenBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "PendingScreenBehaviour";
};
class ShadedScreenBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ShadedScreenBehaviour";
};
class BackgroundBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "BackgroundBehaviour";
};

class PendingScreenMediator final : public Engine::UI::UIComponentMediator<PendingScreenBehaviour> {
public:
    PendingScreenMediator(const UIComponentConfigBase* config, const ViewTemplate& view);
};

class BackgroundMediator final : public Engine::UI::UIComponentMediator<BackgroundBehaviour> {
public:
    BackgroundMediator(const UIComponentConfigBase* config, const ViewTemplate& view);
};

// Both shades name their element before showing, so the kit tells the two copies apart.
class ShadedScreenMediator final : public Engine::UI::UIComponentMediator<ShadedScreenBehaviour> {
public:
    static constexpr const char* ElementName = "ShadedScreen";
    ShadedScreenMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIComponentMediator(config, view) {}

protected:
    void OnRegister() override;
};

class ShadedScreenModalMediator final : public Engine::UI::UIComponentMediator<ShadedScreenBehaviour> {
public:
    static constexpr const char* ElementName = "ShadedScreenModal";
    ShadedScreenModalMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIComponentMediator(config, view) {}

protected:
    void OnRegister() override;
};

// ---- the web view ----

class WebViewBehaviour : public Engine::UI::UIComponentBehaviour {
public:
    static constexpr const char* ClassName = "WebViewBehaviour";
    static constexpr float kShowDuration = 0.4f;

    std::function<void()> OnShouldHideAction;

    void OpenUrl(const std::string& url);
    void SetToolbarDoneButtonText(const std::string& text);
    const std::shared_ptr<Platform::WebView::InAppWebView>& WebView() const { return _webView; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void Show() override;
    void Hide() override;

private:
    void ShouldHide() const {
        if (OnShouldHideAction) OnShouldHideAction();
    }

    std::shared_ptr<Platform::WebView::InAppWebView> _webView;
    bool _checkFocusAction = false;
};

class WebViewMediator final : public Engine::UI::UIComponentMediator<WebViewBehaviour> {
public:
    WebViewMediator(const UIComponentConfigBase* config, const ViewTemplate& view);

protected:
    void OnRegister() override;
    void OnRemove() override;
};

// ---- the tray notification ----

class TrayNotificationBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "TrayNotificationBehaviour";

    void SetTitle(const std::string& term);
    void SetMessage(const std::string& term);
    // No picture: the icon is fully transparent; a picture: opaque white, showing it.
    void SetIcon(const std::optional<std::string>& sprite);
    // The close control: stops the lifetime wait, then closes.
    void OnClose();
    void UnregisterElement();

    float Lifetime() const { return _lifetime; }
    bool LifetimeRunning() const { return _lifetimeRoutine.IsRunning(); }
    const std::shared_ptr<Platform::UI::Text>& TxtTitle() const { return _txtTitle; }
    const std::shared_ptr<Platform::UI::Text>& TxtMessage() const { return _txtMessage; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StartLifetime();
    Platform::Routine WaitLifetime();
    void InvokeClose() const {
        if (CloseAction) CloseAction();
    }

    std::shared_ptr<Platform::UI::Text> _txtTitle;
    std::shared_ptr<Platform::UI::Text> _txtMessage;
    std::shared_ptr<Platform::UI::Localize> _locTitle;
    std::shared_ptr<Platform::UI::Localize> _locMessage;
    std::shared_ptr<Platform::UI::Image> _icon;
    std::shared_ptr<Platform::UI::Button> _btnClose;
    std::uint64_t _closeListener = 0;
    float _lifetime = 0;
    bool _lifetimeStarted = false;
    Platform::RoutineHandle _lifetimeRoutine;
};

// Registers, asks for its record and shows; at removal it lets the next toast try (which finds
// this toast's extension still installed and waits for its hidden report).
class TrayNotificationMediator final : public Engine::UI::UIComponentMediator<TrayNotificationBehaviour> {
public:
    TrayNotificationMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIComponentMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnDataReceived(const TrayNotification::TrayNotificationData& data);
};

}  // namespace Project::UI
