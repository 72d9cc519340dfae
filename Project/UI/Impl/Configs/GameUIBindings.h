#pragma once
// The game UI's own command bindings, in bind order: the 36 rows ProjectUIExtension binds after
// the framework's ten and unbinds before them. Rows marked RunsOnce unbind themselves at their
// first run.
#include "Project/UI/API/CommandRows.h"

#include <span>

namespace Project::UI {

std::span<const CommandRow> GameUIBindings();

}  // namespace Project::UI
