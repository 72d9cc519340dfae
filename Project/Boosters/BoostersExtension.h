#pragma once
// The booster catalogue's module: registers BoosterListProxy and binds its initialise and parse
// commands to Initialize and ParseGameData, in this order; removal undoes the same list. The
// round feature installs it after the ranks and before the collections.
#include "Framework/Patterns/Extension.h"

namespace Project::Boosters {

class BoostersExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Boosters
