#pragma once
// The analytics, push messaging, dynamic link and remote configuration SDK, and the check of its
// dependencies that must succeed before any of its services is used.
//
// The dependency check is asynchronous: CheckAndFixDependencies starts it and returns a task, and
// the caller polls the task on the main thread until IsCompleted, then reads Status. Everything
// else answers through handlers, on the main thread: at once, or when the test delivers.
//
// StandInFirebaseSdk and its four service stand-ins answer what they were told and keep a record
// of what they were asked. Nothing arrives by itself: the push token, a dynamic link and the
// values a fetch brings come when a test (or the client) hands them to the stand-in.
#include "Platform/Device/StandIn.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther
};
BOOST_DESCRIBE_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                    UnavailablePermission, UnavailableUpdating, UnavailableUpdateRequired, UnavailableOther)
std::string_view DependencyStatusName(DependencyStatus status);  // "UnavailableMissing"

// One run of the dependency check. The stand-in's task completes on the poll it was told to
// (the first poll after the start, unless told otherwise); Status is meaningful once completed.
class DependencyCheckTask {
public:
    // `pollsUntilDone`: how many IsCompleted polls it takes (0: completed from the start; unset:
    // only Complete ends it).
    DependencyCheckTask(DependencyStatus status, std::optional<int> pollsUntilDone);

    bool IsCompleted();  // one poll
    bool IsCompletedNoPoll() const { return _completed; }
    DependencyStatus Status() const { return _status; }
    int Polls() const { return _polls; }
    void Complete(DependencyStatus status);

private:
    DependencyStatus _status;
    std::optional<int> _pollsUntilDone;
    int _polls = 0;
    bool _completed = false;
};

// --- analytics ---
using EventParameterValue = std::variant<std::int64_t, double, std::string>;
using EventParameters = std::vector<std::pair<std::string, EventParameterValue>>;

struct AnalyticsEvent {
    std::string name;
    EventParameters parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::string_view name, const EventParameters& parameters = {}) = 0;
    virtual void SetUserId(std::optional<std::string> userId) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

class StandInAnalytics final : public IAnalytics {
public:
    void LogEvent(std::string_view name, const EventParameters& parameters = {}) override;
    void SetUserId(std::optional<std::string> userId) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;

    // The last CallRecord::kDefaultLimit events, oldest first.
    std::vector<AnalyticsEvent> Events() const { return {_events.begin(), _events.end()}; }
    std::optional<std::string> UserId() const { return _userId; }
    std::map<std::string, std::string> UserProperties() const { return _userProperties; }
    const CallRecord& Record() const { return _record; }
    void Clear();

private:
    CallRecord _record;
    std::deque<AnalyticsEvent> _events;
    std::optional<std::string> _userId;
    std::map<std::string, std::string> _userProperties;
};

// --- push messaging ---
class IMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    virtual ~IMessaging() = default;
    // Called with every token the service receives, the first one included.
    virtual void SetTokenReceivedHandler(TokenHandler handler) = 0;
};

class StandInMessaging final : public IMessaging {
public:
    // A token that arrives before a handler is set waits for it.
    void SetTokenReceivedHandler(TokenHandler handler) override;
    void DeliverToken(std::string token);
    std::optional<std::string> LastToken() const { return _lastToken; }
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    TokenHandler _handler;
    std::optional<std::string> _lastToken;
    bool _waiting = false;
};

// --- dynamic links ---
struct DynamicLink {
    std::string url;
    // The link's query parameters, percent-decoded; a name given twice keeps its last value.
    // Empty (with a console warning) when the link is no valid address.
    std::map<std::string, std::string> QueryParameters() const;
    bool operator==(const DynamicLink&) const = default;
};

class IDynamicLinks {
public:
    using LinkHandler = std::function<void(const DynamicLink& link)>;
    virtual ~IDynamicLinks() = default;
    virtual void SetLinkReceivedHandler(LinkHandler handler) = 0;
};

class StandInDynamicLinks final : public IDynamicLinks {
public:
    // Links that arrived before a handler was set (the link that opened the application) are
    // handed to it at once, in the order they came.
    void SetLinkReceivedHandler(LinkHandler handler) override;
    void DeliverLink(std::string url);
    std::size_t WaitingLinks() const { return _waiting.size(); }
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    LinkHandler _handler;
    std::deque<DynamicLink> _waiting;
};

// --- remote configuration ---
enum class ValueSource { Static, Default, Remote };
BOOST_DESCRIBE_ENUM(ValueSource, Static, Default, Remote)

struct RemoteConfigValue {
    std::string text;  // empty for a key nobody set
    ValueSource source = ValueSource::Static;
    bool operator==(const RemoteConfigValue&) const = default;
};

struct FetchResult {
    bool success = true;
    std::string error;
    bool operator==(const FetchResult&) const = default;
};

class IRemoteConfig {
public:
    using FetchHandler = std::function<void(const FetchResult&)>;
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    // The activated remote value, else the default, else the empty text.
    virtual RemoteConfigValue GetValue(std::string_view key) const = 0;
    // Fetches the values of the server; they apply once activated.
    virtual void Fetch(FetchHandler done) = 0;
    // Makes the last fetched values current; true when that changed any value.
    virtual bool Activate() = 0;
};

class StandInRemoteConfig final : public IRemoteConfig {
public:
    void SetDefaults(const std::map<std::string, std::string>& defaults) override;
    RemoteConfigValue GetValue(std::string_view key) const override;
    void Fetch(FetchHandler done) override;
    bool Activate() override;

    // What the server holds: the values the next fetch brings.
    void SetServerValues(std::map<std::string, std::string> values) { _server = std::move(values); }
    // Unset: fetches succeed; set: they fail with this error.
    void SetFetchError(std::optional<std::string> error) { _fetchError = std::move(error); }
    const CallRecord& Record() const { return _record; }
    AnswerQueue& Answers() { return _answers; }

private:
    CallRecord _record;
    AnswerQueue _answers;
    std::map<std::string, std::string, std::less<>> _defaults, _fetched, _active;
    std::map<std::string, std::string> _server;
    std::optional<std::string> _fetchError;
    bool _haveFetched = false;
};

// --- the SDK ---
class IFirebaseSdk {
public:
    virtual ~IFirebaseSdk() = default;
    virtual std::shared_ptr<DependencyCheckTask> CheckAndFixDependencies() = 0;
    virtual IAnalytics& Analytics() = 0;
    virtual IMessaging& Messaging() = 0;
    virtual IDynamicLinks& DynamicLinks() = 0;
    virtual IRemoteConfig& RemoteConfig() = 0;
};

class StandInFirebaseSdk final : public IFirebaseSdk {
public:
    std::shared_ptr<DependencyCheckTask> CheckAndFixDependencies() override;
    StandInAnalytics& Analytics() override { return _analytics; }
    StandInMessaging& Messaging() override { return _messaging; }
    StandInDynamicLinks& DynamicLinks() override { return _dynamicLinks; }
    StandInRemoteConfig& RemoteConfig() override { return _remoteConfig; }

    // The outcome of the checks started from now on, and on which poll they complete.
    void SetDependencyStatus(DependencyStatus status) { _status = status; }
    void SetDependencyCheckPolls(std::optional<int> polls) { _polls = polls; }
    // The check started last; null before the first.
    std::shared_ptr<DependencyCheckTask> LastDependencyCheck() const { return _lastCheck; }
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    DependencyStatus _status = DependencyStatus::Available;
    std::optional<int> _polls = 1;
    std::shared_ptr<DependencyCheckTask> _lastCheck;
    StandInAnalytics _analytics;
    StandInMessaging _messaging;
    StandInDynamicLinks _dynamicLinks;
    StandInRemoteConfig _remoteConfig;
};

using FirebaseSlot = PlatformSlot<IFirebaseSdk, StandInFirebaseSdk>;

}  // namespace Platform::Firebase
