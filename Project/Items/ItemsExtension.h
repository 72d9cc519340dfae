#pragma once
// The item catalogue's module: registers ItemListProxy and binds its initialise and parse
// commands to Initialize and ParseGameData, in this order; removal undoes the same list.
#include "Framework/Patterns/Extension.h"

namespace Project::Items {

class ItemsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Items
