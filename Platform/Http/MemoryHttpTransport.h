#pragma once
// An HTTP transport without a network, for unit tests. Every request is kept for inspection.
// A transfer stays in flight until a `Poll` finds an answer for it: an answer given to that very
// transfer (`Answer`), else the time-out once `Advance` has moved its waiting time up to the
// request's time-out, else the next canned answer (`QueueAnswer`, taken in send order), else the
// handler's answer (`SetHandler`; returning nothing keeps the transfer waiting). Transfers sent
// during a `Poll` (from a completion) are answered from the next `Poll` on.
#include "Platform/Http/HttpTransport.h"

#include <deque>
#include <map>

namespace Platform::Http {

class MemoryHttpTransport final : public IHttpTransport {
public:
    using Handler = std::function<std::optional<HttpResult>(const HttpRequest&)>;

    HttpTransferPtr Send(HttpRequest request, HttpCompletion onDone = {}) override;
    void Poll() override;
    bool Cancel(std::uint64_t transferId) override;
    std::size_t InFlightCount() const override { return _inFlight.size(); }
    void WaitForActivity(std::chrono::milliseconds) override {}

    void QueueAnswer(HttpResult answer) { _canned.push_back(std::move(answer)); }
    void SetHandler(Handler handler) { _handler = std::move(handler); }
    // Answers one transfer in flight on the next Poll, whatever is queued. False when that
    // transfer is not in flight.
    [[nodiscard]] bool Answer(std::uint64_t transferId, HttpResult answer);
    // Waiting time passes for the transfers in flight (the engine's clock drives it).
    void Advance(double seconds);

    // Every transfer sent, in send order, done or not.
    const std::vector<std::shared_ptr<HttpTransfer>>& Sent() const { return _sent; }
    std::vector<HttpRequest> Requests() const;
    const HttpRequest& LastRequest() const;  // raises std::out_of_range when nothing was sent
    // Transfers in flight, in send order.
    std::vector<HttpTransferPtr> InFlight() const;
    std::size_t CannedAnswersLeft() const { return _canned.size(); }
    void ClearSent() { _sent.clear(); }

private:
    struct Waiting {
        std::shared_ptr<HttpTransfer> transfer;
        HttpCompletion onDone;
        double waited = 0;
        std::optional<HttpResult> answer;
    };

    std::uint64_t _nextId = 1;
    std::map<std::uint64_t, Waiting> _inFlight;  // ids grow, so this is send order
    std::vector<std::shared_ptr<HttpTransfer>> _sent;
    std::deque<HttpResult> _canned;
    Handler _handler;
};

}  // namespace Platform::Http
