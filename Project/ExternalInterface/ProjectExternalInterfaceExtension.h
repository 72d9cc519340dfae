#pragma once
// The host page bridge and the notice that opens addresses.
#include "Framework/Patterns/Extension.h"

namespace Project::ExternalInterface {

class ProjectExternalInterfaceExtension : public Quillon::Patterns::Extension {
public:
    ProjectExternalInterfaceExtension() = default;

protected:
    void Extend() override;
    void CleanUp() override;
};

}  // namespace Project::ExternalInterface
