#pragma once
// The hall catalogue's module: registers HallListProxy and binds its initialise and parse
// commands to Initialize and ParseGameData, in this order; removal undoes the same list.
#include "Framework/Patterns/Extension.h"

namespace Project::Halls {

class HallsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Halls
