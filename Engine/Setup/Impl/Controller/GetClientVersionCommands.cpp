/*
 * Asks for the client version bounds and takes them over from the reply. The response collects the
 * bounds in local variables and touches the proxy only when each one has been read, so its early
 * returns leave settings and storage as they were. After that come the setters, the audit and the
 * flush, in this order.
 */
#include "Engine/Setup/Impl/Controller/GetClientVersionCommands.h"

#include "Engine/ClientVersion/API/ClientVersionNoticeKey.h"
#include "Engine/Http/API/RawDataKey.h"
#include "Engine/Settings/API/SettingsFields.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Setup/Impl/Model/SetupApiService.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>
#include <boost/json.hpp>

#include <array>

namespace Engine::Setup {

using Http::RawDataKey;
using Settings::Version;
using Utils::Log;

void GetClientVersionRequestCommand::Execute() {
    if (auto service = GetService<SetupApiService>()) {
        service->GetClientVersion();
    } else {
        Log::Error("The setup service is not registered, so the client versions are not asked for");
    }
}

void GetClientVersionResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    const auto* info = body.if_contains(RawDataKey::VERSIONS_INFO);
    if (!info) {
        Log::Warn("Dictionary has no key \"{0}\". Using the Setting from device", RawDataKey::VERSIONS_INFO);
        return;
    }
    // All three bounds or none: a half-read reply would leave the audit comparing bounds of
    // two different publications.
    std::array<std::optional<Version>, 3> bounds;
    const std::array<const char*, 3> keys{RawDataKey::minimum, RawDataKey::released, RawDataKey::allowed};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto* text = info->is_object() ? info->get_object().if_contains(keys[i]) : nullptr;
        // Only a JSON string is accepted: "1.4" in quotes is read, the number 1.4 is not. An info
        // that is no dictionary makes text null, so it fails on the first key.
        if (text && text->is_string()) bounds[i] = Version::TryParse(std::string_view(text->get_string()));
        if (!bounds[i]) {
            Log::Error("The client versions have no readable \"{0}\", so the version settings keep theirs",
                       keys[i]);
            return;
        }
    }
    auto versions = GetProxy<Settings::VersionSettingsProxy>();
    if (!versions) {
        Log::Error("The version settings are not registered");
        return;
    }
    // The indexes follow the order of keys, so a change there must be made here too.
    versions->SetMinimum(bounds[0]);
    versions->SetReleased(bounds[1]);
    versions->SetAllowed(bounds[2]);
    SendNotice(ClientVersion::ClientVersionNoticeKey::Audit);
    Settings::FlushSettings(*this, versions->Data);
}

}  // namespace Engine::Setup
