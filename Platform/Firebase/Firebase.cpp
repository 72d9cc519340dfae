#include "Platform/Firebase/Firebase.h"

#include "Platform/Console/Console.h"

#include <boost/url/parse.hpp>
#include <boost/url/url_view.hpp>

#include <charconv>
#include <type_traits>

namespace Platform::Firebase {
namespace {

std::string ParameterText(const EventParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                char text[32];
                const auto end = std::to_chars(text, text + sizeof text, v).ptr;
                return std::string(text, end);
            }
        },
        value);
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) { return DescribedName(status); }

DependencyCheckTask::DependencyCheckTask(DependencyStatus status, std::optional<int> pollsUntilDone)
    : status_(status), pollsUntilDone_(pollsUntilDone), completed_(pollsUntilDone && *pollsUntilDone <= 0) {}

bool DependencyCheckTask::IsCompleted() {
    ++polls_;
    if (!completed_ && pollsUntilDone_ && polls_ >= *pollsUntilDone_) completed_ = true;
    return completed_;
}

void DependencyCheckTask::Complete(DependencyStatus status) {
    if (completed_) return;  // a finished check keeps the outcome it reported
    status_ = status;
    completed_ = true;
}

// --- analytics ---

void StandInAnalytics::LogEvent(std::string_view name, const EventParameters& parameters) {
    std::vector<std::string> arguments{std::string(name)};
    for (const auto& [key, value] : parameters) arguments.push_back(key + "=" + ParameterText(value));
    record_.Add("LogEvent", std::move(arguments));
    events_.push_back({std::string(name), parameters});
    while (events_.size() > CallRecord::kDefaultLimit) events_.pop_front();
}

void StandInAnalytics::SetUserId(std::optional<std::string> userId) {
    record_.Add("SetUserId", {userId.value_or("")});
    userId_ = std::move(userId);
}

void StandInAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    record_.Add("SetUserProperty", {std::string(name), std::string(value)});
    userProperties_[std::string(name)] = value;
}

void StandInAnalytics::Clear() {
    record_.Clear();
    events_.clear();
}

// --- push messaging ---

void StandInMessaging::SetTokenReceivedHandler(TokenHandler handler) {
    record_.Add("SetTokenReceivedHandler");
    handler_ = std::move(handler);
    if (handler_ && waiting_ && lastToken_) {
        waiting_ = false;
        handler_(*lastToken_);
    }
}

void StandInMessaging::DeliverToken(std::string token) {
    record_.Add("DeliverToken", {token});
    lastToken_ = std::move(token);
    if (!handler_) {
        waiting_ = true;
        return;
    }
    handler_(*lastToken_);
}

// --- dynamic links ---

std::map<std::string, std::string> DynamicLink::QueryParameters() const {
    std::map<std::string, std::string> out;
    auto parsed = boost::urls::parse_uri_reference(url);
    if (!parsed) {
        Console::Warning("The dynamic link is no valid address: " + parsed.error().message());
        return out;
    }
    for (const auto& param : parsed->params()) out[param.key] = param.has_value ? param.value : std::string();
    return out;
}

void StandInDynamicLinks::SetLinkReceivedHandler(LinkHandler handler) {
    record_.Add("SetLinkReceivedHandler");
    handler_ = std::move(handler);
    while (handler_ && !waiting_.empty()) {
        DynamicLink link = std::move(waiting_.front());
        waiting_.pop_front();
        handler_(link);
    }
}

void StandInDynamicLinks::DeliverLink(std::string url) {
    record_.Add("DeliverLink", {url});
    DynamicLink link{std::move(url)};
    if (!handler_) {
        waiting_.push_back(std::move(link));
        return;
    }
    handler_(link);
}

// --- remote configuration ---

void StandInRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::vector<std::string> arguments;
    for (const auto& [key, value] : defaults) arguments.push_back(key + "=" + value);
    record_.Add("SetDefaults", std::move(arguments));
    defaults_ = {defaults.begin(), defaults.end()};
}

RemoteConfigValue StandInRemoteConfig::GetValue(std::string_view key) const {
    if (auto found = active_.find(key); found != active_.end()) return {found->second, ValueSource::Remote};
    if (auto found = defaults_.find(key); found != defaults_.end()) return {found->second, ValueSource::Default};
    return {};
}

void StandInRemoteConfig::Fetch(FetchHandler done) {
    record_.Add("Fetch");
    FetchResult result{!fetchError_.has_value(), fetchError_.value_or("")};
    auto values = server_;
    answers_.Post([this, result = std::move(result), values = std::move(values), done = std::move(done)] {
        // A failed fetch keeps what the last good one brought.
        if (result.success) {
            fetched_ = {values.begin(), values.end()};
            haveFetched_ = true;
        }
        if (done) done(result);
    });
}

bool StandInRemoteConfig::Activate() {
    record_.Add("Activate");
    if (!haveFetched_ || fetched_ == active_) return false;
    active_ = fetched_;
    return true;
}

// --- the SDK ---

std::shared_ptr<DependencyCheckTask> StandInFirebaseSdk::CheckAndFixDependencies() {
    record_.Add("CheckAndFixDependencies");
    lastCheck_ = std::make_shared<DependencyCheckTask>(status_, polls_);
    return lastCheck_;
}

}  // namespace Platform::Firebase
