#pragma once
// The game's local storage: the engine's, plus FlushData bound to FlushDataCommand.
#include "Engine/LocalStorage/LocalStorageExtension.h"

namespace Project::LocalStorage {

class ProjectLocalStorageExtension : public Engine::LocalStorage::LocalStorageExtension {
public:
    ProjectLocalStorageExtension() = default;

protected:
    // The base's, then FlushData to FlushDataCommand.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::LocalStorage
