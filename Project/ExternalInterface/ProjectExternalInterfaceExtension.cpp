#include "Project/ExternalInterface/ProjectExternalInterfaceExtension.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/ExternalInterface/Impl/Controller/OpenUrlCommand.h"
#include "Project/ExternalInterface/Impl/Model/ExternalInterfaceService.h"

namespace Project::ExternalInterface {

using Engine::ExternalInterface::ExternalInterfaceNoticeKey;
using Engine::ExternalInterface::IExternalInterfaceService;
using Engine::ExternalInterface::OpenUrlCommand;

void ProjectExternalInterfaceExtension::Extend() {
    Extension::Extend();
    BindCommand<OpenUrlCommand>(ExternalInterfaceNoticeKey::OpenUrl);
    AddProxy<IExternalInterfaceService, ExternalInterfaceService>();
}

void ProjectExternalInterfaceExtension::CleanUp() {
    UnbindCommand<OpenUrlCommand>(ExternalInterfaceNoticeKey::OpenUrl);
    RemoveProxy<IExternalInterfaceService>();
    Extension::CleanUp();
}

}  // namespace Project::ExternalInterface
