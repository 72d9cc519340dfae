#pragma once
// The program's transport: every transfer runs as a routine on AsyncCall over the engine's web
// request facility, with a 30 s time-out measured in real time (the device's steady clock): it
// guards a real transfer, so the frames' clock, which races ahead in fast mode, does not decide.
//
// The facility owns the one platform HTTP transport (libcurl by default) and moves it on once a
// frame: the routine of each transfer in flight polls it, and only the first one to run in a
// frame does. The client's fast mode waits while `InFlightCount()` is above 0.
#include "Engine/Http/API/IHttpProvider.h"
#include "Platform/Engine/Routine.h"
#include "Platform/Http/HttpTransport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Http {

// An address as log lines show it: without its query and fragment, which may carry secrets.
std::string AddressForLog(std::string_view uri);

class WebRequestFacility : public std::enable_shared_from_this<WebRequestFacility> {
public:
    using Completion = std::function<void(const Platform::Http::HttpResult& result)>;

    // Always owned by a std::shared_ptr (its routines keep it alive).
    explicit WebRequestFacility(std::shared_ptr<Platform::Http::IHttpTransport> transport);

    // The facility the program's providers use: made over a CurlHttpTransport on first use,
    // unless one was set.
    static std::shared_ptr<WebRequestFacility> Shared();
    // Replaces the shared facility (the client at start-up, tests); null goes back to the default
    // made on next use. Providers made before keep the facility they were given.
    static void SetShared(std::shared_ptr<WebRequestFacility> facility);

    Platform::Http::IHttpTransport& Transport() const { return *_transport; }
    std::size_t InFlightCount() const { return _transport->InFlightCount(); }

    // Runs one transfer as a routine on AsyncCall: send, wait (polling once a frame) until it is
    // done or `timeoutSeconds` of real time (Platform::Clock::SteadyNow) have passed (then it is
    // cancelled and ends as a network error), hand the result to `onDone`. False, and nothing
    // sent, when AsyncCall refuses the routine. A routine stopped before its end cancels its
    // transfer.
    [[nodiscard]] bool Start(Platform::Http::HttpRequest request, double timeoutSeconds, Completion onDone);
    // The same, telling `onProgress` the transfer's progress fraction after each frame's poll.
    using ProgressReport = std::function<void(double fraction)>;
    [[nodiscard]] bool Start(Platform::Http::HttpRequest request, double timeoutSeconds, Completion onDone,
                             ProgressReport onProgress);
    // The same, giving back the transfer's routine (empty when refused): stopping it cancels the
    // transfer in the transport, and `onDone` is never called.
    [[nodiscard]] Platform::RoutineHandle StartStoppable(Platform::Http::HttpRequest request,
                                                         double timeoutSeconds, Completion onDone,
                                                         ProgressReport onProgress);

    // Polls the transport unless it was polled in this frame already.
    void PollOncePerFrame();

private:
    std::shared_ptr<Platform::Http::IHttpTransport> _transport;
    std::int64_t _lastPolledFrame = -1;
};

class PlatformWebRequestProvider final : public IHttpProvider {
public:
    // Seconds a transfer may take before it ends as a network error.
    static constexpr double RequestTimeout = Platform::Http::kDefaultTimeoutSeconds;

    explicit PlatformWebRequestProvider(
        std::shared_ptr<WebRequestFacility> facility = WebRequestFacility::Shared());

    // HEAD and GET: the form becomes the address's query (any query it had is replaced), names
    // and values percent-encoded. POST: the form goes as an URL-encoded body in order. Here, and
    // only here, a null value becomes the empty text (UriUtil::MakeUri, UriUtil::GetWebForm).
    bool CallHead(const std::string& uri, const RequestForm& form, HttpReplyHandler callback) override;
    bool CallGet(const std::string& uri, const RequestForm& form, HttpReplyHandler callback) override;
    bool CallPost(const std::string& uri, const RequestForm& form, HttpReplyHandler callback) override;

    const std::shared_ptr<WebRequestFacility>& Facility() const { return _facility; }

    // The reply of a finished transfer: logged (an error line with the error text, or a debug
    // line with the status and length, never the body), then `Body` and `Error` read from it.
    static HttpResponsePtr BuildResponse(const Platform::Http::HttpResult& result);

private:
    [[nodiscard]] bool Send(Platform::Http::HttpMethod method, const std::string& uri,
                            const RequestForm& form, HttpReplyHandler callback);

    std::shared_ptr<WebRequestFacility> _facility;
};

}  // namespace Engine::Http
