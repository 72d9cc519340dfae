#pragma once
// The filled part of a bar: a rect that shows a ratio of its full width and keeps the full bar's
// left edge. The full bar is the fill's placement as the template made it, measured against its
// parent now, not a width copied once: a fill stretched over its bar gets narrower with the bar
// after a re-layout (a resized window, a screen class change), and the ratio is drawn again at
// the end of the frame in which the bar changed width, so it never runs outside its bar.
//
//     Project::UI::ProgressFill::Of(*fillRect).SetRatio(0.25);   // a quarter of the bar, left aligned
#include "Platform/Engine/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <optional>

namespace Project::UI {

class ProgressFill : public Platform::Component {
public:
    // The fill component on the rect's object, added on first use.
    static ProgressFill& Of(Platform::Scene::RectTransform& fill);

    // `ratio` in [0, 1] (clamped; NaN is 0). `floorWidth` rounds the drawn width down to a whole
    // unit, for bars whose last pixel must not promise more than is there.
    void SetRatio(double ratio, bool floorWidth = false);
    double Ratio() const { return _ratio.value_or(0.0); }
    // The full bar's width now, in the fill's own units.
    float FullWidth() const;

    void LateUpdate() override;

private:
    struct Placement {
        float anchorSpan = 0;  // AnchorMax.x - AnchorMin.x
        float sizeDelta = 0;
        float anchoredX = 0;
    };
    Platform::Scene::RectTransform* Rect() const;
    float ParentWidth() const;
    void Apply();

    std::optional<Placement> _full;
    std::optional<double> _ratio;
    bool _floor = false;
    float _appliedParentWidth = 0;
};

}  // namespace Project::UI
