#include "Engine/App/ApplicationExtension.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"

namespace Engine::App {

void ApplicationExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    BindCommands(table);
    AddProxies(table);
    AddMediators(table);
    InstallExtensions(table);
}

void ApplicationExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddProxy([this] { return std::make_shared<ApplicationOptionsProxy>(GetApplicationOptions()); })
        .AddProxy<DeviceInfoProxy>();
}

}  // namespace Engine::App
