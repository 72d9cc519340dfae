#pragma once
// The end-of-competition commands: on a tournaments or leaderboards reply, in the lobby or the
// card choice only, the first waiting result (in the result list's order) becomes the "State" of
// its end reward popup and the popup is pushed onto its queue (behind an open popup of its layer;
// nothing more while it is the one showing). A result stays waiting until it is collected, so
// every later reply queues the popup again.
#include "Framework/Patterns/Command.h"

namespace Project::UI {

class TryToShowTournamentRewardsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class TryToShowStarTourneyRewardsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::UI
