#pragma once
// The UI framework's root extension. Its table, in this order: the state and component commands
// (BindCommands), the state store and the scene model (AddProxies), and the mediator that builds
// the layer containers (AddMediators). Commands of one key run in bind order, so the framework's
// HideUIComponentCommand runs before anything the game binds to HideUIComponent later. A game's
// UI extension derives from it and calls each base hook first.
#include "Framework/Patterns/Extension.h"

namespace Engine::UI {

class UIExtension : public Quillon::Patterns::Extension {
protected:
    UIExtension() = default;

    void Bindings(Quillon::Patterns::BindingTable& table) override;
    // SetComponentState, RemoveComponentState, RegisterUIComponent, ShowUIComponent,
    // HideUIComponent, UIComponentShown, UIComponentHidden, then the scene commands.
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
    // ShowScene, HideScene, SceneHidden, in this order.
    virtual void BindSceneCommands(Quillon::Patterns::BindingTable& table);
    // UIStateProxy, then SceneProxy.
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    // VeltraUIMediator.
    virtual void AddMediators(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::UI
