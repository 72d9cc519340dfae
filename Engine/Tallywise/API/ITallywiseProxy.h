#pragma once
// The statistics queue: producers add events, and whoever carried the event in flight releases
// it once the call is over, whatever its outcome.
//
//     GetProxy<ITallywiseProxy>()->AddEventDataToQueue({TallywiseEventType::Loading, std::string("75"), {}});
//
// Events wait until this run's settings answer has come and named the statistics server, the
// client id and the salt: a stored address may be another server's, and an event sent without
// them is lost. One event is in flight at a time. Every hand-over of the head to its call owes exactly one
// release; a release that nobody owes (a second reply of a replayed call) is ignored, and a
// release takes the head off only when that head was handed over since it became the head, so an
// event is never removed unsent.
#include "Engine/Tallywise/API/TallywiseEventData.h"

namespace Quillon::Patterns {
class Communicator;
}

namespace Engine::Tallywise {

class ITallywiseProxy {
public:
    virtual ~ITallywiseProxy() = default;
    // The call of the event in flight is over (answered, failed or refused).
    virtual void ResponseReceived() = 0;
    // Queues a copy of the event; the events of players who are not tracked are dropped.
    virtual void AddEventDataToQueue(TallywiseEventData eventData) = 0;
    // This run's settings answer has been parsed: the queue may send once the statistics settings
    // it names are all there.
    virtual void SettingsAnswered() = 0;
};

// The call of the event in flight is over: releases the queue, when it is registered.
void ReleaseStatisticsQueue(const Quillon::Patterns::Communicator& participant);

}  // namespace Engine::Tallywise
