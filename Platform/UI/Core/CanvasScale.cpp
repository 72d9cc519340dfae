/*
 * Turns a screen size and a class's reference layout into a scale factor, and moves the scene
 * between screen classes. CanvasScale keeps one layout per class and the current class. SetClass
 * re-places the elements that have LayoutVariants, then notifies listeners. Factor is worked out
 * from the engine's screen at each call, so no stored value can go stale.
 */
#include "Platform/UI/Core/CanvasScale.h"

#include "Platform/Engine/ErrorTrap.h"
#include "Platform/UI/Core/UI.h"

#include <algorithm>
#include <cmath>

namespace Platform::UI {

namespace {
// Indexed by the enum's value in both directions, so the order must match ScreenClass.
constexpr std::string_view kClassNames[] = {"Desktop", "PhoneLandscape", "PhonePortrait"};
}

std::optional<ScreenClass> ScreenClassFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kClassNames); ++i)
        if (kClassNames[i] == name) return static_cast<ScreenClass>(i);
    return std::nullopt;
}

std::string_view ScreenClassName(ScreenClass screenClass) {
    return kClassNames[static_cast<std::size_t>(screenClass)];
}

float ScaleFactorFor(Scene::Vector2 screen, const ScreenClassLayout& layout) {
    const auto ok = [](float v) { return v > 0 && std::isfinite(v); };
    // NaN fails the test too, so the divisions and logarithms below only see positive finite
    // sizes.
    if (!ok(screen.x) || !ok(screen.y) || !ok(layout.reference.x) || !ok(layout.reference.y)) return 1;
    if (layout.match < 0)
        return std::min(screen.x, screen.y) / std::min(layout.reference.x, layout.reference.y);
    const float t = std::clamp(layout.match, 0.0f, 1.0f);
    // For 2560x360 against 1280x720 with match 0.5, w is 1 and h is -1, giving a factor of 1; a
    // plain average of the ratios 2 and 0.5 would give 1.25.
    const float w = std::log2(screen.x / layout.reference.x), h = std::log2(screen.y / layout.reference.y);
    return std::exp2(w + (h - w) * t);
}

CanvasScale::CanvasScale(GameEngine& engine) : _engine(&engine) {
    _layouts[static_cast<int>(ScreenClass::Desktop)].reference = {1280, 720};
    _layouts[static_cast<int>(ScreenClass::PhoneLandscape)].reference = {1280, 720};
    _layouts[static_cast<int>(ScreenClass::PhonePortrait)].reference = {720, 1280};
}

void LayoutVariants::Apply(ScreenClass screenClass, bool withActive) {
    auto* object = Object();
    const auto rect = object ? RectOf(*object) : nullptr;
    if (!rect) return;
    const Placement* chosen = &Own;
    bool anyActive = false;
    // Runs to the end even after a match, because anyActive depends on all variants.
    for (const auto& [c, placement] : Variants) {
        if (c == screenClass) chosen = &placement;
        anyActive = anyActive || placement.active.has_value();
    }
    rect->SetAnchors(chosen->anchorMin, chosen->anchorMax);
    rect->SetPivot(chosen->pivot);
    rect->SetSizeDelta(chosen->size);
    rect->SetAnchoredPosition(chosen->position);
    rect->SetLocalScale(chosen->scale);
    // Elements whose variants never mention active keep whatever state they have. If only
    // PhonePortrait sets it to false, returning to Desktop falls back to Own.active, or to true
    // when that is unset.
    if (anyActive && withActive) object->SetActive(chosen->active.value_or(Own.active.value_or(true)));
}

void CanvasScale::SetClass(ScreenClass screenClass) {
    if (screenClass == _class) return;
    _class = screenClass;
    // Gathered first and applied after the walk, since Apply can switch objects on or off while
    // the tree would still be being traversed.
    std::vector<std::shared_ptr<LayoutVariants>> variants;
    for (const auto& root : _engine->RootObjects())
        root->Walk(true, [&](const SceneObject& o) {
            if (auto v = o.GetComponent<LayoutVariants>(); v && v->IsAlive()) variants.push_back(v);
            return true;
        });
    for (const auto& v : variants) TrapErrors("Layout variants", [&] { v->Apply(_class); });
    // Comes last, so listeners find the new class and placements already set.
    Raise();
}

const ScreenClassLayout& CanvasScale::Layout(ScreenClass screenClass) const {
    return _layouts[static_cast<int>(screenClass)];
}

void CanvasScale::SetLayout(ScreenClass screenClass, const ScreenClassLayout& layout) {
    _layouts[static_cast<int>(screenClass)] = layout;
    // A layout for another class needs no notice; it is read once SetClass makes that class
    // current.
    if (screenClass == _class) Raise();
}

float CanvasScale::Factor() const {
    const auto& screen = Screen::Of(*_engine);
    return ScaleFactorFor({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())},
                          Layout());
}

std::uint64_t CanvasScale::AddChangedListener(Listener listener) {
    return _changed.Add(std::move(listener));
}

void CanvasScale::RemoveChangedListener(std::uint64_t id) {
    _changed.Remove(id);
}

void CanvasScale::Raise() {
    _engine->MarkChanged();
    _changed.Invoke();
}

}  // namespace Platform::UI
