#pragma once
// The game's banner switch on EverySecond (the server's UTC time): with the event centre's
// automatic switching on, it sends ShowNextBanner once 15 seconds (EventCenterOptions) have passed
// since the last switch; the next-banner command records the switch time, so a clock jump of
// minutes switches once. Not the framework's UpdateEventCenterCommand (Engine::UI), which rebuilds
// the banner queue.
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"

namespace Project::EventCenter {

class UpdateEventCenterCommand final : public Quillon::Patterns::CustomCommand<Platform::DateTime> {
public:
    void Execute(const Platform::DateTime& now) override;
};

}  // namespace Project::EventCenter
