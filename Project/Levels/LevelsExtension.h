#pragma once
// The level catalogue's module: registers LevelListProxy and binds its initialise and parse
// commands to Initialize and ParseGameData, in this order; removal undoes the same list.
#include "Framework/Patterns/Extension.h"

namespace Project::Levels {

class LevelsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Levels
