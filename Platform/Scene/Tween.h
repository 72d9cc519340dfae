#pragma once
// Value tweens as frame-stepped routines: wait the delay in scaled game time, then move a value
// from where it stands at that moment to the target over the duration, eased. Whoever starts the
// routine hosts it; stopping the routine stops the tween where it is.
#include "Platform/Engine/Routine.h"
#include "Platform/Scene/AlphaGroup.h"

#include <functional>
#include <memory>

namespace Platform::Scene {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };
// The easing tweens take when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased share of the way at `t` (0..1, clamped).
float Evaluate(Ease ease, float t);

// Tweens whatever `get` reads and `set` writes; `alive` false ends it early (the target is gone).
Routine TweenValue(std::function<bool()> alive, std::function<float()> get, std::function<void(float)> set, float to,
                   double duration, double delay, Ease ease = kDefaultEase);

// Tweens a group's alpha; ends when the group is destroyed.
Routine FadeAlpha(std::weak_ptr<AlphaGroup> group, float to, double duration, double delay, Ease ease = kDefaultEase);

}  // namespace Platform::Scene
