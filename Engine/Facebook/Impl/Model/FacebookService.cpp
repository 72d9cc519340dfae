/*
 * Puts the platform's social SDK behind notices: a call checks the SDK state and the token, starts
 * the SDK request and returns, and the callback sends the raw reply as a notice for a command to
 * read. Callbacks go through WhileAlive, so one that comes after the service is removed does
 * nothing. A login sends AuthorizeResponse and then asks for a token exchange; its answer is kept
 * in _longLived, which AccessToken prefers while the SDK is logged in as the same user.
 * _currentUserId and _friendsLoadedFor together tell whether the friends of the present user are
 * loaded.
 */
#include "Engine/Facebook/Impl/Model/FacebookService.h"

#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Facebook/API/FacebookConsts.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/Impl/Model/FacebookReplies.h"
#include "Engine/Products/API/ProductData.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Social/SocialNetwork.h"

#include <boost/url/parse.hpp>

#include <algorithm>

namespace Engine::Facebook {
namespace {

using Engine::Utils::Log;
using Platform::Social::SocialNetworkSlot;

// Copies the SDK's token into the service's own type, turning its time points into DateTime. A
// token never refreshed keeps no refresh time.
FacebookAccessToken FromSdk(const Platform::Social::AccessToken& token) {
    return FacebookAccessToken{token.tokenString, token.userId, Platform::DateTime::FromTimePoint(token.expiration),
                               token.permissions,
                               token.lastRefresh ? std::optional(Platform::DateTime::FromTimePoint(*token.lastRefresh))
                                                 : std::nullopt};
}

std::string JoinedFields() {
    std::string joined;
    // The comma is put before each field but the first, so fields a and b give "a,b" with none at
    // the ends.
    for (const char* field : FacebookService::ProfileFields) joined += (joined.empty() ? "" : ",") + std::string(field);
    return joined;
}

}  // namespace

// Wraps an SDK callback so that it runs only while the service is registered. The weak pointer is
// the sole thing the callback may look at first: `this` may be gone by then, and the test for
// expiry comes before Facade() for that reason. A callback made before OnRegister holds an empty
// pointer and never runs.
template <class F>
auto FacebookService::WhileAlive(F action) {
    return [alive = std::weak_ptr<bool>(_alive), this, action = std::move(action)](auto&&... args) {
        if (alive.expired() || !Facade()) return;
        action(std::forward<decltype(args)>(args)...);
    };
}

FacebookService::FacebookService() : _defaultPermissions{FacebookPermission::PublicProfile} {}

void FacebookService::OnRegister() {
    // Each registration makes a new flag, so callbacks from an earlier one stay silent after the
    // service is registered again.
    _alive = std::make_shared<bool>(true);
    Service::OnRegister();
}

void FacebookService::OnRemove() {
    // Dropped before the base class takes the service down, so a callback that arrives meanwhile
    // already finds it expired.
    _alive.reset();
    Service::OnRemove();
}

// "12|fb" gives "12". Without a '|' find returns npos and substr keeps the whole text, so a bare
// id passes unchanged.
std::string FacebookService::SocialId(const std::string& id) {
    return id.substr(0, id.find('|'));
}

// The answer is the same with or without warn; the flag only adds the log line. Callers that
// ignore the result call it for the warning alone and go on.
bool FacebookService::SdkInitialized(bool warn) const {
    const bool initialized = SocialNetworkSlot::Get()->IsInitialized();
    if (!initialized && warn) Log::Warn("Facebook SDK doesn't initialized. Call {0} first", "InitializeRequest");
    return initialized;
}

bool FacebookService::LoggedIn(bool warn) const {
    const bool loggedIn = IsLoggedIn();
    if (!loggedIn && warn) Log::Warn("User doesn't logged in. Call {0} first", "InitializeRequest");
    return loggedIn;
}

bool FacebookService::IsFriendsLoaded() const {
    // Compared by user and not kept as a plain flag, so a list loaded for one user does not count
    // for the next. When neither id is set, the two are equal and the answer is true.
    return _friendsLoadedFor.value_or("") == _currentUserId.value_or("");
}

bool FacebookService::IsLoggedIn() const {
    const auto sdk = SocialNetworkSlot::Get();
    // The SDK is asked about the login only once it is initialised.
    return sdk->IsInitialized() && sdk->IsLoggedIn();
}

// The SDK decides whether there is a token at all: once it holds none, a stored long-lived token
// is not given out either. When it holds one, the long-lived token replaces it only for the same
// user id; for another user the SDK's own token is returned.
std::optional<FacebookAccessToken> FacebookService::AccessToken() const {
    const auto current = SocialNetworkSlot::Get()->CurrentAccessToken();
    if (!current) return std::nullopt;
    if (_longLived && _longLived->UserId == current->userId) return _longLived;
    return FromSdk(*current);
}

void FacebookService::Initialize() {
    const auto sdk = SocialNetworkSlot::Get();
    if (sdk->IsInitialized()) {
        Log::Info("Facebook SDK already inited");
        // The answer goes out at once along the same path as after a real initialisation, so the
        // caller gets InitializeResponse in both cases.
        OnInitialized();
        return;
    }
    Log::Info("Initialize Facebook SDK");
    sdk->Initialize(WhileAlive([this] { OnInitialized(); }));
}

void FacebookService::Initialize(const std::string& appId, const std::string& clientToken) {
    const auto sdk = SocialNetworkSlot::Get();
    // With the SDK already running, the id and token passed here have no effect; the earlier
    // settings stay.
    if (sdk->IsInitialized()) {
        Log::Info("Facebook SDK already inited");
        OnInitialized();
        return;
    }
    // The client token is a secret of the application: never written to the log.
    Log::Info("Initialize Facebook SDK, appId is [{0}]", appId);
    Platform::Social::InitializeOptions options;
    options.appId = appId;
    options.clientToken = clientToken;
    sdk->Initialize(options, WhileAlive([this] { OnInitialized(); }));
}

void FacebookService::OnInitialized() {
    const auto sdk = SocialNetworkSlot::Get();
    // The SDK's callback carries no result, so success is read from its state. InitializeResponse
    // is sent for a failure too, with false.
    const bool initialized = sdk->IsInitialized();
    if (initialized) {
        sdk->ActivateApp();
        using Engine::ExternalInterface::IExternalInterfaceService;
        // The service for the surrounding page may not be registered; the call is then left out.
        if (auto page = FindProxy<IExternalInterfaceService>()) page->SocialNetworkInitialized();
    } else {
        Log::Warn("Failed to initialize the Facebook SDK");
    }
    SendNotice(FacebookNoticeKey::InitializeResponse, initialized);
}

void FacebookService::LogOut() {
    // The long-lived token belongs to the user who leaves: the next login may be someone else.
    _longLived.reset();
    if (IsLoggedIn()) SocialNetworkSlot::Get()->LogOut();
}

void FacebookService::Authorize(const std::vector<std::string>& permissions) {
    // Only warns; the login is tried in either case.
    SdkInitialized(true);
    const auto sdk = SocialNetworkSlot::Get();
    // With a user already logged in no dialog is shown, so the permissions passed are not asked
    // for; RequestPermissions is the way to add some.
    if (sdk->IsLoggedIn()) {
        OnLogin();
        return;
    }
    // The login result is not needed: OnLogin asks the SDK itself, which gives one path for a new
    // and an existing login.
    sdk->LogInWithReadPermissions(permissions,
                                  WhileAlive([this](const Platform::Social::LoginResult&) { OnLogin(); }));
}

void FacebookService::OnLogin() {
    const auto sdk = SocialNetworkSlot::Get();
    sdk->ActivateApp();
    // A closed dialog and a failed login look the same here: no one is logged in, and
    // CannotAuthorize ends the attempt before any token is used.
    if (!IsLoggedIn()) {
        Log::Warn("User cancelled login");
        SendNotice(FacebookNoticeKey::CannotAuthorize);
        return;
    }
    const auto token = AccessToken().value_or(FacebookAccessToken{});
    // The profile chain started by AuthorizeResponse runs before the exchange is asked for.
    SendNotice(FacebookNoticeKey::AuthorizeResponse, token.UserId);
    SendNotice(Quillon::NoticeKey(LongLivedTokenRequestKey), FacebookTokenNotice{token.TokenString});
}

// Looks for the exact name in the token that AccessToken picks. That may be the long-lived one, so
// its permissions have to be kept up to date, as OnPermissions does. Without a token the answer is
// false.
bool FacebookService::HasPermission(const std::string& permission) const {
    LoggedIn(true);
    const auto token = AccessToken();
    return token && std::find(token->Permissions.begin(), token->Permissions.end(), permission) !=
                        token->Permissions.end();
}

void FacebookService::RequestPermissions(const std::vector<std::string>& permissions,
                                         const std::optional<Quillon::Patterns::Notice>& pendingNotice) {
    SdkInitialized(true);
    auto done = WhileAlive([this, pendingNotice](const Platform::Social::LoginResult& result) {
        OnPermissions(result, pendingNotice);
    });
    const auto sdk = SocialNetworkSlot::Get();
    // The SDK has separate logins for reading and publishing. One PublishActions in the list sends
    // the whole list to the publishing login.
    if (std::find(permissions.begin(), permissions.end(), FacebookPermission::PublishActions) != permissions.end())
        sdk->LogInWithPublishPermissions(permissions, std::move(done));
    else
        sdk->LogInWithReadPermissions(permissions, std::move(done));
}

// Ends a permission dialog in one of three ways. Without a login it sends an empty
// PermissionsResponse; after a cancel it reports the permissions held before; after success it
// sends the pending notice, then the response, then asks for a token exchange.
void FacebookService::OnPermissions(const Platform::Social::LoginResult& result,
                                    const std::optional<Quillon::Patterns::Notice>& pendingNotice) {
    SocialNetworkSlot::Get()->ActivateApp();
    if (!IsLoggedIn()) {
        Log::Warn("User cancelled login");
        SendNotice(FacebookNoticeKey::PermissionsResponse);
        return;
    }
    if (result.cancelled) {
        // The pending notice is dropped here. Sent again, a friends request would find its
        // permission still missing and open the dialog once more.
        SendNotice(FacebookNoticeKey::PermissionsResponse, AccessToken().value_or(FacebookAccessToken{}).Permissions);
        return;
    }
    const auto granted = result.token ? FromSdk(*result.token) : FacebookAccessToken{};
    // A long-lived token of the same user holds what is granted now too, or the pending request
    // would find the permission missing again.
    if (_longLived && _longLived->UserId == granted.UserId) _longLived->Permissions = granted.Permissions;
    if (pendingNotice) {
        // A notice with a body is sent again with it; one without, such as the friends request,
        // goes out by its key alone.
        if (pendingNotice->Body().has_value())
            SendNotice(pendingNotice->Key(), pendingNotice->Body());
        else
            SendNotice(pendingNotice->Key());
    }
    SendNotice(FacebookNoticeKey::PermissionsResponse, granted.Permissions);
    // The dialog may have brought a new short token, so the exchange is asked for again with it.
    SendNotice(Quillon::NoticeKey(LongLivedTokenRequestKey), FacebookTokenNotice{granted.TokenString});
}

// Gives the token, or sends the answer itself and gives none; the caller then just returns, or the
// request would be answered twice. The answer goes out before this method returns, so it comes
// earlier than a network reply would.
std::optional<std::string> FacebookService::TokenFor(const char* what, FacebookNoticeKey answerKey) {
    const auto token = AccessToken();
    if (token && !token->TokenString.empty()) return token->TokenString;
    // Nothing to ask the network with: answer as the network would, without asking.
    Log::Warn("No access token for {0}: log in first", what);
    // The text has a message, so FacebookReplies::IsError is true for it and the response commands
    // treat it like a refusal by the network.
    SendNotice(answerKey,
               FacebookRawResult{FacebookReplies::ErrorText("An active access token must be used", "OAuthException", 2500)});
    return std::nullopt;
}

// The one place for requests answered with a FacebookRawResult. An empty reply is handed on as
// none, and the receiving command decides what it means.
void FacebookService::Graph(const std::string& path, std::vector<std::pair<std::string, std::string>> form,
                            FacebookNoticeKey answerKey) {
    SocialNetworkSlot::Get()->GraphRequest(
        path, Platform::Social::GraphMethod::Get, form,
        WhileAlive([this, answerKey](const std::optional<std::string>& raw) {
            SendNotice(answerKey, FacebookRawResult{raw});
        }));
}

void FacebookService::GetPlayerProfile() {
    LoggedIn(true);
    const auto token = TokenFor("the player's profile", FacebookNoticeKey::GetPlayerProfileResponse);
    if (!token) return;
    Graph(FacebookGraph::Me,
          {{FacebookGraphParameter::Fields, JoinedFields()}, {FacebookGraphParameter::AccessToken, *token}},
          FacebookNoticeKey::GetPlayerProfileResponse);
}

void FacebookService::GetAnotherPlayerProfile(const std::string& id) {
    LoggedIn(true);
    const auto token = TokenFor("another user's profile", FacebookNoticeKey::GetAnotherPlayerProfileResponse);
    if (!token) return;
    // The external id is cut to the network's id for the path: "12|fb" asks for "/12".
    Graph("/" + SocialId(id),
          {{FacebookGraphParameter::Fields, JoinedFields()}, {FacebookGraphParameter::AccessToken, *token}},
          FacebookNoticeKey::GetAnotherPlayerProfileResponse);
}

void FacebookService::GetFriends(const std::optional<std::string>& after) {
    LoggedIn(true);
    // TokenFor does not fit here: it answers with a FacebookRawResult, while the friends reply
    // needs a FacebookFriendsResult with the cursor.
    const auto token = AccessToken();
    if (!token || token->TokenString.empty()) {
        Log::Warn("No access token for {0}: log in first", "the friends");
        SendNotice(FacebookNoticeKey::GetFriendsResponse,
                   FacebookFriendsResult{FacebookReplies::ErrorText("An active access token must be used",
                                                                    "OAuthException", 2500),
                                         after});
        return;
    }
    std::vector<std::pair<std::string, std::string>> form{{FacebookGraphParameter::Limit, std::to_string(LoadFriendsLimit)},
                                                          {FacebookGraphParameter::Fields, JoinedFields()},
                                                          {FacebookGraphParameter::AccessToken, token->TokenString}};
    // Remembers the cursor really sent, for the check in FacebookGetFriendsResponseCommand. An
    // empty cursor counts as none, both in the form and in the result.
    std::optional<std::string> asked;
    if (after && !after->empty()) {
        form.emplace_back(FacebookGraphParameter::After, *after);
        asked = after;
    }
    SocialNetworkSlot::Get()->GraphRequest(
        FacebookGraph::MeFriends, Platform::Social::GraphMethod::Get, form,
        WhileAlive([this, asked](const std::optional<std::string>& raw) {
            SendNotice(FacebookNoticeKey::GetFriendsResponse, FacebookFriendsResult{raw, asked});
        }));
}

void FacebookService::HandleLongLivedAccessTokenResponse(const std::optional<std::string>& exchanged,
                                                         const std::optional<std::string>& tokenString,
                                                         Platform::DateTime expirationTime) {
    // An exchange that brought no token changes nothing: the short token, or an earlier long-lived
    // one, stays in use.
    if (!tokenString || tokenString->empty()) return;
    // The request queue may answer an exchange long after it was asked (a replay after a failure),
    // when another user, or the same user with a newer token, is logged in. The reply belongs to
    // the user of the short token it exchanged, and that token names its user only while the SDK
    // still holds it: any other reply would hand one user's token to another.
    const auto current = SocialNetworkSlot::Get()->CurrentAccessToken();
    if (!current || !exchanged || exchanged->empty() || current->tokenString != *exchanged) {
        Log::Warn("A long-lived token arrived for an access token no longer in use (its user logged out or in "
                  "again); it is dropped");
        return;
    }
    // The answer brings no permissions, so they are carried over from the token in use; otherwise
    // HasPermission would be false for everything once the new token is stored.
    const auto inUse = AccessToken().value_or(FacebookAccessToken{});
    _longLived = FacebookAccessToken{*tokenString, current->userId, expirationTime,
                                     inUse.UserId == current->userId ? inUse.Permissions : FromSdk(*current).Permissions,
                                     Platform::DateTime::Now()};
}

void FacebookService::ShareLink(const std::string& link) {
    // Here the login is a condition and not just a warning: without it nothing is shared.
    if (!LoggedIn(true)) return;
    // An absolute address needs a scheme and may have no fragment, so "page/1" and an address that
    // ends in "#top" are both refused.
    if (!boost::urls::parse_absolute_uri(link)) {
        Log::Warn("The link to share is not an absolute address; nothing is shared");
        return;
    }
    SocialNetworkSlot::Get()->ShareLink(Platform::Social::ShareLinkData{link, "", "", std::nullopt});
}

void FacebookService::SendAppRequest(std::vector<std::string>& ids, const std::string&, const std::string& message,
                                     const std::string& title) {
    LoggedIn(true);
    // Changes the caller's list: "12|fb" becomes "12" in place, even when the missing token below
    // stops the request.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) *it = SocialId(*it);
    // Only the presence of a token counts: it is not passed on, as the call to the SDK has no
    // place for it.
    if (!TokenFor("an app request", FacebookNoticeKey::SendAppResponse)) return;
    SocialNetworkSlot::Get()->AppRequest(
        Platform::Social::AppRequestData{message, ids, "", title},
        WhileAlive([this](const std::optional<std::string>& raw) {
            SocialNetworkSlot::Get()->ActivateApp();
            SendNotice(FacebookNoticeKey::SendAppResponse, FacebookRawResult{raw});
        }));
}

void FacebookService::Purchase(const Products::ProductData& product, std::int32_t quantity) {
    LoggedIn(true);
    Log::Info("Purchase product {0}, quantity = {1}", product.Url, quantity);
    // Without a token the answer is an error under PurchaseResponse, so the waiting purchase is
    // failed by the response command and does not stay open.
    if (!TokenFor("a payment", FacebookNoticeKey::PurchaseResponse)) return;
    SocialNetworkSlot::Get()->CanvasPayment(
        Platform::Social::CanvasPaymentData{product.Url, "purchaseitem", quantity},
        WhileAlive([this](const std::optional<std::string>& raw) {
            SocialNetworkSlot::Get()->ActivateApp();
            SendNotice(FacebookNoticeKey::PurchaseResponse, FacebookRawResult{raw});
        }));
}

void FacebookService::LogPurchase(float price, const std::string& currency, const FacebookEventParameters& parameters) {
    // Events need the SDK but no login. Before it is initialised they are dropped without a
    // warning and not kept for later.
    if (!SdkInitialized(false)) return;
    SocialNetworkSlot::Get()->LogPurchase(Platform::Social::PurchaseEvent{price, currency, parameters});
}

void FacebookService::LogEvent(const std::string& name, std::optional<float> valueToSum,
                               const std::optional<FacebookEventParameters>& parameters) {
    if (!SdkInitialized(false)) return;
    // An event without a value or parameters passes them on as none, not as 0 or an empty list.
    SocialNetworkSlot::Get()->LogAppEvent(Platform::Social::AppEvent{name, valueToSum, parameters});
}

}  // namespace Engine::Facebook
