#pragma once
// PLACEHOLDER (see Placeholder.h) of support: the extension the game facade installs.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::Placeholders {

class SupportExtension : public EmptyPlaceholderExtension<SupportExtension> {};

}  // namespace Project::Placeholders
