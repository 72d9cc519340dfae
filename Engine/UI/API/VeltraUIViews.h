#pragma once
// The views over the UI animation kit. VeltraUIBehaviour sits on the "VeltraUI" object: it
// notices the player's first pointer press and shows and hides the splash picture.
// VeltraUIComponentBehaviour is the base of nearly every view: the framework's show and hide
// play the in and out animations of the kit element on the view's object, and report their ends.
#include "Engine/UI/API/UIComponents.h"
#include "Platform/UI/Kit/AnimationKit.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine::UI {

class VeltraUIBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "VeltraUIBehaviour";
    // How long the splash takes to fade out when it is not hidden at once.
    static constexpr float SplashFadeSeconds = 1.0f;

    // Runs once, at the first press of any mouse button; cleared after.
    std::function<void()> OnFirstClick;
    // Runs in the frame after the screen's size, dpi or orientation changed (a resized window, a
    // turned phone), once for changes made together.
    std::function<void()> OnScreenShapeChanged;
    // The player has pressed a pointer button at least once.
    bool Activated() const { return _activated; }

    // In front of its siblings, active, alpha 1 (its colour kept).
    void ShowSplashScreen();
    // At once with force; else a 1-second fade to alpha 0, then inactive.
    void HideSplashScreen(bool force);
    // The splash hides everything under it: shown by ShowSplashScreen and not yet asked to hide,
    // active, opaque and spanning the screen. Nothing shown under it can be seen until it fades.
    bool SplashCoversScreen() const;
    const std::shared_ptr<Platform::UI::Image>& SplashScreen() const { return _splashScreen; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Routine WatchFirstClick();
    Platform::Routine AfterScreenChange();
    std::uint64_t _screenListener = 0;
    bool _shapePending = false;
    std::shared_ptr<Platform::UI::Image> _splashScreen;
    Platform::UI::TweenPtr _fade;
    bool _splashUp = false;  // between ShowSplashScreen and HideSplashScreen
    bool _activated = false;
};

class VeltraUIComponentBehaviour : public UIComponentBehaviour {
public:
    static constexpr const char* PlaceholderName = "~Element Name~";

    // The kit element on the view's object (null once cleaned up).
    const std::shared_ptr<Platform::UI::AnimatedElement>& UiElement() const { return _uiElement; }
    const std::string& ElementName() const { return _elementName; }
    // Also renames the element.
    void SetElementName(std::string name);

protected:
    // Takes the element, switches off its start animation and auto-registration, hides it at once,
    // names it when it still has the placeholder name, and turns on the finished events of the
    // animations it has.
    void Awake() override;
    // Registers the element and plays its in animations; without them reports shown at once.
    // Under the opaque splash the in animations end at once (a fade nobody sees would only hold
    // up the first scene and, behind it, the start-up's first server call).
    // The view plays its own element rather than asking the kit by name: views of one template
    // share a name, and by name the kit acts on the one registered last.
    void Show() override;
    // An active element with out animations plays them and reports when they end; otherwise
    // hidden is reported at once.
    void Hide() override;
    void OnDestroy() override;
    virtual void OnShown();
    virtual void OnHidden();

private:
    std::shared_ptr<Platform::UI::AnimatedElement> _uiElement;
    std::string _elementName = PlaceholderName;
    std::uint64_t _inListener = 0;
    std::uint64_t _outListener = 0;
};

}  // namespace Engine::UI
