#pragma once
// The statistics server's one call: a POST of the signed, compressed event to the address of the
// statistics settings, with no script after it.
//
//     TallywiseApiConfig::SendEvent().RequestNoticeKey()   // "SendEventRequest"
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::Tallywise {

class TallywiseApiConfig final
    : public Http::ApiConfigClass<TallywiseApiConfig, Http::ApiMethod::Post, nullptr> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(SendEvent, "send", Http::RequestParameter::Method, Http::RequestParameter::CompressedData,
                       Http::RequestParameter::Encoded)
};

}  // namespace Engine::Tallywise
