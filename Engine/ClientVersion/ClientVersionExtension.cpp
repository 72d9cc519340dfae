#include "Engine/ClientVersion/ClientVersionExtension.h"

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/ClientVersion/Impl/Controller/AuditClientVersionCommand.h"

namespace Engine::ClientVersion {

void ClientVersionExtension::Extend() {
    Extension::Extend();
    BindCommands();
}

void ClientVersionExtension::CleanUp() {
    UnbindCommands();
    Extension::CleanUp();
}

void ClientVersionExtension::BindCommands() {
    BindCommand<AuditClientVersionCommand>(ClientVersionNoticeKey::Audit);
}

void ClientVersionExtension::UnbindCommands() {
    UnbindCommand<AuditClientVersionCommand>(ClientVersionNoticeKey::Audit);
}

}  // namespace Engine::ClientVersion
