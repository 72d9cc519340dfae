#pragma once
// The input trigger feature: the back key and the button clicks on the notice bus.
//
// What the back key means depends on the game's scenes and notices, which the engine does not
// know: the game derives its input trigger from this base and binds its back-key command in
// BindBackKey. The base registers the mediator and binds the click command.
#include "Framework/Patterns/Extension.h"

namespace Engine::InputTrigger {

class InputTriggerExtensionBase : public Quillon::Patterns::Extension {
protected:
    // InputTriggerMediator, then BackKeyPressed (BindBackKey) and ButtonClicked to their commands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    // Binds the command of BackKeyPressed of InputNoticeKey.
    virtual void BindBackKey(Quillon::Patterns::BindingTable& table) = 0;
};

}  // namespace Engine::InputTrigger
