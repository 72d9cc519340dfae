#pragma once
// The request and response commands of the "lt" call.
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/LoadingStatistic/API/StatisticsQueue.h"
#include "Framework/Patterns/Command.h"

namespace Engine::LoadingStatistic {

// The statistics queue's "loading" or "funnel" event: sent with the loading-log id and signature
// of the statistics settings, the player's external id and the device id. Without an id or a
// signature the event is dropped with a warning and the queue released at once.
class StatisticLoadingAndFunnelRequestCommand : public Quillon::Patterns::CustomCommand<TallywiseEventData> {
public:
    void Execute(const TallywiseEventData& event) override;
};

// The reply, whatever it holds (it is not read): releases the queue, which ignores a release it
// is not owed.
class StatisticLoadingAndFunnelResponseCommand
    : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

}  // namespace Engine::LoadingStatistic
