#pragma once
// The install attribution SDK: given the developer key, the debug flag and the application id,
// started with the developer key, then told the game's in-app events by name with text
// parameters. It reports nothing back. The real SDK exists on Android and iOS only.
//
// StandInAttributionSdk keeps the order of what it was told in its call record and the events it
// would report. The developer key is a secret: it is never printed, and the call record writes it
// masked (DeveloperKey() gives the value for tests). The client echoes each event as one line
// (name and parameters) through SetEventEcho.
#include "Platform/Device/StandIn.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Attribution {

// An event's parameters in the order they were given.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
    std::string name;  // "af_loaded"
    EventParameters parameters;
    bool reportedAfterStart = false;  // false: told before Start (the SDK holds it until then)
    bool operator==(const AttributionEvent&) const = default;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetDeveloperKey(std::string_view developerKey) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetAppId(std::string_view appId) = 0;
    virtual void Start(std::string_view developerKey) = 0;
    virtual void LogEvent(std::string_view name, const EventParameters& parameters = {}) = 0;
};

class StandInAttributionSdk final : public IAttributionSdk {
public:
    void SetDeveloperKey(std::string_view developerKey) override;
    void SetIsDebug(bool debug) override;
    void SetAppId(std::string_view appId) override;
    // Starting needs a developer key; an empty one leaves the SDK stopped, with a console warning.
    void Start(std::string_view developerKey) override;
    void LogEvent(std::string_view name, const EventParameters& parameters = {}) override;

    bool IsStarted() const { return _started; }
    bool IsDebug() const { return _debug; }
    std::string DeveloperKey() const { return _developerKey; }
    std::string AppId() const { return _appId; }
    // The last CallRecord::kDefaultLimit events, oldest first.
    std::vector<AttributionEvent> Events() const { return {_events.begin(), _events.end()}; }
    std::vector<std::string> EventNames() const;
    const CallRecord& Record() const { return _record; }
    // Each event as one line ("af_level af_level=7"), for the client's console.
    void SetEventEcho(std::function<void(std::string_view line)> echo) { _echo = std::move(echo); }

private:
    CallRecord _record;
    bool _debug = false, _started = false;
    std::string _developerKey, _appId;
    std::deque<AttributionEvent> _events;
    std::function<void(std::string_view)> _echo;
};

using AttributionSlot = PlatformSlot<IAttributionSdk, StandInAttributionSdk>;

}  // namespace Platform::Attribution
