/*
 * Keeps a log of requests and a list of planned faults, both behind one mutex, so tests can see
 * the traffic and spoil chosen replies. A fault starts as form fields: ParseFaultRule checks them
 * and builds a rule, AddFault appends it, and TakeFault gives out one use of it per matching
 * request. DamageBody then changes a reply's bytes in the way a rule names. The two free functions
 * hold no state and need no lock.
 */
#include "Server/Impl/Testing/TestControl.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>
#include <set>

namespace Server::Testing {
namespace {

// Succeeds only when the number fills the whole text. On trailing characters the output may
// already be written ("5x" stores 5), so callers must not use it after a false.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, out);
    return ec == std::errc{} && end == last && !text.empty();
}

}  // namespace

// Works in two passes: the loop checks each field alone, and the tests after it check
// combinations, so the order of the fields does not matter. On failure the error text is set and
// no rule is returned; on success the error is left as it was.
std::optional<FaultRule> ParseFaultRule(const FormFields& fields, std::string& error) {
    FaultRule rule;
    bool hasAction = false;
    bool hasPath = false;
    bool hasBody = false;
    std::set<std::string> seen;
    const auto fail = [&](std::string message) -> std::optional<FaultRule> {
        error = std::move(message);
        return std::nullopt;
    };
    // The first envelope field creates the envelope and later ones fill the same one. A lone
    // "message" therefore creates it too, and the check for "code" further down refuses it.
    const auto envelope = [&]() -> ErrorEnvelopeFault& {
        if (!rule.error) rule.error.emplace();
        return *rule.error;
    };
    for (const auto& [name, value] : fields) {
        // A repeated name is refused even when both values are equal, so no value silently
        // replaces another.
        if (!seen.insert(name).second) return fail("field \"" + name + "\" is given twice");
        if (name == "action") {
            if (value.empty()) return fail("\"action\" is empty (use \"*\" for every action)");
            rule.action = value;
            hasAction = true;
        } else if (name == "path") {
            if (value.empty()) return fail("\"path\" is empty");
            rule.path = value;
            hasPath = true;
        } else if (name == "damage") {
            if (value == "truncate")
                rule.damage = BodyDamage::Truncate;
            else if (value == "corrupt")
                rule.damage = BodyDamage::Corrupt;
            else
                return fail("\"damage\" must be \"truncate\" or \"corrupt\"");
        } else if (name == "count") {
            if (!ParseNumber(value, rule.count) || rule.count < 1)
                return fail("\"count\" must be a whole number of 1 or more");
        } else if (name == "delay") {
            // std::from_chars accepts "inf" and "nan" for floating point, and a NaN is not below
            // 0, so the finite test is what stops them.
            if (!ParseNumber(value, rule.delaySeconds) || !std::isfinite(rule.delaySeconds) ||
                rule.delaySeconds < 0)
                return fail("\"delay\" must be a number of seconds, 0 or more");
        } else if (name == "drop") {
            // "0" and "false" are refused, not read as off; leaving the field out is the way to
            // have no drop.
            if (value != "1" && value != "true") return fail("\"drop\" must be \"1\" or \"true\"");
            rule.drop = true;
        } else if (name == "handled") {
            if (value != "1" && value != "true") return fail("\"handled\" must be \"1\" or \"true\"");
            rule.handled = true;
        } else if (name == "status") {
            int status = 0;
            if (!ParseNumber(value, status) || status < 100 || status > 599)
                return fail("\"status\" must be 100 to 599");
            rule.status = status;
        } else if (name == "body") {
            rule.body = value;
            // The flag tells a body given as empty text from no body at all.
            hasBody = true;
        } else if (name == "code") {
            envelope().code = value;
        } else if (name == "message") {
            envelope().message = value;
        } else if (name == "responseName") {
            envelope().responseName = value;
        } else if (name == "customMessage") {
            envelope().customMessage = value;
        } else {
            return fail("unknown field \"" + name + "\"");
        }
    }
    // Equal flags mean both or neither was given, and hasAction alone then tells which.
    if (hasAction == hasPath)
        return fail(hasAction ? "\"action\" and \"path\" exclude each other"
                              : "\"action\" or \"path\" is missing");
    if (rule.damage != BodyDamage::None && !hasPath) return fail("\"damage\" needs a content \"path\"");
    // "body" is missing from this test because it is caught later: it needs a "status", which a
    // damaged body cannot have. "count" and "delay" stay allowed.
    if (rule.damage != BodyDamage::None && (rule.drop || rule.status || rule.error))
        return fail("a damaged body has no other answer");
    if (rule.handled && !rule.drop) return fail("\"handled\" needs \"drop\"");
    // A content file has no action to run before its reply is cut.
    if (rule.handled && hasPath) return fail("\"handled\" needs an \"action\"");
    if (rule.drop && (rule.status || rule.error || hasBody))
        return fail("a dropped connection has no answer");
    if (rule.handled && !rule.drop) return fail("\"handled\" goes with \"drop\"");
    if (rule.error && hasBody) return fail("\"body\" and an error envelope exclude each other");
    if (rule.error && rule.error->code.empty()) return fail("an error envelope needs a \"code\"");
    // A status without a body is accepted, and so is a rule that has only its target and a delay.
    if (hasBody && !rule.status) return fail("\"body\" needs a \"status\"");
    return rule;
}

std::string DamageBody(std::string bytes, BodyDamage damage) {
    switch (damage) {
        case BodyDamage::None:
            break;
        case BodyDamage::Truncate:
            // Rounds down: 5 bytes become 2, a single byte becomes none, and an empty body stays
            // empty.
            bytes.resize(bytes.size() / 2);
            break;
        case BodyDamage::Corrupt:
            // Inverts the middle and keeps the length: of 10 bytes, those at 2 to 7 change. Below
            // 4 bytes the quarter is 0, so the whole body is inverted. Inversion changes every
            // byte it touches, whatever its value.
            for (std::size_t i = bytes.size() / 4; i < bytes.size() - bytes.size() / 4; ++i)
                bytes[i] = static_cast<char>(~static_cast<unsigned char>(bytes[i]));
            break;
    }
    return bytes;
}

// The number is given under the same lock as the append, so the log's order and the numbers agree;
// a seq set by the caller is overwritten. Past kMaxRecorded the oldest entry goes, and its number
// is not used again before a Reset.
void TestControl::Record(RecordedRequest request) {
    std::lock_guard lock(_mutex);
    request.seq = _nextSeq++;
    _requests.push_back(std::move(request));
    if (_requests.size() > kMaxRecorded) _requests.pop_front();
}

std::vector<RecordedRequest> TestControl::Requests() const {
    std::lock_guard lock(_mutex);
    return {_requests.begin(), _requests.end()};
}

std::string TestControl::RequestsJson() const {
    boost::json::array list;
    // Requests returns a copy and releases the mutex, so the JSON is built without blocking
    // Record. Calling this with _mutex held would lock it twice.
    for (const auto& request : Requests()) {
        boost::json::object item;
        item["seq"] = request.seq;
        item["server"] = request.server;
        item["method"] = request.method;
        item["path"] = request.path;
        item["action"] = request.action;
        if (request.fields) {
            boost::json::array fields;
            for (const auto& [name, value] : *request.fields)
                fields.push_back(boost::json::array{name, value});
            item["fields"] = std::move(fields);
        } else {
            // Null marks a request without form fields, as opposed to the empty list of a form
            // that had none.
            item["fields"] = nullptr;
        }
        list.push_back(std::move(item));
    }
    return boost::json::serialize(list);
}

void TestControl::AddFault(FaultRule rule) {
    std::lock_guard lock(_mutex);
    _faults.push_back(std::move(rule));
}

// The earliest added match wins, so an any-action rule ahead of an exact one is used up first. A
// rule with count 3 serves three calls and is removed by the third.
std::optional<FaultRule> TestControl::TakeFault(const std::string& action, const std::string& path) {
    std::lock_guard lock(_mutex);
    for (auto it = _faults.begin(); it != _faults.end(); ++it) {
        // A rule with a path is compared by path alone; one without is compared by action.
        const bool matches = it->path.empty() ? it->action == action || it->action == FaultRule::kAnyAction
                                              : !path.empty() && it->path == path;
        if (!matches) continue;
        // Copied before the erase, which would destroy the rule. The copy's count is 1 because it
        // stands for a single use.
        FaultRule taken = *it;
        if (--it->count <= 0) _faults.erase(it);
        taken.count = 1;
        return taken;
    }
    return std::nullopt;
}

// Counts rules, not the uses left: one rule with count 5 counts as 1.
std::size_t TestControl::PlannedFaults() const {
    std::lock_guard lock(_mutex);
    return _faults.size();
}

void TestControl::ClearFaults() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

// Log, faults and numbering are cleared under one lock, so the next recorded request is number 1.
// ClearFaults, by contrast, leaves the log and its numbering alone.
void TestControl::Reset() {
    std::lock_guard lock(_mutex);
    _requests.clear();
    _faults.clear();
    _nextSeq = 1;
}

}  // namespace Server::Testing
