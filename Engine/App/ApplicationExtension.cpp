#include "Engine/App/ApplicationExtension.h"

#include "Engine/App/Impl/Model/ApplicationOptionsProxy.h"
#include "Engine/App/Impl/Model/DeviceInfoProxy.h"

namespace Engine::App {

void ApplicationExtension::Extend() {
    Extension::Extend();
    BindCommands();
    AddProxies();
    AddMediators();
    InstallExtensions();
}

void ApplicationExtension::CleanUp() {
    RemoveExtensions();
    UnbindCommands();
    RemoveProxies();
    RemoveMediators();
    Extension::CleanUp();
}

void ApplicationExtension::AddProxies() {
    AddProxy(std::make_shared<ApplicationOptionsProxy>(GetApplicationOptions()));
    AddProxy<DeviceInfoProxy>();
}

void ApplicationExtension::RemoveProxies() {
    RemoveProxy<ApplicationOptionsProxy>();
    RemoveProxy<DeviceInfoProxy>();
}

}  // namespace Engine::App
