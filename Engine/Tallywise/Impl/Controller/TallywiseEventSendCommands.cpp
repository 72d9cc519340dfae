/*
 * Builds the signed call for one "send" event and tells the queue when it may move on. The request
 * command merges identity fields with the event's own, signs the result and hands it to the
 * statistics service. The queue counts a release as owed before it sends the request notice, so
 * the paths that never reach the service release it here, and otherwise the response command does.
 */
#include "Engine/Tallywise/Impl/Controller/TallywiseEventSendCommands.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Tallywise/API/ITallywiseApiService.h"
#include "Engine/Tallywise/API/ITallywiseProxy.h"
#include "Engine/Tallywise/Impl/Model/TallywiseSignature.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>

namespace Engine::Tallywise {
namespace {

constexpr const char* kEncoded = "1";

}  // namespace

void TallywiseEventSendRequestCommand::Execute(const TallywiseEventData& eventData) {
    const auto* data = std::any_cast<TallywiseFields>(&eventData.Data);
    if (!data) {
        Utils::Log::Warn("Can't send statistic event. The \"data\" is null or not Dictionary<string, object>");
        // Without this release the 5000 ms guard would free the queue and the next pass would hand
        // over the same unusable event again.
        ReleaseStatisticsQueue(*this);
        return;
    }
    // A proxy that is not found does not stop the event: its keys are still set, without a value,
    // and so are still signed.
    const auto settings = FindProxy<Settings::TallywiseSettingsProxy>();
    const auto common = FindProxy<Settings::CommonSettingsProxy>();
    const auto player = FindProxy<Users::IPlayerProxy>();
    const auto device = FindProxy<App::DeviceInfoProxy>();

    TallywiseFields parameters;
    parameters["cid"] = TextValue(settings ? settings->StatisticCid() : std::nullopt);
    parameters["method"] = TextValue(eventData.Method);
    parameters["eid"] = TextValue(player ? player->GetExternalId() : std::nullopt);
    parameters["gid"] = TextValue(device ? device->UniqueDeviceId() : std::nullopt);
    parameters["vendor"] = TextValue(common ? common->Vendor() : std::nullopt);
    parameters["rid"] = TextValue(device ? device->AdvertisingId() : std::nullopt);
    parameters["nid"] = TextValue(device ? device->PushTokenId() : std::nullopt);
    for (const auto& [key, value] : *data) parameters[key] = value;
    // The right side is evaluated first (C++17), so this statement signs the map before it adds
    // "sig" to it. Fields set after this point would not be covered by the signature.
    parameters["sig"] =
        TallywiseSignature::Signature(parameters, settings ? settings->StatisticSalt() : std::nullopt);

    const auto service = FindProxy<ITallywiseApiService>();
    if (!service) {
        // Nothing can carry the event: drop it, so the queue goes on.
        Utils::Log::Warn("Can't send statistic event, because the statistics service is not registered");
        ReleaseStatisticsQueue(*this);
        return;
    }
    service->SendEvent(eventData.Method.value_or(""), parameters, kEncoded);
}

void TallywiseEventSendResponseCommand::Execute(const Http::HttpResponsePtr&) {
    ReleaseStatisticsQueue(*this);
}

void TallywiseSettingsAnsweredCommand::Execute(const Settings::RawSettings&) {
    if (auto queue = FindProxy<ITallywiseProxy>()) queue->SettingsAnswered();
}

}  // namespace Engine::Tallywise
