#pragma once
// The five component commands: show (ask the asset provider for the template with a pending
// registration), register (install the component's extension once the template is loaded), hide
// (cancel a pending container-less registration; the component's mediator hides the view), and
// the shown and hidden accounts, which also keep a running scene switch's bookkeeping.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Command.h"

namespace Engine::UI {

// ShowUIComponent: "The UIComponent is already shown" for a shown one; else the template is
// requested with RegisterUIComponent as its pending notice. A stand-in without a view is
// registered at once.
class ShowUIComponentCommand : public Quillon::Patterns::CustomCommand<UIComponentNotice> {
public:
    void Execute(const UIComponentNotice& notice) override;
};

// RegisterUIComponent: builds the component's extension from the loaded template and installs it.
// A component already shown (a second pending registration) and a container destroyed while the
// template loaded are dropped with a warning; an extension whose install raised is removed again
// before the error goes on to the sender.
class RegisterUIComponentCommand : public Quillon::Patterns::CustomCommand<UIComponentNotice> {
public:
    void Execute(const UIComponentNotice& notice) override;
};

// HideUIComponent: cancels a pending registration without a container. A stand-in without a
// view has nothing to animate and is reported hidden at once.
class HideUIComponentCommand : public Quillon::Patterns::CustomCommand<const UIComponentConfigBase*> {
public:
    void Execute(const UIComponentConfigBase* const& config) override;
};

// UIComponentHidden: removes the component's extension; a running scene switch's hide phase
// ends with SceneHidden once its last component has gone.
class UIComponentHiddenCommand : public Quillon::Patterns::CustomCommand<const UIComponentConfigBase*> {
public:
    void Execute(const UIComponentConfigBase* const& hidden) override;
};

// UIComponentShown: a running scene switch's show phase ends with SceneShown once its last
// component has shown.
class UIComponentShownCommand : public Quillon::Patterns::CustomCommand<const UIComponentConfigBase*> {
public:
    void Execute(const UIComponentConfigBase* const& config) override;
};

}  // namespace Engine::UI
