#pragma once
// The analytics, push messaging, dynamic link, invitation and remote configuration SDK, and the
// check of its dependencies that must succeed before any of its services is used.
//
// Threads: the SDK's completions (the dependency check, an invitation's send and conversion, a
// remote configuration fetch) may run on a thread of the SDK's own; the caller's completion must
// only store a result and a flag, or write to the log. Its events (push token, push message,
// dynamic link, invitations) arrive on the main thread.
//
// StandInFirebaseSdk and its service stand-ins keep a record of what they were asked and answer
// as they were told: a completion runs at once on the caller's thread (through the stand-in's
// AnswerQueue, which a test may hold), on a worker thread, or never. Worker threads are joined by
// JoinWorkers and when the stand-in goes. Secrets (the push token) are masked in the records.
// LocalDefaults() gives the client's local play set-up (see the README).
#include "Platform/Device/StandIn.h"
#include "Platform/Device/StandInEvent.h"

#include <boost/describe/enum.hpp>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace Platform::Firebase {

// Where a stand-in runs a completion.
enum class CompletionThread {
    Caller,  // on the thread that asked, through the stand-in's AnswerQueue (at once unless held)
    Worker,  // on a new std::thread
    Never,   // the call is never answered
};

// Runs completions as told and owns the worker threads it started.
class CompletionRunner {
public:
    CompletionRunner() = default;
    CompletionRunner(const CompletionRunner&) = delete;
    CompletionRunner& operator=(const CompletionRunner&) = delete;
    ~CompletionRunner() { JoinWorkers(); }

    void SetThread(CompletionThread thread) { _thread = thread; }
    CompletionThread Thread() const { return _thread; }
    void Run(std::function<void()> completion);
    // Waits for every worker started so far.
    void JoinWorkers();
    AnswerQueue& Answers() { return _answers; }

private:
    CompletionThread _thread = CompletionThread::Caller;
    AnswerQueue _answers;
    std::mutex _mutex;
    std::vector<std::thread> _workers;
};

// --- dependency check ---
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther
};
BOOST_DESCRIBE_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                    UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther)
std::string_view DependencyStatusName(DependencyStatus status);  // "UnavailableMissing"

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
    // No parameters, one integer parameter, or a list of text and floating-point parameters.
    virtual void LogEvent(std::string_view name, const EventParameters& parameters = {}) = 0;
};

class StandInAnalytics final : public IAnalytics {
public:
    void LogEvent(std::string_view name, const EventParameters& parameters = {}) override;

    // The last CallRecord::kDefaultLimit events, oldest first.
    std::vector<AnalyticsEvent> Events() const { return {_events.begin(), _events.end()}; }
    const CallRecord& Record() const { return _record; }
    void Clear();

private:
    CallRecord _record;
    std::deque<AnalyticsEvent> _events;
};

// --- push messaging ---
struct PushMessage {
    std::string from;  // the sender
    std::map<std::string, std::string> data;
};

class IMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    virtual ~IMessaging() = default;
    virtual std::uint64_t SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual void UnsubscribeTokenReceived(std::uint64_t subscription) = 0;
    virtual std::uint64_t SubscribeMessageReceived(MessageHandler handler) = 0;
    virtual void UnsubscribeMessageReceived(std::uint64_t subscription) = 0;
};

class StandInMessaging final : public IMessaging {
public:
    // A token subscriber gets the local token (when one is set) as it subscribes.
    std::uint64_t SubscribeTokenReceived(TokenHandler handler) override;
    void UnsubscribeTokenReceived(std::uint64_t subscription) override;
    std::uint64_t SubscribeMessageReceived(MessageHandler handler) override;
    void UnsubscribeMessageReceived(std::uint64_t subscription) override;

    void SetLocalToken(std::optional<std::string> token) { _localToken = std::move(token); }
    void DeliverToken(const std::string& token);
    void DeliverMessage(const PushMessage& message);
    std::size_t Subscribers() const { return _tokens.Subscribers() + _messages.Subscribers(); }
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    std::optional<std::string> _localToken;
    StandInEvent<std::string> _tokens;
    StandInEvent<PushMessage> _messages;
};

// --- dynamic links ---
// A dynamic link event: the link's address, or none when the event carries no link.
struct ReceivedDynamicLink {
    std::optional<std::string> url;
};

class IDynamicLinks {
public:
    using LinkHandler = std::function<void(const ReceivedDynamicLink& link)>;
    virtual ~IDynamicLinks() = default;
    virtual std::uint64_t SubscribeLinkReceived(LinkHandler handler) = 0;
    virtual void UnsubscribeLinkReceived(std::uint64_t subscription) = 0;
};

class StandInDynamicLinks final : public IDynamicLinks {
public:
    // The link that opened the application goes to the first subscriber, as it subscribes.
    std::uint64_t SubscribeLinkReceived(LinkHandler handler) override;
    void UnsubscribeLinkReceived(std::uint64_t subscription) override;

    void SetOpeningLink(std::optional<std::string> url) { _openingLink = std::move(url); }
    void DeliverLink(std::optional<std::string> url);
    std::size_t Subscribers() const { return _links.Subscribers(); }
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    std::optional<std::string> _openingLink;
    StandInEvent<ReceivedDynamicLink> _links;
};

// --- invitations ---
struct Invite {
    std::string titleText;
    std::string messageText;
    std::optional<std::string> callToActionText;
    std::optional<std::string> deepLinkUrl;
    bool operator==(const Invite&) const = default;
};

enum class TaskOutcome { Canceled, Failed, Completed };
BOOST_DESCRIBE_ENUM(TaskOutcome, Canceled, Failed, Completed)

struct SendInviteResult {
    TaskOutcome outcome = TaskOutcome::Completed;
    std::string error;                        // Failed
    std::vector<std::string> invitationIds;  // Completed
};
struct ConvertInvitationResult {
    TaskOutcome outcome = TaskOutcome::Completed;
    std::string error;  // Failed
};

class IInvites {
public:
    using SendHandler = std::function<void(const SendInviteResult& result)>;
    using ConvertHandler = std::function<void(const ConvertInvitationResult& result)>;
    using ReceivedHandler = std::function<void(const std::string& invitationId, const std::optional<std::string>& deepLink)>;
    using NotReceivedHandler = std::function<void()>;
    using ErrorHandler = std::function<void(const std::string& message)>;
    virtual ~IInvites() = default;
    virtual void SendInvite(const Invite& invite, SendHandler done) = 0;
    virtual void ConvertInvitation(std::string_view invitationId, ConvertHandler done) = 0;
    virtual std::uint64_t SubscribeInviteReceived(ReceivedHandler handler) = 0;
    virtual void UnsubscribeInviteReceived(std::uint64_t subscription) = 0;
    virtual std::uint64_t SubscribeInviteNotReceived(NotReceivedHandler handler) = 0;
    virtual void UnsubscribeInviteNotReceived(std::uint64_t subscription) = 0;
    virtual std::uint64_t SubscribeInviteError(ErrorHandler handler) = 0;
    virtual void UnsubscribeInviteError(std::uint64_t subscription) = 0;
};

class StandInInvites final : public IInvites {
public:
    void SendInvite(const Invite& invite, SendHandler done) override;
    void ConvertInvitation(std::string_view invitationId, ConvertHandler done) override;
    std::uint64_t SubscribeInviteReceived(ReceivedHandler handler) override;
    void UnsubscribeInviteReceived(std::uint64_t subscription) override;
    std::uint64_t SubscribeInviteNotReceived(NotReceivedHandler handler) override;
    void UnsubscribeInviteNotReceived(std::uint64_t subscription) override;
    std::uint64_t SubscribeInviteError(ErrorHandler handler) override;
    void UnsubscribeInviteError(std::uint64_t subscription) override;

    // What the next sends and conversions end with (by default: completed, no ids).
    void SetSendResult(SendInviteResult result) { _sendResult = std::move(result); }
    void SetConvertResult(ConvertInvitationResult result) { _convertResult = std::move(result); }
    CompletionRunner& Completions() { return _completions; }
    std::vector<Invite> Sent() const { return _sent; }

    void DeliverInviteReceived(const std::string& invitationId, const std::optional<std::string>& deepLink);
    void DeliverInviteNotReceived();
    void DeliverInviteError(const std::string& message);
    std::size_t Subscribers() const;
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    CompletionRunner _completions;
    SendInviteResult _sendResult;
    ConvertInvitationResult _convertResult;
    std::vector<Invite> _sent;
    StandInEvent<std::string, std::optional<std::string>> _received;
    StandInEvent<> _notReceived;
    StandInEvent<std::string> _errors;
};

// --- remote configuration ---
using ConfigValue = std::variant<bool, std::int64_t, double, std::string>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigValue>>;

enum class LastFetchStatus { Success, Failure, Pending };
BOOST_DESCRIBE_ENUM(LastFetchStatus, Success, Failure, Pending)
enum class FetchFailureReason { Invalid, Throttled, Error };  // Invalid: any other reason
BOOST_DESCRIBE_ENUM(FetchFailureReason, Invalid, Throttled, Error)

// The state of the last fetch; times in milliseconds since 1970-01-01 UTC.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::uint64_t throttledEndTime = 0;
    std::uint64_t fetchTime = 0;
    bool operator==(const ConfigInfo&) const = default;
};

class IRemoteConfig {
public:
    using FetchHandler = std::function<void()>;
    virtual ~IRemoteConfig() = default;
    virtual void SetDefaults(const ConfigDefaults& defaults) = 0;
    // Fetches the server's values, which apply once activated; values younger than the cache
    // expiry may come from the cache (0: always from the server).
    virtual void FetchAsync(std::uint64_t cacheExpirySeconds, FetchHandler done) = 0;
    virtual ConfigInfo Info() const = 0;
    // Makes the fetched values current; true when that changed any value.
    virtual bool ActivateFetched() = 0;
    // The current value of the key as text: the activated server value, else the default, else
    // the empty text. Booleans read "true" and "false".
    virtual std::string GetValue(std::string_view key) const = 0;
};

class StandInRemoteConfig final : public IRemoteConfig {
public:
    void SetDefaults(const ConfigDefaults& defaults) override;
    void FetchAsync(std::uint64_t cacheExpirySeconds, FetchHandler done) override;
    ConfigInfo Info() const override;
    bool ActivateFetched() override;
    std::string GetValue(std::string_view key) const override;

    // What the server holds: the values the next successful fetch brings.
    void SetServerValues(std::map<std::string, std::string> values);
    // Reads the server values from a JSON object file (texts, booleans and numbers); false, with
    // a console warning, when the file cannot be read or is no such object.
    bool LoadServerValues(const std::string& path);
    // The state the next fetch leaves (by default a success at the fetch's own time).
    void SetFetchOutcome(ConfigInfo info) { _outcome = info; }
    // SetDefaults raises std::runtime_error with this text (a library that cannot start).
    void SetDefaultsError(std::optional<std::string> error) { _defaultsError = std::move(error); }
    CompletionRunner& Completions() { return _completions; }
    const CallRecord& Record() const;

private:
    mutable std::mutex _mutex;
    CallRecord _record;
    CompletionRunner _completions;
    std::map<std::string, std::string, std::less<>> _defaults, _fetched, _active;
    std::map<std::string, std::string> _server;
    std::optional<ConfigInfo> _outcome;
    std::optional<std::string> _defaultsError;
    ConfigInfo _info;
    bool _haveFetched = false;
};

// --- the SDK ---
class IFirebaseSdk {
public:
    using DependencyHandler = std::function<void(DependencyStatus status)>;
    virtual ~IFirebaseSdk() = default;
    virtual void CheckAndFixDependenciesAsync(DependencyHandler done) = 0;
    virtual IAnalytics& Analytics() = 0;
    virtual IMessaging& Messaging() = 0;
    virtual IDynamicLinks& DynamicLinks() = 0;
    virtual IInvites& Invites() = 0;
    virtual IRemoteConfig& RemoteConfig() = 0;
};

class StandInFirebaseSdk final : public IFirebaseSdk {
public:
    // The client's local play: the check succeeds from a worker thread, a fixed local push token,
    // the server values of the packaged remote configuration file, invitations that complete
    // with one id.
    static std::shared_ptr<StandInFirebaseSdk> LocalDefaults(const std::string& remoteConfigFile);
    static constexpr std::string_view kLocalPushToken = "local-push-token-0001";
    static constexpr std::string_view kLocalInvitationId = "local-invitation-1";

    void CheckAndFixDependenciesAsync(DependencyHandler done) override;
    StandInAnalytics& Analytics() override { return _analytics; }
    StandInMessaging& Messaging() override { return _messaging; }
    StandInDynamicLinks& DynamicLinks() override { return _dynamicLinks; }
    StandInInvites& Invites() override { return _invites; }
    StandInRemoteConfig& RemoteConfig() override { return _remoteConfig; }

    // The outcome of the checks started from now on (Available unless told) and where they end.
    void SetDependencyStatus(DependencyStatus status) { _status = status; }
    CompletionRunner& DependencyCompletions() { return _dependencyCompletions; }
    // Every worker thread of every service, for a test that must see their completions.
    void JoinWorkers();
    // How many event subscriptions are live over all services (0 once the game let go).
    std::size_t Subscribers() const;
    const CallRecord& Record() const { return _record; }

private:
    CallRecord _record;
    DependencyStatus _status = DependencyStatus::Available;
    CompletionRunner _dependencyCompletions;
    StandInAnalytics _analytics;
    StandInMessaging _messaging;
    StandInDynamicLinks _dynamicLinks;
    StandInInvites _invites;
    StandInRemoteConfig _remoteConfig;
};

using FirebaseSlot = PlatformSlot<IFirebaseSdk, StandInFirebaseSdk>;

}  // namespace Platform::Firebase
