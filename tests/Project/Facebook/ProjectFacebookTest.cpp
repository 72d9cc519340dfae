// The game's social network layer: its bindings in order, what the end of a connection sends
// and drops, the disconnect, and the tray notification of an app request's result.
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/Billing/API/BillingNoticeKey.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/CallTestSupport.h"
#include "Platform/Social/SocialNetwork.h"
#include "Project/Facebook/ProjectFacebookExtension.h"
#include "Project/TrayNotification/API/TrayNotificationData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <gtest/gtest.h>

namespace {

using Engine::Facebook::FacebookNoticeKey;
using Project::Facebook::ProjectFacebookExtension;
using Project::TrayNotification::TrayNotificationData;
using Strings = std::vector<std::string>;

// Runs the social network layer alone: the test sends it a notice, and the spy records the notices
// it sends on to the rest of the game. What the tests compare is mostly the order of those keys
// and their payloads.
class ProjectFacebookTest : public CallTesting::CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        Platform::Social::SocialNetworkSlot::Set(sdk);
        // These requests belong to other parts of the game. Binding the spy to them makes them
        // visible here without a server to answer them.
        for (const char* key : {"ChangeNetworkRequest", "PlayerRequest", "DisconnectRequest"})
            spy.BindSimple(*facade, Quillon::NoticeKey(key));
        spy.BindSimple(*facade, Engine::Analytics::AnalyticsNoticeKey::SocialNetworkConnected);
        // Notices whose payload is read later are bound with their type, and SpiedOn must be
        // called with that same type and key.
        Spy<Engine::UsersStorage::ExternalIdList>(Quillon::NoticeKey("UpdateUsersDataRequest"));
        Spy<std::string>(Engine::Billing::BillingNoticeKey::ChangeCurrency);
        Spy<TrayNotificationData>(Project::UI::ProjectUINoticeKey::ShowTrayNotification);
    }
    void TearDown() override {
        // The base TearDown comes last, in the reverse order of SetUp.
        Platform::Social::SocialNetworkSlot::Reset();
        CallFixture::TearDown();
    }
    // Not part of SetUp, because the browser flag differs between cases and has to be in the
    // options before the extension is installed. The extension is returned so that a test can read
    // its bindings.
    std::shared_ptr<ProjectFacebookExtension> Install(bool browser = false) {
        Engine::App::ApplicationOptions options;
        options.IsWebGL = browser;
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        auto extension = std::make_shared<ProjectFacebookExtension>();
        facade->InstallExtension(Quillon::TypeKey::Of<ProjectFacebookExtension>(), extension);
        return extension;
    }
    // Made once with the fixture, so it stays the same object when a test calls TearDown and SetUp
    // again.
    std::shared_ptr<Platform::Social::StandInSocialNetworkSdk> sdk =
        std::make_shared<Platform::Social::StandInSocialNetworkSdk>();
};

// The order matters where one key has two commands: for FriendsInfoLoaded,
// UpdateUsersDataRequestCommand is bound before GetFriendsInfoRequestCommand, which is the order
// the server sees for each friends page. A command added or moved changes this list.
TEST_F(ProjectFacebookTest, BindsTheBaseRowsThenItsOwnInOrder) {
    auto extension = Install();
    Strings rows;
    // A row is written as its type name, then a space and its key. The service has an empty key,
    // so it stands as "IFacebookService" with no space after it.
    for (const auto& row : extension->InstalledBindings().Rows())
        rows.push_back(row.type.Name() + (row.key.ToString().empty() ? "" : " " + row.key.ToString()));
    const Strings expected{"IFacebookService",
                           "FacebookInitializeRequestCommand FacebookNoticeKey.InitializeRequest",
                           "FacebookLogRateUsRequestCommand AnalyticsNoticeKey.RateUs",
                           "FacebookInitializeResponseCommand FacebookNoticeKey.InitializeResponse",
                           "FacebookAuthorizeRequestCommand FacebookNoticeKey.AuthorizeRequest",
                           "FacebookAuthorizeResponseCommand FacebookNoticeKey.AuthorizeResponse",
                           "FacebookPermissionsRequestCommand FacebookNoticeKey.PermissionsRequest",
                           "FacebookPermissionsResponseCommand FacebookNoticeKey.PermissionsResponse",
                           "FacebookGetPlayerProfileRequestCommand FacebookNoticeKey.GetPlayerProfileRequest",
                           "FacebookGetPlayerProfileResponseCommand FacebookNoticeKey.GetPlayerProfileResponse",
                           "FacebookGetAnotherPlayerProfileRequestCommand FacebookNoticeKey.GetAnotherPlayerProfileRequest",
                           "FacebookGetAnotherPlayerProfileResponseCommand FacebookNoticeKey.GetAnotherPlayerProfileResponse",
                           "FacebookGetFriendsRequestCommand FacebookNoticeKey.GetFriendsRequest",
                           "FacebookGetFriendsResponseCommand FacebookNoticeKey.GetFriendsResponse",
                           "FacebookSendAppRequestRequestCommand FacebookNoticeKey.SendAppRequest",
                           "FacebookSendAppRequestResponseCommand FacebookNoticeKey.SendAppResponse",
                           "FacebookPurchaseRequestCommand FacebookNoticeKey.PurchaseRequest",
                           "FacebookPurchaseResponseCommand FacebookNoticeKey.PurchaseResponse",
                           "FacebookShareRequestCommand FacebookNoticeKey.ShareRequest",
                           "ShowRequestPermissionCommand FacebookNoticeKey.ShowRequestPermission",
                           "ConnectToFacebookCommand FacebookNoticeKey.ConnectToFacebook",
                           "DisconnectFacebookCommand FacebookNoticeKey.DisconnectFacebook",
                           "FacebookConnectedCommand FacebookNoticeKey.FacebookConnected",
                           "UpdateUsersDataRequestCommand FacebookNoticeKey.FriendsInfoLoaded",
                           "GetFriendsInfoRequestCommand FacebookNoticeKey.FriendsInfoLoaded"};
    EXPECT_EQ(rows, expected);
}

// The network the player is on decides the last call: "gst" leads to ChangeNetworkRequest, and
// "fb", already switched, to PlayerRequest. A browser build also sends the currency.
TEST_F(ProjectFacebookTest, TheEndOfAConnectionSwitchesAGuestOrReloadsAndDropsOldFriends) {
    struct Case {
        const char* network;
        bool browser;
        const char* call;
    };
    for (const Case& c : {Case{"gst", false, "ChangeNetworkRequest"}, Case{"fb", false, "PlayerRequest"},
                          Case{"gst", true, "ChangeNetworkRequest"}}) {
        SCOPED_TRACE(std::string(c.network) + (c.browser ? " browser" : ""));
        // SetUp has already run before the test body, so each round first undoes it and then sets
        // up afresh. The last round leaves the fixture set up for the closing TearDown.
        TearDown();
        // The spy belongs to the fixture, so the keys of the round before would otherwise be
        // compared again.
        spy.Clear();
        SetUp();
        Install(c.browser);
        player->SetNetwork(std::string(c.network));
        // Set for the guest case too, because this id is the one expected in
        // UpdateUsersDataRequest below.
        player->SetExternalId(std::string("1|fb"));
        player->SetCurrency(std::string("USD"));
        auto friendRecord = std::make_shared<Engine::Users::UserData>();
        friendRecord->GetOrAddComponent<Engine::Users::AnotherPlayerDataComponent>()->IsFriend = true;
        others->AddData(std::string("2|fb"), friendRecord);
        // This record has no AnotherPlayerDataComponent, so it is not a friend and must survive,
        // while "2|fb" with IsFriend set is dropped.
        others->AddData(std::string("3|fb"), std::make_shared<Engine::Users::UserData>());
        facade->SendNotice(FacebookNoticeKey::FacebookConnected);
        // Built in the order of sending. For the browser guest that is SocialNetworkConnected,
        // UpdateUsersDataRequest, ChangeCurrency, ChangeNetworkRequest.
        Strings keys{"AnalyticsNoticeKey.SocialNetworkConnected", "UpdateUsersDataRequest"};
        if (c.browser) keys.push_back("BillingNoticeKey.ChangeCurrency");
        keys.push_back(c.call);
        EXPECT_EQ(spy.Keys(), keys);
        const auto update = SpiedOn<Engine::UsersStorage::ExternalIdList>(Quillon::NoticeKey("UpdateUsersDataRequest"));
        // Guards the index on the next line, and shows that the player was updated once.
        ASSERT_EQ(update.size(), 1u);
        EXPECT_EQ(*update[0], Strings{"1|fb"});
        EXPECT_FALSE(others->HasData(std::string("2|fb")));
        EXPECT_TRUE(others->HasData(std::string("3|fb")));
        if (c.browser) {
            EXPECT_EQ(SpiedOn<std::string>(Engine::Billing::BillingNoticeKey::ChangeCurrency), Strings{"USD"});
        }
    }
}

TEST_F(ProjectFacebookTest, DisconnectLogsOutThenAsksTheServer) {
    Install();
    // The network is initialized and then authorized first, so that there is a login for the
    // disconnect to end.
    facade->SendNotice(FacebookNoticeKey::InitializeRequest, Engine::Facebook::FacebookInitializeRequestNotice{"a", "b"});
    facade->SendNotice(FacebookNoticeKey::AuthorizeRequest, Strings{"public_profile"});
    // Without a login here, the logged-out check further down would pass even if the disconnect
    // did nothing.
    ASSERT_TRUE(sdk->IsLoggedIn());
    // Drops what the login may have sent, so the list below holds only the disconnect's own
    // notices.
    spy.Clear();
    facade->SendNotice(FacebookNoticeKey::DisconnectFacebook);
    EXPECT_FALSE(sdk->IsLoggedIn());
    EXPECT_EQ(spy.Keys(), Strings{"DisconnectRequest"});
}

// An answer counts as sent only when it names recipients in "to". Anything else is shown as
// cancelled, and the player gets a notification either way.
TEST_F(ProjectFacebookTest, AnAppRequestsResultShowsSentOnlyWithRecipients) {
    Install();
    struct Case {
        std::optional<std::string> text;
        const char* message;
    };
    const auto error = Platform::Social::StandInSocialNetworkSdk::ErrorText("no", "OAuthException", 2);
    // The first two answers differ only in "to", which changes the message from sent to cancelled.
    // An empty "to" counts like a missing one, and an error, no text at all and text that is not
    // JSON end the same way without stopping the command.
    for (const Case& c : {Case{R"({"callback_id":"1","request":"9","to":"5,6"})", "RequestSuccessfullySent"},
                          Case{R"({"callback_id":"1","request":"9"})", "RequestCancelled"},
                          Case{R"({"to":""})", "RequestCancelled"}, Case{error, "RequestCancelled"},
                          Case{std::nullopt, "RequestCancelled"}, Case{"not json", "RequestCancelled"}}) {
        // Cleared for each answer, since the comparison below expects exactly one notification and
        // earlier ones would add up.
        spy.Clear();
        facade->SendNotice(FacebookNoticeKey::SendAppResponse, Engine::Facebook::FacebookRawResult{c.text});
        EXPECT_EQ(SpiedOn<TrayNotificationData>(Project::UI::ProjectUINoticeKey::ShowTrayNotification),
                  (std::vector<TrayNotificationData>{{"Message", c.message, ""}}))
            << c.text.value_or("(none)");
    }
}

}  // namespace
