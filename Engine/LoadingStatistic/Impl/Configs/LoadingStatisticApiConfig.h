#pragma once
// The loading and funnel statistics call of the general script.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

#include <vector>

namespace Engine::LoadingStatistic {

class LoadingStatisticApiConfig final
    : public Http::ApiConfigClass<LoadingStatisticApiConfig, Http::ApiMethod::Post,
                                  Http::ApiFileName::General> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(StatisticLoadingAndFunnel, "lt", Http::RequestParameter::Parameters,
                       Http::RequestParameter::ExternalId, Http::RequestParameter::DeviceId,
                       Http::RequestParameter::InternalLoadingId,
                       Http::RequestParameter::InternalLoadingSignature)

    // Every call of the class (this one only).
    static const std::vector<const LoadingStatisticApiConfig*>& List() {
        static const std::vector<const LoadingStatisticApiConfig*> list{&StatisticLoadingAndFunnel()};
        return list;
    }
    // A copy of List().
    static std::vector<const LoadingStatisticApiConfig*> GetList() { return List(); }
};

}  // namespace Engine::LoadingStatistic
