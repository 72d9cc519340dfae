#pragma once
// The statistics queue this feature serves: its events and the release of its head. The queue
// belongs to the statistics service, which stands in as a placeholder until it is built.
#include "Project/Placeholders/Analytics.h"

namespace Engine::LoadingStatistic {

using TallywiseEventData = Project::Placeholders::TallywiseEventData;
using ITallywiseProxy = Project::Placeholders::ITallywiseProxy;

}  // namespace Engine::LoadingStatistic
