// The account switching calls and the choice after each authorisation: the forms, the two
// outcomes of "changeNetwork" (the merge choice, or the identity replaced and the account
// reloaded), "disconnect", "setActiveBalance", and the game's dynamic link going with one
// account call.
#include "Engine/Setup/SetupTestSupport.h"

#include "Engine/Setup/API/SetupApiConfig.h"
#include "Engine/Setup/API/SetupNoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/Codec/Codec.h"
#include "Engine/FirebaseDynamicLink/API/FirebaseDynamicLinkProxy.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/Setup/API/UserBalanceData.h"
#include "Project/Setup/API/ProjectSetupApiConfig.h"
#include "Project/Setup/ProjectSetupExtension.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace {

using namespace SetupTesting;
using Engine::Setup::SetupApiConfig;
using Engine::Facebook::FacebookNoticeKey;
using Project::Setup::ProjectSetupApiConfig;
using Project::Setup::UserBalanceData;
using Project::Setup::UserBalanceType;
using Project::UI::PopupConfig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Popup = const Engine::UI::PopupConfigBase*;

// Drives the account switching calls through the facade, feeds them replies and checks the notices
// that follow and the player state left behind. Tests start from the same guest identity, which
// the set-up writes once the extension is installed. Send raises a call's request notice and runs
// frames until the matching request turns up, leaving its index in a field that Exchange uses to
// answer it. Exchange clears the recorded notices between sending and answering, so the sequence
// checked afterwards holds what the reply caused. The two sides of the merge popup are read back
// from the UI state proxy.
class ProjectSetupTest : public SetupFixture {
protected:
    void SetUp() override {
        SetupFixture::SetUp();
        states = RegisterProxy<Engine::UI::UIStateProxy>();
        facade->InstallExtension(std::make_shared<Project::Setup::ProjectSetupExtension>());
        // The type given to Spy is the type of the notice's body, and SpiedOn must later name the
        // same one: a popup's configuration pointer here, a bool for the log-out.
        Spy<Popup>(Engine::UI::UINoticeKey::ShowPopup);
        Spy<bool>(Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey());
        SpySimple(SetupApiConfig::Player().RequestNoticeKey());
        SpySimple(FacebookNoticeKey::ShowPreConnectToFacebook);
        SpySimple(FacebookNoticeKey::ConnectToFacebook);
        // The whole value is later expected as "eid", and "dev-1" alone as "gid".
        player->SetExternalId("dev-1|gst");
        player->SetAuthKey("k-1");
        player->SetNetwork("gst");
        // The network is held both here and on the player, and a switch has to change both.
        common->SetNetwork("gst");
    }
    void Send(const Engine::Http::ApiConfigBase& call, std::optional<std::string> payload = std::nullopt) {
        // The search starts at this count, so an earlier request with the same action is not taken
        // for the new one, as when one test sends the player call twice.
        const auto before = transport->Sent().size();
        if (payload) {
            facade->SendNotice(Quillon::NoticeKey(call.RequestNoticeKey()), *payload);
        } else {
            facade->SendNotice(Quillon::NoticeKey(call.RequestNoticeKey()));
        }
        // The queue sends one request at a time, so another call queued earlier may go first.
        const auto find = [&]() -> std::optional<std::size_t> {
            // A request matches when its "action" field equals the call's action; one without
            // fields counts as having none and is passed over.
            const auto& all = transport->Sent();
            for (std::size_t i = before; i < all.size(); ++i)
                for (const auto& [name, value] : all[i]->Request().Fields().value_or(Fields{}))
                    if (name == "action" && value == call.Action()) return i;
            return std::nullopt;
        };
        // The search comes before each frame, so a request sent at once costs no frame, and the
        // limit of 100 turns a call that sends nothing into a failure, not a hang.
        for (int i = 0; i < 100 && !find(); ++i) Frame();
        // ASSERT_TRUE needs a function returning void, which is why the index is handed over in a
        // field and not returned.
        ASSERT_TRUE(find()) << call.Name() << " sent nothing";
        sent = *find();
    }
    // Answers the call itself (a switch's reply queues an account call of its own).
    void Exchange(const Engine::Http::ApiConfigBase& call, const std::string& body) {
        // The balance call needs the chosen side as its payload; the other calls go without one.
        Send(call, call.Name() == "SetActiveBalance" ? std::optional<std::string>("guest") : std::nullopt);
        spy.Clear();
        // Answered by index, since the last request sent need not be this call's. The frame after
        // it lets the reply take effect before the test looks.
        AnswerSent(sent, Platform::Http::MakeHttpResult(200, body));
        Frame();
    }
    std::optional<UserBalanceData> Side(const char* name) {
        return states->GetComponentState<std::optional<UserBalanceData>>(&PopupConfig::MergeAccounts(), name);
    }
    // Tells a side stored as an empty optional from a side that was never stored.
    bool HasSide(const char* name) {
        return states->GetComponentStates(&PopupConfig::MergeAccounts()).contains(name);
    }

    std::shared_ptr<Engine::UI::UIStateProxy> states;
    // Index into the transport's list of sent requests, valid after a Send that found its request.
    std::size_t sent = 0;
    const std::string playerRequest = SetupApiConfig::Player().RequestNoticeKey();
    const std::string logOut = Project::Broker::BrokerApiConfig::LogOut().RequestNoticeKey();
    const std::string showPopup = Quillon::NoticeKey(Engine::UI::UINoticeKey::ShowPopup).ToString();
};

// The four cases pair both networks with both connection flags. A guest marked connected still
// gets the pre-connect choice, and so does "fb" without a connection, so both conditions are
// needed.
TEST_F(ProjectSetupTest, AfterTheAuthorisationOnlyAConnectedSocialPlayerIsLoggedInAtOnce) {
    struct Case {
        const char* network;
        bool connected;
        FacebookNoticeKey expected;
    };
    for (const Case& c : {Case{"gst", false, FacebookNoticeKey::ShowPreConnectToFacebook},
                          Case{"gst", true, FacebookNoticeKey::ShowPreConnectToFacebook},
                          Case{"fb", false, FacebookNoticeKey::ShowPreConnectToFacebook},
                          Case{"fb", true, FacebookNoticeKey::ConnectToFacebook}}) {
        // ElementsAre matches the whole sequence, so notices of the previous case must go first.
        spy.Clear();
        player->SetNetwork(c.network);
        player->SetSocialNetworkConnected(c.connected);
        facade->SendNotice(Engine::Setup::SetupNoticeKey::PlayerAuthorized);
        EXPECT_THAT(Sequence(), ElementsAre(Quillon::NoticeKey(c.expected).ToString()))
            << c.network << " " << c.connected;
    }
}

TEST_F(ProjectSetupTest, TheSwitchingCallsSendTheirFieldsInOrder) {
    CallSources()->Data.accessToken = [](Quillon::Interfaces::IFacade&) {
        return std::optional<std::string>("tok-1");
    };
    const std::vector<std::string> commonFields{"v", "network", "lang", "vendor", "cpv", "action"};
    // Puts a call's own fields between the common ones and the closing "decode": with({"gid"})
    // gives v, network, lang, vendor, cpv, action, gid, decode.
    const auto with = [&](std::vector<std::string> own) {
        auto names = commonFields;
        names.insert(names.end(), own.begin(), own.end());
        names.push_back("decode");
        return names;
    };
    Send(ProjectSetupApiConfig::ChangeNetwork());
    EXPECT_EQ(FieldNames(), with({"eid", "ak", "gid", "external_data"}));
    EXPECT_EQ(Field("action"), "changeNetwork");
    EXPECT_EQ(Field("eid"), "dev-1|gst");
    EXPECT_EQ(Field("ak"), "k-1");
    EXPECT_EQ(Field("gid"), "dev-1");
    EXPECT_EQ(Field("external_data"), "tok-1");

    Send(ProjectSetupApiConfig::Disconnect());
    EXPECT_EQ(FieldNames(), with({"gid"}));
    EXPECT_EQ(Field("gid"), "dev-1");

    Send(ProjectSetupApiConfig::SetActiveBalance(), "social");
    EXPECT_EQ(FieldNames(), with({"eid", "gid", "activeBalance"}));
    EXPECT_EQ(Field("activeBalance"), "social");
    EXPECT_EQ(transport->LastRequest().url, "http://game.example/srv/api.setup.php");
}

TEST_F(ProjectSetupTest, BothAccountsWithProgressOpenTheMergeChoiceAndKeepTheIdentity) {
    Exchange(
        ProjectSetupApiConfig::ChangeNetwork(),
        R"({"connected":0,"choose_balance":{"guest":{"credits":120,"boosters":"4","progress":30,"level":3},
                 "social":{"credits":900,"level":12}},
                 "userAuthData":{"idExternal":"77|fb","authKey":"k-2","network":"fb"}})");
    EXPECT_THAT(Sequence(), ElementsAre(showPopup));
    EXPECT_EQ(SpiedOn<Popup>(Engine::UI::UINoticeKey::ShowPopup).at(0), &PopupConfig::MergeAccounts());
    // "boosters" arrives as the string "4" and is read as the number 4. On the social side
    // "boosters" and "progress" are missing and become 0, giving 900, 0, 0, 12.
    EXPECT_EQ(Side("guest"), (UserBalanceData{UserBalanceType::Guest, 120, 4, 30, 3}));
    EXPECT_EQ(Side("social"), (UserBalanceData{UserBalanceType::Social, 900, 0, 0, 12}));
    // The reply did carry a new identity, "77|fb" with "k-2", but it must not be taken while the
    // choice is open.
    EXPECT_EQ(player->GetExternalId(), "dev-1|gst");
    EXPECT_EQ(player->GetAuthKey(), "k-1");
    EXPECT_FALSE(player->GetSocialNetworkConnected());
}

// A null side still counts as present, so the popup opens. A side whose name is missing altogether
// makes the choice incomplete, as the next test shows.
TEST_F(ProjectSetupTest, ASideThatIsNoDictionaryReachesThePopupAsAbsent) {
    Exchange(ProjectSetupApiConfig::ChangeNetwork(),
             R"({"choose_balance":{"guest":null,"social":{"credits":5}}})");
    EXPECT_THAT(Sequence(), ElementsAre(showPopup));
    EXPECT_TRUE(HasSide("guest"));
    EXPECT_EQ(Side("guest"), std::nullopt);
    EXPECT_EQ(Side("social"), (UserBalanceData{UserBalanceType::Social, 5, 0, 0, 0}));
}

TEST_F(ProjectSetupTest, WithoutACompleteChoiceTheNewIdentityIsTakenAndTheAccountReloaded) {
    // Three ways to have no complete choice: one side only, an array in place of the dictionary,
    // and no "choose_balance" at all.
    for (const char* choice :
         {R"("choose_balance":{"guest":{"credits":1}},)", R"("choose_balance":[1],)", ""}) {
        SCOPED_TRACE(choice);
        // The previous round left the new id and a set flag behind, so both are put back for this
        // round's checks to mean something.
        player->SetExternalId("dev-1|gst");
        player->SetSocialNetworkConnected(false);
        Exchange(ProjectSetupApiConfig::ChangeNetwork(),
                 std::string("{") + choice +
                     R"("userAuthData":{"idExternal":"77|fb","authKey":"k-2","network":"fb"}})");
        // The account is reloaded without a log-out notice, unlike after "disconnect" and
        // "setActiveBalance".
        EXPECT_THAT(Sequence(), ElementsAre(playerRequest));
        EXPECT_EQ(player->GetExternalId(), "77|fb");
        EXPECT_EQ(player->GetAuthKey(), "k-2");
        EXPECT_EQ(player->GetNetwork(), "fb");
        EXPECT_EQ(common->Network(), "fb");
        // The reply has no "connected" field, yet taking an "fb" identity sets the flag.
        EXPECT_TRUE(player->GetSocialNetworkConnected());
    }
    // Neither: only "connected" is taken.
    Exchange(ProjectSetupApiConfig::ChangeNetwork(), R"({"connected":0})");
    EXPECT_THAT(Sequence(), IsEmpty());
    // The last round left the flag true, so false here shows that the 0 was read.
    EXPECT_FALSE(player->GetSocialNetworkConnected());
}

TEST_F(ProjectSetupTest, DisconnectGoesBackToTheGuestLogsOutOfTheRoundServerAndReloads) {
    player->SetExternalId("77|fb");
    player->SetNetwork("fb");
    player->SetSocialNetworkConnected(true);
    Exchange(ProjectSetupApiConfig::Disconnect(),
             R"({"userAuthData":{"idExternal":"dev-1|gst","authKey":"k-3","network":"gst"}})");
    // The order counts: the log-out notice comes before the account is requested again.
    EXPECT_THAT(Sequence(), ElementsAre(logOut, playerRequest));
    EXPECT_THAT(SpiedOn<bool>(logOut), ElementsAre(true));
    EXPECT_EQ(player->GetExternalId(), "dev-1|gst");
    EXPECT_EQ(player->GetAuthKey(), "k-3");
    EXPECT_EQ(player->GetNetwork(), "gst");
    EXPECT_FALSE(player->GetSocialNetworkConnected());
}

TEST_F(ProjectSetupTest, TheBalanceChoiceTakesTheIdentityWithItsConnectionAndReloads) {
    // Here "connected" sits inside "userAuthData", not at the top level as in the "changeNetwork"
    // replies. The payload sent is "guest", so the "fb" identity can only come from the reply.
    Exchange(ProjectSetupApiConfig::SetActiveBalance(),
             R"({"userAuthData":{"idExternal":"77|fb","authKey":"k-4","network":"fb","connected":1}})");
    EXPECT_THAT(Sequence(), ElementsAre(logOut, playerRequest));
    EXPECT_EQ(player->GetExternalId(), "77|fb");
    EXPECT_EQ(player->GetAuthKey(), "k-4");
    EXPECT_TRUE(player->GetSocialNetworkConnected());
}

TEST_F(ProjectSetupTest, AFailedOrIncompleteSwitchChangesNothing) {
    // Set beforehand, so that a reply wrongly clearing the flag would show. The state is not
    // restored between rounds because no round may change it.
    player->SetSocialNetworkConnected(true);
    for (const auto* call : {&ProjectSetupApiConfig::ChangeNetwork(), &ProjectSetupApiConfig::Disconnect(),
                             &ProjectSetupApiConfig::SetActiveBalance()}) {
        // An error, an empty body, and a "userAuthData" that is a string and not a dictionary;
        // each is tried with all three calls.
        for (const char* body :
             {R"({"error":{"code":"INVALID_ACCESS_TOKEN"}})", "", R"({"userAuthData":"77|fb"})"}) {
            Exchange(*call, body);
            EXPECT_THAT(Sequence(), IsEmpty()) << call->Name() << " " << body;
            EXPECT_EQ(player->GetExternalId(), "dev-1|gst");
            EXPECT_EQ(player->GetAuthKey(), "k-1");
            EXPECT_TRUE(player->GetSocialNetworkConnected());
        }
    }
}

TEST_F(ProjectSetupTest, TheGamesDynamicLinkGoesWithOneAccountCall) {
    auto links = RegisterProxy<Engine::FirebaseDynamicLink::FirebaseDynamicLinkProxy>();
    // "promo" before "from" is not alphabetical, so the decoded text shows that the link's order
    // is kept.
    links->SetData(Engine::FirebaseDynamicLink::DynamicLinkParameters{{"promo", "spring"}, {"from", "mail"}});
    Send(SetupApiConfig::Player());
    // In the link's order.
    EXPECT_EQ(Platform::Codec::Base64Decode(Field("additional_data")), R"({"promo":"spring","from":"mail"})");
    // Sending the call used the link up, which is why the second call has an empty field.
    EXPECT_FALSE(links->GetData());
    Send(SetupApiConfig::Player());
    EXPECT_EQ(Field("additional_data"), "");
}

}  // namespace
