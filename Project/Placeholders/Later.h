#pragma once
// PLACEHOLDERS (see Placeholder.h) of start-up features of the server API that are built later:
// they keep their install positions and install nothing yet.
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

class ProjectSetupExtension : public EmptyPlaceholderExtension<ProjectSetupExtension> {};

}  // namespace Project::Placeholders
