/*
 * Carries button clicks and the back key from a scene component to the notice bus through two
 * callbacks. The mediator installs them when it is registered and clears them when it is removed;
 * the component itself knows nothing of the mediator. While no callback is set, a click is only
 * logged and a key press is dropped.
 */
#include "Engine/InputTrigger/API/InputTriggerView.h"

#include "Engine/InputTrigger/API/InputNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/GameEngine.h"

#include <fmt/format.h>

namespace Engine::InputTrigger {

void InputTriggerBehaviour::OnAnyButtonClicked(const std::string& buttonName) {
    Utils::Log::Info("Button [{0}] clicked", buttonName, "InputTriggerBehaviour.cpp", "OnAnyButtonClicked");
    if (OnAnyButtonClickedAction) OnAnyButtonClickedAction(buttonName);
}

void InputTriggerBehaviour::Update() {
    if (!_backKeyDown) return;
    // Cleared before the action and even when none is set, so a press is not replayed later; two
    // presses within one frame count as one.
    _backKeyDown = false;
    if (OnBackKeyPressedAction) OnBackKeyPressedAction();
}

void InputTriggerMediator::OnRegister() {
    Mediator::OnRegister();
    Platform::GameEngine* engine = Platform::GameEngine::Current();
    auto object = engine ? engine->Find(ObjectName) : nullptr;
    auto behaviour = object ? object->GetComponent<InputTriggerBehaviour>() : nullptr;
    if (!behaviour) {
        Utils::Log::Error("Can't find {0} object on stage", ObjectName, "InputTriggerMediator.cpp",
                          "OnRegister");
        return;
    }
    ViewComponent = behaviour;
    // Weak because the mediator holds the behaviour and the behaviour holds these callbacks: a
    // shared pointer would close a cycle.
    std::weak_ptr<InputTriggerMediator> self =
        std::static_pointer_cast<InputTriggerMediator>(shared_from_this());
    behaviour->OnAnyButtonClickedAction = [self](const std::string& name) {
        if (auto mediator = self.lock(); mediator && mediator->Facade())
            mediator->SendNotice(InputNoticeKey::ButtonClicked, name);
    };
    behaviour->OnBackKeyPressedAction = [self] {
        if (auto mediator = self.lock(); mediator && mediator->Facade())
            mediator->SendNotice(InputNoticeKey::BackKeyPressed);
    };
}

void InputTriggerMediator::OnRemove() {
    // Null when registration found no behaviour on stage.
    if (ViewComponent) {
        ViewComponent->OnAnyButtonClickedAction = nullptr;
        ViewComponent->OnBackKeyPressedAction = nullptr;
    }
    Mediator::OnRemove();
}

}  // namespace Engine::InputTrigger
