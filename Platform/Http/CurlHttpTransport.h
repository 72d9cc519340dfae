#pragma once
// The real HTTP transport: one libcurl multi handle, many transfers in flight, nothing blocks in
// `Send` or `Poll`. Only "http" and "https" addresses are fetched (redirects included), signals are
// never used for time-outs, and loopback addresses never go through a proxy. Use it from one
// thread: the one that calls `Poll`.
#include "Platform/Http/HttpTransport.h"

#include <memory>

namespace Platform::Http {

class CurlHttpTransport final : public IHttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;  // abandons transfers in flight without calling completions
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    HttpTransferPtr Send(HttpRequest request, HttpCompletion onDone = {}) override;
    void Poll() override;
    bool Cancel(std::uint64_t transferId) override;
    std::size_t InFlightCount() const override;
    void WaitForActivity(std::chrono::milliseconds maxWait) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform::Http
