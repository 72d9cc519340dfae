/*
 * Fills the binding table of the root extension: one engine command is bound directly, then the
 * same table passes through four overridable steps.
 */
#include "Engine/App/ApplicationExtension.h"

#include "Engine/Analytics/API/AnalyticsLoginProxy.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/UI/API/ConsoleCommands.h"
#include "Engine/UI/API/UINoticeKey.h"

namespace Engine::App {

void ApplicationExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<UI::InitializeConsoleCommand>(UI::UINoticeKey::InitializeConsole);
    BindCommands(table);
    AddProxies(table);
    AddMediators(table);
    InstallExtensions(table);
}

void ApplicationExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    // The options are asked for when the factory runs, so the captured extension must still be
    // alive then.
    table.AddProxy([this] { return std::make_shared<ApplicationOptionsProxy>(GetApplicationOptions()); })
        .AddProxy<DeviceInfoProxy>()
        .AddProxy<Analytics::AnalyticsLoginProxy>();
}

}  // namespace Engine::App
