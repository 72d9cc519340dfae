#pragma once
// The game's one-time funnel steps: each queues its step once, then unbinds itself.
#include "Engine/Tallywise/API/TallywiseLoadingStepCommand.h"
#include "Project/Tallywise/API/ProjectLoadingEventType.h"

namespace Project::Tallywise {

// Step 77 on SendFirstShowGame.
class TallywiseSendFirstShowGameCommand final : public Engine::Tallywise::TallywiseLoadingStepCommand {
public:
    TallywiseSendFirstShowGameCommand()
        : TallywiseLoadingStepCommand(static_cast<std::int32_t>(ProjectLoadingEventType::FirstGame)) {}
};
// Step 78 on SendFirstDaub.
class TallywiseSendFirstDaubCommand final : public Engine::Tallywise::TallywiseLoadingStepCommand {
public:
    TallywiseSendFirstDaubCommand()
        : TallywiseLoadingStepCommand(static_cast<std::int32_t>(ProjectLoadingEventType::FirstDaub)) {}
};
// Step 110 on SendFirstBuyCard.
class TallywiseSendFirstBuyCardCommand final : public Engine::Tallywise::TallywiseLoadingStepCommand {
public:
    TallywiseSendFirstBuyCardCommand()
        : TallywiseLoadingStepCommand(static_cast<std::int32_t>(ProjectLoadingEventType::FirstBuyCard)) {}
};

}  // namespace Project::Tallywise
