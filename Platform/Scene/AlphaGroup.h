#pragma once
// The opacity of a scene object and everything under it, as a component. The UI toolkit's
// renderers read it (the UI's CanvasGroup adds hit blocking and interactable).
#include "Platform/Engine/SceneObject.h"

#include <algorithm>

namespace Platform::Scene {

class AlphaGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Kept within 0..1.
    void SetAlpha(float alpha) {
        alpha = std::clamp(alpha, 0.0f, 1.0f);
        if (alpha == alpha_) return;
        alpha_ = alpha;
        MarkChanged();
    }

private:
    float alpha_ = 1.0f;
};

}  // namespace Platform::Scene
