/*
 * Routes both full-screen notices to their commands. A toggle needs both bindings, because its
 * command finishes by sending SetFullScreenMode with the wanted state.
 */
#include "Engine/FullScreen/FullScreenExtension.h"

#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/FullScreen/Impl/Controller/FullScreenCommands.h"

namespace Engine::FullScreen {

void FullScreenExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<ToggleFullScreenModeCommand>(FullScreenNoticeKey::ToggleFullScreenMode)
        .BindCommand<SetFullScreenModeCommand>(FullScreenNoticeKey::SetFullScreenMode);
}

}  // namespace Engine::FullScreen
