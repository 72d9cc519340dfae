#pragma once
#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/Settings/API/Version.h"
#include "Framework/Patterns/Command.h"

#include <optional>

namespace Engine::ClientVersion {

// On Audit: compares the client's own version (Current of the version settings) with Minimum,
// Released and Allowed, in that order, and sends CheckStatus with the first verdict that holds.
// Nothing is sent when the version settings are not registered or no test holds. A comparison
// with a version that is unset (or no version) does not hold.
class AuditClientVersionCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;

    // The verdict for these versions, or none.
    static std::optional<ClientVersionStatus> Judge(const std::optional<Settings::Version>& current,
                                                    const std::optional<Settings::Version>& minimum,
                                                    const std::optional<Settings::Version>& released,
                                                    const std::optional<Settings::Version>& allowed);
};

}  // namespace Engine::ClientVersion
