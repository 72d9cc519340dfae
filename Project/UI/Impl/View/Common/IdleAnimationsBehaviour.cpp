/*
 * Plays randomly chosen attention animations in a routine for as long as it is switched on.
 * WireParts and AddAnimation fill the list, and Loop draws from it anew on each round.
 * SetAnimationsActive records the wish in _switchedOn and starts or stops the routine, while
 * OnEnable reads that flag to start the loop again after the object was hidden. The loop handle
 * tells both of them whether a routine already runs, so two never play side by side.
 */
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"

#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/RandomUtil.h"
#include "Platform/Text/Invariant.h"

#include <algorithm>
#include <string>

namespace Project::UI {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<IdleAnimationsBehaviour>(
        IdleAnimationsBehaviour::ClassName);
    return true;
}();

// A float holds every whole number up to 2^24 exactly, so no step is rounded in the division
// below.
constexpr std::int32_t kFloatSteps = 1 << 24;

// Uniform in [a, b], both ends included.
float UniformBetween(float a, float b) {
    // The upper bound of Random is exclusive, as its use for a list index in Loop shows, hence the
    // + 1 to reach b. From 2 to 6, step 8388608 is half of the steps and gives 4.
    const auto step = Engine::Utils::RandomUtil::Random(0, kFloatSteps + 1);
    return a + (b - a) * (static_cast<float>(step) / static_cast<float>(kFloatSteps));
}

float FloatSetting(const Platform::UI::PartBinder& parts, const std::string& name, float fallback) {
    const auto text = parts.Setting(name);
    if (!text) return fallback;
    if (const auto value = Platform::Invariant::ParseSingle(*text)) return *value;
    Engine::Utils::Log::Warn("The idle animation setting {0} is not a number: {1}", name, *text);
    return fallback;
}
}  // namespace

void IdleAnimationsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    AnimRandomDelay = {FloatSetting(parts, "delayMin", 0), FloatSetting(parts, "delayMax", 0)};
    // Entries must be numbered without gaps: with "animation0" and "animation2" only the first is
    // read. They are appended to what the list already holds.
    for (int i = 0;; ++i) {
        const std::string key = "animation" + std::to_string(i);
        if (!parts.Setting(key)) break;
        auto target = parts.Object(key);
        auto animatorObject = parts.Setting(key + ".animator") ? parts.Object(key + ".animator") : target;
        AnimationData entry;
        entry.TargetObject = target;
        entry.TargetAnimator =
            animatorObject ? animatorObject->GetComponent<Platform::UI::Animator>() : nullptr;
        entry.Duration = FloatSetting(parts, key + ".duration", 0);
        entry.TurnOff = parts.Setting(key + ".turnOff").value_or("false") == "true";
        ListAnimations.push_back(std::move(entry));
    }
}

void IdleAnimationsBehaviour::AddAnimation(std::shared_ptr<Platform::SceneObject> targetObject,
                                           std::shared_ptr<Platform::UI::Animator> targetAnimator,
                                           float duration, bool isTurnOff) {
    // The controller is what identifies an entry here: the same object may be listed twice with
    // different controllers. WireParts does not make this test.
    if (!targetAnimator) return;
    const bool listed =
        std::any_of(ListAnimations.begin(), ListAnimations.end(),
                    [&](const AnimationData& entry) { return entry.TargetAnimator == targetAnimator; });
    if (listed) return;
    ListAnimations.push_back({std::move(targetObject), std::move(targetAnimator), duration, isTurnOff});
}

void IdleAnimationsBehaviour::SetAnimationsActive(bool active) {
    // Set even when no routine can start now, because OnEnable relies on it.
    _switchedOn = active;
    const bool running = _loop.IsRunning();
    if (!running && active) {
        // A view switches its idle player on while it is still hidden: the loop then starts when
        // the object shows (a hidden object runs no routine).
        if (Object() && Object()->IsActiveInHierarchy())
            _loop = StartRoutine(Loop(AnimRandomDelay.x, AnimRandomDelay.y));
    } else if (running && !active) {
        StopRoutine(_loop);
        _loop = {};
    }
}

void IdleAnimationsBehaviour::OnEnable() {
    // Hiding the object stopped the loop; showing it again goes on playing while switched on.
    if (_switchedOn && !_loop.IsRunning()) _loop = StartRoutine(Loop(AnimRandomDelay.x, AnimRandomDelay.y));
}

void IdleAnimationsBehaviour::OnDestroy() {
    if (_loop.IsRunning()) StopRoutine(_loop);
    _loop = {};
    // An entry may name the view's own object: drop the references so nothing keeps it alive.
    ListAnimations.clear();
}

// The pause bounds are copied at the start, so a change of AnimRandomDelay counts from the next
// start. On an empty list the routine ends at once, and entries added afterwards play only when
// SetAnimationsActive(true) or OnEnable starts it again.
Platform::Routine IdleAnimationsBehaviour::Loop(float minPause, float maxPause) {
    while (!ListAnimations.empty()) {
        const auto count = static_cast<std::int32_t>(ListAnimations.size());
        // A copy: the list may grow while this entry plays.
        const AnimationData entry =
            ListAnimations[static_cast<std::size_t>(Engine::Utils::RandomUtil::Random(0, count))];
        if (entry.TargetObject) entry.TargetObject->SetActive(true);
        if (entry.TargetAnimator) entry.TargetAnimator->SetTrigger("Activate");
        co_await Platform::WaitSeconds{entry.Duration};
        // An entry that does not turn off is set active once more, which also shows it again if it
        // was hidden during the wait.
        if (entry.TargetObject) entry.TargetObject->SetActive(!entry.TurnOff);
        co_await Platform::WaitSeconds{UniformBetween(minPause, maxPause)};
    }
}

}  // namespace Project::UI
