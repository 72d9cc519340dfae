/*
 * Makes the Audit notice run AuditClientVersionCommand; a derived extension with its own Bindings
 * has to call this one to keep that.
 */
#include "Engine/ClientVersion/ClientVersionExtension.h"

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/ClientVersion/Impl/Controller/AuditClientVersionCommand.h"

namespace Engine::ClientVersion {

void ClientVersionExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<AuditClientVersionCommand>(ClientVersionNoticeKey::Audit);
}

}  // namespace Engine::ClientVersion
