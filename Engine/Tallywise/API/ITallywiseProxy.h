#pragma once
// PLACEHOLDER (stands in until the statistics service is built; README, "Not built yet"): the
// statistics queue as the loading statistics see it: the release of its head.
#include "Engine/Tallywise/API/TallywiseEventData.h"

namespace Engine::Tallywise {

class ITallywiseProxy {
public:
    virtual ~ITallywiseProxy() = default;
    // The statistics server answered the first event: it leaves the queue.
    virtual void ResponseReceived() = 0;
};

}  // namespace Engine::Tallywise
