#include "Project/LocalStorage/ProjectLocalStorageExtension.h"

#include "Engine/LocalStorage/API/LocalStorageNoticeKey.h"
#include "Engine/LocalStorage/Impl/Controller/FlushDataCommand.h"

namespace Project::LocalStorage {

using Engine::LocalStorage::FlushDataCommand;
using Engine::LocalStorage::LocalStorageNoticeKey;

void ProjectLocalStorageExtension::BindCommands() {
    LocalStorageExtension::BindCommands();
    BindCommand<FlushDataCommand>(LocalStorageNoticeKey::FlushData);
}

void ProjectLocalStorageExtension::UnbindCommands() {
    UnbindCommand<FlushDataCommand>(LocalStorageNoticeKey::FlushData);
    LocalStorageExtension::UnbindCommands();
}

}  // namespace Project::LocalStorage
