/*
 * Installs the UI commands, proxies and mediator as three groups of rows in one table, and can
 * undo each group separately. Extend lets a virtual hook write its rows, notes the range they take
 * and installs the table before the next group; CleanUp passes the ranges back through the removal
 * hooks. The ranges are plain indexes, so they hold only while the rows keep their places.
 */
#include "Engine/UI/UIExtension.h"

#include "Engine/UI/API/SceneCommands.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/UI/Impl/Controller/Components/UIComponentCommands.h"
#include "Engine/UI/Impl/View/VeltraUIMediator.h"

namespace Engine::UI {

void UIExtension::Extend() {
    Extension::Extend();
    // Each group is installed as soon as it is written, so a hook that reads what an earlier
    // group registered finds it, and a row that raises leaves only the rows before it to undo.
    _table.Clear();
    auto& facade = RequireFacade();
    _commands = Rows(_table, [&] { BindCommands(_table); });
    // Each Install receives the whole table so far, not just the new group.
    _table.Install(facade);
    _proxies = Rows(_table, [&] { AddProxies(_table); });
    _table.Install(facade);
    _mediators = Rows(_table, [&] { AddMediators(_table); });
    _table.Install(facade);
}

void UIExtension::CleanUp() {
    UnbindCommands();
    RemoveProxies();
    RemoveMediators();
    // Comes after the removals, which still need the rows their ranges point to.
    _table.Clear();
    Extension::CleanUp();
}

// Takes the table size before and after `write` as a half-open range. With only the hooks below,
// the commands get {0, 10}, the proxies {10, 12} and the mediator {12, 13}.
UIExtension::RowRange UIExtension::Rows(const Quillon::Patterns::BindingTable& table,
                                        const std::function<void()>& write) {
    RowRange range{table.Rows().size(), 0};
    write();
    range.last = table.Rows().size();
    return range;
}

// A default range {0, 0} is empty, so a group that was never written undoes nothing.
void UIExtension::Remove(RowRange range) {
    _table.Remove(RequireFacade(), range.first, range.last);
}

void UIExtension::UnbindCommands() {
    Remove(_commands);
}

void UIExtension::RemoveProxies() {
    Remove(_proxies);
}

void UIExtension::RemoveMediators() {
    Remove(_mediators);
}

void UIExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<SetComponentStateCommand>(UINoticeKey::SetComponentState)
        .BindCommand<RemoveComponentStateCommand>(UINoticeKey::RemoveComponentState)
        .BindCommand<RegisterUIComponentCommand>(UINoticeKey::RegisterUIComponent)
        .BindCommand<ShowUIComponentCommand>(UINoticeKey::ShowUIComponent)
        .BindCommand<HideUIComponentCommand>(UINoticeKey::HideUIComponent)
        .BindCommand<UIComponentShownCommand>(UINoticeKey::UIComponentShown)
        .BindCommand<UIComponentHiddenCommand>(UINoticeKey::UIComponentHidden);
    // Called inside this hook, so the scene rows fall in the _commands range and UnbindCommands
    // removes them too.
    BindSceneCommands(table);
}

void UIExtension::BindSceneCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<ShowSceneCommand>(UINoticeKey::ShowScene)
        .BindCommand<HideSceneCommand>(UINoticeKey::HideScene)
        .BindCommand<SceneHiddenCommand>(UINoticeKey::SceneHidden);
}

void UIExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<UIStateProxy>().AddProxy<SceneProxy>();
}

void UIExtension::AddMediators(Quillon::Patterns::BindingTable& table) {
    table.AddMediator<VeltraUIMediator>();
}

}  // namespace Engine::UI
