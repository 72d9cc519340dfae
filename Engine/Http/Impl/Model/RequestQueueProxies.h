#pragma once
// The request queue and the list of failed requests.
//
// Requests go out through the queue, one every `RequestSpacing` seconds of game time, without
// waiting for replies. A failed attempt puts the request on the bad-request list: a network
// error is retried at once (up to 3 times), an HTTP failure (or a network error with no retries
// left) asks for the connection-lost message, whose RECONNECT replays the list from its first
// request; every good reply starts the first request of the list again.
//
// A request's reply reaches its handler once per outcome: the good reply, or the failure that
// ends its automatic retries. Silent retries are logged only. A replay is a new outcome and is
// delivered again. A request in flight is never started a second time.
#include "Engine/Http/API/IHttpProvider.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/Routine.h"

#include <deque>
#include <memory>
#include <vector>

namespace Engine::Http {

class PendingRequestProxy : public Quillon::Patterns::Proxy<std::shared_ptr<std::deque<PendingRequest>>> {
public:
    // Seconds of game time between two queued requests.
    static constexpr double RequestSpacing = 0.05;

    explicit PendingRequestProxy(std::shared_ptr<IHttpProvider> transport);

    // The entry point of every call: queued when `useQueue` is set and the routine runner is
    // initialised, else started at once. Nothing happens once the proxy is removed.
    void Request(std::string uri, RequestForm form, HttpReplyHandler onResponse, std::string method,
                 bool useQueue = true);
    // Starts one attempt of the request at once, without the queue.
    void ExecuteRequest(const PendingRequest& request);

    // Whether an attempt of this request is under way.
    bool IsInFlight(const PendingRequest& request) const;
    std::size_t InFlightCount() const { return inFlight_.size(); }
    bool IsQueueRunning() const { return queueRoutine_.IsRunning(); }

    // The spacing of queued requests (the benchmark sets 0: one request a frame).
    double Spacing() const { return spacing_; }
    void SetSpacing(double seconds) { spacing_ = seconds; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    static Platform::Routine QueueRoutine(std::weak_ptr<PendingRequestProxy> weak);
    void ProcessResponse(PendingRequest request, const HttpResponsePtr& response);
    void ForgetInFlight(const PendingRequest& request);

    std::shared_ptr<IHttpProvider> transport_;
    Platform::RoutineHandle queueRoutine_;
    std::vector<PendingRequest> inFlight_;
    double spacing_ = RequestSpacing;
};

class BadRequestProxy : public Quillon::Patterns::Proxy<std::shared_ptr<std::vector<PendingRequest>>> {
public:
    BadRequestProxy() = default;

    // Adds the request unless the same request is on the list already (which then keeps the
    // retry count it was pushed with).
    void Push(const PendingRequest& request);
    void Remove(const PendingRequest& request);
    // The first request; an empty record when the list is empty.
    PendingRequest Peek() const;
    bool IsEmpty() const;
    std::size_t Count() const { return Data ? Data->size() : 0; }
    void Clear();

protected:
    void OnRegister() override;
};

}  // namespace Engine::Http
