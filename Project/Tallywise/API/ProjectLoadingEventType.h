#pragma once
// The game's own funnel steps, reported at most once per run like the engine's LoadingEventType.
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Tallywise {

enum class ProjectLoadingEventType : std::int32_t {
    FirstGame = 77,      // a hall was chosen
    FirstDaub = 78,      // a daub hit a drawn number
    FirstBuyCard = 110,  // cards were bought
};
BOOST_DESCRIBE_ENUM(ProjectLoadingEventType, FirstGame, FirstDaub, FirstBuyCard)

}  // namespace Project::Tallywise
