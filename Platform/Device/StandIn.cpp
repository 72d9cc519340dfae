/*
 * Keeps a bounded history of calls and runs or holds answers: a new call pushes out the oldest
 * past the limit, and a posted answer runs at once unless held for a later delivery.
 */
#include "Platform/Device/StandIn.h"

#include <algorithm>

namespace Platform {

std::string ToString(const StandInCall& call) {
    std::string text = call.operation + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        if (i > 0) text += ", ";
        text += call.arguments[i];
    }
    return text + ")";
}

std::ostream& operator<<(std::ostream& out, const StandInCall& call) {
    return out << ToString(call);
}

// A limit of 0 is raised to 1, so the latest call is always kept.
CallRecord::CallRecord(std::size_t limit) : _limit(std::max<std::size_t>(limit, 1)) {}

void CallRecord::Add(std::string operation, std::vector<std::string> arguments) {
    _calls.push_back({std::move(operation), std::move(arguments)});
    while (_calls.size() > _limit) _calls.pop_front();
}

std::vector<StandInCall> CallRecord::Calls() const {
    return {_calls.begin(), _calls.end()};
}

std::vector<StandInCall> CallRecord::CallsOf(std::string_view operation) const {
    std::vector<StandInCall> out;
    for (const auto& call : _calls)
        if (call.operation == operation) out.push_back(call);
    return out;
}

std::size_t CallRecord::Count(std::string_view operation) const {
    return static_cast<std::size_t>(std::count_if(
        _calls.begin(), _calls.end(), [&](const StandInCall& c) { return c.operation == operation; }));
}

void CallRecord::Clear() {
    _calls.clear();
}

void AnswerQueue::Post(std::function<void()> answer) {
    // An empty function is dropped here, since calling it later would throw.
    if (!answer) return;
    if (_hold) {
        _pending.push_back(std::move(answer));
        return;
    }
    answer();
}

std::size_t AnswerQueue::DeliverPending() {
    std::deque<std::function<void()>> now;
    // Taking the whole queue first lets running answers post new ones without disturbing this
    // loop.
    now.swap(_pending);
    std::size_t ran = 0;
    // If the third of five answers throws, ran is 2: the third is dropped and the last two go back
    // to the front.
    try {
        for (; ran < now.size(); ++ran) now[ran]();
    } catch (...) {
        // An answer that raised ends this delivery only: the answers after it stay waiting, ahead
        // of any asked for meanwhile.
        _pending.insert(_pending.begin(), now.begin() + static_cast<std::ptrdiff_t>(ran) + 1, now.end());
        throw;
    }
    return ran;
}

}  // namespace Platform
