#include "Engine/InputTrigger/InputTriggerExtension.h"

#include "Engine/InputTrigger/API/InputNoticeKey.h"
#include "Engine/InputTrigger/Impl/Controller/InputTriggerCommands.h"
#include "Engine/InputTrigger/Impl/View/InputTriggerView.h"

namespace Engine::InputTrigger {

void InputTriggerExtension::Extend() {
    Extension::Extend();
    AddMediator<InputTriggerMediator>();
    BindCommand<BackKeyPressedCommand>(InputNoticeKey::BackKeyPressed);
    BindCommand<ButtonClickedCommand>(InputNoticeKey::ButtonClicked);
}

void InputTriggerExtension::CleanUp() {
    RemoveMediator<InputTriggerMediator>();
    UnbindCommand<BackKeyPressedCommand>(InputNoticeKey::BackKeyPressed);
    UnbindCommand<ButtonClickedCommand>(InputNoticeKey::ButtonClicked);
    Extension::CleanUp();
}

}  // namespace Engine::InputTrigger
