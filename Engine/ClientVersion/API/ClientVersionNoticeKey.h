#pragma once
// The client version check's notice keys and its verdicts.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::ClientVersion {

enum class ClientVersionNoticeKey : std::int32_t {
    Audit = 0,        // no payload: compare the client's version with the published bounds
    CheckStatus = 1,  // ClientVersionStatus: the verdict
};
BOOST_DESCRIBE_ENUM(ClientVersionNoticeKey, Audit, CheckStatus)

enum class ClientVersionStatus : std::int32_t {
    UpdateNeeded = 0,   // below the minimum version still served
    UpdateAllowed = 1,  // below the released (store) version
    Unsupported = 2,    // above the highest version allowed
};
BOOST_DESCRIBE_ENUM(ClientVersionStatus, UpdateNeeded, UpdateAllowed, Unsupported)

// Payloads of the notice tracking.
ENGINE_TRACKED(ClientVersionStatus)

}  // namespace Engine::ClientVersion
