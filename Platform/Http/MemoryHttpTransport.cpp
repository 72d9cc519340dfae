#include "Platform/Http/MemoryHttpTransport.h"

#include <stdexcept>

namespace Platform::Http {

HttpTransferPtr MemoryHttpTransport::Send(HttpRequest request, HttpCompletion onDone) {
    auto transfer = std::make_shared<HttpTransfer>(nextId_++, std::move(request));
    sent_.push_back(transfer);
    inFlight_.emplace(transfer->Id(), Waiting{transfer, std::move(onDone), 0, std::nullopt});
    return transfer;
}

void MemoryHttpTransport::Poll() {
    // Only the transfers in flight when this Poll starts; completions may send more.
    std::vector<std::uint64_t> ids;
    ids.reserve(inFlight_.size());
    for (const auto& [id, waiting] : inFlight_) ids.push_back(id);

    for (const auto id : ids) {
        const auto it = inFlight_.find(id);
        if (it == inFlight_.end()) continue;  // cancelled by an earlier completion
        Waiting& waiting = it->second;
        std::optional<HttpResult> result = std::move(waiting.answer);
        const double timeout = waiting.transfer->Request().timeoutSeconds;
        if (!result && timeout > 0 && waiting.waited >= timeout) result = MakeTimeoutError(timeout);
        if (!result && !canned_.empty()) {
            result = std::move(canned_.front());
            canned_.pop_front();
        }
        if (!result && handler_) result = handler_(waiting.transfer->Request());
        if (!result) continue;

        Waiting done = std::move(waiting);
        inFlight_.erase(it);
        DeliverHttpResult(*done.transfer, std::move(*result), done.onDone);
    }
}

bool MemoryHttpTransport::Cancel(std::uint64_t transferId) {
    const auto it = inFlight_.find(transferId);
    if (it == inFlight_.end()) return false;
    it->second.transfer->Complete(MakeNetworkError("Transfer cancelled"));
    inFlight_.erase(it);
    return true;
}

bool MemoryHttpTransport::Answer(std::uint64_t transferId, HttpResult answer) {
    const auto it = inFlight_.find(transferId);
    if (it == inFlight_.end()) return false;
    it->second.answer = std::move(answer);
    return true;
}

void MemoryHttpTransport::Advance(double seconds) {
    for (auto& [id, waiting] : inFlight_) waiting.waited += seconds;
}

std::vector<HttpRequest> MemoryHttpTransport::Requests() const {
    std::vector<HttpRequest> requests;
    requests.reserve(sent_.size());
    for (const auto& transfer : sent_) requests.push_back(transfer->Request());
    return requests;
}

const HttpRequest& MemoryHttpTransport::LastRequest() const {
    if (sent_.empty()) throw std::out_of_range("no HTTP request was sent");
    return sent_.back()->Request();
}

std::vector<HttpTransferPtr> MemoryHttpTransport::InFlight() const {
    std::vector<HttpTransferPtr> transfers;
    for (const auto& [id, waiting] : inFlight_) transfers.push_back(waiting.transfer);
    return transfers;
}

}  // namespace Platform::Http
