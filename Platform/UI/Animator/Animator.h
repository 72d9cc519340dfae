#pragma once
// Animators: a state machine of named states with transitions on parameters (triggers, bools,
// ints, floats) and on time in the state, stepped by the frames on scaled game time times its
// speed (0 freezes it: no time passes and no transition is taken). Tests and dumps read the
// current state.
//
// Each frame: the time in the state grows by dt x speed; then the first transition (in the order
// added) from the current state, or from any state ("Any"), whose conditions all hold and whose
// exit time (if any) is reached, is taken; the triggers it used are reset. One transition a frame.
//
//     auto animator = object->AddComponent<Platform::UI::Animator>();
//     animator->AddState({"Idle"});
//     animator->AddState({"Open", 0.5f});
//     animator->AddTransition({"Idle", "Open", {{"Open", Platform::UI::AnimatorCondition::Mode::Trigger}}});
//     animator->SetTrigger("Open");   // next frame: CurrentState() == "Open"
#include "Platform/Engine/SceneObject.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; 0: a still state
    bool loop = false;
};

struct AnimatorCondition {
    enum class Mode { Trigger, If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::Trigger;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // a state's name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Seconds in the state before it may be taken; unset: at any time.
    std::optional<float> exitTime;
};

class Animator : public Component {
public:
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    // The first state added is the default one.
    const std::string& CurrentState() const { return _current; }
    float StateTime() const { return _stateTime; }
    bool IsInState(std::string_view name) const { return _current == name; }
    // Jumps to a state (false when there is none of that name).
    bool Play(std::string_view state);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed > 0 ? speed : 0; }

    // "Open (0.25 s)": for dumps.
    std::string Describe() const;

protected:
    void Update() override;

private:
    const AnimatorState* FindState(std::string_view name) const;
    bool Holds(const AnimatorTransition& transition) const;
    void Enter(const std::string& state);
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::map<std::string, float, std::less<>> _values;  // bools and triggers as 0 or 1
    std::string _current;
    float _stateTime = 0;
    float _speed = 1;
};

}  // namespace Platform::UI
