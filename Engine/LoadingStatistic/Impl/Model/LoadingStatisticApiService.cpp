#include "Engine/LoadingStatistic/Impl/Model/LoadingStatisticApiService.h"

namespace Engine::LoadingStatistic {

void LoadingStatisticApiService::SendLoadingAndFunnelStatistic(Text parameters, Text externalId,
                                                               Text deviceId, Text internalLoadingLogId,
                                                               Text internalLoadingSignature) {
    // Owed before the call: a refused call answers before Request returns.
    ++_owedReleases;
    Request(LoadingStatisticApiConfig::StatisticLoadingAndFunnel(),
            {std::move(parameters), std::move(externalId), std::move(deviceId),
             std::move(internalLoadingLogId), std::move(internalLoadingSignature)});
}

bool LoadingStatisticApiService::TakeRelease() {
    if (_owedReleases == 0) return false;
    --_owedReleases;
    return true;
}

}  // namespace Engine::LoadingStatistic
