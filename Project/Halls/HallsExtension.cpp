#include "Project/Halls/HallsExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Project/Halls/Impl/Controller/HallCommands.h"
#include "Project/Halls/Impl/Model/HallListProxy.h"

namespace Project::Halls {

using Engine::App::ApplicationNoticeKey;

void HallsExtension::Extend() {
    Extension::Extend();
    AddProxy<HallListProxy>();
    BindCommand<InitializeHallListCommand>(ApplicationNoticeKey::Initialize);
    BindCommand<ParseHallsCommand>(ApplicationNoticeKey::ParseGameData);
}

void HallsExtension::CleanUp() {
    RemoveProxy<HallListProxy>();
    UnbindCommand<InitializeHallListCommand>(ApplicationNoticeKey::Initialize);
    UnbindCommand<ParseHallsCommand>(ApplicationNoticeKey::ParseGameData);
    Extension::CleanUp();
}

}  // namespace Project::Halls
