#pragma once
// The root extension of a game built on the engine. Its table binds the developer console's
// command on InitializeConsole, then the game's commands,
// registers the application model (the build's options from GetApplicationOptions, and the
// device's facts), adds mediators and installs nested extensions, in this order, so a nested
// extension's commands come after its parent's in every binding list. Its removal undoes the
// same table: nested extensions, commands, proxies, mediators.
#include "Engine/App/API/ApplicationData.h"
#include "Framework/Patterns/Extension.h"

namespace Engine::App {

class ApplicationExtension : public Quillon::Patterns::Extension {
protected:
    ApplicationExtension() = default;

    // BindCommands, AddProxies, AddMediators, InstallExtensions.
    void Bindings(Quillon::Patterns::BindingTable& table) override;

    // This build's options.
    virtual ApplicationOptions GetApplicationOptions() = 0;
    virtual void BindCommands(Quillon::Patterns::BindingTable&) {}
    // ApplicationOptionsProxy, then DeviceInfoProxy.
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void AddMediators(Quillon::Patterns::BindingTable&) {}
    virtual void InstallExtensions(Quillon::Patterns::BindingTable&) {}
};

}  // namespace Engine::App
