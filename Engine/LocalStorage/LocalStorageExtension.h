#pragma once
// Installs local storage: LocalStorageProxy under ILocalStorageProxy and, when the build's asset
// cache is enabled, the asset cache index and the four asset cache commands.
#include "Framework/Patterns/Extension.h"

namespace Engine::LocalStorage {

class LocalStorageExtension : public Quillon::Patterns::Extension {
protected:
    void Extend() override;
    void CleanUp() override;
    virtual void AddProxies();
    virtual void BindCommands();
    virtual void RemoveProxies();
    virtual void UnbindCommands();

    bool _isAssetsCacheEnabled = false;
};

}  // namespace Engine::LocalStorage
