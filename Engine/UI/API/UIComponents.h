#pragma once
// UI components: a configuration record, an extension installed while the component is shown, a
// mediator that the extension creates, and a view behaviour on an object instantiated from the
// component's view template.
//
//     class HintExtension : public UIComponentExtension<HintMediator> {
//         using UIComponentExtension::UIComponentExtension;
//     };
//     class HintMediator : public UIComponentMediator<HintBehaviour> {
//     public:
//         HintMediator(const UIComponentConfigBase* config, ViewTemplate view)
//             : UIComponentMediator(config, std::move(view)) {}
//     protected:
//         void OnRegister() override { UIComponentMediator::OnRegister(); /* fill the view */ Show(); }
//     };
//
// Ownership: the registry owns the extension, the extension its mediator, the mediator the view
// object (destroyed on removal); the template belongs to the asset store. Views report the ends of
// their show and hide only through the callbacks their mediator sets; the mediator turns them into
// UIComponentShown and UIComponentHidden. A mediator never hides its view directly: Hide sends
// HideUIComponent, whose commands run first (pending-load cancellation, popup queue), and then
// every component mediator's handler, which acts only for its own configuration.
//
// A misconfigured component (no configuration, container, template, or no TBehaviour on the view)
// raises std::invalid_argument from the mediator's construction; the registering command undoes
// the half-installed extension and lets the error reach its sender.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Extension.h"
#include "Framework/Patterns/Mediator.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/UI/Template/Template.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Engine::Assets {
struct AssetConfigBase;
}

namespace Engine::UI {

// The view base: shows and hides once each, reporting through the callbacks its mediator sets.
class UIComponentBehaviour : public Platform::UI::ViewBehaviour {
public:
    std::function<void()> OnShownAction;
    std::function<void()> OnHiddenAction;
    std::function<void()> CloseAction;

    // The first call shows (Show); a later one only warns.
    void TryShow();
    // Shows after `delay` seconds of scaled time; the wait stops with the view.
    void TryShow(double delay);
    // The first call hides (Hide); a later one only warns.
    void TryHide();
    bool IsShown() const { return _isShown; }
    bool IsHidden() const { return _isHidden; }

protected:
    // Default: activate the view object, then OnShownAction. Views with animations report when
    // their animation ends.
    virtual void Show();
    // Default: deactivate the view object, then OnHiddenAction.
    virtual void Hide();
    void OnDestroy() override;
    void InvokeShown() const {
        if (OnShownAction) OnShownAction();
    }
    void InvokeHidden() const {
        if (OnHiddenAction) OnHiddenAction();
    }

private:
    bool _isShown = false;
    bool _isHidden = false;
};

// What every component mediator shares, whatever its behaviour class.
class UIComponentMediatorBase : public Quillon::Patterns::Mediator<SceneObjectPtr> {
public:
    const UIComponentConfigBase* Config() const { return _config; }
    const SceneObjectPtr& Container() const { return _container; }

    // Sends HideUIComponent with this component (never hides the view directly).
    virtual void Hide();
    // The close action: the click sound when the component has one, then Hide.
    void Close();
    // The loaded object template of an asset, or none (no store, not loaded, another kind).
    ViewTemplate TryGetTemplate(const Assets::AssetConfigBase* asset) const;

protected:
    // Checks the arguments, instantiates the template under the container (the given one, else
    // the layer's) and finds the behaviour through `find` (null: the view is destroyed and the
    // error raised).
    UIComponentMediatorBase(const UIComponentConfigBase* config, const ViewTemplate& view,
                            SceneObjectPtr container, bool showWhenRegistered,
                            const std::function<UIComponentBehaviour*(Platform::SceneObject&)>& find,
                            const std::string& behaviourName);

    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

    // The behaviour's TryShow.
    virtual void Show();
    // Send UIComponentShown / UIComponentHidden with the configuration.
    virtual void OnShown();
    virtual void OnHidden();

    UIComponentBehaviour* BaseBehaviour() const { return _behaviour.get(); }

private:
    void OnHideComponent(const UIComponentConfigBase* const& config);

    bool _isShownWhenRegister = false;
    SceneObjectPtr _container;
    // Held, so a view destroyed with its container (a tab inside its popup) is never freed under
    // this mediator's feet.
    std::shared_ptr<UIComponentBehaviour> _behaviour;
    const UIComponentConfigBase* _config = nullptr;
};

template <class TBehaviour>
class UIComponentMediator : public UIComponentMediatorBase {
public:
    // The view's TBehaviour; null after removal.
    TBehaviour* Behaviour() const { return static_cast<TBehaviour*>(BaseBehaviour()); }

protected:
    UIComponentMediator(const UIComponentConfigBase* config, const ViewTemplate& view)
        : UIComponentMediator(config, view, nullptr, false) {}
    UIComponentMediator(const UIComponentConfigBase* config, const ViewTemplate& view,
                        SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), false) {}
    UIComponentMediator(const UIComponentConfigBase* config, const ViewTemplate& view,
                        bool showWhenRegistered)
        : UIComponentMediator(config, view, nullptr, showWhenRegistered) {}
    UIComponentMediator(const UIComponentConfigBase* config, const ViewTemplate& view,
                        SceneObjectPtr container, bool showWhenRegistered)
        : UIComponentMediatorBase(
              config, view, std::move(container), showWhenRegistered,
              [](Platform::SceneObject& object) -> UIComponentBehaviour* {
                  return object.GetComponent<TBehaviour>().get();
              },
              Quillon::TypeName<TBehaviour>()) {}
};

// A component's extension: binds the component's own commands (BindCommands), then creates
// TMediator with (config, template, container), or (config, template) without a container.
template <class TMediator>
class UIComponentExtension : public Quillon::Patterns::Extension {
public:
    UIComponentExtension(const UIComponentConfigBase* config, ViewTemplate view, SceneObjectPtr container)
        : _config(config), _component(std::move(view)), _container(std::move(container)) {}
    UIComponentExtension(const UIComponentConfigBase* config, ViewTemplate view)
        : UIComponentExtension(config, std::move(view), nullptr) {}

    const UIComponentConfigBase* Config() const { return _config; }

protected:
    // The component's own commands; none here.
    virtual void BindCommands(Quillon::Patterns::BindingTable& table) { (void)table; }
    void Bindings(Quillon::Patterns::BindingTable& table) override { BindCommands(table); }

    void Extend() override {
        Extension::Extend();
        std::shared_ptr<TMediator> mediator;
        if constexpr (std::is_constructible_v<TMediator, const UIComponentConfigBase*, ViewTemplate,
                                              SceneObjectPtr>) {
            if (_container) mediator = std::make_shared<TMediator>(_config, _component, _container);
        }
        if (!mediator) mediator = std::make_shared<TMediator>(_config, _component);
        AddMediator(std::move(mediator));
    }
    void CleanUp() override {
        RemoveMediator<TMediator>();
        Extension::CleanUp();
        _config = nullptr;
        _component = nullptr;
        _container = nullptr;
    }

private:
    const UIComponentConfigBase* _config;
    ViewTemplate _component;
    SceneObjectPtr _container;
};

}  // namespace Engine::UI
