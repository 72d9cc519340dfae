#include "Project/Billing/ProjectBillingExtension.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/PurchaseResultCommand.h"

namespace Project::Billing {

void ProjectBillingExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    BillingExtension::BindCommands(table);
    table.BindCommand<Engine::Billing::PurchaseResultCommand>(Engine::Billing::BillingNoticeKey::PurchaseResult);
}

}  // namespace Project::Billing
