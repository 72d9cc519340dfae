#pragma once
// The loading and funnel statistics call ("lt" of the general script): the statistics queue
// hands each such event to the request command, and the queue is released once per event.
#include "Framework/Quillon.h"

namespace Engine::LoadingStatistic {

class LoadingStatisticExtension : public Quillon::Patterns::Extension {
public:
    LoadingStatisticExtension() = default;

protected:
    // The base step, then LoadingStatisticApiService, then the request and the response command.
    void Extend() override;
    // The service, the two commands, then the base step.
    void CleanUp() override;
};

}  // namespace Engine::LoadingStatistic
