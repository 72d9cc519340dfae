/*
 * Reads four versions from the settings and sends at most one verdict. Judge is static and works
 * on plain values, so it can be called without registered settings.
 */
#include "Engine/ClientVersion/Impl/Controller/AuditClientVersionCommand.h"

#include "Engine/Settings/API/SettingsProxies.h"

namespace Engine::ClientVersion {

std::optional<ClientVersionStatus> AuditClientVersionCommand::Judge(
    const std::optional<Settings::Version>& current, const std::optional<Settings::Version>& minimum,
    const std::optional<Settings::Version>& released, const std::optional<Settings::Version>& allowed) {
    if (!current) return std::nullopt;
    // The order decides: for client 1.5, minimum 2.0 and released 3.0, both this test and the next
    // hold, and the stricter UpdateNeeded is returned.
    if (minimum && *current < *minimum) return ClientVersionStatus::UpdateNeeded;
    if (released && *current < *released) return ClientVersionStatus::UpdateAllowed;
    // A version equal to any of the bounds passes, as each comparison is strict.
    if (allowed && *current > *allowed) return ClientVersionStatus::Unsupported;
    return std::nullopt;
}

void AuditClientVersionCommand::Execute() {
    if (!HasProxy<Settings::VersionSettingsProxy>()) return;
    const auto versions = GetProxy<Settings::VersionSettingsProxy>();
    if (!versions) return;
    const auto status =
        Judge(versions->Current(), versions->Minimum(), versions->Released(), versions->Allowed());
    if (status) SendNotice(ClientVersionNoticeKey::CheckStatus, *status);
}

}  // namespace Engine::ClientVersion
