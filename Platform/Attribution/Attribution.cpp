#include "Platform/Attribution/Attribution.h"

#include "Platform/Console/Console.h"

namespace Platform::Attribution {

void StandInAttributionSdk::SetDebug(bool debug) {
    _record.Add("SetDebug", {debug ? "true" : "false"});
    _debug = debug;
}

void StandInAttributionSdk::Initialize(std::string_view developerKey, std::string_view appId) {
    _record.Add("Initialize", {std::string(kMaskedSecret), std::string(appId)});
    _developerKey = developerKey;
    _appId = appId;
    _initialized = true;
}

void StandInAttributionSdk::Start(std::string_view developerKey) {
    _record.Add("Start", {std::string(kMaskedSecret)});
    if (developerKey.empty()) {
        Console::Warning("The attribution SDK cannot start without a developer key");
        return;
    }
    _developerKey = developerKey;
    _started = true;
}

void StandInAttributionSdk::LogEvent(std::string_view name,
                                     const std::map<std::string, std::string>& values) {
    std::vector<std::string> arguments{std::string(name)};
    for (const auto& [key, value] : values) arguments.push_back(key + "=" + value);
    _record.Add("LogEvent", std::move(arguments));
    _events.push_back({std::string(name), values, _started});
    while (_events.size() > CallRecord::kDefaultLimit) _events.pop_front();
}

std::vector<std::string> StandInAttributionSdk::EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : _events) names.push_back(event.name);
    return names;
}

}  // namespace Platform::Attribution
