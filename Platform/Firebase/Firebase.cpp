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

std::string_view DependencyStatusName(DependencyStatus status) {
    return DescribedName(status);
}

DependencyCheckTask::DependencyCheckTask(DependencyStatus status, std::optional<int> pollsUntilDone)
    : _status(status), _pollsUntilDone(pollsUntilDone), _completed(pollsUntilDone && *pollsUntilDone <= 0) {}

bool DependencyCheckTask::IsCompleted() {
    ++_polls;
    if (!_completed && _pollsUntilDone && _polls >= *_pollsUntilDone) _completed = true;
    return _completed;
}

void DependencyCheckTask::Complete(DependencyStatus status) {
    if (_completed) return;  // a finished check keeps the outcome it reported
    _status = status;
    _completed = true;
}

// --- analytics ---

void StandInAnalytics::LogEvent(std::string_view name, const EventParameters& parameters) {
    std::vector<std::string> arguments{std::string(name)};
    for (const auto& [key, value] : parameters) arguments.push_back(key + "=" + ParameterText(value));
    _record.Add("LogEvent", std::move(arguments));
    _events.push_back({std::string(name), parameters});
    while (_events.size() > CallRecord::kDefaultLimit) _events.pop_front();
}

void StandInAnalytics::SetUserId(std::optional<std::string> userId) {
    _record.Add("SetUserId", {userId.value_or("")});
    _userId = std::move(userId);
}

void StandInAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    _record.Add("SetUserProperty", {std::string(name), std::string(value)});
    _userProperties[std::string(name)] = value;
}

void StandInAnalytics::Clear() {
    _record.Clear();
    _events.clear();
}

// --- push messaging ---

void StandInMessaging::SetTokenReceivedHandler(TokenHandler handler) {
    _record.Add("SetTokenReceivedHandler");
    _handler = std::move(handler);
    if (_handler && _waiting && _lastToken) {
        _waiting = false;
        _handler(*_lastToken);
    }
}

void StandInMessaging::DeliverToken(std::string token) {
    _record.Add("DeliverToken", {token});
    _lastToken = std::move(token);
    if (!_handler) {
        _waiting = true;
        return;
    }
    _handler(*_lastToken);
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
    _record.Add("SetLinkReceivedHandler");
    _handler = std::move(handler);
    while (_handler && !_waiting.empty()) {
        DynamicLink link = std::move(_waiting.front());
        _waiting.pop_front();
        _handler(link);
    }
}

void StandInDynamicLinks::DeliverLink(std::string url) {
    _record.Add("DeliverLink", {url});
    DynamicLink link{std::move(url)};
    if (!_handler) {
        _waiting.push_back(std::move(link));
        return;
    }
    _handler(link);
}

// --- remote configuration ---

void StandInRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
    std::vector<std::string> arguments;
    for (const auto& [key, value] : defaults) arguments.push_back(key + "=" + value);
    _record.Add("SetDefaults", std::move(arguments));
    _defaults = {defaults.begin(), defaults.end()};
}

RemoteConfigValue StandInRemoteConfig::GetValue(std::string_view key) const {
    if (auto found = _active.find(key); found != _active.end()) return {found->second, ValueSource::Remote};
    if (auto found = _defaults.find(key); found != _defaults.end())
        return {found->second, ValueSource::Default};
    return {};
}

void StandInRemoteConfig::Fetch(FetchHandler done) {
    _record.Add("Fetch");
    FetchResult result{!_fetchError.has_value(), _fetchError.value_or("")};
    auto values = _server;
    _answers.Post([this, result = std::move(result), values = std::move(values), done = std::move(done)] {
        // A failed fetch keeps what the last good one brought.
        if (result.success) {
            _fetched = {values.begin(), values.end()};
            _haveFetched = true;
        }
        if (done) done(result);
    });
}

bool StandInRemoteConfig::Activate() {
    _record.Add("Activate");
    if (!_haveFetched || _fetched == _active) return false;
    _active = _fetched;
    return true;
}

// --- the SDK ---

std::shared_ptr<DependencyCheckTask> StandInFirebaseSdk::CheckAndFixDependencies() {
    _record.Add("CheckAndFixDependencies");
    _lastCheck = std::make_shared<DependencyCheckTask>(_status, _polls);
    return _lastCheck;
}

}  // namespace Platform::Firebase
