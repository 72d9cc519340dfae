/*
 * Draws a ratio by narrowing a rect and shifting it so that its left edge stays put. SetRatio
 * records the template's placement once, stores the ratio and calls Apply; LateUpdate calls Apply
 * again when the parent's width has changed.
 */
#include "Project/UI/Impl/View/Common/ProgressFill.h"

#include "Platform/UI/Core/UI.h"

#include <algorithm>
#include <cmath>

namespace Project::UI {

ProgressFill& ProgressFill::Of(Platform::Scene::RectTransform& fill) {
    auto* object = fill.Object();
    if (auto existing = object->GetComponent<ProgressFill>()) return *existing;
    return *object->AddComponent<ProgressFill>();
}

Platform::Scene::RectTransform* ProgressFill::Rect() const {
    if (!Object()) return nullptr;
    auto rect = Platform::UI::RectOf(*Object());
    return rect.get();
}

float ProgressFill::ParentWidth() const {
    const auto* rect = Rect();
    const auto* parent = rect ? rect->ParentRect() : nullptr;
    return parent ? parent->Size().x : 0.0f;
}

float ProgressFill::FullWidth() const {
    if (!_full) {
        const auto* rect = Rect();
        return rect ? rect->Size().x : 0.0f;
    }
    // For a parent 200 wide, an anchor span of 1 and a size delta of -10, the full width is 190.
    return std::max(0.0f, ParentWidth() * _full->anchorSpan + _full->sizeDelta);
}

void ProgressFill::SetRatio(double ratio, bool floorWidth) {
    auto* rect = Rect();
    if (!rect) return;
    // Taken only on the first call, before Apply alters the rect; a later reading would take the
    // shrunken fill for the full bar.
    if (!_full) _full = Placement{rect->AnchorMax.x - rect->AnchorMin.x, rect->SizeDelta.x, rect->AnchoredPosition().x};
    _ratio = std::isnan(ratio) ? 0.0 : std::clamp(ratio, 0.0, 1.0);
    _floor = floorWidth;
    Apply();
}

void ProgressFill::Apply() {
    auto* rect = Rect();
    if (!rect || !_full || !_ratio) return;
    _appliedParentWidth = ParentWidth();
    const double full = FullWidth();
    double width = *_ratio * full;
    if (_floor) width = std::floor(width);
    const double missing = full - width;
    // At a full width of 200 and a ratio of 0.25, missing is 150. With a pivot of 0.5 the rect
    // moves 75 to the left, which leaves its left edge where it was.
    rect->SetSizeDelta({static_cast<float>(_full->sizeDelta - missing), rect->SizeDelta.y});
    rect->SetAnchoredPosition(
        {static_cast<float>(_full->anchoredX - missing * rect->Pivot.x), rect->AnchoredPosition().y});
}

void ProgressFill::LateUpdate() {
    if (_ratio && ParentWidth() != _appliedParentWidth) Apply();
}

}  // namespace Project::UI
