#pragma once
// The loading and funnel statistics call ("lt" of the general script): the statistics queue
// hands each such event to the request command, and the queue is released once per event.
#include "Framework/Quillon.h"

namespace Engine::LoadingStatistic {

class LoadingStatisticExtension : public Quillon::Patterns::Extension {
public:
    LoadingStatisticExtension() = default;

protected:
    // LoadingStatisticApiService, then the request and the response command.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::LoadingStatistic
