/*
 * Packs one event into the statistics request: the parameters become JSON in the map's order, are
 * compressed, and go out with the method and the encoding mark through the base class's Request.
 */
#include "Engine/Tallywise/Impl/Model/TallywiseApiService.h"

#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Tallywise/Impl/Model/TallywiseSignature.h"
#include "Engine/Utils/API/ZlibUtil.h"

namespace Engine::Tallywise {

namespace {
constexpr int kCompressionLevel = 6;
}

void TallywiseApiService::SendEvent(const std::string& method, const TallywiseFields& parameters,
                                    const std::string& encoded) {
    Request(TallywiseApiConfig::SendEvent(),
            {method, Utils::ZlibUtil::Compress(TallywiseSignature::JsonText(parameters), kCompressionLevel),
             encoded});
}

std::string TallywiseApiService::GetServerUrl() {
    // A missing proxy and an unset address both end as an empty string.
    if (!HasProxy<Settings::TallywiseSettingsProxy>()) return {};
    const auto settings = GetProxy<Settings::TallywiseSettingsProxy>();
    return settings ? settings->StatisticServerApi().value_or("") : std::string();
}

}  // namespace Engine::Tallywise
