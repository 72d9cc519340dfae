#pragma once
// The statistics call (registered under ITallywiseApiService): the common form, then "method",
// "cmpd" (Base64 of the zlib stream of the parameters' JSON, TallywiseSignature.h) and "e", posted
// to StatisticServerApi of the statistics settings. Without that address (a first run, before any
// settings arrived) the call is refused locally with 502, which releases the event.
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Tallywise/API/ITallywiseApiService.h"
#include "Engine/Tallywise/Impl/Configs/TallywiseApiConfig.h"

namespace Engine::Tallywise {

class TallywiseApiService final : public Http::ApiServiceBase<TallywiseApiConfig>, public ITallywiseApiService {
public:
    void SendEvent(const std::string& method, const TallywiseFields& parameters,
                   const std::string& encoded) override;
    std::string GetServerUrl() override;
};

}  // namespace Engine::Tallywise
