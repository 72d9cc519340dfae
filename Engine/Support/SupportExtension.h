#pragma once
// The support request feature: registers SupportApiService, then binds SupportRequestCommand to
// "SupportRequest" and SupportResponseCommand to "SupportResponse"; removal undoes them in the
// same order. Installed with the facade and kept until shut-down.
#include "Framework/Quillon.h"

namespace Engine::Support {

class SupportExtension : public Quillon::Patterns::Extension {
public:
    SupportExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Support
