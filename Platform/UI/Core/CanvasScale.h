#pragma once
// How the kit root scales a layout made at a reference size to the screen it shows on.
//
// Each screen class has a reference size in layout units (desktop 1280x720, a phone held sideways
// 1280x720, a phone held upright 720x1280 by default). The scale factor turns layout units into
// screen pixels: by default the screen's shorter side over the reference's shorter side, or a
// chosen mix of the width and the height ratios (0 the width, 1 the height, blended in log space
// so that halving one side and doubling the other cancels out). The kit root takes the screen's
// size divided by that factor, so a layout anchored to the root's edges fills any screen of its
// class and keeps its proportions. World units stay screen pixels: the scale lives on the root.
// Safe margins (for a phone's rounded corners, in layout units) inset the root; 0 by default.
//
//     auto& scale = Platform::UI::CanvasScale::Of(engine);
//     scale.SetClass(Platform::UI::ScreenClass::PhonePortrait);   // the root re-lays at once
//     scale.Factor();                                             // 390x844: 390 / 720
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Core/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::UI {

enum class ScreenClass { Desktop, PhoneLandscape, PhonePortrait };
// "Desktop", "PhoneLandscape", "PhonePortrait"; none otherwise.
std::optional<ScreenClass> ScreenClassFromName(std::string_view name);
std::string_view ScreenClassName(ScreenClass screenClass);

// The smallest text the screen draws, in screen pixels, whatever the scale.
inline constexpr float kMinTextPixels = 11;
// The match value meaning "the shorter side".
inline constexpr float kMatchShorterSide = -1;

struct ScreenClassLayout {
    Scene::Vector2 reference{1280, 720};
    float match = kMatchShorterSide;  // or 0 (width) .. 1 (height)
    float safeLeft = 0, safeRight = 0, safeTop = 0, safeBottom = 0;
};

// The scale factor for a screen of this size in pixels; 1 for degenerate sizes.
float ScaleFactorFor(Scene::Vector2 screen, const ScreenClassLayout& layout);

// An element's placement for other screen classes than the one it was laid out for (a template's
// "variants"): applied when its copy is built and again on every class change, active or not.
// Fields a variant leaves out keep the element's own placement; a class without a variant gets
// the element's own placement back.
class LayoutVariants : public Component {
public:
    struct Placement {
        Scene::Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position, size;
        Scene::Vector3 scale{1, 1, 1};
        std::optional<bool> active;
    };
    Placement Own;
    std::vector<std::pair<ScreenClass, Placement>> Variants;
    // withActive false: the placement only (a copy being built keeps its root inactive).
    void Apply(ScreenClass screenClass, bool withActive = true);
};

class CanvasScale {
public:
    explicit CanvasScale(GameEngine& engine);
    static CanvasScale& Of(GameEngine& engine) { return engine.Service<CanvasScale>(); }

    ScreenClass Class() const { return _class; }
    // A change raises the changed listeners (the kit root re-lays, layout variants switch).
    void SetClass(ScreenClass screenClass);
    const ScreenClassLayout& Layout(ScreenClass screenClass) const;
    const ScreenClassLayout& Layout() const { return Layout(_class); }
    void SetLayout(ScreenClass screenClass, const ScreenClassLayout& layout);

    // Screen pixels per layout unit for the current screen and class.
    float Factor() const;

    using Listener = std::function<void()>;
    std::uint64_t AddChangedListener(Listener listener);
    void RemoveChangedListener(std::uint64_t id);

private:
    void Raise();
    GameEngine* _engine;
    ScreenClass _class = ScreenClass::Desktop;
    ScreenClassLayout _layouts[3];
    Event<> _changed{"Canvas scale listener"};
};

}  // namespace Platform::UI
