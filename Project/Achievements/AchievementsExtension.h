#pragma once
// The achievement feature: adds AchievementsApiService and AchievementListProxy, then binds the
// two calls' request and response commands, the catalogue's fill and parse, the round's counters
// and their update, in this order; removal undoes the same rows in the same order.
#include "Framework/Patterns/Extension.h"

namespace Project::Achievements {

class AchievementsExtension final : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Achievements
