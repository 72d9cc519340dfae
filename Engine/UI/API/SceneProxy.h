#pragma once
// PLACEHOLDER (stands in until the UI framework is built; README, "Not built yet"): the scene now
// shown (none before the first) and the one before it.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Proxy.h"

namespace Engine::UI {

class SceneProxy : public Quillon::Patterns::Proxy<int> {
public:
    const SceneConfigBase* CurrentScene() const { return _current; }
    const SceneConfigBase* PreviousScene() const { return _previous; }
    // Whether the screen is a phone's (landscape or portrait); no phone screen types exist yet.
    bool IsMobileScreenType() const { return false; }
    void SetCurrentScene(const SceneConfigBase* scene) {
        _previous = _current;
        _current = scene;
    }

private:
    const SceneConfigBase* _current = nullptr;
    const SceneConfigBase* _previous = nullptr;
};

}  // namespace Engine::UI
