/*
 * Binds, after the engine's own billing commands, both ends of one path: the PurchaseResult
 * command sends ShowData for a counted purchase, and the second binding answers it.
 */
#include "Project/Billing/ProjectBillingExtension.h"

#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Project/Billing/ProjectPurchaseResultCommand.h"
#include "Project/UI/API/PurchaseSuccess.h"

namespace Project::Billing {

void ProjectBillingExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    BillingExtension::BindCommands(table);
    table.BindCommand<ProjectPurchaseResultCommand>(Engine::Billing::BillingNoticeKey::PurchaseResult)
        .BindCommand<UI::PurchaseSuccessShowDataCommand>(UI::PurchaseSuccessNoticeKey::ShowData);
}

}  // namespace Project::Billing
