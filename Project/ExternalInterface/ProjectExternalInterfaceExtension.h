#pragma once
// The host page bridge and the notice that opens addresses.
#include "Framework/Patterns/Extension.h"

namespace Project::ExternalInterface {

class ProjectExternalInterfaceExtension : public Quillon::Patterns::Extension {
public:
    ProjectExternalInterfaceExtension() = default;

protected:
    // OpenUrl to OpenUrlCommand, then ExternalInterfaceService under IExternalInterfaceService.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::ExternalInterface
