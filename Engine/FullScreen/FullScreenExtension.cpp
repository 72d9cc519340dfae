#include "Engine/FullScreen/FullScreenExtension.h"

#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/FullScreen/Impl/Controller/FullScreenCommands.h"

namespace Engine::FullScreen {

void FullScreenExtension::Extend() {
    Extension::Extend();
    BindCommands();
}

void FullScreenExtension::CleanUp() {
    UnbindCommands();
    Extension::CleanUp();
}

void FullScreenExtension::BindCommands() {
    BindCommand<ToggleFullScreenModeCommand>(FullScreenNoticeKey::ToggleFullScreenMode);
    BindCommand<SetFullScreenModeCommand>(FullScreenNoticeKey::SetFullScreenMode);
}

void FullScreenExtension::UnbindCommands() {
    UnbindCommand<ToggleFullScreenModeCommand>(FullScreenNoticeKey::ToggleFullScreenMode);
    UnbindCommand<SetFullScreenModeCommand>(FullScreenNoticeKey::SetFullScreenMode);
}

}  // namespace Engine::FullScreen
