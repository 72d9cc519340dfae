#include "Engine/LoadingStatistic/Impl/Controller/StatisticLoadingAndFunnelCommands.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Http/API/RequestParameter.h"
#include "Engine/LoadingStatistic/Impl/Model/LoadingStatisticApiService.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"

#include <fmt/format.h>

#include <any>
#include <type_traits>

namespace Engine::LoadingStatistic {
namespace {

using Tallywise::ReleaseStatisticsQueue;
using Text = std::optional<std::string>;

bool IsNullOrEmpty(const Text& text) {
    return !text || text->empty();
}

// The event's data when it is a text, else none (sent as an empty field).
template <class TData>
Text DataText(const TData& data) {
    if constexpr (std::is_same_v<TData, std::any>) {
        const auto* text = std::any_cast<std::string>(&data);
        return text ? Text(*text) : std::nullopt;
    } else if constexpr (std::is_convertible_v<const TData&, Text>) {
        return Text(data);
    } else {
        return std::nullopt;
    }
}

}  // namespace

void StatisticLoadingAndFunnelRequestCommand::Execute(const TallywiseEventData& event) {
    const auto settings = FindProxy<Settings::TallywiseSettingsProxy>();
    const Text loadingLogId = settings ? settings->LoadingLogId() : std::nullopt;
    const Text loadingLogSignature = settings ? settings->LoadingLogSignature() : std::nullopt;
    if (IsNullOrEmpty(loadingLogId) || IsNullOrEmpty(loadingLogSignature)) {
        Utils::Log::Warn(
            "Can't send the loading statistic event, because \"{0}\" or \"{1}\" is null or empty", "il",
            "lsig");
        ReleaseStatisticsQueue(*this);
        return;
    }
    const auto player = FindProxy<Users::IPlayerProxy>();
    const auto device = FindProxy<App::DeviceInfoProxy>();
    auto service = FindProxy<LoadingStatisticApiService>();
    if (!service) {
        // Nothing can carry the event: drop it, as without the settings, so the queue goes on.
        Utils::Log::Warn("Can't send the loading statistic event, because the service is not registered");
        ReleaseStatisticsQueue(*this);
        return;
    }
    service->SendLoadingAndFunnelStatistic(
        DataText(event.Data), player ? player->GetExternalId() : std::nullopt,
        device ? device->UniqueDeviceId() : std::nullopt, loadingLogId, loadingLogSignature);
}

void StatisticLoadingAndFunnelResponseCommand::Execute(const Http::HttpResponsePtr&) {
    // The queue ignores a release it is not owed (the second reply of a replayed call).
    ReleaseStatisticsQueue(*this);
}

}  // namespace Engine::LoadingStatistic
