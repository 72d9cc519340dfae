#pragma once
// The game's analytics notices, sent without payload by the round's commands every time their
// moment comes: a hall was chosen (SendFirstShowGame), a daub hit a drawn number (SendFirstDaub),
// cards were asked for with enough tickets (SendFirstBuyCard). The statistics feature reports
// each only once per run.
//
//     SendNotice(ProjectAnalyticsNoticeKey::SendFirstDaub);
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Project::Analytics {

enum class ProjectAnalyticsNoticeKey : std::int32_t {
    SendFirstShowGame = 0,
    SendFirstDaub = 1,
    SendFirstBuyCard = 2,
};
BOOST_DESCRIBE_ENUM(ProjectAnalyticsNoticeKey, SendFirstShowGame, SendFirstDaub, SendFirstBuyCard)

}  // namespace Project::Analytics
