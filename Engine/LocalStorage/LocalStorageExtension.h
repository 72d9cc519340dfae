#pragma once
// Installs local storage: LocalStorageProxy under ILocalStorageProxy and, when the build's asset
// cache is enabled, the asset cache index and the four asset cache commands.
#include "Framework/Patterns/Extension.h"

namespace Engine::LocalStorage {

class LocalStorageExtension : public Quillon::Patterns::Extension {
protected:
    // Reads whether the asset cache is enabled, then installs the table.
    void Extend() override;
    // Removes the table, then forgets the flag.
    void CleanUp() override;
    // AddProxies, then BindCommands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);

    bool _isAssetsCacheEnabled = false;
};

}  // namespace Engine::LocalStorage
