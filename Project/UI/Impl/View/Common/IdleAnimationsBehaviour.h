#pragma once
// Attention animations played now and then: while running, the loop picks an entry uniformly
// (from the program's shared generator), shows its object, fires its controller's "Activate",
// waits its duration, hides the object again when the entry turns off, then pauses for a time
// drawn uniformly from [AnimRandomDelay.x, AnimRandomDelay.y]. Entries added while it runs take
// part. Every wait, even one of 0 seconds, lasts at least one frame.
//
// Template: behaviour "IdleAnimationsBehaviour" with settings "delayMin" and "delayMax", and per
// entry i from 0: the part "animation{i}" (the object shown), optionally "animation{i}.animator"
// (the object whose Animator is fired; the shown object's own by default), and the settings
// "animation{i}.duration" and "animation{i}.turnOff" ("true" or "false").
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Template/Template.h"

#include <memory>
#include <vector>

namespace Project::UI {

class IdleAnimationsBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "IdleAnimationsBehaviour";

    struct AnimationData {
        std::shared_ptr<Platform::SceneObject> TargetObject;     // may be null
        std::shared_ptr<Platform::UI::Animator> TargetAnimator;  // may be null
        float Duration = 0;
        bool TurnOff = false;
    };

    std::vector<AnimationData> ListAnimations;
    Platform::Scene::Vector2 AnimRandomDelay;

    // Starts the loop when none runs and `active`; stops a running one when not; else nothing.
    // Switched on while its object is hidden, the loop starts when the object shows, and again
    // each time it shows until switched off.
    void SetAnimationsActive(bool active);
    bool IsRunning() const { return _loop.IsRunning(); }
    // Whether the last SetAnimationsActive switched it on (a view's removal switches it off).
    bool IsSwitchedOn() const { return _switchedOn; }
    // A null controller, or one already listed, adds nothing.
    void AddAnimation(std::shared_ptr<Platform::SceneObject> targetObject,
                      std::shared_ptr<Platform::UI::Animator> targetAnimator, float duration, bool isTurnOff);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    Platform::Routine Loop(float minPause, float maxPause);
    Platform::RoutineHandle _loop;
    bool _switchedOn = false;
};

}  // namespace Project::UI
