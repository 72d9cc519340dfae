#include "Engine/InputTrigger/InputTriggerExtension.h"

#include "Engine/InputTrigger/API/InputNoticeKey.h"
#include "Engine/InputTrigger/API/InputTriggerView.h"
#include "Engine/InputTrigger/Impl/Controller/InputTriggerCommands.h"

namespace Engine::InputTrigger {

void InputTriggerExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddMediator<InputTriggerMediator>()
        .BindCommand<BackKeyPressedCommand>(InputNoticeKey::BackKeyPressed)
        .BindCommand<ButtonClickedCommand>(InputNoticeKey::ButtonClicked);
}

}  // namespace Engine::InputTrigger
