#pragma once
// Blocking calls to the local server's test controls and recorded requests, for integration tests
// that drive the client on the engine's clock while the server answers on its own thread:
//   auto result = TestSupport::SendAndWait(controls, request);   // at most 10 s of real time
// A request that does not finish in time comes back as its unfinished result (no status), so the
// test's own assertion on the status names the failure.
#include "Platform/Http/HttpTransport.h"

#include <chrono>

namespace TestSupport {

Platform::Http::HttpResult SendAndWait(Platform::Http::IHttpTransport& transport,
                                       Platform::Http::HttpRequest request,
                                       std::chrono::seconds limit = std::chrono::seconds(10));

}  // namespace TestSupport
