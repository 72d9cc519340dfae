/*
 * Adds one binding to those of the engine's local storage, so that a FlushData notice runs the
 * engine's command.
 */
#include "Project/LocalStorage/ProjectLocalStorageExtension.h"

#include "Engine/LocalStorage/API/FlushDataCommand.h"
#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"

namespace Project::LocalStorage {

using Engine::LocalStorage::FlushDataCommand;
using Engine::LocalStorage::LocalStorageNoticeKey;

void ProjectLocalStorageExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // This override hides the base's version, so without the call its bindings would be lost.
    LocalStorageExtension::BindCommands(table);
    table.BindCommand<FlushDataCommand>(LocalStorageNoticeKey::FlushData);
}

}  // namespace Project::LocalStorage
