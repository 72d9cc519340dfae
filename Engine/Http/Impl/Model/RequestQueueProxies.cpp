#include "Engine/Http/Impl/Model/RequestQueueProxies.h"

#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/Impl/Model/PlatformWebRequestProvider.h"
#include "Engine/Utils/Impl/AsyncCall.h"
#include "Engine/Utils/Impl/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::Http {
namespace {

using Utils::AsyncCall;
using Utils::Log;

// The statuses that count as a failed attempt; every other one (401, 405, 501 among them) is a
// good reply as far as the queue is concerned.
bool IsFailedStatus(std::int64_t status) {
    switch (status) {
    case 400: case 403: case 404: case 408: case 500: case 502: case 503: case 504: return true;
    default: return false;
    }
}

}  // namespace

// ---- PendingRequestProxy ----

PendingRequestProxy::PendingRequestProxy(std::shared_ptr<IHttpProvider> transport) : transport_(std::move(transport)) {}

void PendingRequestProxy::OnRegister() { Data = std::make_shared<std::deque<PendingRequest>>(); }

void PendingRequestProxy::OnRemove() {
    if (queueRoutine_.IsRunning()) AsyncCall::StopRoutine(queueRoutine_);
    queueRoutine_ = {};
    transport_.reset();
    Data.reset();
    inFlight_.clear();
}

void PendingRequestProxy::Request(std::string uri, RequestForm form, HttpReplyHandler onResponse, std::string method,
                                  bool useQueue) {
    if (!transport_) return;
    PendingRequest request;
    request.Method = std::move(method);
    request.Uri = std::move(uri);
    request.FormFields = std::move(form);
    if (onResponse) request.OnResponse = std::make_shared<const HttpReplyHandler>(std::move(onResponse));

    if (useQueue && AsyncCall::IsInitialized() && Data) {
        Data->push_back(std::move(request));
        if (!queueRoutine_.IsRunning()) {
            auto self = std::static_pointer_cast<PendingRequestProxy>(shared_from_this());
            queueRoutine_ = AsyncCall::StartRoutine(QueueRoutine(self));
        }
        return;
    }
    ExecuteRequest(request);
}

Platform::Routine PendingRequestProxy::QueueRoutine(std::weak_ptr<PendingRequestProxy> weak) {
    for (;;) {
        double spacing = 0;
        {
            const auto self = weak.lock();
            if (!self || !self->Data || self->Data->empty()) co_return;
            PendingRequest next = std::move(self->Data->front());
            self->Data->pop_front();
            self->ExecuteRequest(next);
            spacing = self->spacing_;
        }
        co_await Platform::WaitSeconds{spacing};
    }
}

void PendingRequestProxy::ExecuteRequest(const PendingRequest& request) {
    if (!transport_) return;
    Log::Info(AddressForLog(request.Uri));

    using Call = bool (IHttpProvider::*)(const std::string&, const RequestForm&, HttpReplyHandler);
    Call call = nullptr;
    if (request.Method == "HEAD") call = &IHttpProvider::CallHead;
    else if (request.Method == "GET") call = &IHttpProvider::CallGet;
    else if (request.Method == "POST") call = &IHttpProvider::CallPost;
    if (!call) {
        Log::Error("The request method \"{0}\" is unsupported", request.Method);
        return;
    }

    // Marked before the transport is asked, so that a reply given at once finds it in flight.
    inFlight_.push_back(request);
    auto weak = std::weak_ptr<PendingRequestProxy>(std::static_pointer_cast<PendingRequestProxy>(shared_from_this()));
    const auto transport = transport_;
    const bool started = ((*transport).*call)(request.Uri, request.FormFields, [weak, request](const HttpResponsePtr& response) {
        if (const auto self = weak.lock()) self->ProcessResponse(request, response);
    });
    if (!started) ForgetInFlight(request);
}

bool PendingRequestProxy::IsInFlight(const PendingRequest& request) const {
    return std::find(inFlight_.begin(), inFlight_.end(), request) != inFlight_.end();
}

void PendingRequestProxy::ForgetInFlight(const PendingRequest& request) {
    const auto it = std::find(inFlight_.begin(), inFlight_.end(), request);
    if (it != inFlight_.end()) inFlight_.erase(it);
}

void PendingRequestProxy::ProcessResponse(PendingRequest request, const HttpResponsePtr& response) {
    ForgetInFlight(request);
    // Removed meanwhile: the reply is dropped.
    if (!transport_ || !Facade()) return;

    const bool networkError = response->IsNetworkError;
    const bool failed = networkError || IsFailedStatus(response->StatusCode);
    if (const auto bad = GetProxy<BadRequestProxy>()) {
        if (failed) {
            bad->Push(request);
            if (networkError && request.CanAutoRetry()) {
                // Retried at once and silently: only the attempt that ends the retries is the
                // request's outcome.
                request.AutoRetry();
                Log::Warn("The request to {0} failed with a network error; retrying ({1} left)",
                          AddressForLog(request.Uri), request.RemainingRetries);
                ExecuteRequest(request);
                return;
            }
            SendNotice(HttpNoticeKey::InternetConnectionProblem);
        } else {
            bad->Remove(request);
            if (!bad->IsEmpty()) {
                const PendingRequest first = bad->Peek();
                if (!IsInFlight(first)) ExecuteRequest(first);
            }
        }
    }
    if (request.OnResponse && *request.OnResponse) (*request.OnResponse)(response);
}

// ---- BadRequestProxy ----

void BadRequestProxy::OnRegister() { Data = std::make_shared<std::vector<PendingRequest>>(); }

void BadRequestProxy::Push(const PendingRequest& request) {
    if (!Data) return;
    if (std::find(Data->begin(), Data->end(), request) == Data->end()) Data->push_back(request);
}

void BadRequestProxy::Remove(const PendingRequest& request) {
    if (!Data) return;
    const auto it = std::find(Data->begin(), Data->end(), request);
    if (it != Data->end()) Data->erase(it);
}

PendingRequest BadRequestProxy::Peek() const { return IsEmpty() ? PendingRequest{} : Data->front(); }

bool BadRequestProxy::IsEmpty() const { return !Data || Data->empty(); }

void BadRequestProxy::Clear() {
    if (Data) Data->clear();
}

}  // namespace Engine::Http
