/*
 * Packs the five optional texts of a loading or funnel event into one request.
 */
#include "Engine/LoadingStatistic/Impl/Model/LoadingStatisticApiService.h"

namespace Engine::LoadingStatistic {

void LoadingStatisticApiService::SendLoadingAndFunnelStatistic(Text parameters, Text externalId,
                                                               Text deviceId, Text internalLoadingLogId,
                                                               Text internalLoadingSignature) {
    // Values pair with the call's declared parameters by position, Parameters first and
    // InternalLoadingSignature last, so change both lists together.
    Request(LoadingStatisticApiConfig::StatisticLoadingAndFunnel(),
            {std::move(parameters), std::move(externalId), std::move(deviceId),
             std::move(internalLoadingLogId), std::move(internalLoadingSignature)});
}

}  // namespace Engine::LoadingStatistic
