#pragma once
// The root extension of a game built on the engine. Its install binds the game's commands,
// registers the application model (the build's options from GetApplicationOptions, and the
// device's facts), adds mediators and installs nested extensions, in this order, so a nested
// extension's commands come after its parent's in every binding list. Its clean-up undoes the
// same groups: nested extensions, commands, proxies, mediators.
#include "Engine/App/API/ApplicationData.h"
#include "Framework/Patterns/Extension.h"

namespace Engine::App {

class ApplicationExtension : public Quillon::Patterns::Extension {
protected:
    ApplicationExtension() = default;

    void Extend() override;
    void CleanUp() override;

    // This build's options.
    virtual ApplicationOptions GetApplicationOptions() = 0;
    virtual void InstallExtensions() {}
    virtual void BindCommands() {}
    // ApplicationOptionsProxy, then DeviceInfoProxy.
    virtual void AddProxies();
    virtual void AddMediators() {}
    virtual void RemoveExtensions() {}
    virtual void UnbindCommands() {}
    // ApplicationOptionsProxy, then DeviceInfoProxy.
    virtual void RemoveProxies();
    virtual void RemoveMediators() {}
};

}  // namespace Engine::App
