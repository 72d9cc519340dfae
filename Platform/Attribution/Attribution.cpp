/*
 * Records each SDK call in memory and keeps the logged events in a bounded queue, sending nothing
 * out. Setters and Start write to the call record before they change state, so a refused start
 * still shows there.
 */
#include "Platform/Attribution/Attribution.h"

#include "Platform/Console/Console.h"

namespace Platform::Attribution {

void StandInAttributionSdk::SetDeveloperKey(std::string_view developerKey) {
    _record.Add("SetDeveloperKey", {std::string(kMaskedSecret)});
    _developerKey = developerKey;
}

void StandInAttributionSdk::SetIsDebug(bool debug) {
    _record.Add("SetIsDebug", {debug ? "true" : "false"});
    _debug = debug;
}

void StandInAttributionSdk::SetAppId(std::string_view appId) {
    _record.Add("SetAppId", {std::string(appId)});
    _appId = appId;
}

void StandInAttributionSdk::Start(std::string_view developerKey) {
    _record.Add("Start", {std::string(kMaskedSecret)});
    if (developerKey.empty()) {
        Console::Warning("The attribution SDK cannot start without a developer key");
        // Neither field has changed yet: an earlier key and an earlier successful start both stay
        // in force.
        return;
    }
    _developerKey = developerKey;
    _started = true;
}

void StandInAttributionSdk::LogEvent(std::string_view name, const EventParameters& parameters) {
    std::vector<std::string> arguments{std::string(name)};
    for (const auto& [key, value] : parameters) arguments.push_back(key + "=" + value);
    // The echo must come before the arguments are moved into the record below.
    if (_echo) {
        std::string line = "Attribution event";
        for (const auto& argument : arguments) line += " " + argument;
        _echo(line);
    }
    _record.Add("LogEvent", std::move(arguments));
    // The started flag is copied as it is now; a later Start does not alter events already queued.
    _events.push_back({std::string(name), parameters, _started});
    while (_events.size() > CallRecord::kDefaultLimit) _events.pop_front();
}

std::vector<std::string> StandInAttributionSdk::EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : _events) names.push_back(event.name);
    return names;
}

}  // namespace Platform::Attribution
