#pragma once
// The full-screen feature: switches the screen between full screen and windowed mode on request.
#include "Framework/Patterns/Extension.h"

namespace Engine::FullScreen {

class FullScreenExtension : public Quillon::Patterns::Extension {
public:
    FullScreenExtension() = default;

protected:
    void Extend() override;
    void CleanUp() override;
    // ToggleFullScreenMode and SetFullScreenMode to their commands.
    virtual void BindCommands();
    virtual void UnbindCommands();
};

}  // namespace Engine::FullScreen
