#pragma once
// The UI framework's root extension. It installs three groups, in this order: the state and
// component commands (BindCommands), the state store and the scene model (AddProxies), and the
// mediator that builds the layer containers (AddMediators); its removal undoes the commands
// (UnbindCommands), then the proxies (RemoveProxies), then the mediators (RemoveMediators).
// Commands of one key run in bind order, so the framework's HideUIComponentCommand runs before
// anything the game binds to HideUIComponent later.
//
// A game's UI extension derives from it and calls each base hook first when adding and last when
// removing: its own rows go on after the framework's and come off before them.
//
//     void BindCommands(BindingTable& table) override {
//         UIExtension::BindCommands(table);
//         _own = Rows(table, [&] { table.BindCommand<MyCommand>(MyKey::Show); });
//     }
//     void UnbindCommands() override { Remove(_own); UIExtension::UnbindCommands(); }
#include "Framework/Patterns/Extension.h"

#include <cstddef>
#include <functional>

namespace Engine::UI {

class UIExtension : public Quillon::Patterns::Extension {
protected:
    // A range of rows of the extension's table.
    struct RowRange {
        std::size_t first = 0;
        std::size_t last = 0;
    };

    UIExtension() = default;

    // The base set-up, then the three groups, each written and installed in turn.
    void Extend() override;
    // The three removal hooks, then the base clean-up.
    void CleanUp() override;

    // SetComponentState, RemoveComponentState, RegisterUIComponent, ShowUIComponent,
    // HideUIComponent, UIComponentShown, UIComponentHidden, then the scene commands.
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
    // ShowScene, HideScene, SceneHidden, in this order.
    virtual void BindSceneCommands(Quillon::Patterns::BindingTable& table);
    // UIStateProxy, then SceneProxy.
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    // VeltraUIMediator.
    virtual void AddMediators(Quillon::Patterns::BindingTable& table);
    // Each undoes what its group installed, in table order.
    virtual void UnbindCommands();
    virtual void RemoveProxies();
    virtual void RemoveMediators();

    // The rows `write` adds to `table`.
    static RowRange Rows(const Quillon::Patterns::BindingTable& table, const std::function<void()>& write);
    // Undoes the installed rows of `range` (rows undone already are skipped).
    void Remove(RowRange range);

private:
    Quillon::Patterns::BindingTable _table;
    RowRange _commands, _proxies, _mediators;
};

}  // namespace Engine::UI
