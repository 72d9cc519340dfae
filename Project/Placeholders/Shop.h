#pragma once
// PLACEHOLDERS (see Placeholder.h) of the promotions and the game's purchase result: the
// promotion list the start-up loads, and the billing extension the game facade installs.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(PromoListProxy, "PromoList", "promos", InitializePromoListCommand, ParsePromosCommand)

class ProjectPromoExtension final
    : public ListPlaceholderExtension<PromoListProxy, InitializePromoListCommand, ParsePromosCommand> {};

class ProjectBillingExtension : public EmptyPlaceholderExtension<ProjectBillingExtension> {};

}  // namespace Project::Placeholders
