#pragma once
// The statistics queue this feature serves: its events and the release of its head. The queue
// belongs to the statistics service (Engine/Tallywise).
#include "Engine/Tallywise/API/ITallywiseProxy.h"
#include "Engine/Tallywise/API/TallywiseEventData.h"

namespace Engine::LoadingStatistic {

using TallywiseEventData = Engine::Tallywise::TallywiseEventData;
using ITallywiseProxy = Engine::Tallywise::ITallywiseProxy;

}  // namespace Engine::LoadingStatistic
