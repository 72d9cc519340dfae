#pragma once
// The dynamic links: the query parameters of a link that opened the application, in the order
// the link gives them. A new set is announced with a copy:
//
//     SendNotice(DynamicLinkNoticeKey::DynamicLinkReceived, DynamicLinkParameters{...});
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Engine::FirebaseDynamicLink {

// Keys are unique (a link that repeats one is ignored).
using DynamicLinkParameters = std::vector<std::pair<std::string, std::string>>;

enum class DynamicLinkNoticeKey : std::int32_t { DynamicLinkReceived = 0 };  // DynamicLinkParameters
BOOST_DESCRIBE_ENUM(DynamicLinkNoticeKey, DynamicLinkReceived)

ENGINE_TRACKED(DynamicLinkParameters)

}  // namespace Engine::FirebaseDynamicLink
