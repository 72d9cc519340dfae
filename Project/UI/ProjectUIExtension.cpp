/*
 * Adds the game's commands and popup proxy on top of the framework's UI extension. BindCommands
 * and AddProxies each keep the range of rows they added, and UnbindCommands and RemoveProxies
 * later hand that range to Remove, so each removal depends on its matching install step.
 */
#include "Project/UI/ProjectUIExtension.h"

#include "Engine/UI/API/PopupProxy.h"
#include "Platform/Engine/GameEngine.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/Configs/GameUIBindings.h"

namespace Project::UI {

void ProjectUIExtension::Extend() {
    UIExtension::Extend();
    if (auto* engine = Platform::GameEngine::Current()) engine->SetTargetFrameRate(kTargetFrameRate);
}

void ProjectUIExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    UIExtension::BindCommands(table);
    _ownCommands = Rows(table, [&] {
        for (const CommandRow& row : GameUIBindings()) row.bindInTable(table, row.key);
    });
}

void ProjectUIExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    UIExtension::AddProxies(table);
    _ownProxies = Rows(table, [&] {
        // The popup list is built when the factory runs, not when the row is added.
        table.AddProxy<Engine::UI::PopupProxy>(
            [] { return std::make_shared<Engine::UI::PopupProxy>(TabbedPopupConfig::AllPopups()); });
    });
}

void ProjectUIExtension::UnbindCommands() {
    Remove(_ownCommands);
    UIExtension::UnbindCommands();
}

void ProjectUIExtension::RemoveProxies() {
    Remove(_ownProxies);
    UIExtension::RemoveProxies();
}

}  // namespace Project::UI
