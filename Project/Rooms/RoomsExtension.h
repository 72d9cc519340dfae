#pragma once
// The room catalogue's module: registers RoomListProxy and binds its initialise and parse
// commands to Initialize and ParseGameData, in this order; removal undoes the same list.
#include "Framework/Patterns/Extension.h"

namespace Project::Rooms {

class RoomsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Rooms
