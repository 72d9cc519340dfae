#pragma once
// The components that the framework's own features name (the back key asks for the pending
// screen and the full-screen chat) without knowing the game's catalogue: the game's component
// catalogue hands its entries over when it is built, so the framework compares the very records
// the game shows. Null until then.
#include "Engine/UI/API/UIConfigs.h"

namespace Engine::UI {

struct FrameworkComponents {
    const UIComponentConfigBase* PendingScreen = nullptr;
    const UIComponentConfigBase* ChatFullScreen = nullptr;
    const UIComponentConfigBase* WebView = nullptr;

    static const FrameworkComponents& Get() { return Shared(); }
    static void Set(const FrameworkComponents& components) { Shared() = components; }

private:
    static FrameworkComponents& Shared() {
        static FrameworkComponents components;
        return components;
    }
};

}  // namespace Engine::UI
