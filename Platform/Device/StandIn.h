#pragma once
// What the platform stand-ins of the device's SDKs share (device facts, social network,
// analytics, attribution, web view, audio, localization):
// - PlatformSlot: the one instance of a platform layer that the game reaches, which tests replace;
// - CallRecord: the record of what a stand-in was asked, for tests to assert on;
// - AnswerQueue: how a stand-in gives the answer of an asynchronous call.
//
// The SDKs are used on the main thread only, and so are CallRecord and AnswerQueue: an answer is
// always given on the thread that asked or that delivers the held answers, never on another.
#include <boost/describe/enum_to_string.hpp>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The instance of the platform layer `Interface` the game talks to. Get() makes a `Default` the
// first time it is asked; tests Set their own instance (keeping a pointer of its class to steer
// it) and Reset when they are done, so the next Get() makes a fresh `Default`.
template <class Interface, class Default>
class PlatformSlot {
public:
    static std::shared_ptr<Interface> Get() {
        auto& s = Storage();
        std::lock_guard lock(s.mutex);
        if (!s.instance) s.instance = std::make_shared<Default>();
        return s.instance;
    }
    // nullptr is Reset.
    static void Set(std::shared_ptr<Interface> instance) {
        auto& s = Storage();
        std::lock_guard lock(s.mutex);
        s.instance = std::move(instance);
    }
    static void Reset() { Set(nullptr); }

private:
    struct Slot {
        std::mutex mutex;
        std::shared_ptr<Interface> instance;
    };
    static Slot& Storage() {
        static Slot slot;
        return slot;
    }
};

// The declared name of a value of a described enum; "" for a value it does not declare.
template <class Enum>
std::string_view DescribedName(Enum value) {
    return boost::describe::enum_to_string(value, "");
}

// A secret (an access token, a client token, a developer key) as a stand-in writes it into its
// call record: the record may end up in a test's failure message, and a secret never does. The
// stand-ins keep the real value apart, behind a typed getter.
inline constexpr std::string_view kMaskedSecret = "***";

struct StandInCall {
    std::string operation;               // the method's name, such as "LogIn"
    std::vector<std::string> arguments;  // each argument as text, in order
    bool operator==(const StandInCall&) const = default;
};

// "LogIn(email, public_profile)"
std::string ToString(const StandInCall& call);
std::ostream& operator<<(std::ostream& out, const StandInCall& call);

// The calls a stand-in was asked, oldest first. Bounded: beyond `limit` calls the oldest are
// dropped, so a stand-in serving a long session (sounds, events) never grows without end.
class CallRecord {
public:
    static constexpr std::size_t kDefaultLimit = 1000;

    explicit CallRecord(std::size_t limit = kDefaultLimit);

    void Add(std::string operation, std::vector<std::string> arguments = {});
    std::vector<StandInCall> Calls() const;
    std::vector<StandInCall> CallsOf(std::string_view operation) const;
    std::size_t Count(std::string_view operation) const;
    void Clear();

private:
    std::deque<StandInCall> _calls;
    std::size_t _limit;
};

// The answers of a stand-in's asynchronous calls. By default an answer is given at once, inside
// the call that asked for it. A test that needs to act between the call and its answer holds the
// answers and lets them go, in the order they were asked, with DeliverPending.
class AnswerQueue {
public:
    void Post(std::function<void()> answer);

    // While held, answers wait for DeliverPending. Releasing delivers nothing by itself.
    void SetHoldAnswers(bool hold) { _hold = hold; }
    bool HoldsAnswers() const { return _hold; }
    std::size_t Pending() const { return _pending.size(); }

    // Gives the answers waiting now; answers asked for while these run wait for the next call
    // (unless answers are no longer held, then they are given at once). Returns how many ran.
    std::size_t DeliverPending();
    // Forgets the waiting answers without giving them (a call that is never answered).
    void DropPending() { _pending.clear(); }

private:
    bool _hold = false;
    std::deque<std::function<void()>> _pending;
};

}  // namespace Platform
