/*
 * Carries out provider calls as transfers that advance with the frames. Send puts the fields into
 * the address or the body and starts a routine on the facility; the routine polls the transport,
 * watches the time limit and completes with a result, which BuildResponse turns into the reply for
 * the caller. Providers may share one facility, and its transport is polled once a frame however
 * many transfers are waiting. The facility has to be owned by a shared_ptr, since its routines
 * keep it alive.
 */
#include "Engine/Http/API/PlatformWebRequestProvider.h"

#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/UriUtil.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Http/CurlHttpTransport.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <mutex>

namespace Engine::Http {
namespace {

using Platform::Http::HttpMethod;
using Platform::Http::HttpRequest;
using Platform::Http::HttpResult;
using Utils::AsyncCall;
using Utils::Log;

// Guards the shared pointer alone, not the facility behind it.
std::mutex sharedMutex;
std::shared_ptr<WebRequestFacility> sharedFacility;

// Real time: the steady clock, which fast mode leaves running at its own pace.
double RealNow() {
    return std::chrono::duration<double>(Platform::Clock::SteadyNow().time_since_epoch()).count();
}

// Cancels a transfer whose routine is stopped before the transfer is done.
struct TransferGuard {
    // Owned here so that the transport still exists when the destructor has to cancel on it.
    std::shared_ptr<WebRequestFacility> facility;
    Platform::Http::HttpTransferPtr transfer;
    bool armed = true;

    // Does its work when the routine is destroyed while suspended. A routine that runs to its end
    // disarms the guard first.
    ~TransferGuard() {
        if (armed && transfer && !transfer->IsDone()) facility->Transport().Cancel(transfer->Id());
    }
};

// The parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the first suspension.
Platform::Routine RunTransfer(std::shared_ptr<WebRequestFacility> facility, HttpRequest request,
                              double timeoutSeconds, WebRequestFacility::Completion onDone,
                              WebRequestFacility::ProgressReport onProgress) {
    TransferGuard guard{facility, facility->Transport().Send(std::move(request))};
    const double started = RealNow();
    HttpResult result;
    for (;;) {
        // Never answered within the send: the reply comes from a later frame's poll.
        co_await Platform::NextFrame{};
        facility->PollOncePerFrame();
        // Completion is tested before the time limit, so a reply that arrives in the very frame
        // the limit is reached still counts.
        if (guard.transfer->IsDone()) {
            result = guard.transfer->Result();
            break;
        }
        if (onProgress) onProgress(guard.transfer->Progress());
        // Zero or less switches this check off. With a limit of 30, a transfer started at 100.0 is
        // cancelled in the first frame at or after 130.0, provided it is not done by then.
        if (timeoutSeconds > 0 && RealNow() - started >= timeoutSeconds) {
            facility->Transport().Cancel(guard.transfer->Id());
            result = Platform::Http::MakeTimeoutError(timeoutSeconds);
            break;
        }
    }
    // Disarmed before the completion runs: a timed-out transfer has been cancelled already, and
    // nothing should be cancelled if the completion leads to this routine being stopped.
    guard.armed = false;
    guard.transfer.reset();
    if (onDone) onDone(result);
}

}  // namespace

std::string AddressForLog(std::string_view uri) {
    return std::string(uri.substr(0, uri.find_first_of("?#")));
}

// ---- WebRequestFacility ----

WebRequestFacility::WebRequestFacility(std::shared_ptr<Platform::Http::IHttpTransport> transport)
    : _transport(std::move(transport)) {}

std::shared_ptr<WebRequestFacility> WebRequestFacility::Shared() {
    std::lock_guard lock(sharedMutex);
    // The curl transport is made on first use only, so a facility set beforehand through SetShared
    // keeps it from being created. After SetShared with null, the next call here builds a new one.
    if (!sharedFacility)
        sharedFacility =
            std::make_shared<WebRequestFacility>(std::make_shared<Platform::Http::CurlHttpTransport>());
    return sharedFacility;
}

void WebRequestFacility::SetShared(std::shared_ptr<WebRequestFacility> facility) {
    std::lock_guard lock(sharedMutex);
    // Holders of the earlier facility keep it; only later calls of Shared see the change.
    sharedFacility = std::move(facility);
}

bool WebRequestFacility::Start(HttpRequest request, double timeoutSeconds, Completion onDone) {
    return Start(std::move(request), timeoutSeconds, std::move(onDone), {});
}

bool WebRequestFacility::Start(HttpRequest request, double timeoutSeconds, Completion onDone,
                               ProgressReport onProgress) {
    // True says only that a routine was started. How the transfer went is told to onDone.
    return static_cast<bool>(
        StartStoppable(std::move(request), timeoutSeconds, std::move(onDone), std::move(onProgress)));
}

Platform::RoutineHandle WebRequestFacility::StartStoppable(HttpRequest request, double timeoutSeconds,
                                                           Completion onDone, ProgressReport onProgress) {
    // The transport enforces the same limit itself; the routine's check on the clock source
    // decides in tests, where the steady clock is a manual one.
    request.timeoutSeconds = timeoutSeconds;
    // Fails when no shared_ptr owns the facility. An empty handle is then returned and the
    // completion is not called.
    const auto self = weak_from_this().lock();
    if (!self) return {};
    return AsyncCall::StartRoutine(
        RunTransfer(self, std::move(request), timeoutSeconds, std::move(onDone), std::move(onProgress)));
}

void WebRequestFacility::PollOncePerFrame() {
    const auto* engine = Platform::GameEngine::Current();
    const std::int64_t frame = engine ? engine->FrameCount() : -1;
    // Each waiting transfer asks for a poll, and the first one in a frame gets it: three transfers
    // in frame 12 make one Poll. Without an engine there is no frame to compare, so each ask
    // polls.
    if (engine && frame == _lastPolledFrame) return;
    _lastPolledFrame = frame;
    _transport->Poll();
}

// ---- PlatformWebRequestProvider ----

PlatformWebRequestProvider::PlatformWebRequestProvider(std::shared_ptr<WebRequestFacility> facility)
    : _facility(std::move(facility)) {}

bool PlatformWebRequestProvider::CallHead(const std::string& uri, const RequestForm& form,
                                          HttpReplyHandler callback) {
    return Send(HttpMethod::Head, uri, form, std::move(callback));
}

bool PlatformWebRequestProvider::CallGet(const std::string& uri, const RequestForm& form,
                                         HttpReplyHandler callback) {
    return Send(HttpMethod::Get, uri, form, std::move(callback));
}

bool PlatformWebRequestProvider::CallPost(const std::string& uri, const RequestForm& form,
                                          HttpReplyHandler callback) {
    return Send(HttpMethod::Post, uri, form, std::move(callback));
}

// POST carries the fields in its body, GET and HEAD in the address. False means that no transfer
// was started and the callback will not be called; the queue relies on this to forget the attempt.
bool PlatformWebRequestProvider::Send(HttpMethod method, const std::string& uri, const RequestForm& form,
                                      HttpReplyHandler callback) {
    if (!_facility) return false;
    // The null-to-empty step of the client's forms: the wire form holds texts only.
    static const Utils::FormFieldList kNoFields;
    const Utils::FormFieldList& fields = form ? *form : kNoFields;

    HttpRequest request;
    request.method = method;
    if (method == HttpMethod::Post) {
        request.url = uri;
        request.form = Utils::UriUtil::GetWebForm(fields);
    } else {
        try {
            request.url = Utils::UriUtil::MakeUri(uri, fields);
        } catch (const std::exception&) {
            // Not an absolute address: the transport fails it as a network error.
            request.url = uri;
        }
    }
    // Failures take the same way as good replies: a time-out is a result too, so the callback gets
    // a response built from it.
    return _facility->Start(std::move(request), RequestTimeout,
                            [callback = std::move(callback)](const HttpResult& result) {
                                HttpResponsePtr response = BuildResponse(result);
                                if (callback) callback(response);
                            });
}

HttpResponsePtr PlatformWebRequestProvider::BuildResponse(const HttpResult& result) {
    // The three signs of failure affect only what is logged. The body, the status and the network
    // flag go into the response either way, and the queue judges them itself.
    if (result.networkError || result.IsHttpError() || !result.errorText.empty()) {
        Log::Error("Http error: {0}", result.errorText);
    } else {
        // The reply itself may carry the player's session key and the server's keys: never logged.
        Log::Debug("Response: status {0}, {1} bytes", result.statusCode, result.body.size());
    }
    return HttpResponse::FromReply(result.body, result.statusCode, result.networkError);
}

}  // namespace Engine::Http
