#pragma once
// PLACEHOLDER (stands in until the statistics service is built; README, "Not built yet"): one
// event of the statistics queue, as the loading statistics send it.
#include <string>

namespace Engine::Tallywise {

struct TallywiseEventData {
    std::string Type;
    std::string Data;
    std::string Method;
};

}  // namespace Engine::Tallywise
