/*
 * Sends requests one after another with a pause between them and looks after those that fail.
 * Request admits and queues a record, QueueRoutine takes it out, Start hands it to the provider,
 * and ProcessResponse sorts the reply by the attempt's id. A failed record goes on the list of
 * BadRequestProxy, from which a later good reply or the player's reconnect sends it again. The
 * outage flag limits the connection-lost message to one per outage and slows polls down. Records
 * are compared by value, and the same record may stand in the in-flight, bad-request and gap lists
 * at once.
 */
#include "Engine/Http/API/RequestQueueProxies.h"

#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Engine/GameEngine.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::Http {
namespace {

using Platform::Http::HttpMethod;
using Utils::AsyncCall;
using Utils::Log;

// The statuses that count as a failed attempt; every other one (401, 405, 501 among them) is a
// good reply as far as the queue is concerned.
bool IsFailedStatus(std::int64_t status) {
    switch (status) {
        case 400:
        case 403:
        case 404:
        case 408:
        case 500:
        case 502:
        case 503:
        case 504:
            return true;
        default:
            return false;
    }
}

// Unscaled game time: replays are spaced on the frames' clock, which a paused game does not stop.
double Now() {
    const auto* engine = Platform::GameEngine::Current();
    // Without an engine the time stands at 0.
    return engine ? engine->UnscaledTime() : 0;
}

// A poll key's state, const or not; null when the key has not been polled.
template <typename Polls>
auto* PollOf(Polls& polls, std::string_view key) {
    // The result points into the list itself, so it should be used up before anything is added to
    // or removed from that list.
    const auto it = std::find_if(polls.begin(), polls.end(), [&](const auto& p) { return p.key == key; });
    return it == polls.end() ? nullptr : &*it;
}
}  // namespace

// ---- PendingRequestProxy ----

PendingRequestProxy::PendingRequestProxy(std::shared_ptr<IHttpProvider> transport)
    : _transport(std::move(transport)) {}

void PendingRequestProxy::OnRegister() {
    // The queue exists from here until OnRemove. Other methods take a null Data to mean that the
    // proxy is not registered.
    Data = std::make_shared<std::deque<PendingRequest>>();
}

void PendingRequestProxy::OnRemove() {
    // The routine is stopped before the state it works on goes away. Clearing the in-flight list
    // makes a late reply find no attempt, and so it is dropped.
    if (_queueRoutine.IsRunning()) AsyncCall::StopRoutine(_queueRoutine);
    _queueRoutine = {};
    _transport.reset();
    Data.reset();
    _inFlight.clear();
    _gaps.clear();
    _polls.clear();
    _outage = false;
}

void PendingRequestProxy::Request(std::string uri, RequestForm form, HttpReplyHandler onResponse,
                                  std::optional<HttpMethod> method, bool useQueue, std::string pollKey) {
    if (!_transport) return;
    PendingRequest request;
    request.Method = method;
    request.Uri = std::move(uri);
    request.FormFields = std::move(form);
    request.PollKey = std::move(pollKey);
    // Shared, so the copies of this record on the various lists all refer to one handler.
    if (onResponse) request.OnResponse = std::make_shared<const HttpReplyHandler>(std::move(onResponse));
    // A poll refused here ends silently: it is not queued and its handler gets no reply.
    if (!request.PollKey.empty() && !AdmitPoll(request)) return;

    // Without the routine facility or before registration there is nothing to space requests with,
    // so the request is sent at once.
    if (useQueue && AsyncCall::IsInitialized() && Data) {
        Data->push_back(std::move(request));
        // One routine drains the queue. It ends when it finds the queue empty, and the next
        // request starts a new one; a second beside it would break the spacing.
        if (!_queueRoutine.IsRunning()) {
            auto self = std::static_pointer_cast<PendingRequestProxy>(shared_from_this());
            _queueRoutine = AsyncCall::StartRoutine(QueueRoutine(self));
        }
        return;
    }
    ExecuteRequest(request);
}

Platform::Routine PendingRequestProxy::QueueRoutine(std::weak_ptr<PendingRequestProxy> weak) {
    for (;;) {
        double spacing = 0;
        {
            // The strong reference lives only inside this block. Held across the wait, it would
            // keep a removed proxy alive.
            const auto self = weak.lock();
            if (!self || !self->Data || self->Data->empty()) co_return;
            // Taken off the queue before it is sent, because sending can lead back into code that
            // changes the queue.
            PendingRequest next = std::move(self->Data->front());
            self->Data->pop_front();
            self->ExecuteRequest(next);
            spacing = self->_spacing;
        }
        // Waits after the last request as well: one queued right after it finds the routine still
        // running and leaves only when the pause is over.
        co_await Platform::WaitSeconds{spacing};
    }
}

void PendingRequestProxy::ExecuteRequest(const PendingRequest& request) {
    Start(request, Attempt::Call);
}

// Decides whether a poll may go now, and if so clears away the older polls of its key. Outside an
// outage it is always admitted. During one the allowed times move further and further apart.
bool PendingRequestProxy::AdmitPoll(const PendingRequest& request) {
    auto* it = PollOf(_polls, request.PollKey);
    if (!it) it = &_polls.emplace_back(PollState{request.PollKey, nullptr, 0, 0, 0});
    const double now = Now();
    if (_outage) {
        if (it->gap == 0) {
            it->gap = ReplaySpacing;
            // Counts the first wait from the last poll, but from no earlier than one spacing
            // before the outage. If ReplaySpacing were 10 and the outage began at 100, a poll last
            // sent at 95 could go at 105, and one last sent at 50 at 100.
            it->notBefore = std::max(it->lastSent, _outageSince - ReplaySpacing) + ReplaySpacing;
        }
        // A poll's timer and the frames never meet to the millisecond.
        constexpr double slack = 0.05;
        // With notBefore at 105, a poll at 104.96 passes and one at 104.90 is refused.
        if (now + slack < it->notBefore) return false;
        // Doubled before use, so the first poll let through in an outage is followed by a wait of
        // two spacings, the next by four, up to MaxReplaySpacing.
        it->gap = std::min(it->gap * 2, MaxReplaySpacing);
        it->notBefore = now + it->gap;
        Log::Info(fmt::format(
            "The connection is lost: the poll {0} goes now, the next in {1:.0f} s at the earliest",
            AddressForLog(request.Uri), it->gap));
    }
    // Only the newest poll of a key counts: the older ones are neither sent nor replayed.
    it->newest = request.FormFields;
    it->lastSent = now;
    // Queued, failed and spaced records of this key all go. An older poll already in flight is not
    // stopped; IsSuperseded recognises it when its reply comes.
    if (Data)
        std::erase_if(*Data, [&](const PendingRequest& queued) { return queued.PollKey == request.PollKey; });
    if (Facade())
        if (const auto bad = GetProxy<BadRequestProxy>()) bad->RemovePolls(request.PollKey);
    std::erase_if(_gaps, [&](const ReplayGap& g) { return g.request.PollKey == request.PollKey; });
    return true;
}

bool PendingRequestProxy::IsSuperseded(const PendingRequest& request) const {
    if (request.PollKey.empty()) return false;
    const auto* poll = PollOf(_polls, request.PollKey);
    // Compares the form objects, not their fields. After polls A and B of one key, newest is B's
    // form, so A counts as superseded even if both hold the same values.
    return poll && poll->newest != request.FormFields;
}

// A gap of 0 is also the mark that a poll has not been slowed yet, so the next outage starts again
// from ReplaySpacing.
void PendingRequestProxy::EndOutage() {
    _outage = false;
    for (auto& poll : _polls) {
        poll.gap = 0;
        poll.notBefore = 0;
    }
}

void PendingRequestProxy::Reconnect() {
    EndOutage();
    // The player's request overrides the waits collected so far, and later failures start again
    // from the shortest one.
    _gaps.clear();
    const auto bad = GetProxy<BadRequestProxy>();
    if (!bad || bad->IsEmpty()) return;
    // Only the first record is started. Its good reply starts the next one through
    // ReplayFirstBadRequest, so the list is worked off one at a time until it is empty or a
    // request fails.
    const PendingRequest first = bad->Peek();
    const auto running = std::find_if(_inFlight.begin(), _inFlight.end(),
                                      [&](const InFlightAttempt& a) { return a.request == first; });
    if (running != _inFlight.end()) {
        // Never started twice: the attempt under way becomes the reconnect's.
        running->attempt = Attempt::Reconnect;
        return;
    }
    Start(first, Attempt::Reconnect);
}

void PendingRequestProxy::Start(const PendingRequest& request, Attempt attempt) {
    if (!_transport) return;
    Log::Info(AddressForLog(request.Uri), __FILE__, "ExecuteRequest");

    using Call = bool (IHttpProvider::*)(const std::string&, const RequestForm&, HttpReplyHandler);
    Call call = nullptr;
    if (request.Method) {
        switch (*request.Method) {
            case HttpMethod::Head:
                call = &IHttpProvider::CallHead;
                break;
            case HttpMethod::Get:
                call = &IHttpProvider::CallGet;
                break;
            case HttpMethod::Post:
                call = &IHttpProvider::CallPost;
                break;
        }
    }
    if (!call) {
        // A configuration's unknown method is refused when the call is made; a record without one
        // can only come from outside the services.
        Log::Error("The request method \"\" is unsupported", __FILE__, "ExecuteRequest");
        return;
    }

    // Marked before the transport is asked, so that a reply given at once finds it in flight.
    const std::uint64_t id = _nextAttemptId++;
    _inFlight.push_back({id, request, attempt});
    // A weak pointer, because the transfer may still be running when the proxy is gone.
    auto weak =
        std::weak_ptr<PendingRequestProxy>(std::static_pointer_cast<PendingRequestProxy>(shared_from_this()));
    // A local copy keeps the provider alive through the call: a reply given at once could remove
    // this proxy and reset _transport.
    const auto transport = _transport;
    const bool started =
        ((*transport).*call)(request.Uri, request.FormFields, [weak, id](const HttpResponsePtr& response) {
            if (const auto self = weak.lock()) self->ProcessResponse(id, response);
        });
    // No reply will come for an attempt that did not start. Left on the list, it would look in
    // flight for good and block later replays of the same record.
    if (!started) std::erase_if(_inFlight, [id](const InFlightAttempt& a) { return a.id == id; });
}

bool PendingRequestProxy::IsInFlight(const PendingRequest& request) const {
    return std::any_of(_inFlight.begin(), _inFlight.end(),
                       [&](const InFlightAttempt& a) { return a.request == request; });
}

PendingRequestProxy::ReplayGap& PendingRequestProxy::GapOf(const PendingRequest& request) {
    const auto it =
        std::find_if(_gaps.begin(), _gaps.end(), [&](const ReplayGap& g) { return g.request == request; });
    if (it != _gaps.end()) return *it;
    // The first failure sets the earliest replay one spacing ahead: if ReplaySpacing were 10, a
    // failure at 100 could be replayed from 110. An existing entry is returned unchanged, so
    // repeated failures do not shorten a wait.
    return _gaps.emplace_back(ReplayGap{request, Now() + ReplaySpacing, ReplaySpacing});
}

void PendingRequestProxy::ForgetGap(const PendingRequest& request) {
    std::erase_if(_gaps, [&](const ReplayGap& g) { return g.request == request; });
}

void PendingRequestProxy::ProcessResponse(std::uint64_t attemptId, const HttpResponsePtr& response) {
    const auto it = std::find_if(_inFlight.begin(), _inFlight.end(),
                                 [attemptId](const InFlightAttempt& a) { return a.id == attemptId; });
    // Forgotten (the proxy was removed meanwhile): the reply is dropped.
    if (it == _inFlight.end()) return;
    const Attempt attempt = it->attempt;
    PendingRequest request = std::move(it->request);
    // Taken off the list before anything else happens, since a retry, a replay or the handler may
    // start new attempts and so change the list, which would make the iterator invalid.
    _inFlight.erase(it);
    if (!_transport || !Facade() || !response) return;
    response->AttemptNumber = attemptId;
    response->RequestForm = request.FormFields;

    // A network error outranks the status, so only replies that are not network errors are judged
    // by their code.
    const Outcome outcome = response->IsNetworkError               ? Outcome::NetworkError
                            : IsFailedStatus(response->StatusCode) ? Outcome::HttpFailure
                                                                   : Outcome::Good;
    // Only failures are dropped. A good reply to an older poll is still delivered.
    if (outcome != Outcome::Good && IsSuperseded(request)) {
        Log::Info(fmt::format("The poll {0} failed after a newer one was made: dropped",
                              AddressForLog(request.Uri)));
        return;
    }
    // Without a bad-request list there are no retries, no message and no replays, and the reply
    // simply goes to its handler.
    if (const auto bad = GetProxy<BadRequestProxy>()) {
        if (outcome != Outcome::Good) {
            // Listed even before an automatic retry. Push ignores a record already there, and a
            // good reply to the retry takes it off again.
            bad->Push(request);
            // Only network errors are retried at once; a failing status has come from a server
            // that did answer. Replays are left out because their own growing gap spaces them.
            if (attempt != Attempt::Replay && outcome == Outcome::NetworkError && request.CanAutoRetry()) {
                // Retried at once and silently: only the attempt that ends the retries is the
                // request's outcome.
                request.AutoRetry();
                Log::Warn(fmt::format("The request to {0} failed with a network error; retrying ({1} left)",
                                      AddressForLog(request.Uri), request.RemainingRetries));
                Start(request, attempt);
                return;
            }
            NoteFailure(request, attempt,
                        outcome == Outcome::NetworkError ? std::string("a network error")
                                                         : fmt::format("status {0}", response->StatusCode));
            // The handler was already told of the failure when the request first ended up on the
            // list, so a failed replay is not reported again. A replay that succeeds is delivered.
            if (attempt == Attempt::Replay) return;
        } else {
            // Removed first, so that the replay picks the next record and not the one just
            // answered.
            bad->Remove(request);
            ReplayFirstBadRequest(attempt);
        }
    }
    // Runs before Refused is read below, because it is the command behind this handler that sets
    // the mark. A handler that postponed its work would set it too late.
    if (request.OnResponse && *request.OnResponse) (*request.OnResponse)(response);

    // Checked again because the handler may have removed this proxy.
    if (outcome != Outcome::Good || !_transport || !Facade()) return;
    const auto bad = GetProxy<BadRequestProxy>();
    if (!bad) return;
    if (response->Refused) {
        // A good reply its command could not use: failed after all, and kept for a replay.
        bad->Push(request);
        // Can raise the connection-lost message just as a failed status does, although the server
        // did answer.
        NoteFailure(request, attempt, "a reply its command refused");
    } else {
        // A later failure of the same request then starts from the shortest wait again.
        ForgetGap(request);
    }
}

void PendingRequestProxy::NoteFailure(const PendingRequest& request, Attempt attempt, std::string_view why) {
    // Fetched for each kind of failure, because this also creates the entry that holds back the
    // first replay.
    const ReplayGap& gap = GapOf(request);
    if (attempt == Attempt::Replay) {
        Log::Warn(
            fmt::format("The replay of the request to {0} failed again with {1}; it stays on the bad-request "
                        "list, to be replayed in {2:.0f} s at the earliest",
                        AddressForLog(request.Uri), why, std::max(0.0, gap.notBefore - Now())));
        return;
    }
    if (_outage) {
        Log::Warn(
            fmt::format("The request to {0} failed with {1}; it waits on the bad-request list for the "
                        "connection-lost message already shown",
                        AddressForLog(request.Uri), why));
        return;
    }
    // Set before the notice is sent: a command run by it may call EndOutage, and setting the flag
    // afterwards would undo that.
    _outage = true;
    _outageSince = Now();
    SendNotice(HttpNoticeKey::InternetConnectionProblem);
}

// Called after a good reply, as a sign that the server can be reached; no timer starts replays.
// One call starts at most one request.
void PendingRequestProxy::ReplayFirstBadRequest(Attempt after) {
    const auto bad = GetProxy<BadRequestProxy>();
    if (!bad) return;
    // Drops the waits of requests that have left the list, so they do not apply if the same
    // request fails again later.
    std::erase_if(_gaps, [&](const ReplayGap& g) { return !bad->Contains(g.request); });
    // A poll waits for RECONNECT or its own next ask: a good reply never replays it.
    const PendingRequest first = after == Attempt::Reconnect ? bad->Peek() : bad->FirstNotPoll();
    if (first.IsEmpty() || IsInFlight(first)) return;
    if (after == Attempt::Reconnect) {
        // The player asked for the whole list: the next one goes at once, and is delivered.
        Start(first, Attempt::Reconnect);
        return;
    }
    ReplayGap& gap = GapOf(first);
    const double now = Now();
    if (now < gap.notBefore) return;
    // Doubled when the replay starts, not when it fails. If ReplaySpacing were 10 and the maximum
    // at least 20, a failure at 100 allows a replay from 110; a good reply at 104 starts none, and
    // one at 112 does and moves the next to 132.
    gap.gap = std::min(gap.gap * 2, MaxReplaySpacing);
    gap.notBefore = now + gap.gap;
    Start(first, Attempt::Replay);
}

// ---- BadRequestProxy ----

void BadRequestProxy::OnRegister() {
    Data = std::make_shared<std::vector<PendingRequest>>();
}

void BadRequestProxy::Push(const PendingRequest& request) {
    if (!Data) return;
    // A record already listed keeps its place, so the list stays in the order of first failure and
    // holds no duplicates.
    if (!Contains(request)) Data->push_back(request);
}

void BadRequestProxy::RemovePolls(const std::string& pollKey) {
    // Ordinary requests have an empty key, so an empty argument would match and remove all of
    // them.
    if (Data && !pollKey.empty())
        std::erase_if(*Data, [&](const PendingRequest& request) { return request.PollKey == pollKey; });
}

void BadRequestProxy::Remove(const PendingRequest& request) {
    if (!Data) return;
    const auto it = std::find(Data->begin(), Data->end(), request);
    // Erasing one match is enough, since Push lets no duplicates in.
    if (it != Data->end()) Data->erase(it);
}

PendingRequest BadRequestProxy::FirstNotPoll() const {
    if (Data)
        for (const auto& request : *Data)
            if (request.PollKey.empty()) return request;
    // An empty record stands for "none"; ReplayFirstBadRequest tests for it with IsEmpty.
    return {};
}

PendingRequest BadRequestProxy::Peek() const {
    // Returns a copy, so the caller's record stays valid when the list changes under it.
    return IsEmpty() ? PendingRequest{} : Data->front();
}

bool BadRequestProxy::IsEmpty() const {
    return !Data || Data->empty();
}

bool BadRequestProxy::Contains(const PendingRequest& request) const {
    return Data && std::find(Data->begin(), Data->end(), request) != Data->end();
}

void BadRequestProxy::Clear() {
    // Only forgets the records. An attempt already under way goes on, and puts its record back if
    // it fails.
    if (Data) Data->clear();
}

}  // namespace Engine::Http
