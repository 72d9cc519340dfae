/*
 * Keeps what a test sends in two places: a log of the transfers and a map of those still waiting
 * for a reply. Send fills both with the same shared object, so an outcome shows through either
 * one. Answer and Advance only leave a reply or waiting time on a map entry, and the next Poll
 * turns that into a delivery.
 */
#include "Platform/Http/MemoryHttpTransport.h"

#include <stdexcept>

namespace Platform::Http {

HttpTransferPtr MemoryHttpTransport::Send(HttpRequest request, HttpCompletion onDone) {
    auto transfer = std::make_shared<HttpTransfer>(_nextId++, std::move(request));
    _sent.push_back(transfer);
    _inFlight.emplace(transfer->Id(), Waiting{transfer, std::move(onDone), 0, std::nullopt});
    return transfer;
}

void MemoryHttpTransport::Poll() {
    // Only the transfers in flight when this Poll starts; completions may send more.
    std::vector<std::uint64_t> ids;
    ids.reserve(_inFlight.size());
    for (const auto& [id, waiting] : _inFlight) ids.push_back(id);

    for (const auto id : ids) {
        // Looked up again by id because a completion may have erased entries since the ids were
        // gathered.
        const auto it = _inFlight.find(id);
        if (it == _inFlight.end()) continue;  // cancelled by an earlier completion
        Waiting& waiting = it->second;
        std::optional<HttpResult> result = std::move(waiting.answer);
        const double timeout = waiting.transfer->Request().timeoutSeconds;
        // A limit of 30 is reached by three calls of Advance(10), since 30 >= 30; a limit of 0 or
        // less never expires.
        if (!result && timeout > 0 && waiting.waited >= timeout) result = MakeTimeoutError(timeout);
        if (!result && !_canned.empty()) {
            result = std::move(_canned.front());
            _canned.pop_front();
        }
        if (!result && _handler) result = _handler(waiting.transfer->Request());
        if (!result) continue;

        // The entry leaves the map before its completion runs, so inside that call the transfer is
        // no longer in flight and Cancel on its id gives false. Moving it out keeps the function
        // alive meanwhile.
        Waiting done = std::move(waiting);
        _inFlight.erase(it);
        DeliverHttpResult(*done.transfer, std::move(*result), done.onDone);
    }
}

bool MemoryHttpTransport::Cancel(std::uint64_t transferId) {
    const auto it = _inFlight.find(transferId);
    if (it == _inFlight.end()) return false;
    it->second.transfer->Complete(MakeNetworkError("Transfer cancelled"));
    _inFlight.erase(it);
    return true;
}

bool MemoryHttpTransport::Answer(std::uint64_t transferId, HttpResult answer) {
    const auto it = _inFlight.find(transferId);
    if (it == _inFlight.end()) return false;
    // A second answer before the next Poll replaces the first.
    it->second.answer = std::move(answer);
    return true;
}

void MemoryHttpTransport::Advance(double seconds) {
    for (auto& [id, waiting] : _inFlight) waiting.waited += seconds;
}

std::vector<HttpRequest> MemoryHttpTransport::Requests() const {
    std::vector<HttpRequest> requests;
    requests.reserve(_sent.size());
    for (const auto& transfer : _sent) requests.push_back(transfer->Request());
    return requests;
}

const HttpRequest& MemoryHttpTransport::LastRequest() const {
    if (_sent.empty()) throw std::out_of_range("no HTTP request was sent");
    return _sent.back()->Request();
}

std::vector<HttpTransferPtr> MemoryHttpTransport::InFlight() const {
    std::vector<HttpTransferPtr> transfers;
    for (const auto& [id, waiting] : _inFlight) transfers.push_back(waiting.transfer);
    return transfers;
}

}  // namespace Platform::Http
