#pragma once
// PLACEHOLDERS (see Placeholder.h) of the promotions: the promotion list the start-up loads.
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

PLACEHOLDER_LIST(PromoListProxy, "PromoList", "promos", InitializePromoListCommand, ParsePromosCommand)

class ProjectPromoExtension final
    : public ListPlaceholderExtension<PromoListProxy, InitializePromoListCommand, ParsePromosCommand> {};

}  // namespace Project::Placeholders
