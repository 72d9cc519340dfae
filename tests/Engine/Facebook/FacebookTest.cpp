// The social network feature over the SDK stand-in and the in-memory transport: initialisation,
// login, the graph forms, the replies read into the player, other users and the purchase, the
// friends paging, the app events per platform, the long-lived token exchange, and what the log
// never holds (tokens, e-mail addresses).
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Billing/API/BillingApiConfig.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Billing/API/BillingProxy.h"
#include "Engine/Facebook/API/FacebookCommands.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/Facebook/FacebookExtension.h"
#include "Engine/GraphPoxy/API/GraphProxyApiConfig.h"
#include "Engine/GraphPoxy/GraphProxyExtension.h"
#include "Engine/Products/API/ProductListProxy.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/CallTestSupport.h"
#include "Platform/Social/SocialNetwork.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Facebook;
using Engine::Billing::PurchaseDataPtr;
using Engine::Users::UserSex;
using Platform::Social::AnswerKind;
using Platform::Social::StandInSocialNetworkSdk;
using Strings = std::vector<std::string>;

// The answer to "/me" for the default user. The photo address and the currency sit in nested
// objects, and the e-mail address doubles as text the log must not contain.
constexpr const char* kAdaProfile =
    R"({"id":"100000000000001","first_name":"Ada","last_name":"Heath","gender":"female",)"
    R"("email":"ada.heath@example.org","installed":true,"currency":{"user_currency":"USD"},)"
    R"("picture":{"data":{"url":"https://pic.example.org/ada.png"}}})";

// A billing queue without a store: the social payment's replies judge its head.
class QueueOnlyBilling final : public Engine::Billing::BillingProxy {
public:
    // The store operations do nothing, so a purchase changes only through the replies under test.
    // Tests push purchases straight into the queue.
    void ConfirmPurchase(const PurchaseDataPtr&) override {}
    void RestoreTransactions() override {}

protected:
    void InitiatePurchase(const PurchaseDataPtr&) override {}
};

// The commands of the feature bound as the game binds them.
class TestFacebookExtension final : public FacebookExtension {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override {
        // The base bindings go in first, and the ones below are added to the same table.
        FacebookExtension::BindCommands(table);
        using Key = FacebookNoticeKey;
        table.BindCommand<FacebookInitializeResponseCommand>(Key::InitializeResponse)
            .BindCommand<FacebookAuthorizeRequestCommand>(Key::AuthorizeRequest)
            .BindCommand<FacebookAuthorizeResponseCommand>(Key::AuthorizeResponse)
            .BindCommand<FacebookPermissionsRequestCommand>(Key::PermissionsRequest)
            .BindCommand<FacebookGetPlayerProfileRequestCommand>(Key::GetPlayerProfileRequest)
            .BindCommand<FacebookGetPlayerProfileResponseCommand>(Key::GetPlayerProfileResponse)
            .BindCommand<FacebookGetAnotherPlayerProfileRequestCommand>(Key::GetAnotherPlayerProfileRequest)
            .BindCommand<FacebookGetAnotherPlayerProfileResponseCommand>(Key::GetAnotherPlayerProfileResponse)
            .BindCommand<FacebookGetFriendsRequestCommand>(Key::GetFriendsRequest)
            .BindCommand<FacebookGetFriendsResponseCommand>(Key::GetFriendsResponse)
            .BindCommand<FacebookSendAppRequestRequestCommand>(Key::SendAppRequest)
            .BindCommand<FacebookPurchaseRequestCommand>(Key::PurchaseRequest)
            .BindCommand<FacebookPurchaseResponseCommand>(Key::PurchaseResponse)
            .BindCommand<FacebookShareRequestCommand>(Key::ShareRequest);
    }
};

class FacebookTest : public CallTesting::CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        // The slot is shared beyond this fixture, so TearDown resets it. Code that rebuilds the
        // fixture must replace the sdk field before calling SetUp, because this line hands over
        // whatever the field holds.
        Platform::Social::SocialNetworkSlot::Set(sdk);
        sdk->SetGraphAnswer("/me", AnswerKind::Success, kAdaProfile);
        // These notices are recorded by key alone. The Spy calls below also keep the notice
        // bodies, which SpiedOn returns with the same type.
        for (auto key : {FacebookNoticeKey::CannotAuthorize, FacebookNoticeKey::FacebookConnected,
                         FacebookNoticeKey::FriendsReady})
            spy.BindSimple(*facade, key);
        Spy<bool>(FacebookNoticeKey::InitializeResponse);
        Spy<Engine::UsersStorage::ExternalIdList>(FacebookNoticeKey::FriendsInfoLoaded);
        Spy<FacebookPermissionsRequestNotice>(FacebookNoticeKey::ShowRequestPermission);
        Spy<FacebookRawResult>(FacebookNoticeKey::SendAppResponse);
        // Only the exchange tests install the graph proxy extension. In the others the request is
        // just recorded here, and the short token stays in use.
        Spy<FacebookTokenNotice>(Quillon::NoticeKey("GetLongLivedAccessTokenRequest"));
        Spy<Engine::Billing::ValidatePurchaseFacebookNotice>(
            Quillon::NoticeKey(Engine::Billing::BillingApiConfig::ValidatePurchaseFacebook().RequestNoticeKey()));
        Spy<PurchaseDataPtr>(Engine::Billing::BillingNoticeKey::PurchaseResult);
        spy.BindSimple(*facade, Engine::App::ApplicationNoticeKey::Authorize);
    }
    void TearDown() override {
        Platform::Social::SocialNetworkSlot::Reset();
        CallFixture::TearDown();
    }
    // Not part of SetUp, because a test may need to choose the platform or install the graph proxy
    // extension first. The options are registered before the extension goes in.
    void Install(bool android = false) {
        Engine::App::ApplicationOptions options;
        options.IsAndroid = android;
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        facade->InstallExtension(std::make_shared<TestFacebookExtension>());
        service = TestSupport::Retrieve<IFacebookService>(*facade);
    }
    void Initialize() {
        facade->SendNotice(FacebookNoticeKey::InitializeRequest, FacebookInitializeRequestNotice{"app-1", "client-token"});
    }
    // Initialisation has to come first, since the service only warns when the SDK is not
    // initialised. With the default answers, the login, the profile and the exchange request have
    // all run by the time this returns.
    void Connect() {
        Initialize();
        facade->SendNotice(FacebookNoticeKey::AuthorizeRequest, Strings{"public_profile", "user_friends"});
    }
    std::vector<std::string> Keys() { return spy.Keys(); }
    // Tells only whether the key was recorded. Tests that care about order compare Keys() instead.
    bool Sent(const std::string& key) {
        const auto keys = Keys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // The form of the graph call `index`, as name=value.
    Strings Form(std::size_t index) {
        Strings form;
        // Fields keep the order in which they were sent. The long "fields" value is shortened to
        // "F", so expectations need not repeat it, and an index past the last call throws.
        for (const auto& [name, value] : sdk->GraphCalls().at(index).form)
            form.push_back(name + "=" + (name == "fields" ? std::string("F") : value));
        return form;
    }

    std::shared_ptr<StandInSocialNetworkSdk> sdk = std::make_shared<StandInSocialNetworkSdk>();
    std::shared_ptr<IFacebookService> service;
};

TEST_F(FacebookTest, InitialisationAnswersEitherWayAndNeverLogsTheClientToken) {
    Install();
    Initialize();
    EXPECT_EQ(SpiedOn<bool>(FacebookNoticeKey::InitializeResponse), std::vector<bool>{true});
    EXPECT_TRUE(Logged("Initialize Facebook SDK, appId is [app-1]"));
    EXPECT_EQ(sdk->LastInitializeOptions().clientToken, "client-token");
    // The notice names only the app id and the client token, so the locale is filled in on the way
    // to the SDK.
    EXPECT_EQ(sdk->LastInitializeOptions().javascriptSdkLocale, "en_US");
    EXPECT_EQ(sdk->ActivateAppCount(), 1u);
    // The app id may be logged, as checked above, but the client token must not appear in any
    // line.
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("client-token"), std::string::npos) << line;

    auto failed = std::make_shared<StandInSocialNetworkSdk>();
    failed->SetInitializeSucceeds(false);
    // The service is kept and only the slot changes. The failure that follows shows that
    // Initialize takes the SDK from the slot at the time of the call.
    Platform::Social::SocialNetworkSlot::Set(failed);
    service->Initialize();
    EXPECT_EQ(SpiedOn<bool>(FacebookNoticeKey::InitializeResponse), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Logged("Failed to initialize the Facebook SDK"));
    // Without an initialised SDK the calls warn and go on.
    service->Authorize({"public_profile"});
    EXPECT_TRUE(Logged("Facebook SDK doesn't initialized. Call InitializeRequest first"));
}

TEST_F(FacebookTest, ALoginAsksForTheProfileThenTheExchangeAndFillsThePlayer) {
    Install();
    // Set before the login so that the check below can show that a network already present is
    // kept, even though the external id gets its "|fb" ending.
    player->SetNetwork(std::string("gst"));
    Connect();
    EXPECT_EQ(sdk->Record().Count("LogInWithReadPermissions"), 1u);
    // The profile chain runs before the exchange is asked for.
    EXPECT_EQ(Keys(), (Strings{"FacebookNoticeKey.InitializeResponse", "ApplicationNoticeKey.Authorize",
                               "FacebookNoticeKey.FacebookConnected", "GetLongLivedAccessTokenRequest"}));
    EXPECT_EQ(Form(0), (Strings{"fields=F", "access_token=local-access-token"}));
    // Form hides this value behind "F", so the real list of requested fields is compared here.
    EXPECT_EQ(sdk->GraphCalls()[0].form[0].second,
              "id,first_name,last_name,birthday,gender,email,location,currency,installed,picture.type(normal)");
    // The player's id is the network's id with "|fb" added, while the service's CurrentUserId
    // further down stays without the ending.
    EXPECT_EQ(player->GetExternalId(), "100000000000001|fb");
    EXPECT_EQ(player->GetNetwork(), "gst");
    EXPECT_EQ(player->GetFirstName(), "Ada");
    EXPECT_EQ(player->GetLastName(), "Heath");
    EXPECT_EQ(player->GetEmail(), "ada.heath@example.org");
    EXPECT_EQ(player->GetPhotoSocial(), "https://pic.example.org/ada.png");
    EXPECT_EQ(player->GetSex(), UserSex::Female);
    EXPECT_TRUE(player->GetIsApp());
    EXPECT_EQ(player->GetCurrency(), "USD");
    EXPECT_EQ(service->CurrentUserId(), "100000000000001");
    // A login does not load friends by itself; that takes a GetFriendsRequest.
    EXPECT_FALSE(service->IsFriendsLoaded());

    // Already logged in: no second login dialog.
    spy.Clear();
    // The login count stays at one, but the profile and the exchange are asked for again, so
    // FacebookConnected is sent a second time.
    facade->SendNotice(FacebookNoticeKey::AuthorizeRequest, Strings{"public_profile"});
    EXPECT_EQ(sdk->Record().Count("LogInWithReadPermissions"), 1u);
    EXPECT_TRUE(Sent("FacebookNoticeKey.FacebookConnected") && Sent("GetLongLivedAccessTokenRequest"));
}

TEST_F(FacebookTest, ACancelledLoginOrAFailedProfileCannotAuthorize) {
    struct Case {
        const char* name;
        std::function<void(StandInSocialNetworkSdk&)> arrange;
    };
    // The first case stops at the login dialog, the other three at the profile. In "no id" the
    // call succeeds with "{}", so the refusal has to come from reading the reply.
    for (const Case& c : {Case{"cancelled", [](auto& s) { s.SetLoginAnswer(AnswerKind::Cancel); }},
                          Case{"empty profile", [](auto& s) { s.SetGraphAnswer("/me", AnswerKind::Cancel); }},
                          Case{"error profile", [](auto& s) { s.SetGraphAnswer("/me", AnswerKind::Failure, "x"); }},
                          Case{"no id", [](auto& s) { s.SetGraphAnswer("/me", AnswerKind::Success, "{}"); }}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        spy.Clear();
        sdk = std::make_shared<StandInSocialNetworkSdk>();
        SetUp();
        // Runs after SetUp, which gives "/me" a good profile and would otherwise overwrite the
        // answer arranged here.
        c.arrange(*sdk);
        Install();
        Connect();
        EXPECT_TRUE(Sent("FacebookNoticeKey.CannotAuthorize"));
        EXPECT_FALSE(Sent("FacebookNoticeKey.FacebookConnected"));
    }
    EXPECT_TRUE(Logged("The profile holds no user id"));
}

TEST_F(FacebookTest, TheSexMappingAndTheIdCutting) {
    Install();
    Connect();
    struct Case {
        const char* gender;
        UserSex sex;
    };
    for (const Case& c : {Case{"male", UserSex::Male}, Case{"female", UserSex::Female}, Case{"other", UserSex::Unknown},
                          Case{nullptr, UserSex::Unknown}}) {
        // The text is built in pieces: for "male" it ends as {"id":"42","gender":"male"}, and for
        // the null case the gender field is left out altogether.
        std::string profile = R"({"id":"42")";
        if (c.gender) profile += R"(,"gender":")" + std::string(c.gender) + "\"";
        facade->SendNotice(FacebookNoticeKey::GetAnotherPlayerProfileResponse, FacebookRawResult{profile + "}"});
        // The reply holds the id "42" but is stored under "42|fb". An unlisted gender and a
        // missing one both read as Unknown.
        EXPECT_EQ(others->GetSex("42|fb"), c.sex) << (c.gender ? c.gender : "none");
        EXPECT_EQ(others->GetNetwork("42|fb"), "fb");
        // Loading someone's profile does not make that user a friend.
        EXPECT_FALSE(others->GetIsFriend("42|fb"));
    }
    // The id is accepted with or without its network ending, and both forms ask for the same path.
    for (const char* id : {"77|fb", "77"}) {
        facade->SendNotice(FacebookNoticeKey::GetAnotherPlayerProfileRequest, std::string(id));
        EXPECT_EQ(sdk->GraphCalls().back().path, "/77") << id;
    }
    // The cut is made at the first bar, so "7|fb|x" becomes "7" and not "7|fb". The caller's own
    // vector is rewritten too, which is why it is a named variable and is compared afterwards.
    std::vector<std::string> ids{"5|fb", "6", "7|fb|x"};
    service->SendAppRequest(ids, "send", "Hello", "Gift");
    EXPECT_EQ(ids, (Strings{"5", "6", "7"}));
    EXPECT_EQ(sdk->AppRequests().back().to, (Strings{"5", "6", "7"}));
}

TEST_F(FacebookTest, ReadOrPublishLoginAndThePendingNoticeOfAGrant) {
    Install();
    Connect();
    struct Case {
        Strings permissions;
        const char* login;
    };
    // One publish permission is enough to choose the publish login, even beside a read permission
    // such as "email".
    for (const Case& c : {Case{{"user_friends"}, "LogInWithReadPermissions"},
                          Case{{"email", "publish_actions"}, "LogInWithPublishPermissions"}}) {
        const auto before = sdk->Record().Count(c.login);
        facade->SendNotice(FacebookNoticeKey::PermissionsRequest,
                           FacebookPermissionsRequestNotice{c.permissions, std::nullopt});
        // The count rises although Connect has already logged in: asking for permissions opens a
        // login again, unlike a repeated AuthorizeRequest.
        EXPECT_EQ(sdk->Record().Count(c.login), before + 1) << c.login;
    }
    spy.Clear();
    // The third field is a notice to send once the permission is granted, so the interrupted
    // action goes on by itself.
    facade->SendNotice(FacebookNoticeKey::PermissionsRequest,
                       FacebookPermissionsRequestNotice{Strings{"user_friends"},
                                                        Quillon::Patterns::Notice(FacebookNoticeKey::GetFriendsRequest)});
    // The pending notice (the first friends page), then the answer and the exchange.
    EXPECT_EQ(sdk->GraphCalls().back().path, "/me/friends");
    EXPECT_EQ(Keys().back(), "GetLongLivedAccessTokenRequest");
    // Permissions left unset are reported in the log, which is a different case from a list that
    // names some.
    facade->SendNotice(FacebookNoticeKey::PermissionsRequest, FacebookPermissionsRequestNotice{});
    EXPECT_TRUE(Logged("Permissions are null"));
}

TEST_F(FacebookTest, FriendsComePageByPageAndACursorThatComesBackEndsThePaging) {
    Install();
    Connect();
    // Three friends fit well within the page limit of 50, so a single page ends the listing.
    sdk->SetGeneratedFriends(3);
    facade->SendNotice(FacebookNoticeKey::GetFriendsRequest, std::string());
    // Call 0 is the profile that Connect asked for, so the friends call has index 1. The empty
    // cursor adds no "after" field.
    EXPECT_EQ(Form(1), (Strings{"limit=50", "fields=F", "access_token=local-access-token"}));
    // FriendsReady is sent as well, but the page's ids are announced last.
    EXPECT_EQ(spy.Keys().back(), "FacebookNoticeKey.FriendsInfoLoaded");
    EXPECT_TRUE(Sent("FacebookNoticeKey.FriendsReady"));
    const auto page = SpiedOn<Engine::UsersStorage::ExternalIdList>(FacebookNoticeKey::FriendsInfoLoaded);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(*page[0], (Strings{"100000000000101|fb", "100000000000102|fb", "100000000000103|fb"}));
    // Reading the page also stores each listed user, marked as a friend, under the id with its
    // ending.
    EXPECT_TRUE(others->GetIsFriend("100000000000102|fb"));
    EXPECT_EQ(others->GetFirstName("100000000000102|fb"), "Friend 2");

    // A page with a cursor asks for the next page before announcing its own ids.
    Spy<std::string>(FacebookNoticeKey::GetFriendsRequest);
    spy.Clear();
    // The result pairs the reply with the cursor it was asked with. Here there was none, so "c2"
    // is new and the next page is requested.
    facade->SendNotice(FacebookNoticeKey::GetFriendsResponse,
                       FacebookFriendsResult{R"({"data":[{"id":"9"}],"paging":{"cursors":{"after":"c2"}}})", std::nullopt});
    EXPECT_EQ(Keys(), (Strings{"FacebookNoticeKey.GetFriendsRequest", "FacebookNoticeKey.FriendsInfoLoaded"}));
    EXPECT_EQ(Form(2).back(), "after=c2");
    // The page asked with "c2" gives "c2" back: the end, not a loop.
    spy.Clear();
    facade->SendNotice(FacebookNoticeKey::GetFriendsResponse,
                       FacebookFriendsResult{R"({"data":[],"paging":{"cursors":{"after":"c2"}}})", std::string("c2")});
    // An empty page announces no ids, so FriendsReady is the only notice.
    EXPECT_EQ(Keys(), Strings{"FacebookNoticeKey.FriendsReady"});
    EXPECT_TRUE(Logged("gives back the cursor it was asked with"));
}

TEST_F(FacebookTest, FriendsWithoutThePermissionAskForItAndNoTokenAnswersAnError) {
    Install();
    Initialize();
    // With a good profile answer in place, CannotAuthorize can only come from the missing login.
    sdk->SetGraphAnswer("/me", AnswerKind::Success, kAdaProfile);
    // No login at all: no permission, and the profile ends in CannotAuthorize without a call.
    EXPECT_FALSE(service->HasPermission("public_profile"));
    facade->SendNotice(FacebookNoticeKey::GetPlayerProfileRequest, std::string());
    EXPECT_TRUE(sdk->GraphCalls().empty());
    EXPECT_TRUE(Sent("FacebookNoticeKey.CannotAuthorize"));
    EXPECT_TRUE(Logged("User doesn't logged in. Call InitializeRequest first"));

    // This login leaves out "user_friends", so the friends request that follows has to ask for
    // that permission first.
    facade->SendNotice(FacebookNoticeKey::AuthorizeRequest, Strings{"public_profile"});
    facade->SendNotice(FacebookNoticeKey::GetFriendsRequest, std::string("cursor"));
    const auto asked = SpiedOn<FacebookPermissionsRequestNotice>(FacebookNoticeKey::ShowRequestPermission);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Permissions, Strings{"user_friends"});
    ASSERT_TRUE(asked[0].PendingNotice);
    EXPECT_TRUE(asked[0].PendingNotice->Key().Is(FacebookNoticeKey::GetFriendsRequest));
    // The pending notice drops the "cursor" body, so the listing starts from its first page once
    // the permission is granted.
    EXPECT_FALSE(asked[0].PendingNotice->Body().has_value());
    EXPECT_EQ(sdk->GraphCalls().size(), 1u);  // the profile only
}

TEST_F(FacebookTest, ThePurchaseReplyJudgesTheCurrentPurchase) {
    Install();
    Connect();
    auto billing = std::make_shared<QueueOnlyBilling>();
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Billing::IBillingProxy>(), billing);
    const auto error = Platform::Social::StandInSocialNetworkSdk::ErrorText("Declined", "PaymentException", 1383);
    struct Case {
        const char* name;
        std::optional<std::string> text;
        std::optional<std::string> status;  // none: not judged
        std::optional<std::string> message;
    };
    // Each row gives a reply and the status and message it should leave on the purchase. The
    // completed reply leaves both unset, because it goes on to validation instead of being judged
    // here.
    for (const Case& c : {Case{"empty", std::nullopt, "failed", "An empty response is received"},
                          Case{"error", error, "failed", "PaymentException"},
                          Case{"cancelled", R"({"cancelled":true})", "dismissed", "A purchase is cancelled"},
                          Case{"initiated", R"({"response":{"status":"initiated"}})", "failed",
                               "The purchase status is \"initiated\""},
                          Case{"completed", R"({"response":{"status":"completed","signed_request":"s.p"}})",
                               std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // None current: nothing at all.
        facade->SendNotice(FacebookNoticeKey::PurchaseResponse, FacebookRawResult{c.text});
        EXPECT_TRUE(Keys().empty());
        auto purchase = std::make_shared<Engine::Billing::PurchaseData>();
        purchase->ProductCode = "pack";
        // Pushed straight into the queue, so it is the current purchase that the second reply
        // applies to.
        billing->Data.push_back(purchase);
        facade->SendNotice(FacebookNoticeKey::PurchaseResponse, FacebookRawResult{c.text});
        EXPECT_EQ(purchase->Status, c.status);
        EXPECT_EQ(purchase->Error.message, c.message);
        // A judged purchase is announced exactly once. The completed one is not announced yet.
        EXPECT_EQ(SpiedOn<PurchaseDataPtr>(Engine::Billing::BillingNoticeKey::PurchaseResult).size(), c.status ? 1u : 0u);
        // Empties the queue for the next case, whose first reply must find no current purchase.
        billing->RemovePurchase(purchase);
    }
    const auto validations = SpiedOn<Engine::Billing::ValidatePurchaseFacebookNotice>(
        Quillon::NoticeKey(Engine::Billing::BillingApiConfig::ValidatePurchaseFacebook().RequestNoticeKey()));
    // The record is cleared at the start of each case, so this finds the completed case's
    // validation only because that case is last in the table. A case added after it would wipe the
    // record.
    ASSERT_EQ(validations.size(), 1u);
    EXPECT_EQ(validations[0].SignedRequest, "s.p");
}

TEST_F(FacebookTest, APaymentForAProductOutsideTheCatalogueFails) {
    Install();
    Connect();
    // An empty catalogue is registered so that the lookup runs and misses the product.
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Products::ProductListProxy>(),
                          std::make_shared<Engine::Products::ProductListProxy>());
    auto purchase = std::make_shared<Engine::Billing::PurchaseData>();
    purchase->ProductCode = "ghost";
    purchase->Quantity = 1;
    facade->SendNotice(FacebookNoticeKey::PurchaseRequest, purchase);
    // The payment never reaches the SDK, yet the purchase ends like other failed ones, with a
    // status, a message and one PurchaseResult.
    EXPECT_TRUE(sdk->Payments().empty());
    EXPECT_EQ(purchase->Status, "failed");
    EXPECT_EQ(purchase->Error.message, "The product \"ghost\" is not in the catalogue");
    EXPECT_EQ(SpiedOn<PurchaseDataPtr>(Engine::Billing::BillingNoticeKey::PurchaseResult).size(), 1u);
}

TEST_F(FacebookTest, AppEventsPerPlatformAndNothingBeforeInitialisation) {
    auto product = std::make_shared<Engine::Products::ProductData>();
    product->Code = "pack";
    product->Price = 4.99f;
    product->Currency = "EUR";
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        TearDown();
        spy.Clear();
        sdk = std::make_shared<StandInSocialNetworkSdk>();
        SetUp();
        Install(android);
        // Sent before initialisation, this notice is dropped and not queued: the final list holds
        // one rate event, the one sent after Initialize.
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::RateUs);
        EXPECT_TRUE(sdk->AppEvents().empty());  // not initialised yet
        Initialize();
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::BeginCheckout, product);
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::PurchaseSuccess, product);
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::RateUs);
        using Event = Platform::Social::AppEvent;
        // The rate event is expected on both platforms.
        std::vector<Event> events{Event{"fb_mobile_rate", std::nullopt, std::nullopt}};
        // The checkout goes in front because its notice is sent before the rate notice, and the
        // lists are compared in order.
        if (android)
            events.insert(events.begin(), Event{"fb_mobile_initiated_checkout", 4.99f,
                                                Platform::Social::FormFields{{"fb_currency", "EUR"}, {"fb_content_id", "pack"}}});
        EXPECT_EQ(sdk->AppEvents(), events);
        // A purchase is recorded apart from the other app events, and only on Android.
        EXPECT_EQ(sdk->PurchaseEvents().size(), android ? 1u : 0u);
        if (android) {
            EXPECT_EQ(sdk->PurchaseEvents()[0].currency, "EUR");
            EXPECT_EQ(sdk->PurchaseEvents()[0].parameters, (Platform::Social::FormFields{{"fb_content_id", "pack"}}));
        }
    }
}

TEST_F(FacebookTest, ShareLinksOnlyAnAbsoluteAddress) {
    Install();
    Connect();
    facade->SendNotice(FacebookNoticeKey::ShareRequest, std::string("not a link"));
    // The text is turned down before the SDK is asked to share anything.
    EXPECT_TRUE(sdk->SharedLinks().empty());
    EXPECT_TRUE(Logged("not an absolute address"));
    facade->SendNotice(FacebookNoticeKey::ShareRequest, std::string("https://heathmoor.example/play"));
    ASSERT_EQ(sdk->SharedLinks().size(), 1u);
    EXPECT_EQ(sdk->SharedLinks()[0].contentUrl, "https://heathmoor.example/play");
}

TEST_F(FacebookTest, TheExchangeHoldsALongLivedTokenForItsUserOnly) {
    // With this extension installed, the exchange request that the login sends goes out through
    // the transport, where the test can read and answer it.
    facade->InstallExtension(std::make_shared<Engine::GraphPoxy::GraphProxyExtension>());
    Install();
    Connect();
    const auto& call = Engine::GraphPoxy::GraphProxyApiConfig::GetLongLivedAccessToken();
    ASSERT_FALSE(transport->Sent().empty());
    EXPECT_EQ(Field("action"), "graphproxy");
    EXPECT_EQ(Field("getlat"), "True");
    // The short token being exchanged travels in this field.
    EXPECT_EQ(Field("sat"), "local-access-token");
    EXPECT_EQ(Field("ak"), "key-1");
    EXPECT_EQ(FieldNames().back(), "ak");
    // Taken just before the reply, so the expiry can be measured from it: 5184000 seconds divided
    // by 86400 is 60 days. The tolerance of 0.01 day is about 14 minutes.
    const auto before = Platform::DateTime::Now();
    Reply(R"({"access_token":"ll-1","expires_in":5184000})");
    const auto token = service->AccessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->TokenString, "ll-1");
    // The reply carries neither a user id nor permissions, so the new token takes both from the
    // login it belongs to.
    EXPECT_EQ(token->UserId, "100000000000001");
    EXPECT_EQ(token->Permissions, (Strings{"public_profile", "user_friends"}));
    const double days = (token->ExpirationTime - before).TotalDays();
    EXPECT_NEAR(days, 60.0, 0.01);

    // An error code leaves the token alone, even with a token in the body.
    const auto sent = transport->Sent().size();
    // Sends a second exchange without a new login. The frames give it time to go out, and the
    // count is asserted so that Reply answers this request and not the earlier one.
    facade->SendNotice(Quillon::NoticeKey(call.RequestNoticeKey()), FacebookTokenNotice{"local-access-token"});
    Frames(200);
    ASSERT_EQ(transport->Sent().size(), sent + 1);
    // The body holds an error and a token together, and the error has to win.
    Reply(R"({"error":{"code":"INVALID_ACCESS_TOKEN","message":"no"},"access_token":"ll-bad","expires_in":5})");
    EXPECT_EQ(service->AccessToken()->TokenString, "ll-1");
    EXPECT_TRUE(Logged("INVALID_ACCESS_TOKEN"));
    EXPECT_TRUE(service->HasPermission("user_friends"));
    facade->SendNotice(FacebookNoticeKey::GetPlayerProfileRequest, std::string());
    // Later graph calls use the long-lived token in place of the short one.
    EXPECT_EQ(Form(sdk->GraphCalls().size() - 1).back(), "access_token=ll-1");

    // Another user after a disconnect: never the first user's token.
    service->LogOut();
    // The second user has a short token of their own, which must be the one held after the login,
    // not "ll-1".
    sdk->SetLoginUser("100000000000002", "local-access-token-2");
    facade->SendNotice(FacebookNoticeKey::AuthorizeRequest, Strings{"public_profile"});
    EXPECT_EQ(service->AccessToken()->UserId, "100000000000002");
    EXPECT_EQ(service->AccessToken()->TokenString, "local-access-token-2");
}

// A lifetime past what a date can hold, or below zero, keeps the token with its lifetime clamped
// and one warning, rather than failing the reply.
TEST_F(FacebookTest, AnExchangedLifetimeOutOfRangeIsClampedWithOneWarning) {
    facade->InstallExtension(std::make_shared<Engine::GraphPoxy::GraphProxyExtension>());
    Install();
    Connect();
    const auto& call = Engine::GraphPoxy::GraphProxyApiConfig::GetLongLivedAccessToken();
    // The upper bound is 100 times 365, or 36500 days. The lower bound is zero, meaning the token
    // is kept but expires at once.
    constexpr double kLongestDays = 100.0 * 365;
    struct Case {
        const char* lifetime;
        double days;
    };
    int n = 0;
    // The rows cover a large ordinary number, the largest signed 64-bit value, the largest
    // unsigned one, which no longer fits a signed type, then -1 and the smallest signed value.
    for (const Case& c : {Case{"10000000000000", kLongestDays}, Case{"9223372036854775807", kLongestDays},
                          Case{"18446744073709551615", kLongestDays}, Case{"-1", 0.0},
                          Case{"-9223372036854775808", 0.0}}) {
        SCOPED_TRACE(c.lifetime);
        // Each case has its own token, "ll-1" to "ll-5", so one left from the case before cannot
        // pass the check.
        const std::string token = "ll-" + std::to_string(++n);
        // From the second case on a long-lived token is already held, yet an exchange of the
        // original short token still replaces it.
        facade->SendNotice(Quillon::NoticeKey(call.RequestNoticeKey()), FacebookTokenNotice{"local-access-token"});
        Frames(200);
        // Earlier cases have left warnings in the log, so only the increase is checked.
        const int warned = CountLogged("W", "lifetime");
        const auto before = Platform::DateTime::Now();
        Reply(R"({"access_token":")" + token + R"(","expires_in":)" + c.lifetime + "}");
        ASSERT_TRUE(service->AccessToken());
        EXPECT_EQ(service->AccessToken()->TokenString, token);
        EXPECT_NEAR((service->AccessToken()->ExpirationTime - before).TotalDays(), c.days, 0.01);
        EXPECT_EQ(CountLogged("W", "lifetime"), warned + 1);
    }
}

// The queue may answer an exchange late (a replay) and exchanges out of order: each long-lived
// token goes to the user whose short token it exchanged, or nowhere once that token left.
TEST_F(FacebookTest, ALateExchangeNeverHandsOneUsersTokenToAnother) {
    facade->InstallExtension(std::make_shared<Engine::GraphPoxy::GraphProxyExtension>());
    Install();
    // Gives the positions in the sent list of the exchange calls, known by their "sat" field.
    // Requests without form fields are passed over.
    const auto exchanges = [&] {
        std::vector<std::size_t> sent;
        for (std::size_t i = 0; i < transport->Sent().size(); ++i)
            for (const auto& [key, value] : transport->Sent()[i]->Request().Fields().value_or(Platform::Http::FormFields{}))
                if (key == "sat") sent.push_back(i);
        return sent;
    };
    // Answers a chosen call, not the latest, so that replies can come late or out of order. The
    // few frames afterwards let the reply be handled.
    const auto answer = [&](std::size_t index, const std::string& token) {
        AnswerSent(index, Platform::Http::MakeHttpResult(200, R"({"access_token":")" + token + R"(","expires_in":5184000})"));
        Frames(5);
    };
    Connect();
    ASSERT_EQ(exchanges().size(), 1u);
    // Kept as a position, so this call can still be answered after other requests have been sent.
    const auto ada = exchanges()[0];

    // Ada leaves and Bram logs in before Ada's exchange is answered.
    service->LogOut();
    sdk->SetLoginUser("100000000000002", "local-access-token-2");
    facade->SendNotice(FacebookNoticeKey::AuthorizeRequest, Strings{"public_profile"});
    Frames(200);
    // The test does not settle whether the queue sends one exchange at a time or both together.
    // Either way the second user's token must be the one left.
    if (exchanges().size() == 1u) {
        // One call at a time: Ada's reply comes first, after she left.
        answer(ada, "ll-ada");
        // The late reply belongs to the user who left, so the second user still holds their own
        // short token.
        EXPECT_EQ(service->AccessToken()->TokenString, "local-access-token-2");
        // Once the first call is answered, the second exchange gets time to go out.
        Frames(200);
        ASSERT_EQ(exchanges().size(), 2u);
        answer(exchanges()[1], "ll-bram");
    } else {
        // Both in flight: Bram's reply first, then Ada's.
        ASSERT_EQ(exchanges().size(), 2u);
        // This is the harder order: the first user's reply comes last and would overwrite the
        // right token if replies were not matched to the short token they exchanged.
        answer(exchanges()[1], "ll-bram");
        answer(ada, "ll-ada");
    }
    EXPECT_TRUE(Logged("no longer in use"));
    const auto token = service->AccessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->UserId, "100000000000002");
    EXPECT_EQ(token->TokenString, "ll-bram");
    // One more graph call shows which token is really sent, beyond what the service reports.
    facade->SendNotice(FacebookNoticeKey::GetPlayerProfileRequest, std::string());
    EXPECT_EQ(Form(sdk->GraphCalls().size() - 1).back(), "access_token=ll-bram");
}

TEST_F(FacebookTest, TheLogOfALoginAndAFriendsPageHoldsNoTokenAndNoAddress) {
    Install();
    // The friend has an e-mail address too, so the friends page is covered as well as the profile.
    sdk->SetFriends({R"({"id":"100000000000002","first_name":"Bram","email":"bram.moor@example.org"})"});
    Connect();
    facade->SendNotice(FacebookNoticeKey::GetFriendsRequest, std::string());
    // These two assertions show that the replies were read and their data stored. Without them, a
    // log free of addresses could just mean that nothing was loaded.
    ASSERT_TRUE(others->HasData("100000000000002|fb"));
    ASSERT_EQ(player->GetEmail(), "ada.heath@example.org");
    for (const auto& line : LogLines())
        for (const char* secret : {"local-access-token", "ada.heath@example.org", "bram.moor@example.org"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
