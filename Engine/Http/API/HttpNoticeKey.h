#pragma once
// Notices of the request queue (none carries a payload).
#include <boost/describe/enum.hpp>

namespace Engine::Http {

enum class HttpNoticeKey { InternetConnectionProblem = 0, RetryBadRequest = 1, ClearBadRequests = 2 };
BOOST_DESCRIBE_ENUM(HttpNoticeKey, InternetConnectionProblem, RetryBadRequest, ClearBadRequests)

}  // namespace Engine::Http
