#pragma once
// The input trigger: the component on the scene object "InputTrigger" that watches for the back
// key (the Android back button, the platform's escape key) and carries button clicks onto the
// notice bus, and its mediator.
#include "Framework/Patterns/Mediator.h"
#include "Platform/Engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::InputTrigger {

class InputTriggerBehaviour : public Platform::Component {
public:
    std::function<void(const std::string&)> OnAnyButtonClickedAction;
    std::function<void()> OnBackKeyPressedAction;

    // The scene set-up wires the UI's buttons here: logs "Button [{0}] clicked", then runs the
    // click action when one is set.
    void OnAnyButtonClicked(const std::string& buttonName);

    // The platform's key input: the back key went down. The next frame's update sees it.
    void PressBackKey() { _backKeyDown = true; }

protected:
    // Runs the back key action once for a back key that went down since the last frame.
    void Update() override;

private:
    bool _backKeyDown = false;
};

// Takes the "InputTrigger" object's behaviour as its view component while registered and turns
// its actions into notices.
class InputTriggerMediator : public Quillon::Patterns::Mediator<std::shared_ptr<InputTriggerBehaviour>> {
public:
    static constexpr const char* ObjectName = "InputTrigger";

protected:
    void OnRegister() override;
    void OnRemove() override;
};

}  // namespace Engine::InputTrigger
