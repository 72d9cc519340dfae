/*
 * Steps a state machine on frame time. The setters write every kind of parameter into one map of
 * floats, so a trigger, bool or number of the same name is a single value. Update advances the
 * clock, asks Holds about each transition in turn and moves through Enter, which Play also uses to
 * jump.
 */
#include "Platform/UI/Animator/Animator.h"

#include "Platform/Engine/GameEngine.h"
#include "Platform/Text/Invariant.h"

#include <cmath>

namespace Platform::UI {

void Animator::AddState(AnimatorState state) {
    _states.push_back(std::move(state));
    // The first state becomes current without Enter, so no change is reported.
    if (_current.empty()) _current = _states.front().name;
}

void Animator::AddTransition(AnimatorTransition transition) {
    _transitions.push_back(std::move(transition));
}

// The pointer goes into _states, so a later AddState may invalidate it. With duplicate names the
// first one added is found.
const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const auto& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::Play(std::string_view state) {
    if (!FindState(state)) return false;
    Enter(std::string(state));
    return true;
}

// Entering the state that is already current restarts its clock.
void Animator::Enter(const std::string& state) {
    _current = state;
    _stateTime = 0;
    MarkChanged();
}

void Animator::SetTrigger(std::string_view name) {
    _values.insert_or_assign(std::string(name), 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    _values.insert_or_assign(std::string(name), 0.0f);
}
bool Animator::GetTrigger(std::string_view name) const {
    return GetFloat(name) != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    _values.insert_or_assign(std::string(name), value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    // A float holds whole numbers exactly only up to 16,777,216, so 16,777,217 reads back as
    // 16,777,216.
    _values.insert_or_assign(std::string(name), static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(std::lround(GetFloat(name)));
}
void Animator::SetFloat(std::string_view name, float value) {
    _values.insert_or_assign(std::string(name), value);
}
float Animator::GetFloat(std::string_view name) const {
    const auto it = _values.find(name);
    return it == _values.end() ? 0 : it->second;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.from != "Any" && t.from != _current) return false;
    // Without this, an "Any" transition whose bool stays set would re-enter its target every frame
    // and hold the clock at 0. A transition naming the same state in from and to still passes.
    if (t.from == "Any" && t.to == _current) return false;
    if (t.exitTime && _stateTime < *t.exitTime) return false;
    // With no conditions the loop is skipped, and the exit time alone decides.
    for (const auto& c : t.conditions) {
        const float v = GetFloat(c.parameter);
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::Trigger:
            case AnimatorCondition::Mode::If:
                ok = v != 0;
                break;
            case AnimatorCondition::Mode::IfNot:
                ok = v == 0;
                break;
            case AnimatorCondition::Mode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorCondition::Mode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorCondition::Mode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorCondition::Mode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Update() {
    if (_speed <= 0 || _current.empty()) return;
    const float dt = static_cast<float>(GetEngine()->DeltaTime()) * _speed;
    if (dt <= 0) return;
    // The time in a state draws nothing by itself: a view that shows it (a pulse, a glow) sets
    // its element's geometry or colour through the setters, which report the change. Reporting
    // every frame of a playing state would redraw unchanged pixels at the full frame rate.
    _stateTime += dt;
    for (const auto& t : _transitions) {
        // A transition to an unknown state is passed over with its triggers still set, and later
        // ones get their chance.
        if (!Holds(t) || !FindState(t.to)) continue;
        // Only Trigger conditions use up their parameter; one tested with If stays set.
        for (const auto& c : t.conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) ResetTrigger(c.parameter);
        Enter(t.to);
        // Time past the exit is dropped: with an exit time of 0.5 and a clock at 0.52, the new
        // state starts at 0, not 0.02.
        break;
    }
}

std::string Animator::Describe() const {
    return _current + " (" + Invariant::ToString(std::round(static_cast<double>(_stateTime) * 100) / 100) +
           " s)";
}

}  // namespace Platform::UI
