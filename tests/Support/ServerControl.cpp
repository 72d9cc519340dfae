/*
 * Sends one request and drives its transport on the calling thread until the transfer is done or
 * the limit has passed.
 */
#include "Support/ServerControl.h"

namespace TestSupport {

Platform::Http::HttpResult SendAndWait(Platform::Http::IHttpTransport& transport,
                                       Platform::Http::HttpRequest request, std::chrono::seconds limit) {
    const auto transfer = transport.Send(std::move(request));
    // The steady clock keeps the limit true when the wall clock is changed.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!transfer->IsDone() && std::chrono::steady_clock::now() < deadline) {
        transport.WaitForActivity(std::chrono::milliseconds(20));
        transport.Poll();
    }
    return transfer->Result();
}

}  // namespace TestSupport
