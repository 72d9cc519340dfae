#pragma once
// The game's event centre: registers the event centre model under IEventCenterProxy and binds the
// framework's six banner commands to their keys; removal undoes the same list. The banner table
// is empty until the game's banner catalogue fills it, so every banner code is unknown for now.
#include "Framework/Patterns/Extension.h"

namespace Project::EventCenter {

class EventCenterExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::EventCenter
