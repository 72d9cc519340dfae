#pragma once
// The full-screen feature: switches the screen between full screen and windowed mode on request.
#include "Framework/Patterns/Extension.h"

namespace Engine::FullScreen {

class FullScreenExtension : public Quillon::Patterns::Extension {
public:
    FullScreenExtension() = default;

protected:
    // ToggleFullScreenMode and SetFullScreenMode to their commands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::FullScreen
