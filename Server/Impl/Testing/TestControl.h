#pragma once
// Test controls of the stand-in servers: every request they receive is recorded with its fields
// in the order they came, and faults can be planned for the next request(s) of an action: a
// delay, an HTTP status, an "error" envelope or a dropped connection; a content file's GETs can
// also get its bytes cut short or damaged. Thread-safe: the HTTP
// workers record and take faults while tests read.
#include "Platform/Http/HttpTransport.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Server::Testing {

using Platform::Http::FormFields;

struct RecordedRequest {
    std::uint64_t seq = 0;             // 1, 2, ... in arrival order (set by `Record`)
    std::string server;                // "game", ...
    std::string method;                // "POST", "GET"
    std::string path;                  // "/api.setup.php"
    std::string action;                // the action the request named ("" when it named none)
    std::optional<FormFields> fields;  // in arrival order; nothing when the form was malformed
};

struct ErrorEnvelopeFault {
    std::string code;
    std::string message;
    std::string responseName;
    std::string customMessage;
};

// What a fault does to a content file's bytes (the reply is otherwise as usual).
enum class BodyDamage { None, Truncate, Corrupt };

struct FaultRule {
    static constexpr const char* kAnyAction = "*";

    std::string action;         // the action it applies to, or "*" for every action
    std::string path;           // or the content path it applies to ("images/a.png"); then action is empty
    int count = 1;              // how many of the next matching requests it applies to
    double delaySeconds = 0;    // wait before answering (or dropping)
    bool drop = false;          // close the connection in the middle of the reply
    bool handled = false;       // with drop: the action runs first, then its reply is cut
    std::optional<int> status;  // answer with this HTTP status (and `body`)
    std::string body;
    std::optional<ErrorEnvelopeFault> error;  // answer with this "error" envelope
    BodyDamage damage = BodyDamage::None;     // a content file's bytes: the first half, or flipped
};

// The bytes a damaged content file is served with: the first half of them, or the same length
// with every byte of the middle half inverted (so a picture's header still reads and its data
// does not).
std::string DamageBody(std::string bytes, BodyDamage damage);

// Reads a fault from the fields of POST /_test/fault: "action" or "path" (one of them), "count",
// "delay" (seconds), "drop" ("1" or "true"), "handled" ("1" or "true", with "drop" and an
// "action": the action runs first), "status" (100 to 599) with an optional "body", "code", "message",
// "responseName", "customMessage" for an "error" envelope, and "damage" ("truncate" or
// "corrupt", with a "path" only). Nothing, with `error` set, for an unknown field, a bad value or a
// contradiction (a drop with an answer, damage with an answer).
std::optional<FaultRule> ParseFaultRule(const FormFields& fields, std::string& error);

class TestControl {
public:
    static constexpr std::size_t kMaxRecorded = 10000;

    void Record(RecordedRequest request);
    std::vector<RecordedRequest> Requests() const;
    // [{"seq":1,"server":"game","method":"POST","path":"/api.setup.php","action":"...",
    //   "fields":[["v","1.0"],...]}, ...]; "fields" is null for a malformed form.
    std::string RequestsJson() const;

    void AddFault(FaultRule rule);
    // The first planned fault for this action (or for every action), or for this content path,
    // used up by one request.
    std::optional<FaultRule> TakeFault(const std::string& action, const std::string& path = {});
    std::size_t PlannedFaults() const;
    // Drops the planned faults that are left (the end of an outage a test made).
    void ClearFaults();

    // Forgets recorded requests and planned faults.
    void Reset();

private:
    mutable std::mutex _mutex;
    std::uint64_t _nextSeq = 1;
    std::deque<RecordedRequest> _requests;
    std::vector<FaultRule> _faults;
};

}  // namespace Server::Testing
