#pragma once
#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Framework/Patterns/Command.h"

namespace Project::ClientVersion {

// On CheckStatus: stores the verdict as the "State" of the update prompt (where the prompt reads
// it), opens the prompt, and for a forced update (anything but UpdateAllowed) removes the input
// triggers, so that the back key cannot leave the prompt; they stay removed for the run.
class CheckClientVersionStatusCommand
    : public Quillon::Patterns::CustomCommand<Engine::ClientVersion::ClientVersionStatus> {
public:
    void Execute(const Engine::ClientVersion::ClientVersionStatus& status) override;
};

}  // namespace Project::ClientVersion
