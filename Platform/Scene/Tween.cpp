#include "Platform/Scene/Tween.h"

#include "Platform/Engine/GameEngine.h"

#include <algorithm>
#include <utility>

namespace Platform::Scene {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    }
    return t;
}

Routine TweenValue(std::function<bool()> alive, std::function<float()> get, std::function<void(float)> set, float to,
                   double duration, double delay, Ease ease) {
    if (delay > 0) co_await WaitSeconds{delay};
    if (!alive()) co_return;
    GameEngine* engine = GameEngine::Current();
    const float from = get();
    if (duration <= 0 || !engine) {
        set(to);
        co_return;
    }
    const double start = engine->Time();
    for (;;) {
        co_await NextFrame{};
        if (!alive()) co_return;
        const double share = std::min(1.0, (engine->Time() - start) / duration);
        set(share >= 1.0 ? to : from + (to - from) * Evaluate(ease, static_cast<float>(share)));
        if (share >= 1.0) co_return;
    }
}

Routine FadeAlpha(std::weak_ptr<AlphaGroup> group, float to, double duration, double delay, Ease ease) {
    return TweenValue(
        [group] {
            auto locked = group.lock();
            return locked && locked->IsAlive();
        },
        [group] { return group.lock()->Alpha(); }, [group](float alpha) { group.lock()->SetAlpha(alpha); }, to,
        duration, delay, ease);
}

}  // namespace Platform::Scene
