#pragma once
// The game's billing feature: the engine's table, with the purchase result taken by the game's
// own command (which runs the engine's first) and the success popup's ShowData bound for the
// whole run.
#include "Engine/Billing/BillingExtension.h"

namespace Project::Billing {

class ProjectBillingExtension final : public Engine::Billing::BillingExtension {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Billing
