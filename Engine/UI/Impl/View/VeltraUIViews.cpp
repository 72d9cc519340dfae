/*
 * Runs the root UI object and the animated component views, and ties the root to the notice
 * system. On registration the mediator finds or adds the root behaviour, hands it two callbacks
 * and builds the layer containers. Splash notices then go through the mediator to the behaviour,
 * while the first click and screen changes come back through the callbacks. A component view looks
 * for the root among its parents when it shows, and skips its in animation while the splash covers
 * the screen. The stored callbacks hold weak pointers, so one that fires after its target is gone
 * does nothing.
 */
#include "Engine/UI/API/VeltraUIViews.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UISounds.h"
#include "Engine/UI/Impl/View/VeltraUIMediator.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Tween/Tween.h"

#include <algorithm>

namespace Engine::UI {

namespace {
// The start scene names the behaviour of its "VeltraUI" object by class.
[[maybe_unused]] const bool kRegistered = [] {
    // Runs during static initialisation for its side effect; the bool only gives the lambda
    // somewhere to run.
    Platform::UI::BehaviourRegistry::Shared().Register<VeltraUIBehaviour>(VeltraUIBehaviour::ClassName);
    return true;
}();
}  // namespace

// ---- VeltraUIBehaviour ----

void VeltraUIBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _splashScreen = parts.Get<Platform::UI::Image>("splashScreen");
}

// The click watch starts here, not when the mediator registers, so an earlier click is kept in
// _activated and not lost.
void VeltraUIBehaviour::Awake() {
    StartRoutine(WatchFirstClick());
    auto& screen = Platform::UI::Screen::Of(*GetEngine());
    std::weak_ptr<VeltraUIBehaviour> self = std::static_pointer_cast<VeltraUIBehaviour>(shared_from_this());
    _screenListener = screen.AddChangedListener([self, last = screen.Info()](const auto& info) mutable {
        // Only these four facts count as a shape change. Going from 1920x1080 to 1080x1920 starts
        // one routine; an orientation event that follows before it resumes finds _shapePending set
        // and adds no second one.
        const bool shape = info.width != last.width || info.height != last.height || info.dpi != last.dpi ||
                           info.orientation != last.orientation;
        // Stored before the early return, so a change that is dropped still becomes the base of
        // the next comparison.
        last = info;
        auto view = self.lock();
        if (!shape || !view || !view->IsAlive() || view->_shapePending) return;
        view->_shapePending = true;
        view->StartRoutine(view->AfterScreenChange());
    });
}

// Several facts set one after another (size, then dpi, then orientation) make one change.
Platform::Routine VeltraUIBehaviour::AfterScreenChange() {
    co_await Platform::NextFrame{};
    // Cleared before the callback, so a change that the callback itself causes starts a new round
    // instead of being dropped.
    _shapePending = false;
    if (OnScreenShapeChanged) OnScreenShapeChanged();
}

Platform::Routine VeltraUIBehaviour::WatchFirstClick() {
    for (;;) {
        auto& input = Platform::UI::InputSystem::Of(*GetEngine());
        if (input.GetMouseButtonDown(Platform::UI::MouseButton::Left) ||
            input.GetMouseButtonDown(Platform::UI::MouseButton::Right) ||
            input.GetMouseButtonDown(Platform::UI::MouseButton::Middle)) {
            _activated = true;
            // Moved out before the call, so it runs once and the callback may replace
            // OnFirstClick. A moved-from function object need not be empty, hence the explicit
            // null.
            auto first = std::move(OnFirstClick);
            OnFirstClick = nullptr;
            if (first) first();
            co_return;
        }
        co_await Platform::NextFrame{};
    }
}

void VeltraUIBehaviour::ShowSplashScreen() {
    if (!_splashScreen || !_splashScreen->Object()) return;
    // A fade left from an earlier hide would go on lowering the alpha and then deactivate the
    // splash that is being shown.
    if (_fade) _fade->Kill(false);
    _fade = nullptr;
    auto* object = _splashScreen->Object();
    object->SetAsLastSibling();
    object->SetActive(true);
    // An earlier fade leaves the alpha at 0 or part way.
    _splashScreen->SetAlpha(1);
    _splashUp = true;
}

void VeltraUIBehaviour::HideSplashScreen(bool force) {
    if (!_splashScreen || !_splashScreen->Object()) return;
    if (_fade) _fade->Kill(false);
    _fade = nullptr;
    // Cleared when the fade begins, not when it ends: views shown during the fade can already be
    // seen through it, so they play their in animations.
    _splashUp = false;
    // The forced path leaves the alpha as it is; ShowSplashScreen sets it back to 1.
    if (force) {
        _splashScreen->Object()->SetActive(false);
        return;
    }
    std::weak_ptr<Platform::UI::Image> splash = _splashScreen;
    _fade = Platform::UI::Tweens::FadeTo(*_splashScreen, 0.0f, SplashFadeSeconds);
    _fade->OnComplete([splash] {
        if (auto image = splash.lock(); image && image->IsAlive() && image->Object())
            image->Object()->SetActive(false);
    });
}

// Answers true only when nothing behind the splash can be seen; a missing part, a partial alpha or
// a smaller rect gives false, and the view then animates normally.
bool VeltraUIBehaviour::SplashCoversScreen() const {
    if (!_splashUp || !_splashScreen || !_splashScreen->IsAlive()) return false;
    auto* object = _splashScreen->Object();
    if (!object || !object->IsActiveInHierarchy()) return false;
    if (_splashScreen->EffectiveAlpha() < 1.0f) return false;
    const auto rect = Platform::UI::RectOf(*object);
    if (!rect) return false;
    // With anchors from (0,0) to (1,1) the size is the parent's plus SizeDelta, so a delta of
    // (-20,0) leaves a strip 20 units wide uncovered and the result is false.
    const bool stretched = rect->AnchorMin.x <= 0 && rect->AnchorMin.y <= 0 && rect->AnchorMax.x >= 1 &&
                           rect->AnchorMax.y >= 1;
    return stretched && rect->SizeDelta.x >= 0 && rect->SizeDelta.y >= 0;
}

void VeltraUIBehaviour::OnDestroy() {
    if (auto* engine = GetEngine(); engine && _screenListener)
        Platform::UI::Screen::Of(*engine).RemoveChangedListener(_screenListener);
    // Zero means no listener, so a repeated call removes nothing.
    _screenListener = 0;
    OnScreenShapeChanged = nullptr;
    _splashScreen = nullptr;
    _fade = nullptr;
    _splashUp = false;
    _activated = false;
    OnFirstClick = nullptr;
}

// ---- VeltraUIComponentBehaviour ----

void VeltraUIComponentBehaviour::SetElementName(std::string name) {
    // Kept in the view too, because the element is unknown until Awake, which then applies the
    // name if the element still has the placeholder.
    _elementName = std::move(name);
    if (_uiElement) _uiElement->ElementName = _elementName;
}

void VeltraUIComponentBehaviour::Awake() {
    _uiElement = Object()->GetComponent<Platform::UI::AnimatedElement>();
    // Without an element the view still works: Show falls back to the base class and Hide reports
    // hidden at once.
    if (!_uiElement) {
        Utils::Log::Error("The view {0} has no element of the UI animation kit", Object()->Name());
        return;
    }
    auto& kit = Platform::UI::AnimationKit::Of(*GetEngine());
    _uiElement->AnimateAtStart = false;
    _uiElement->AutoRegister = false;
    // The element registered itself when it woke; the view registers it when it shows.
    kit.Unregister(*_uiElement);
    _uiElement->HideInstant();
    if (_uiElement->ElementName == PlaceholderName) _uiElement->ElementName = _elementName;
    // Show and Hide wait for the finished events only when there are animations to finish;
    // otherwise they report completion themselves.
    _uiElement->UseAnimationFinishedEvents = _uiElement->HasInAnimations() || _uiElement->HasOutAnimations();
}

// Shown is reported by one of two routes: through InFinished and OnShown when the element has in
// animations, or directly at the end of this method when it has none.
void VeltraUIComponentBehaviour::Show() {
    if (!_uiElement || !_uiElement->IsAlive()) {
        UIComponentBehaviour::Show();
        return;
    }
    auto& kit = Platform::UI::AnimationKit::Of(*GetEngine());
    kit.Register(_uiElement);
    if (_uiElement->HasInAnimations()) {
        std::weak_ptr<VeltraUIComponentBehaviour> self =
            std::static_pointer_cast<VeltraUIComponentBehaviour>(shared_from_this());
        // Added before the element is shown, since ShowInstant can finish within the call.
        _uiElement->InFinished.Add([self] {
            if (auto view = self.lock(); view && view->IsAlive()) view->OnShown();
        });
    }
    // The view plays its own element: two views of one template share the element's name, and
    // by name the kit would show the one registered last.
    const auto root = Object()->GetComponentInParent<VeltraUIBehaviour>();
    if (_uiElement->HasInAnimations() && root && root->IsAlive() && root->SplashCoversScreen())
        _uiElement->ShowInstant();  // ends the in animations, so OnShown follows at once
    else
        _uiElement->Show();
    if (!_uiElement->HasInAnimations()) InvokeShown();
}

void VeltraUIComponentBehaviour::Hide() {
    // The wait for OutFinished needs an active object with out animations; in the other cases the
    // code below reports hidden without waiting.
    if (_uiElement && _uiElement->IsAlive() && Object()->IsActiveInHierarchy() &&
        _uiElement->HasOutAnimations()) {
        std::weak_ptr<VeltraUIComponentBehaviour> self =
            std::static_pointer_cast<VeltraUIComponentBehaviour>(shared_from_this());
        _uiElement->OutFinished.Add([self] {
            if (auto view = self.lock(); view && view->IsAlive()) view->OnHidden();
        });
        _uiElement->Hide();
        return;
    }
    if (_uiElement && _uiElement->IsAlive() && Object()->IsActiveInHierarchy()) _uiElement->Hide();
    InvokeHidden();
}

void VeltraUIComponentBehaviour::OnShown() {
    // Each Show adds a listener, so without this a second Show would report shown twice.
    if (_uiElement) _uiElement->InFinished.RemoveAll();
    InvokeShown();
}

void VeltraUIComponentBehaviour::OnHidden() {
    if (_uiElement) _uiElement->OutFinished.RemoveAll();
    InvokeHidden();
}

void VeltraUIComponentBehaviour::OnDestroy() {
    // Listeners go first, so the element cannot call back into a view being destroyed; the kit is
    // reached only while the engine exists.
    if (_uiElement) {
        _uiElement->InFinished.RemoveAll();
        _uiElement->OutFinished.RemoveAll();
        if (auto* engine = GetEngine()) Platform::UI::AnimationKit::Of(*engine).Unregister(*_uiElement);
    }
    _uiElement = nullptr;
    _elementName.clear();
    UIComponentBehaviour::OnDestroy();
}

// ---- VeltraUIMediator ----

void VeltraUIMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    table.Add(UINoticeKey::ShowSplashScreen, &VeltraUIMediator::OnShowSplashScreen)
        .Add(UINoticeKey::HideSplashScreen, &VeltraUIMediator::OnHideSplashScreen);
}

void VeltraUIMediator::OnRegister() {
    Mediator::OnRegister();
    Platform::GameEngine* engine = Platform::GameEngine::Current();
    auto object = engine ? engine->Find(SceneObjectName::VeltraUI) : nullptr;
    // ViewComponent stays unset on this path, which is why the splash handlers and OnRemove test
    // it.
    if (!object) {
        Utils::Log::Error("Can't find {0} object on stage", SceneObjectName::VeltraUI);
        return;
    }
    auto view = object->GetComponent<VeltraUIBehaviour>();
    if (!view) view = object->AddComponent<VeltraUIBehaviour>();
    ViewComponent = view;
    // The click may have come before this mediator; its handler then runs now, before the layers
    // are built.
    if (view->Activated()) {
        OnFirstClick();
    } else {
        std::weak_ptr<VeltraUIMediator> self = std::static_pointer_cast<VeltraUIMediator>(shared_from_this());
        view->OnFirstClick = [self] {
            // The Facade test covers a mediator that is still alive but no longer registered.
            if (auto mediator = self.lock(); mediator && mediator->Facade()) mediator->OnFirstClick();
        };
    }
    auto root = Platform::UI::AnimationKit::Of(*engine).RootContainer();
    // Without a kit root the layers go under the VeltraUI object itself.
    CreateSceneLayers(root ? *root : *object, SceneLayerConfig::GetList());
    // Without the options proxy the event system keeps its current state.
    if (HasProxy<App::ApplicationOptionsProxy>()) {
        const auto options = GetProxy<App::ApplicationOptionsProxy>();
        Platform::UI::InputSystem::Of(*engine).SetEventSystemEnabled(options->Type() ==
                                                                     App::ApplicationType::Project);
    }
    std::weak_ptr<VeltraUIMediator> self = std::static_pointer_cast<VeltraUIMediator>(shared_from_this());
    view->OnScreenShapeChanged = [self] {
        if (auto mediator = self.lock(); mediator && mediator->Facade())
            mediator->SendNotice(UINoticeKey::DetermineScreenType);
    };
}

void VeltraUIMediator::OnRemove() {
    // The view can outlive the mediator, so both callbacks are dropped before the base removal.
    if (ViewComponent) ViewComponent->OnFirstClick = nullptr, ViewComponent->OnScreenShapeChanged = nullptr;
    Mediator::OnRemove();
}

void VeltraUIMediator::CreateSceneLayers(Platform::SceneObject& container,
                                         std::vector<const SceneLayerConfig*> layers) {
    // Sorts the by-value copy, so the caller's list keeps its order. Ids 3, 1, 2 are created as 1,
    // 2, 3, and layers with equal ids stay in list order.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const SceneLayerConfig* a, const SceneLayerConfig* b) { return a->Id() < b->Id(); });
    const auto containerRect = Platform::UI::RectOf(container);
    for (const SceneLayerConfig* layer : layers) {
        auto object = Platform::UI::CreateElement(container, layer->Name());
        auto rect = Platform::UI::RectOf(*object);
        // Every layer covers its container exactly (the toolkit's hit test serves every UI
        // graphic, so a layer needs no hit-testing component of its own).
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
        // The container's scale (the kit root's layout-to-pixel factor) already reaches every
        // child; a layer copying it would apply it twice.
        if (containerRect) rect->SetLocalRotation(containerRect->LocalRotation);
        // With the anchors at the container's corners, a zero delta gives exactly the container's
        // size.
        rect->SetSizeDelta({0, 0});
        layer->SetContainer(object);
    }
}

void VeltraUIMediator::OnShowSplashScreen() {
    if (ViewComponent) ViewComponent->ShowSplashScreen();
}

void VeltraUIMediator::OnHideSplashScreen(bool force) {
    if (ViewComponent) ViewComponent->HideSplashScreen(force);
}

// Reached from OnRegister or from the view's callback, one or the other per registration. The
// sound step runs even without the options proxy.
void VeltraUIMediator::OnFirstClick() {
    if (HasProxy<App::ApplicationOptionsProxy>())
        GetProxy<App::ApplicationOptionsProxy>()->SetApplicationAsActivated(true);
    UISounds::Validate(*this);
}

}  // namespace Engine::UI
