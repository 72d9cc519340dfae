#pragma once
// Value tweens held as routines: wait the delay in scaled game time, then move a value from where
// it stands at that moment to the target over the duration, eased. The moving is done by the UI's
// tween engine (Platform/UI/Tween) of the routine's engine, so these follow its rules (stepped
// after the components' updates, counted as changes); the routine lasts as long as the tween, and
// stopping it stops the tween where it is. The eases and animation curves here are the ones that
// tween engine uses.
#include "Platform/Engine/Routine.h"
#include "Platform/Scene/AlphaGroup.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::Scene {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
};
// The easing tweens take when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// How far the back eases overshoot when none is named.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased share of the way at `t` (0..1, clamped). Every ease gives 0 at 0 and 1 at 1; the back
// eases leave 0..1 between.
float Evaluate(Ease ease, float t);
float Evaluate(Ease ease, float t, float overshoot);

// An animation curve: keyframes (time, value, in and out tangents) joined by cubic Hermite
// pieces; before the first key the first value, after the last the last value.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;
};

// Tweens whatever `get` reads and `set` writes; `alive` false ends it early (the target is gone).
Routine TweenValue(std::function<bool()> alive, std::function<float()> get, std::function<void(float)> set,
                   float to, double duration, double delay, Ease ease = kDefaultEase);

// Tweens a group's alpha; ends when the group is destroyed.
Routine FadeAlpha(std::weak_ptr<AlphaGroup> group, float to, double duration, double delay,
                  Ease ease = kDefaultEase);

}  // namespace Platform::Scene
