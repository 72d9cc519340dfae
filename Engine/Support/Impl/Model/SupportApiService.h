#pragma once
// The support call's service: the common form, "p" = the packed record, then "ak" (the player's
// session key, added behind the others or replacing a field of that name).
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Support/API/SupportApiConfig.h"

#include <boost/json/fwd.hpp>

namespace Engine::Support {

class SupportApiService final : public Http::AuthKeyApiServiceBase<SupportApiConfig> {
public:
    // The record as one text: its JSON, zlib-compressed, in Base64 (ConvertUtil::ToBase64ZipJson).
    void SendSupport(const boost::json::object& record);
};

}  // namespace Engine::Support
