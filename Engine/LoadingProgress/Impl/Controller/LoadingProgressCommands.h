#pragma once
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Framework/Patterns/Command.h"

namespace Engine::LoadingProgress {

// Moves the loading bar: starts the fake progress on the first report, applies the report's
// progress and limit, and at progress 1 removes the whole feature from the facade.
class SetLoadingProgressCommand : public Quillon::Patterns::CustomCommand<LoadingProgressNotice> {
public:
    void Execute(const LoadingProgressNotice& notice) override;
};

// Hands the announced progress to the host page's own loading bar (browser builds only).
class SendJSLoadingProgressCommand : public Quillon::Patterns::CustomCommand<float> {
public:
    void Execute(const float& progress) override;
};

}  // namespace Engine::LoadingProgress
