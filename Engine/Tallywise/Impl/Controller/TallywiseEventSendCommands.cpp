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

template <class TProxy>
std::shared_ptr<TProxy> Find(const Quillon::Patterns::Communicator& participant) {
    return participant.HasProxy<TProxy>() ? participant.GetProxy<TProxy>() : nullptr;
}

TallywiseValue Value(const std::optional<std::string>& text) {
    return text ? TallywiseValue(*text) : TallywiseValue();
}

void Release(const Quillon::Patterns::Communicator& participant) {
    if (auto queue = Find<ITallywiseProxy>(participant)) queue->ResponseReceived();
}

}  // namespace

void TallywiseEventSendRequestCommand::Execute(const TallywiseEventData& eventData) {
    const auto* data = std::any_cast<TallywiseFields>(&eventData.Data);
    if (!data) {
        Utils::Log::Warn("Can't send statistic event. The \"data\" is null or not Dictionary<string, object>");
        Release(*this);
        return;
    }
    const auto settings = Find<Settings::TallywiseSettingsProxy>(*this);
    const auto common = Find<Settings::CommonSettingsProxy>(*this);
    const auto player = Find<Users::IPlayerProxy>(*this);
    const auto device = Find<App::DeviceInfoProxy>(*this);

    TallywiseFields parameters;
    parameters["cid"] = Value(settings ? settings->StatisticCid() : std::nullopt);
    parameters["method"] = Value(eventData.Method);
    parameters["eid"] = Value(player ? player->GetExternalId() : std::nullopt);
    parameters["gid"] = Value(device ? device->UniqueDeviceId() : std::nullopt);
    parameters["vendor"] = Value(common ? common->Vendor() : std::nullopt);
    parameters["rid"] = Value(device ? device->AdvertisingId() : std::nullopt);
    parameters["nid"] = Value(device ? device->PushTokenId() : std::nullopt);
    for (const auto& [key, value] : *data) parameters[key] = value;
    parameters["sig"] =
        TallywiseSignature::Signature(parameters, settings ? settings->StatisticSalt() : std::nullopt);

    const auto service = Find<ITallywiseApiService>(*this);
    if (!service) {
        // Nothing can carry the event: drop it, so the queue goes on.
        Utils::Log::Warn("Can't send statistic event, because the statistics service is not registered");
        Release(*this);
        return;
    }
    service->SendEvent(eventData.Method.value_or(""), parameters, kEncoded);
}

void TallywiseEventSendResponseCommand::Execute(const Http::HttpResponsePtr&) {
    Release(*this);
}

}  // namespace Engine::Tallywise
