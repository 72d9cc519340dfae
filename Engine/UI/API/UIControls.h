#pragma once
// Small shared controls of the views. The UI toolkit draws nothing in this build, so a control
// keeps its state and reports it; the views that show images and texts come with the toolkit.
#include "Platform/Engine/SceneObject.h"

#include <string>

namespace Engine::UI {

// A two-state button: IsOn selects the on or the off image; a click flips IsOn.
class ToggleButton : public Platform::Component {
public:
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { _isOn = on; }
    void Click() { SetIsOn(!_isOn); }

private:
    bool _isOn = false;
};

// An area that shows a hint; ChangeMessage sets the hint's localization term.
class HintAreaBehaviour : public Platform::Component {
public:
    void ChangeMessage(std::string term) { _term = std::move(term); }
    const std::string& MessageTerm() const { return _term; }

private:
    std::string _term;
};

}  // namespace Engine::UI
