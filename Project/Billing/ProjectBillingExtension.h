#pragma once
// The game's billing feature: the engine's table, then PurchaseResult bound to the engine's
// result command (the shop's own result command takes this row when it lands).
#include "Engine/Billing/BillingExtension.h"

namespace Project::Billing {

class ProjectBillingExtension final : public Engine::Billing::BillingExtension {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Billing
