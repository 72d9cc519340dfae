#pragma once
// The remote configuration's base extension: BindCommands, then AddProxies, all empty here. The
// game's subclass registers FirebaseRemoteConfigProxy with its defaults.
#include "Framework/Quillon.h"

namespace Engine::FirebaseRemoteConfig {

class FirebaseRemoteConfigExtension : public Quillon::Patterns::Extension {
public:
    FirebaseRemoteConfigExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        BindCommands(table);
        AddProxies(table);
    }
    virtual void BindCommands(Quillon::Patterns::BindingTable& table) { (void)table; }
    virtual void AddProxies(Quillon::Patterns::BindingTable& table) { (void)table; }
};

}  // namespace Engine::FirebaseRemoteConfig
