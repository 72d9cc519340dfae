#pragma once
// The opacity of a scene object and everything under it, as a component. The UI toolkit's
// renderers read it; here it is only the value.
#include "Platform/Engine/SceneObject.h"

#include <algorithm>

namespace Platform::Scene {

class AlphaGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Kept within 0..1.
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

private:
    float alpha_ = 1.0f;
};

}  // namespace Platform::Scene
