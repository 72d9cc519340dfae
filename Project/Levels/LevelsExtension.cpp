/*
 * Puts the engine's level list into the game through one binding table: a proxy and two commands
 * started by application notices. The level logic itself stays in Engine::Levels.
 */
#include "Project/Levels/LevelsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Levels/API/LevelCommands.h"
#include "Engine/Levels/API/LevelListProxy.h"

namespace Project::Levels {

using Engine::App::ApplicationNoticeKey;
using namespace Engine::Levels;

void LevelsExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<LevelListProxy>()
        .BindCommand<InitializeLevelListCommand>(ApplicationNoticeKey::Initialize)
        .BindCommand<ParseLevelsCommand>(ApplicationNoticeKey::ParseGameData);
}

}  // namespace Project::Levels
