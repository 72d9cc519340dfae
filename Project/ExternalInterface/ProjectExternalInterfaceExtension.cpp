/*
 * Binds the command that handles the OpenUrl notice and registers this build's host page service.
 * The service goes in under its interface, so code that needs it can ask for
 * IExternalInterfaceService and need not know the class behind it.
 */
#include "Project/ExternalInterface/ProjectExternalInterfaceExtension.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/ExternalInterface/API/OpenUrlCommand.h"
#include "Project/ExternalInterface/Impl/Model/ExternalInterfaceService.h"

namespace Project::ExternalInterface {

using Engine::ExternalInterface::ExternalInterfaceNoticeKey;
using Engine::ExternalInterface::IExternalInterfaceService;
using Engine::ExternalInterface::OpenUrlCommand;

void ProjectExternalInterfaceExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<OpenUrlCommand>(ExternalInterfaceNoticeKey::OpenUrl)
        .AddService<IExternalInterfaceService, ExternalInterfaceService>();
}

}  // namespace Project::ExternalInterface
