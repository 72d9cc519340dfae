#include "Project/ClientVersion/ProjectClientVersionExtension.h"

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Project/ClientVersion/Impl/Controller/CheckClientVersionStatusCommand.h"

namespace Project::ClientVersion {

using Engine::ClientVersion::ClientVersionNoticeKey;

void ProjectClientVersionExtension::BindCommands() {
    ClientVersionExtension::BindCommands();
    BindCommand<CheckClientVersionStatusCommand>(ClientVersionNoticeKey::CheckStatus);
}

void ProjectClientVersionExtension::UnbindCommands() {
    UnbindCommand<CheckClientVersionStatusCommand>(ClientVersionNoticeKey::CheckStatus);
    ClientVersionExtension::UnbindCommands();
}

}  // namespace Project::ClientVersion
