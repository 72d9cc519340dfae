/*
 * Registers the mediator that sends the input notices and binds the commands that answer them,
 * with the back key's command supplied by the derived class.
 */
#include "Engine/InputTrigger/InputTriggerExtension.h"

#include "Engine/InputTrigger/API/InputNoticeKey.h"
#include "Engine/InputTrigger/API/InputTriggerView.h"
#include "Engine/InputTrigger/Impl/Controller/InputTriggerCommands.h"

namespace Engine::InputTrigger {

void InputTriggerExtensionBase::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddMediator<InputTriggerMediator>();
    BindBackKey(table);
    table.BindCommand<ButtonClickedCommand>(InputNoticeKey::ButtonClicked);
}

}  // namespace Engine::InputTrigger
