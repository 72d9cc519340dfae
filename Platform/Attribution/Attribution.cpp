#include "Platform/Attribution/Attribution.h"

#include "Platform/Console/Console.h"

namespace Platform::Attribution {

void StandInAttributionSdk::SetDebug(bool debug) {
    record_.Add("SetDebug", {debug ? "true" : "false"});
    debug_ = debug;
}

void StandInAttributionSdk::Initialize(std::string_view developerKey, std::string_view appId) {
    record_.Add("Initialize", {std::string(kMaskedSecret), std::string(appId)});
    developerKey_ = developerKey;
    appId_ = appId;
    initialized_ = true;
}

void StandInAttributionSdk::Start(std::string_view developerKey) {
    record_.Add("Start", {std::string(kMaskedSecret)});
    if (developerKey.empty()) {
        Console::Warning("The attribution SDK cannot start without a developer key");
        return;
    }
    developerKey_ = developerKey;
    started_ = true;
}

void StandInAttributionSdk::LogEvent(std::string_view name, const std::map<std::string, std::string>& values) {
    std::vector<std::string> arguments{std::string(name)};
    for (const auto& [key, value] : values) arguments.push_back(key + "=" + value);
    record_.Add("LogEvent", std::move(arguments));
    events_.push_back({std::string(name), values, started_});
    while (events_.size() > CallRecord::kDefaultLimit) events_.pop_front();
}

std::vector<std::string> StandInAttributionSdk::EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events_) names.push_back(event.name);
    return names;
}

}  // namespace Platform::Attribution
