/*
 * Looks the bridge service up on each execution, after the check for an empty address, and ends
 * without a log entry when none is found.
 */
#include "Engine/ExternalInterface/API/OpenUrlCommand.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Utils/API/Log.h"

namespace Engine::ExternalInterface {

void OpenUrlCommand::Execute(const std::string& url) {
    if (url.empty()) {
        Utils::Log::Error("Url is null or empty", __FILE__, "Execute");
        return;
    }
    if (auto service = GetService<IExternalInterfaceService>()) service->OpenUrl(url, "_blank");
}

}  // namespace Engine::ExternalInterface
