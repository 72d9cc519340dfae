/*
 * Adds three one-time funnel commands to the engine's statistics bindings, each started by its own
 * analytics notice. The step number is fixed in each command's constructor, so the notice decides
 * only when a step is reported, not which.
 */
#include "Project/Tallywise/ProjectTallywiseExtension.h"

#include "Project/Analytics/API/ProjectAnalyticsNoticeKey.h"
#include "Project/Tallywise/Impl/Controller/ProjectTallywiseCommands.h"

namespace Project::Tallywise {

using Analytics::ProjectAnalyticsNoticeKey;

void ProjectTallywiseExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    TallywiseExtension::BindCommands(table);
    table.BindCommand<TallywiseSendFirstBuyCardCommand>(ProjectAnalyticsNoticeKey::SendFirstBuyCard)
        .BindCommand<TallywiseSendFirstDaubCommand>(ProjectAnalyticsNoticeKey::SendFirstDaub)
        .BindCommand<TallywiseSendFirstShowGameCommand>(ProjectAnalyticsNoticeKey::SendFirstShowGame);
}

}  // namespace Project::Tallywise
