#pragma once
// The install attribution SDK: set up with the developer key and the application id, started,
// then told the game's events by name with their values.
//
// StandInAttributionSdk keeps the order of what it was told in its call record and the events it
// would report. The developer key is a secret: it is never printed, and the call record writes it
// masked (DeveloperKey() gives the value for tests).
#include "Platform/Device/StandIn.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Attribution {

struct AttributionEvent {
    std::string name;  // "af_loaded"
    std::map<std::string, std::string> values;
    bool reportedAfterStart = false;  // false: told before Start (the SDK holds it until then)
    bool operator==(const AttributionEvent&) const = default;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void SetDebug(bool debug) = 0;
    virtual void Initialize(std::string_view developerKey, std::string_view appId) = 0;
    virtual void Start(std::string_view developerKey) = 0;
    virtual bool IsStarted() const = 0;
    virtual void LogEvent(std::string_view name, const std::map<std::string, std::string>& values = {}) = 0;
};

class StandInAttributionSdk final : public IAttributionSdk {
public:
    void SetDebug(bool debug) override;
    void Initialize(std::string_view developerKey, std::string_view appId) override;
    // Starting needs a developer key; an empty one leaves the SDK stopped, with a console warning.
    void Start(std::string_view developerKey) override;
    bool IsStarted() const override { return _started; }
    void LogEvent(std::string_view name, const std::map<std::string, std::string>& values = {}) override;

    bool IsDebug() const { return _debug; }
    bool IsInitialized() const { return _initialized; }
    std::string DeveloperKey() const { return _developerKey; }
    std::string AppId() const { return _appId; }
    // The last CallRecord::kDefaultLimit events, oldest first.
    std::vector<AttributionEvent> Events() const { return {_events.begin(), _events.end()}; }
    std::vector<std::string> EventNames() const;
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    bool _debug = false, _initialized = false, _started = false;
    std::string _developerKey, _appId;
    std::deque<AttributionEvent> _events;
};

using AttributionSlot = PlatformSlot<IAttributionSdk, StandInAttributionSdk>;

}  // namespace Platform::Attribution
