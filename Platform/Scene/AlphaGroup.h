#pragma once
// The opacity of a scene object and everything under it, as a component. The UI toolkit's
// renderers read it (the UI's CanvasGroup adds hit blocking and interactable).
#include "Platform/Engine/SceneObject.h"

#include <algorithm>

namespace Platform::Scene {

class AlphaGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Kept within 0..1.
    void SetAlpha(float alpha) {
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        if (alpha == _alpha) return;
        _alpha = alpha;
        MarkChanged();
    }

private:
    float _alpha = 1.0f;
};

}  // namespace Platform::Scene
