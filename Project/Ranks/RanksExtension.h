#pragma once
// The rank catalogue's module: registers RankListProxy and binds its initialise and parse
// commands to Initialize and ParseGameData, in this order; removal undoes the same list.
#include "Framework/Patterns/Extension.h"

namespace Project::Ranks {

class RanksExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Ranks
