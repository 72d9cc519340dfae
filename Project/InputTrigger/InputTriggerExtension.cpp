/*
 * Fills the engine extension's back-key hook, so that the BackKeyPressed notice runs the game's
 * own command; other bindings stay with the base class.
 */
#include "Project/InputTrigger/InputTriggerExtension.h"

#include "Engine/InputTrigger/API/InputNoticeKey.h"
#include "Project/InputTrigger/Impl/Controller/BackKeyPressedCommand.h"

namespace Project::InputTrigger {

void InputTriggerExtension::BindBackKey(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<BackKeyPressedCommand>(Engine::InputTrigger::InputNoticeKey::BackKeyPressed);
}

}  // namespace Project::InputTrigger
