#pragma once
// The request queue and the list of failed requests.
//
// Requests go out through the queue, one every `RequestSpacing` seconds of game time, without
// waiting for replies. A failed attempt puts the request on the bad-request list: a network
// error is retried at once (up to 3 times), an HTTP failure (or a network error with no retries
// left) asks for the connection-lost message, whose RECONNECT replays the list from its first
// request.
//
// Good replies also restart failed requests: a good reply starts the first request of the list
// again in the background. Such a replay is spaced per request (at least `ReplaySpacing` after
// the failure, then twice as long after each replay, up to `MaxReplaySpacing`; the request's own
// success or a RECONNECT resets it), and when it fails again it stays on the list silently (one
// Warn line, no delivery, no new connection-lost message), so a server that keeps refusing one
// call is never flooded. A RECONNECT replays at once and delivers what comes back; a good reply
// to it starts the next request of the list the same way, so one reconnect replays the list in
// order.
//
// The connection-lost message is asked for once per outage: from the first failure that asks for
// it until the player answers it (RECONNECT, or the close button, which end the outage). Later
// failures meanwhile go on the list without a second message; a RECONNECT whose replay fails
// opens a new outage.
//
// Polls (a request with a PollKey, such as the room state asked once a second) are never replayed
// stale: a new poll supersedes every older one of its key, which leaves the queue and the
// bad-request list, and an older attempt that fails afterwards is dropped (no retry, no delivery,
// no message). While an outage lasts, polls back off: the first goes `ReplaySpacing` after the
// last one before it, each next one twice as long after the one before, up to `MaxReplaySpacing`;
// the ones in between are not sent at all. A good reply never replays a poll; RECONNECT does.
//
// A request's reply reaches its handler once per outcome: the good reply, or the failure that
// ends its automatic retries. Silent retries are logged only. A request in flight is never
// started a second time. A response command may refuse a reply that arrived good but cannot be
// used (HttpResponse::Refused): the attempt then counts as an HTTP failure after its delivery.
#include "Engine/Http/API/IHttpProvider.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/Routine.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine::Http {

class PendingRequestProxy : public Quillon::Patterns::Proxy<std::shared_ptr<std::deque<PendingRequest>>> {
public:
    // Seconds of game time between two queued requests.
    static constexpr double RequestSpacing = 0.05;
    // Seconds of game time before a failed request is replayed by another request's good reply,
    // doubled after each such replay up to the maximum.
    static constexpr double ReplaySpacing = 1;
    static constexpr double MaxReplaySpacing = 30;

    explicit PendingRequestProxy(std::shared_ptr<IHttpProvider> transport);

    // The entry point of every call: queued when `useQueue` is set and the routine runner is
    // initialised, else started at once. Nothing happens once the proxy is removed.
    // A non-empty `pollKey` makes the request a poll of that key.
    void Request(std::string uri, RequestForm form, HttpReplyHandler onResponse,
                 std::optional<Platform::Http::HttpMethod> method, bool useQueue = true,
                 std::string pollKey = {});
    // Starts one attempt of the request at once, without the queue (the request's own attempt).
    void ExecuteRequest(const PendingRequest& request);
    // RECONNECT: forgets every replay spacing and starts the first failed request at once (or,
    // when it is under way, lets that attempt deliver its outcome). Its outcome is delivered and
    // a failure opens the connection-lost message again.
    void Reconnect();
    // The player closed the connection-lost message: the outage is over (the list is cleared by
    // its own command).
    void EndOutage();
    // Whether the connection-lost message has been asked for and not answered yet.
    bool InOutage() const { return _outage; }

    // Whether an attempt of this request is under way.
    bool IsInFlight(const PendingRequest& request) const;
    std::size_t InFlightCount() const { return _inFlight.size(); }
    // The number of the attempt started last (0 before the first). Every attempt (queued, retried,
    // replayed, RECONNECT) takes the next number when it starts, and its reply carries it in
    // HttpResponse::AttemptNumber, so a reply can be told from one of an attempt started later.
    std::uint64_t LatestAttemptNumber() const { return _nextAttemptId - 1; }
    bool IsQueueRunning() const { return _queueRoutine.IsRunning(); }

    // The spacing of queued requests (the benchmark sets 0: one request a frame).
    double Spacing() const { return _spacing; }
    void SetSpacing(double seconds) { _spacing = seconds; }

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    // Who started an attempt, which decides what its outcome does.
    enum class Attempt {
        Call,       // the request itself (queued or direct), and its automatic retries
        Replay,     // another request's good reply: spaced, silent when it fails
        Reconnect,  // the player's RECONNECT, or the good reply of such an attempt
    };
    enum class Outcome { Good, NetworkError, HttpFailure };
    struct InFlightAttempt {
        std::uint64_t id = 0;
        PendingRequest request;
        Attempt attempt = Attempt::Call;
    };
    // When a failed request may next be replayed by a good reply, and the gap after that.
    struct ReplayGap {
        PendingRequest request;
        double notBefore = 0;
        double gap = ReplaySpacing;
    };

    static Platform::Routine QueueRoutine(std::weak_ptr<PendingRequestProxy> weak);
    void Start(const PendingRequest& request, Attempt attempt);
    void ProcessResponse(std::uint64_t attemptId, const HttpResponsePtr& response);
    // After a good reply: the first failed request again, when spacing (or a reconnect) allows.
    void ReplayFirstBadRequest(Attempt after);
    // A failure that is the attempt's outcome: delivered (by the caller) and shown, or, for a
    // replay, kept silently.
    void NoteFailure(const PendingRequest& request, Attempt attempt, std::string_view why);
    ReplayGap& GapOf(const PendingRequest& request);
    void ForgetGap(const PendingRequest& request);
    // A poll: false when the outage's back-off holds it back; else every older poll of its key
    // is superseded by this one.
    bool AdmitPoll(const PendingRequest& request);
    // A poll whose key has seen a newer request since.
    bool IsSuperseded(const PendingRequest& request) const;

    std::shared_ptr<IHttpProvider> _transport;
    Platform::RoutineHandle _queueRoutine;
    std::vector<InFlightAttempt> _inFlight;
    std::vector<ReplayGap> _gaps;
    // Per poll key: the form of its newest request, and while an outage lasts when the next may go.
    struct PollState {
        std::string key;
        RequestForm newest;
        double lastSent = 0;
        double notBefore = 0;
        double gap = 0;  // 0: no poll of the outage has gone yet
    };
    std::vector<PollState> _polls;
    bool _outage = false;
    double _outageSince = 0;
    std::uint64_t _nextAttemptId = 1;
    double _spacing = RequestSpacing;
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
    // The first request that is not a poll; an empty record when there is none.
    PendingRequest FirstNotPoll() const;
    bool IsEmpty() const;
    bool Contains(const PendingRequest& request) const;
    // Drops every request of this poll key.
    void RemovePolls(const std::string& pollKey);
    std::size_t Count() const { return Data ? Data->size() : 0; }
    void Clear();

protected:
    void OnRegister() override;
};

}  // namespace Engine::Http
