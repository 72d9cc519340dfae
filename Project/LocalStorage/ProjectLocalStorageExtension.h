#pragma once
// The game's local storage: the engine's, plus FlushData bound to FlushDataCommand.
#include "Engine/LocalStorage/LocalStorageExtension.h"

namespace Project::LocalStorage {

class ProjectLocalStorageExtension : public Engine::LocalStorage::LocalStorageExtension {
public:
    ProjectLocalStorageExtension() = default;

protected:
    void BindCommands() override;
    void UnbindCommands() override;
};

}  // namespace Project::LocalStorage
