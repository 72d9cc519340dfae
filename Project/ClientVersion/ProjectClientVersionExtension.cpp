/*
 * Extends the base client version extension with one command that reacts to its verdict.
 */
#include "Project/ClientVersion/ProjectClientVersionExtension.h"

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Project/ClientVersion/Impl/Controller/CheckClientVersionStatusCommand.h"

namespace Project::ClientVersion {

using Engine::ClientVersion::ClientVersionNoticeKey;

void ProjectClientVersionExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    // This override replaces the base's version, so without this call the base's binding would be
    // lost.
    ClientVersionExtension::Bindings(table);
    table.BindCommand<CheckClientVersionStatusCommand>(ClientVersionNoticeKey::CheckStatus);
}

}  // namespace Project::ClientVersion
