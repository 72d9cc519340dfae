/*
 * Plays the social network inside the process: calls are recorded, answered from settings held in
 * memory, and their handlers are posted to _answers instead of being run within the call. Graph
 * requests, app requests and payments fix their answer at the time of the call, while
 * initialization and login change the session only when their posted answer runs. So a login made
 * before the answer to Initialize has run fails. Replies are JSON texts in which errors arrive
 * through the same handler as successes.
 */
#include "Platform/Social/SocialNetwork.h"

#include "Platform/Codec/Codec.h"
#include "Platform/Console/Console.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Storage/Resources.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <charconv>

namespace Platform::Social {
namespace {

constexpr auto kTokenLifetime = std::chrono::hours(2);
// Upper bound on the friends in one page: a limit of 9000 gives 5000.
constexpr std::size_t kMaxPage = 5000;

std::string_view MethodName(GraphMethod method) {
    switch (method) {
        case GraphMethod::Get:
            return "GET";
        case GraphMethod::Post:
            return "POST";
        case GraphMethod::Delete:
            return "DELETE";
    }
    // Reached only by a value outside the enum.
    return "GET";
}

// The first field of that name wins. A field that is present but empty gives an empty text, not
// none, so callers can tell the two apart.
std::optional<std::string> FieldOf(const FormFields& form, std::string_view name) {
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return std::nullopt;
}

// The form as the call record writes it: the access token masked.
std::vector<std::string> RecordedForm(std::string_view method, const std::string& path, const FormFields& form) {
    std::vector<std::string> arguments{std::string(method), path};
    for (const auto& [key, value] : form)
        arguments.push_back(key + "=" + (key == "access_token" ? std::string(kMaskedSecret) : value));
    return arguments;
}

std::string_view KindName(AnswerKind kind) {
    switch (kind) {
        case AnswerKind::Success:
            return "success";
        case AnswerKind::Cancel:
            return "cancel";
        case AnswerKind::Failure:
            return "failure";
    }
    return "success";
}

}  // namespace

StandInSocialNetworkSdk::StandInSocialNetworkSdk()
    : _userId(kDefaultUserId), _tokenString(kDefaultTokenString) {}

// Does not return null: without the resource the defaults stand silently, and with one that
// Configure refuses they stand with a warning.
std::shared_ptr<StandInSocialNetworkSdk> StandInSocialNetworkSdk::FromPackaged() {
    auto sdk = std::make_shared<StandInSocialNetworkSdk>();
    const Storage::ResourceLoader resources;
    const auto text = resources.LoadText(kPackagedResource);
    if (!text) return sdk;
    std::string why;
    if (!sdk->Configure(*text, why))
        Console::Warning("The social network stand-in keeps its defaults: " + std::string(kPackagedResource) +
                         " " + why);
    return sdk;
}

// Reads the whole text into locals and applies them only at the end, so a refused configuration
// leaves the object as it was. The reasons begin with a verb because FromPackaged puts the
// resource's name in front of them.
bool StandInSocialNetworkSdk::Configure(std::string_view json, std::string& why) {
    boost::system::error_code ec;
    const auto parsed = boost::json::parse(json, ec);
    if (ec || !parsed.is_object()) {
        why = "is not a JSON object";
        return false;
    }
    const auto& root = parsed.as_object();
    // Starting from the current values lets a text without "login" keep the present user.
    std::string userId = _userId, token = _tokenString;
    if (const auto* login = root.if_contains("login")) {
        // A "login" that is not an object gives null here and so falls under the same refusal as a
        // missing field.
        const auto* user = login->is_object() ? login->as_object().if_contains("userId") : nullptr;
        const auto* tokenText = login->is_object() ? login->as_object().if_contains("token") : nullptr;
        if (!user || !user->is_string() || !tokenText || !tokenText->is_string()) {
            why = "has a \"login\" without the texts \"userId\" and \"token\"";
            return false;
        }
        userId = user->as_string();
        token = tokenText->as_string();
    }
    std::vector<std::pair<std::string, std::string>> graph;
    if (const auto* answers = root.if_contains("graph")) {
        if (!answers->is_object()) {
            why = "has a \"graph\" that is not an object";
            return false;
        }
        // Answers are kept as JSON text by path: {"/me": {"id": "7"}} stores {"id":"7"} under /me.
        for (const auto& [path, answer] : answers->as_object())
            graph.emplace_back(std::string(path), boost::json::serialize(answer));
    }
    std::vector<std::string> friends;
    if (const auto* list = root.if_contains("friends")) {
        if (!list->is_array()) {
            why = "has \"friends\" that are not a list";
            return false;
        }
        for (const auto& profile : list->as_array()) {
            if (!profile.is_object()) {
                why = "has a friend that is not an object";
                return false;
            }
            // Stored as text that came from the JSON library itself, which is why FriendsPage can
            // parse it again without handling errors.
            friends.push_back(boost::json::serialize(profile));
        }
    }
    // Nothing below can refuse the input any more. Graph answers add to those already set or
    // replace them by path, whereas the friends are replaced as a whole, so a text without
    // "friends" empties the list.
    SetLoginUser(std::move(userId), std::move(token));
    for (auto& [path, text] : graph) SetGraphAnswer(std::move(path), AnswerKind::Success, std::move(text));
    _friends = std::move(friends);
    return true;
}

void StandInSocialNetworkSdk::SetLoginUser(std::string userId, std::string tokenString) {
    _userId = std::move(userId);
    _tokenString = std::move(tokenString);
}

// What json means depends on the kind: the reply itself for Success, the error's message for
// Failure, and nothing for Cancel, where GraphRequest passes none.
void StandInSocialNetworkSdk::SetGraphAnswer(std::string path, AnswerKind kind, std::string json) {
    _graphAnswers[std::move(path)] = GraphAnswer{kind, std::move(json)};
}

// Replaces the list with made-up profiles that come out the same each time: the first is Friend 1,
// female, id 100000000000101, the second Friend 2, male, id 100000000000102.
void StandInSocialNetworkSdk::SetGeneratedFriends(std::size_t count) {
    _friends.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string id = std::to_string(100000000000101ULL + i);
        boost::json::object profile{{"id", id},
                                    {"first_name", "Friend " + std::to_string(i + 1)},
                                    {"last_name", "Moor"},
                                    {"gender", i % 2 ? "male" : "female"},
                                    {"installed", true}};
        _friends.push_back(boost::json::serialize(profile));
    }
}

void StandInSocialNetworkSdk::Initialize(Done done) {
    _record.Add("Initialize");
    // The posted callback holds a bare this, so it must not run after the object is gone.
    _answers.Post([this, done = std::move(done)] {
        // Once initialized stays initialized, even if a later call is set to fail. The setting is
        // read when the answer runs, and done is called either way without a result.
        _initialized = _initialized || _initializeSucceeds;
        if (done) done();
    });
}

void StandInSocialNetworkSdk::Initialize(const InitializeOptions& options, Done done) {
    // The record gets the fixed mask in its second place, not a value from the options.
    _record.Add("Initialize", {options.appId, std::string(kMaskedSecret), options.javascriptSdkLocale});
    _options = options;
    _answers.Post([this, done = std::move(done)] {
        _initialized = _initialized || _initializeSucceeds;
        if (done) done();
    });
}

void StandInSocialNetworkSdk::ActivateApp() {
    _record.Add("ActivateApp");
    ++_activations;
}

void StandInSocialNetworkSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                       LoginHandler done) {
    LogIn("LogInWithReadPermissions", permissions, std::move(done));
}

void StandInSocialNetworkSdk::LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                                          LoginHandler done) {
    LogIn("LogInWithPublishPermissions", permissions, std::move(done));
}

// Shared by both kinds of login, which differ only in the name recorded.
void StandInSocialNetworkSdk::LogIn(std::string_view operation, const std::vector<std::string>& permissions,
                                    LoginHandler done) {
    _record.Add(std::string(operation), permissions);
    // The kind is fixed now, so changing the login answer later does not affect this login; the
    // user, the token text and the clock are read when the answer runs.
    const AnswerKind kind = _initialized ? _loginAnswer : AnswerKind::Failure;
    _answers.Post([this, kind, permissions, done = std::move(done)] {
        LoginResult result;
        result.cancelled = kind == AnswerKind::Cancel;
        if (kind == AnswerKind::Success) {
            // A session of another user starts afresh; the same user keeps what was granted.
            if (_token && _token->userId != _userId) _granted.clear();
            // Adds only what is not yet granted: with a granted, asking for a and b leaves a and
            // b, each once.
            for (const auto& permission : permissions)
                if (std::find(_granted.begin(), _granted.end(), permission) == _granted.end())
                    _granted.push_back(permission);
            const auto now = Clock::UtcNow();
            // The token lists everything granted so far, not just this request, and expires two
            // hours after the answer: a login at 10:00 lasts until 12:00.
            AccessToken token{_tokenString, _userId, now + kTokenLifetime, _granted, now};
            _token = token;
            result.token = std::move(token);
        } else if (kind == AnswerKind::Cancel) {
            // A cancelled login hands back the session that was there before, if any; a failed one
            // has no token and is not marked cancelled.
            result.token = _token;
        }
        if (done) done(result);
    });
}

// Takes effect at once, without an answer. A login still waiting for its answer is not called off
// and will set a token afterwards.
void StandInSocialNetworkSdk::LogOut() {
    _record.Add("LogOut");
    _token.reset();
    _granted.clear();
}

bool StandInSocialNetworkSdk::KnowsToken(const FormFields& form) const {
    // The network would check the token itself; a long-lived token the game server exchanged is
    // one the stand-in never saw, so any token given is taken.
    const auto token = FieldOf(form, "access_token");
    return token && !token->empty();
}

// Builds the error object under the key "error", the mark by which a handler can tell it from a
// normal reply.
std::string StandInSocialNetworkSdk::ErrorText(std::string_view message, std::string_view type, std::int32_t code) {
    boost::json::object error{{"message", message}, {"type", type}, {"code", code}, {"fbtrace_id", "local"}};
    return boost::json::serialize(boost::json::object{{"error", std::move(error)}});
}

std::string StandInSocialNetworkSdk::FriendsPage(const FormFields& form) const {
    std::size_t limit = 25, start = 0;
    if (const auto text = FieldOf(form, "limit")) {
        std::size_t value = 0;
        const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text must be a number above 0, or the default of 25 stays: "abc", "10x", "-5"
        // and "0" are ignored.
        if (ec == std::errc{} && end == text->data() + text->size() && value > 0) limit = std::min(value, kMaxPage);
    }
    if (const auto after = FieldOf(form, "after")) {
        // A cursor is "after-N": the page starts at friend N.
        std::size_t value = 0;
        const bool good = after->rfind("after-", 0) == 0 &&
                          std::from_chars(after->data() + 6, after->data() + after->size(), value).ec == std::errc{};
        if (!good) return ErrorText("Invalid cursor", "OAuthException", 100);
        // A start past the end is pulled back to it and gives an empty page, not an error.
        start = std::min(value, _friends.size());
    }
    boost::json::array data;
    // With 60 friends and a limit of 25 the pages cover 0 to 24, 25 to 49 and 50 to 59.
    const std::size_t end = std::min(start + limit, _friends.size());
    for (std::size_t i = start; i < end; ++i) data.push_back(boost::json::parse(_friends[i]));
    boost::json::object cursors{{"before", "after-" + std::to_string(start)}};
    // The last page has no "after", which tells the caller to stop; in the example the cursors are
    // after-25, after-50 and then none.
    if (end < _friends.size()) cursors["after"] = "after-" + std::to_string(end);
    boost::json::object reply{{"data", std::move(data)}, {"paging", {{"cursors", std::move(cursors)}}}};
    return boost::json::serialize(reply);
}

void StandInSocialNetworkSdk::GraphRequest(const std::string& path, GraphMethod method, const FormFields& form,
                                           RawHandler done) {
    _record.Add("GraphRequest", RecordedForm(MethodName(method), path, form));
    // Keeps the form as given, token included, unlike the masked record above.
    _graphCalls.push_back({path, method, form});
    std::optional<std::string> raw;
    // The token is checked first, then the answers set by path, then the built-in friends list, so
    // an answer set for /me/friends replaces the pages. Paths must match exactly, and the method
    // plays no part in the choice.
    if (!KnowsToken(form)) {
        raw = ErrorText("Invalid OAuth access token", "OAuthException", 190);
    } else if (const auto found = _graphAnswers.find(path); found != _graphAnswers.end()) {
        // A path set to Cancel matches neither test, so raw stays empty and the handler gets none.
        if (found->second.kind == AnswerKind::Success) raw = found->second.json;
        if (found->second.kind == AnswerKind::Failure) raw = ErrorText(found->second.json, "GraphMethodException", 100);
    } else if (path == "/me/friends") {
        raw = FriendsPage(form);
    } else {
        raw = ErrorText("Unsupported get request: " + path, "GraphMethodException", 100);
    }
    _answers.Post([raw = std::move(raw), done = std::move(done)] {
        if (done) done(raw);
    });
}

void StandInSocialNetworkSdk::AppRequest(const AppRequestData& request, RawHandler done) {
    std::vector<std::string> arguments{request.message, request.title};
    arguments.insert(arguments.end(), request.to.begin(), request.to.end());
    _record.Add("AppRequest", std::move(arguments));
    _appRequests.push_back(request);
    std::optional<std::string> raw;
    // Being logged out comes before the configured answer, so even a request set to cancel then
    // gets the error. Cancel itself has no branch and passes none.
    if (!IsLoggedIn()) {
        raw = ErrorText("The player is not logged in", "OAuthException", 190);
    } else if (_appAnswer == AnswerKind::Failure) {
        raw = ErrorText("The app request failed", "OAuthException", 2);
    } else if (_appAnswer == AnswerKind::Success) {
        // The counter also numbers payments, so the two do not share a number. At 7 the reply has
        // callback_id "7" and request "100007".
        boost::json::object reply{{"callback_id", std::to_string(_nextRequest)},
                                  {"request", "10000" + std::to_string(_nextRequest)}};
        ++_nextRequest;
        if (_appWithRecipients && !request.to.empty()) {
            std::string to;
            // Joins the recipients with commas and none in front: a and b give "a,b".
            for (const auto& id : request.to) to += (to.empty() ? "" : ",") + id;
            reply["to"] = to;
        }
        raw = boost::json::serialize(reply);
    }
    _answers.Post([raw = std::move(raw), done = std::move(done)] {
        if (done) done(raw);
    });
}

void StandInSocialNetworkSdk::ShareLink(const ShareLinkData& link) {
    _record.Add("ShareLink", {link.contentUrl});
    _shared.push_back(link);
}

std::string StandInSocialNetworkSdk::LocalSignedRequest(std::string_view paymentId, std::int32_t quantity) {
    const std::string payload = boost::json::serialize(boost::json::object{
        {"algorithm", "LOCAL-MD5"}, {"payment_id", paymentId}, {"quantity", quantity}, {"status", "completed"}});
    // The digest is taken over the encoded text, not the JSON, so a check must hash the part after
    // the dot as it arrived. Base64 has no dot, which makes the split unambiguous.
    const std::string encoded = Codec::Base64Encode(payload);
    return Codec::Base64Encode(Codec::Md5(encoded)) + "." + encoded;
}

void StandInSocialNetworkSdk::CanvasPayment(const CanvasPaymentData& payment, RawHandler done) {
    _record.Add("CanvasPayment", {payment.product, payment.action, std::to_string(payment.quantity),
                                  std::string(KindName(_paymentAnswer))});
    _payments.push_back(payment);
    std::optional<std::string> raw;
    if (!IsLoggedIn() || _paymentAnswer == AnswerKind::Failure) {
        // One branch serves two cases, and the message tells them apart.
        raw = ErrorText(IsLoggedIn() ? "The payment failed" : "The player is not logged in", "OAuthException", 1383);
    } else if (_paymentAnswer == AnswerKind::Cancel) {
        // Unlike an app request, a cancelled payment is answered with a JSON text and not with
        // none.
        raw = boost::json::serialize(boost::json::object{{"cancelled", true}});
    } else {
        const std::string id = "pay-" + std::to_string(_nextRequest++);
        // The quantity is a text here but a number inside the signed request. A status other than
        // "completed" goes out without a signed request.
        boost::json::object response{
            {"payment_id", id}, {"quantity", std::to_string(payment.quantity)}, {"status", _paymentStatus}};
        if (_paymentStatus == "completed") response["signed_request"] = LocalSignedRequest(id, payment.quantity);
        raw = boost::json::serialize(boost::json::object{{"response", std::move(response)}});
    }
    _answers.Post([raw = std::move(raw), done = std::move(done)] {
        if (done) done(raw);
    });
}

void StandInSocialNetworkSdk::LogAppEvent(const AppEvent& event) {
    // The record takes only the name; the whole event is kept in _events.
    _record.Add("LogAppEvent", {event.name});
    _events.push_back(event);
}

void StandInSocialNetworkSdk::LogPurchase(const PurchaseEvent& event) {
    // Likewise just the currency is recorded, and _purchases holds the full purchase.
    _record.Add("LogPurchase", {event.currency});
    _purchases.push_back(event);
}

}  // namespace Platform::Social
