/*
 * Works out eased shares and keyframe curve values, and runs value tweens as coroutines. FadeAlpha
 * wraps its group in callbacks and hands them to TweenValue, which gives a FunctionTween to the
 * engine's tween manager and then only waits, frame by frame, for it to finish. The manager moves
 * the value through the callbacks, which test `alive` before touching the target.
 */
#include "Platform/Scene/Tween.h"

#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Platform::Scene {

float Evaluate(Ease ease, float t) {
    return Evaluate(ease, t, kDefaultOvershoot);
}

float Evaluate(Ease ease, float t, float s) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends matter for the exponential eases: by formula InExpo would start at 2^-10, about
    // 0.001, and OutExpo would end near 0.999.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = 1 - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * u * u * u;
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - 4 * u * u) + 1) / 2;
        case Ease::InBack:
            // Negative while t < s / (s + 1): with the default overshoot, t = 0.5 gives about
            // -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            return 1 - u * u * ((s + 1) * u - s);
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            return t < 0.5f ? (4 * t * t * ((s2 + 1) * 2 * t - s2)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((s2 + 1) * (2 * t - 2) + s2) + 2) / 2;
        }
    }
    return t;
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a step from the earlier to
    // the later.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times get a flat slope instead of a division by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Keyframe& a = _keys[i - 1];
        const Keyframe& b = _keys[i];
        if (time > b.time) continue;
        const float dt = b.time - a.time;
        if (dt <= 0) return b.value;
        // Tangents are value per unit of time, so they are multiplied by dt to fit t's 0..1.
        // Linear(0, 0, 2, 10) has slope 5; at time 1 the terms are 0 + 1.25 + 5 - 1.25 = 5.
        const float t = (time - a.time) / dt, t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * dt * a.outTangent +
               (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * dt * b.inTangent;
    }
    return _keys.back().value;
}

Routine TweenValue(std::function<bool()> alive, std::function<float()> get, std::function<void(float)> set,
                   float to, double duration, double delay, Ease ease) {
    GameEngine* engine = GameEngine::Current();
    // Without an engine nothing would step a tween, so the target is set at once, ignoring
    // duration and delay.
    if (!engine) {
        if (alive()) set(to);
        co_return;
    }
    // The tween engine does the timing and the easing, as for every other tween; this routine is
    // the handle its host holds, and stopping it (or the host going) kills the tween.
    auto from = std::make_shared<float>(0.0f);
    // Both callbacks share `from`: one stores the start, the other blends from it, so 0.2 to 1 at
    // share 0.5 gives 0.6.
    auto tween = std::make_shared<UI::FunctionTween>(
        std::max(0.0, duration),
        [alive, get, from] {
            if (alive()) *from = get();
        },
        [alive, set, from, to](float eased) {
            if (alive()) set(*from + (to - *from) * eased);
        });
    tween->SetEase(ease).SetDelay(std::max(0.0, delay));
    UI::TweenManager::Of(*engine).Add(tween);
    // Lives in the coroutine's frame, so its destructor also runs when the routine is destroyed
    // while suspended.
    struct KillOnStop {
        UI::TweenPtr tween;
        ~KillOnStop() { tween->Kill(false); }
    } guard{tween};
    while (tween->IsActive() && !tween->IsComplete()) {
        if (!alive()) co_return;
        co_await NextFrame{};
    }
}

// Holds the group weakly, so a running fade does not keep it alive. The getter and setter use the
// lock unchecked, relying on TweenValue calling `alive` just before each.
Routine FadeAlpha(std::weak_ptr<AlphaGroup> group, float to, double duration, double delay, Ease ease) {
    return TweenValue(
        [group] {
            auto locked = group.lock();
            return locked && locked->IsAlive();
        },
        [group] { return group.lock()->Alpha(); }, [group](float alpha) { group.lock()->SetAlpha(alpha); },
        to, duration, delay, ease);
}

}  // namespace Platform::Scene
