#pragma once
// The bonus feature's module: the bonus calls' service, the return bonus table and the wheel's
// sector list, then the four request commands, the four reply commands, the two countdowns on
// EverySecond (daily first), the sector list's initialise command, and the wheel, return bonus
// and gift description parses on ParseGameData, in this order; removal undoes the same table.
#include "Framework/Patterns/Extension.h"

namespace Project::Bonus {

class BonusExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Bonus
