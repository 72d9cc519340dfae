/*
 * Runs a UI component from the creation of its view to its removal. The mediator's constructor
 * instantiates the view and finds its behaviour, and OnRegister connects the behaviour's actions
 * to the mediator, which turns them into UIComponentShown and UIComponentHidden notices. Hiding
 * takes a detour: Close and Hide send HideUIComponent, and OnHideComponent acts on the notice that
 * carries its own config. OnRemove disconnects the behaviour before it destroys the view.
 */
#include "Engine/UI/API/UIComponents.h"

#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/Assets/API/IAssetsProxy.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UISounds.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Tween/Tween.h"

#include <fmt/format.h>

namespace Engine::UI {

std::string UIComponentConfigBase::AssetName() const {
    // The fallback text lets the constructor's error messages be built for a config without an
    // asset.
    return _asset ? _asset->GetName() : std::string("null");
}

// ---- the view ----

void UIComponentBehaviour::TryShow() {
    // Hiding does not reset this flag, only OnDestroy does, so a view goes through TryShow once in
    // its life; TryHide keeps its own flag in the same way.
    if (_isShown) {
        Utils::Log::Warn("The view {0} has already been shown", Object() ? Object()->Name() : std::string());
        return;
    }
    // Set before Show, so a nested TryShow from a handler is refused.
    _isShown = true;
    Show();
}

void UIComponentBehaviour::TryShow(double delay) {
    if (!Object() || !IsAlive()) return;
    // A tween on the view's object: the wait runs on scaled time whether or not the (hidden) view
    // is active, and dies with the object.
    std::weak_ptr<UIComponentBehaviour> self =
        std::static_pointer_cast<UIComponentBehaviour>(shared_from_this());
    auto wait = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    wait->SetTarget(Object()->shared_from_this());
    // The callback holds the view weakly, so a pending wait does not keep it alive, and it ends in
    // the plain TryShow, which still refuses a view shown in the meantime.
    wait->AppendInterval(delay).AppendCallback([self] {
        if (auto view = self.lock(); view && view->IsAlive()) view->TryShow();
    });
}

void UIComponentBehaviour::TryHide() {
    if (_isHidden) {
        Utils::Log::Warn("The view {0} has already been hidden", Object() ? Object()->Name() : std::string());
        return;
    }
    _isHidden = true;
    Hide();
}

void UIComponentBehaviour::Show() {
    // The object is activated before the report, so whoever is told finds the view already active.
    if (Object()) Object()->SetActive(true);
    InvokeShown();
}

void UIComponentBehaviour::Hide() {
    if (Object()) Object()->SetActive(false);
    InvokeHidden();
}

void UIComponentBehaviour::OnDestroy() {
    _isShown = false;
    _isHidden = false;
}

// ---- the mediator ----

UIComponentMediatorBase::UIComponentMediatorBase(
    const UIComponentConfigBase* config, const ViewTemplate& view, SceneObjectPtr container,
    bool showWhenRegistered, const std::function<UIComponentBehaviour*(Platform::SceneObject&)>& find,
    const std::string& behaviourName) {
    if (!config) throw std::invalid_argument("The Config of UI component cannot be null");
    _config = config;
    // A container passed in takes precedence; the layer's container is used only when none is
    // given.
    _container =
        container ? std::move(container) : (config->Layer() ? config->Layer()->Container() : nullptr);
    if (!_container || !_container->IsAlive())
        throw std::invalid_argument(fmt::format(
            "The Container of UI component with name \"{0}\" has not been found", config->AssetName()));
    if (!view)
        throw std::invalid_argument(
            fmt::format("The view object of UI component with name \"{0}\" is missing", config->AssetName()));
    auto object = Platform::UI::Instantiate(_container->GetEngine(), view, _container.get());
    if (!object)
        throw std::invalid_argument(fmt::format(
            "The view object of UI component with name \"{0}\" cannot be made", config->AssetName()));
    UIComponentBehaviour* behaviour = find(*object);
    if (!behaviour) {
        // The object already exists under the container, and OnRemove will not run for a mediator
        // whose constructor throws, so it has to be destroyed here.
        object->DestroyImmediate();
        throw std::invalid_argument(fmt::format("The behaviour {0} has not been found on the object {1}",
                                                behaviourName, config->AssetName()));
    }
    ViewComponent = std::move(object);
    // The finder returns a raw pointer; shared_from_this turns it into shared ownership for as
    // long as the mediator holds it.
    _behaviour = std::static_pointer_cast<UIComponentBehaviour>(behaviour->shared_from_this());
    _isShownWhenRegister = showWhenRegistered;
}

void UIComponentMediatorBase::Handlers(Quillon::Patterns::HandlerTable& table) {
    table.Add(UINoticeKey::HideUIComponent, &UIComponentMediatorBase::OnHideComponent);
}

void UIComponentMediatorBase::OnRegister() {
    Mediator::OnRegister();
    if (_behaviour) {
        // The mediator owns the behaviour, so a strong capture in its actions would form a cycle
        // and keep both alive. The facade is tested as well, because a mediator can outlive its
        // registration and could then send nothing.
        std::weak_ptr<UIComponentMediatorBase> self =
            std::static_pointer_cast<UIComponentMediatorBase>(shared_from_this());
        _behaviour->OnShownAction = [self] {
            if (auto m = self.lock(); m && m->Facade()) m->OnShown();
        };
        _behaviour->OnHiddenAction = [self] {
            if (auto m = self.lock(); m && m->Facade()) m->OnHidden();
        };
        _behaviour->CloseAction = [self] {
            if (auto m = self.lock(); m && m->Facade()) m->Close();
        };
    }
    // Comes last, because Show may report back at once; without the actions in place the
    // UIComponentShown notice would be lost.
    if (_isShownWhenRegister) Show();
}

void UIComponentMediatorBase::OnRemove() {
    Mediator::OnRemove();
    auto view = ViewComponent;
    if (_behaviour) {
        // Cleared before the view is destroyed, so nothing that happens during the teardown
        // reaches the mediator.
        _behaviour->OnShownAction = nullptr;
        _behaviour->OnHiddenAction = nullptr;
        _behaviour->CloseAction = nullptr;
        _behaviour->StopAllRoutines();
    }
    // Stops tweens that target the view's object, among them the wait started by TryShow with a
    // delay when the behaviour sits on that object.
    if (view && view->IsAlive()) Platform::UI::TweenManager::Of(view->GetEngine()).KillTarget(*view);
    _behaviour = nullptr;
    _container = nullptr;
    _config = nullptr;
    _isShownWhenRegister = false;
    if (view && view->IsAlive()) view->Destroy();
}

void UIComponentMediatorBase::OnHideComponent(const UIComponentConfigBase* const& config) {
    // The notice names a component by its config, so a mediator reacts only when the address
    // equals its own.
    if (_config && _config == config && _behaviour) _behaviour->TryHide();
}

void UIComponentMediatorBase::Show() {
    if (_behaviour) _behaviour->TryShow();
}

void UIComponentMediatorBase::Hide() {
    // A copy: the send's handlers may remove this mediator, which clears the field.
    const UIComponentConfigBase* const config = _config;
    // The view is not touched directly: it is hidden when the notice comes back through
    // OnHideComponent, and other handlers learn of the request too.
    if (config) SendNotice(UINoticeKey::HideUIComponent, config);
}

void UIComponentMediatorBase::OnShown() {
    // A copy: the send's handlers may remove this mediator, which clears the field.
    const UIComponentConfigBase* const config = _config;
    if (config) SendNotice(UINoticeKey::UIComponentShown, config);
}

void UIComponentMediatorBase::OnHidden() {
    // A copy: the send's handlers may remove this mediator, which clears the field.
    const UIComponentConfigBase* const config = _config;
    if (config) SendNotice(UINoticeKey::UIComponentHidden, config);
}

void UIComponentMediatorBase::Close() {
    if (!_config) return;
    // The sound is requested before Hide, since hiding may remove this mediator and clear _config.
    if (_config->SoundClick()) UISounds::Request(*this, _config->SoundClick());
    Hide();
}

ViewTemplate UIComponentMediatorBase::TryGetTemplate(const Assets::AssetConfigBase* asset) const {
    if (!asset || !HasProxy<Assets::IAssetsProxy>()) return nullptr;
    auto assets = GetProxy<Assets::IAssetsProxy, Assets::IAssetsProxy>();
    const std::any loaded = assets->TryGetAsset(asset);
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so an asset that is no template ends as a null result.
    const auto* view = std::any_cast<ViewTemplate>(&loaded);
    return view ? *view : nullptr;
}

}  // namespace Engine::UI
