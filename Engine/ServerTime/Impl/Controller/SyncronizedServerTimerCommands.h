#pragma once
// StartTimer and StopTimer of TimeNoticeKey: start and stop the server clock's tick.
#include "Framework/Patterns/Command.h"

namespace Engine::ServerTime {

class StartSyncronizedServerTimer : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class StopSyncronizedServerTimer : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::ServerTime
