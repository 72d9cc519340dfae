#include "Platform/Firebase/Firebase.h"

#include "Platform/Console/Console.h"

#include <boost/json.hpp>

#include <charconv>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace Platform::Firebase {
namespace {

template <class T>
std::string NumberText(T value) {
    // 32 characters hold any 64-bit integer (at most 20) and the shortest round-trip form of any
    // double (at most 24), so the error code is not examined. to_chars ignores the locale and
    // writes no terminator, hence the string is built from the end pointer.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string ParameterText(const EventParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            // The visitor receives a const reference, so the type must be decayed before it is
            // compared. The constexpr branch also keeps NumberText from being instantiated for
            // text.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v;
            else
                return NumberText(v);
        },
        value);
}

std::string ConfigText(const ConfigValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // bool needs its own branch ahead of the numbers, because std::to_chars does not
            // accept it.
            if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else
                return NumberText(v);
        },
        value);
}

// Every stand-in subscription is recorded under its call's name, then kept by its handler list.
template <class Handlers, class Handler>
std::uint64_t RecordedSubscribe(CallRecord& record, const char* call, Handlers& handlers, Handler&& handler) {
    record.Add(call);
    return handlers.Subscribe(std::forward<Handler>(handler));
}

template <class Handlers>
void RecordedUnsubscribe(CallRecord& record, const char* call, Handlers& handlers, std::uint64_t subscription) {
    record.Add(call);
    handlers.Unsubscribe(subscription);
}

std::uint64_t NowMilliseconds() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    return DescribedName(status);
}

// --- completions ---

void CompletionRunner::Run(std::function<void()> completion) {
    switch (_thread) {
        case CompletionThread::Caller:
            // The mode is read at each Run, so SetThread leaves completions already handed over as
            // they are.
            _answers.Post(std::move(completion));
            break;
        case CompletionThread::Worker: {
            std::lock_guard lock(_mutex);
            // The completion runs on the new thread without this lock. It must not let an
            // exception escape, since that would terminate the process.
            _workers.emplace_back(std::move(completion));
            break;
        }
        // The completion is destroyed uncalled, together with everything it captured.
        case CompletionThread::Never:
            break;
    }
}

void CompletionRunner::JoinWorkers() {
    std::vector<std::thread> workers;
    {
        // The list is taken out under the lock and joined outside it, so a worker whose completion
        // calls Run again can still get the mutex. A second call finds an empty list, which lets
        // the destructor follow an explicit join. Must not be called from one of these workers,
        // which would then join itself.
        std::lock_guard lock(_mutex);
        workers.swap(_workers);
    }
    for (auto& worker : workers)
        if (worker.joinable()) worker.join();
}

// --- analytics ---

void StandInAnalytics::LogEvent(std::string_view name, const EventParameters& parameters) {
    // The record holds text while _events keeps the typed values: event "level" with the integer
    // score 12 is recorded as "level", "score=12".
    std::vector<std::string> arguments{std::string(name)};
    for (const auto& [key, value] : parameters) arguments.push_back(key + "=" + ParameterText(value));
    _record.Add("LogEvent", std::move(arguments));
    // The new event goes in first and the oldest are then dropped down to the limit.
    _events.push_back({std::string(name), parameters});
    while (_events.size() > CallRecord::kDefaultLimit) _events.pop_front();
}

void StandInAnalytics::Clear() {
    _record.Clear();
    _events.clear();
}

// --- push messaging ---

std::uint64_t StandInMessaging::SubscribeTokenReceived(TokenHandler handler) {
    // The handler is passed as an lvalue, not moved, because the next line still calls it.
    const auto id = RecordedSubscribe(_record, "SubscribeTokenReceived", _tokens, handler);
    // This runs before the id is returned, so the handler cannot yet know its own subscription.
    // The token stays set, and later subscribers get it too.
    if (_localToken && handler) handler(*_localToken);
    return id;
}

void StandInMessaging::UnsubscribeTokenReceived(std::uint64_t subscription) {
    RecordedUnsubscribe(_record, "UnsubscribeTokenReceived", _tokens, subscription);
}

std::uint64_t StandInMessaging::SubscribeMessageReceived(MessageHandler handler) {
    return RecordedSubscribe(_record, "SubscribeMessageReceived", _messages, std::move(handler));
}

void StandInMessaging::UnsubscribeMessageReceived(std::uint64_t subscription) {
    RecordedUnsubscribe(_record, "UnsubscribeMessageReceived", _messages, subscription);
}

void StandInMessaging::DeliverToken(const std::string& token) {
    // A push token addresses this device: the record never shows it.
    _record.Add("DeliverToken", {std::string(kMaskedSecret)});
    // Handlers get the real token. _localToken is not changed, so a later subscriber still
    // receives the one set by SetLocalToken.
    _tokens.Raise(token);
}

void StandInMessaging::DeliverMessage(const PushMessage& message) {
    // Only the sender is recorded, not the message's data.
    _record.Add("DeliverMessage", {message.from});
    _messages.Raise(message);
}

// --- dynamic links ---

std::uint64_t StandInDynamicLinks::SubscribeLinkReceived(LinkHandler handler) {
    const auto id = RecordedSubscribe(_record, "SubscribeLinkReceived", _links, handler);
    // With an empty handler the link is kept for the next subscriber.
    if (_openingLink && handler) {
        const ReceivedDynamicLink link{std::move(_openingLink)};
        // A moved-from optional still counts as set, so it must be reset. Doing so before the call
        // means a handler that subscribes again does not get the link twice.
        _openingLink.reset();
        handler(link);
    }
    return id;
}

void StandInDynamicLinks::UnsubscribeLinkReceived(std::uint64_t subscription) {
    RecordedUnsubscribe(_record, "UnsubscribeLinkReceived", _links, subscription);
}

void StandInDynamicLinks::DeliverLink(std::optional<std::string> url) {
    // Recorded first, because the next line moves the address away.
    _record.Add("DeliverLink", {url.value_or("(no link)")});
    _links.Raise(ReceivedDynamicLink{std::move(url)});
}

// --- invitations ---

void StandInInvites::SendInvite(const Invite& invite, SendHandler done) {
    _record.Add("SendInvite", {invite.titleText, invite.messageText, invite.callToActionText.value_or("(none)"),
                               invite.deepLinkUrl.value_or("(none)")});
    // Kept whatever the outcome, so Sent() also lists invitations whose result is Failed or
    // Canceled.
    _sent.push_back(invite);
    // The completion owns copies of the result and the handler, so a worker thread reads no member
    // of this object.
    _completions.Run([result = _sendResult, done = std::move(done)] {
        if (done) done(result);
    });
}

void StandInInvites::ConvertInvitation(std::string_view invitationId, ConvertHandler done) {
    _record.Add("ConvertInvitation", {std::string(invitationId)});
    // The id only goes into the record; the result is the one set by SetConvertResult for any id.
    _completions.Run([result = _convertResult, done = std::move(done)] {
        if (done) done(result);
    });
}

std::uint64_t StandInInvites::SubscribeInviteReceived(ReceivedHandler handler) {
    return RecordedSubscribe(_record, "SubscribeInviteReceived", _received, std::move(handler));
}
// The three invitation events have separate handler lists, so a subscription must be given back to
// the event that issued it.
void StandInInvites::UnsubscribeInviteReceived(std::uint64_t subscription) {
    RecordedUnsubscribe(_record, "UnsubscribeInviteReceived", _received, subscription);
}
std::uint64_t StandInInvites::SubscribeInviteNotReceived(NotReceivedHandler handler) {
    return RecordedSubscribe(_record, "SubscribeInviteNotReceived", _notReceived, std::move(handler));
}
void StandInInvites::UnsubscribeInviteNotReceived(std::uint64_t subscription) {
    RecordedUnsubscribe(_record, "UnsubscribeInviteNotReceived", _notReceived, subscription);
}
std::uint64_t StandInInvites::SubscribeInviteError(ErrorHandler handler) {
    return RecordedSubscribe(_record, "SubscribeInviteError", _errors, std::move(handler));
}
void StandInInvites::UnsubscribeInviteError(std::uint64_t subscription) {
    RecordedUnsubscribe(_record, "UnsubscribeInviteError", _errors, subscription);
}

void StandInInvites::DeliverInviteReceived(const std::string& invitationId,
                                           const std::optional<std::string>& deepLink) {
    // The "(none)" text is for the record only; handlers receive the empty optional itself.
    _record.Add("DeliverInviteReceived", {invitationId, deepLink.value_or("(none)")});
    _received.Raise(invitationId, deepLink);
}
void StandInInvites::DeliverInviteNotReceived() {
    _record.Add("DeliverInviteNotReceived");
    _notReceived.Raise();
}
void StandInInvites::DeliverInviteError(const std::string& message) {
    _record.Add("DeliverInviteError", {message});
    _errors.Raise(message);
}
std::size_t StandInInvites::Subscribers() const {
    return _received.Subscribers() + _notReceived.Subscribers() + _errors.Subscribers();
}

// --- remote configuration ---

void StandInRemoteConfig::SetDefaults(const ConfigDefaults& defaults) {
    std::vector<std::string> arguments;
    for (const auto& [key, value] : defaults) arguments.push_back(key + "=" + ConfigText(value));
    _record.Add("SetDefaults", std::move(arguments));
    // Thrown after recording and before any change: the failed call shows in the record and the
    // earlier defaults stay in force.
    if (_defaultsError) throw std::runtime_error(*_defaultsError);
    std::lock_guard lock(_mutex);
    // The new defaults replace the old set as a whole. If a key is listed twice, the last value
    // wins.
    _defaults.clear();
    for (const auto& [key, value] : defaults) _defaults[key] = ConfigText(value);
}

void StandInRemoteConfig::FetchAsync(std::uint64_t cacheExpirySeconds, FetchHandler done) {
    // The expiry is recorded but has no other effect: every successful fetch copies the current
    // server values.
    _record.Add("FetchAsync", {std::to_string(cacheExpirySeconds)});
    {
        // The fetch's outcome is settled as it starts; only the completion may come later.
        std::lock_guard lock(_mutex);
        // A set outcome is not used up and applies to each later fetch until replaced.
        _info = _outcome.value_or(ConfigInfo{LastFetchStatus::Success, FetchFailureReason::Invalid, 0, 0});
        if (_info.lastFetchStatus == LastFetchStatus::Success) {
            // Zero stands for "not given": a set success with fetchTime 5 keeps 5, one with 0 gets
            // the present time.
            if (_info.fetchTime == 0) _info.fetchTime = NowMilliseconds();
            // A copy, so later SetServerValues calls do not show until the next fetch. When the
            // outcome is not Success, the values fetched earlier remain and can still be
            // activated.
            _fetched = {_server.begin(), _server.end()};
            _haveFetched = true;
        }
    }
    // Run is called with the mutex released, since on the caller's thread the handler may at once
    // call Info or ActivateFetched, which lock it again.
    _completions.Run([done = std::move(done)] {
        if (done) done();
    });
}

ConfigInfo StandInRemoteConfig::Info() const {
    std::lock_guard lock(_mutex);
    return _info;
}

bool StandInRemoteConfig::ActivateFetched() {
    _record.Add("ActivateFetched");
    std::lock_guard lock(_mutex);
    // With a=1 fetched and nothing active, the first call returns true and a repeat returns false,
    // as both maps are then equal. A first fetch from an empty server also returns false.
    if (!_haveFetched || _fetched == _active) return false;
    // The whole map is replaced, so a key the server no longer has falls back to its default.
    _active = _fetched;
    return true;
}

std::string StandInRemoteConfig::GetValue(std::string_view key) const {
    std::lock_guard lock(_mutex);
    // An activated value wins even when it is the empty text. The maps' std::less<> allows the
    // lookup by string_view without building a string.
    if (auto found = _active.find(key); found != _active.end()) return found->second;
    if (auto found = _defaults.find(key); found != _defaults.end()) return found->second;
    return {};
}

void StandInRemoteConfig::SetServerValues(std::map<std::string, std::string> values) {
    std::lock_guard lock(_mutex);
    _server = std::move(values);
}

bool StandInRemoteConfig::LoadServerValues(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    boost::system::error_code ec;
    // With the error code overload, malformed JSON sets ec instead of throwing.
    const boost::json::value parsed = in ? boost::json::parse(text.str(), ec) : boost::json::value();
    if (!in || ec || !parsed.is_object()) {
        Console::Warning("The remote configuration's local values cannot be read from " + path);
        return false;
    }
    std::map<std::string, std::string> values;
    // Nulls, arrays and nested objects are skipped without a warning, so such keys read as their
    // defaults once activated.
    for (const auto& [key, value] : parsed.as_object()) {
        if (value.is_string())
            values[std::string(key)] = std::string(value.as_string());
        else if (value.is_bool())
            values[std::string(key)] = value.as_bool() ? "true" : "false";
        else if (value.is_number())
            values[std::string(key)] = boost::json::serialize(value);
    }
    // Reached only after the whole file is read, so a failed load leaves the previous server
    // values alone. The new ones still need a fetch and an activation to be seen.
    SetServerValues(std::move(values));
    return true;
}

const CallRecord& StandInRemoteConfig::Record() const {
    return _record;
}

// --- the SDK ---

std::shared_ptr<StandInFirebaseSdk> StandInFirebaseSdk::LocalDefaults(const std::string& remoteConfigFile) {
    auto sdk = std::make_shared<StandInFirebaseSdk>();
    // Only the dependency check moves to a worker; invitations and fetches keep completing through
    // the caller's queue.
    sdk->DependencyCompletions().SetThread(CompletionThread::Worker);
    sdk->Messaging().SetLocalToken(std::string(kLocalPushToken));
    // The result is ignored on purpose of the set-up going on: after a failed load there are no
    // server values and reads give the defaults.
    sdk->RemoteConfig().LoadServerValues(remoteConfigFile);
    sdk->Invites().SetSendResult({TaskOutcome::Completed, "", {std::string(kLocalInvitationId)}});
    return sdk;
}

void StandInFirebaseSdk::CheckAndFixDependenciesAsync(DependencyHandler done) {
    _record.Add("CheckAndFixDependenciesAsync");
    // The status is captured now, so a change made while the check is pending does not alter its
    // answer.
    _dependencyCompletions.Run([status = _status, done = std::move(done)] {
        if (done) done(status);
    });
}

void StandInFirebaseSdk::JoinWorkers() {
    // Dependency workers are joined first, so an invitation or fetch that their completions start
    // on a worker is still covered by the joins below.
    _dependencyCompletions.JoinWorkers();
    _invites.Completions().JoinWorkers();
    _remoteConfig.Completions().JoinWorkers();
}

std::size_t StandInFirebaseSdk::Subscribers() const {
    // Analytics and remote configuration take no subscriptions, so they add nothing here.
    return _messaging.Subscribers() + _dynamicLinks.Subscribers() + _invites.Subscribers();
}

}  // namespace Platform::Firebase
