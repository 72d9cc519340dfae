// The support popup and the small social popups end to end: the client in-process against
// heathmoor-server on the virtual clock. The server's messages list, open, are read and dismissed
// through the message centre's calls; the form's request reaches "helpscout" with the trimmed texts
// and a log that holds no secret; the e-mail popup takes the server's "0055" and then a good
// address; the be-social popup logs in through the social stand-in; the permissions popup asks it.
#include "Client/ClientRunner.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/Support/API/SupportApiConfig.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/ProjectFacade.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Support/InProcessGame.h"
#include "Support/ScreenDriver.h"
#include "Support/LocalServer.h"
#include "Support/RequestRecord.h"
#include "Support/ServerControl.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace SupportIntegrationTest {

using Project::UI::PopupConfig;
using Project::UI::SupportTabConfig;
using Project::UI::TabbedPopupConfig;
using TestSupport::RunUntil;
namespace json = boost::json;

constexpr const char* kPlayer = "support-device|gst";
// Root of the support popup's scene paths, with its trailing slash, so a part's path is appended
// as it stands. The popup's own tab button has the popup's name too, which makes its path end in
// "Support/Support".
constexpr const char* kPopup = "VeltraUI/Canvas/ModalPopups/Support/";

// Fixture for one fixed device. Its id is the first half of kPlayer, so messages posted for
// kPlayer reach the player this client logs in as.
class SupportIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    SupportIntegrationTest() : ClientScreenTest("support-device") {}
    void SetUp() override {
        ClientScreenTest::SetUp();
        // The packaged social test user, with its profile answer, as local play has it.
        Platform::Social::SocialNetworkSlot::Set(Platform::Social::StandInSocialNetworkSdk::FromPackaged());
    }
    // A component counts as shown while the facade holds an extension of its type. This says that
    // its view is registered, not that its objects are active or in sight.
    bool Shown(const Engine::UI::UIComponentConfigBase& config) {
        return facade->HasExtension(*config.ExtensionType());
    }
    // The two seconds after the lobby is reached let late start-up work settle before a test opens
    // popups or counts requests.
    void Start() {
        StartToLobby();
        RunSeconds(2);
    }
    // A click, then a second (or `settle`) for what it starts.
    void Click(const std::string& path, double settle = 1) {
        // The qualified name matters: this fixture's Click hides the driver's, and a plain
        // Click(path) would pick this method with the default settle and recurse without end.
        ScreenDriver::Click(path);
        RunSeconds(settle);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so a wrong path shows
    // up as this failure followed by those of the later steps.
    void Type(const std::string& path, const std::string& text) {
        auto object = Find(path);
        ASSERT_TRUE(object) << path;
        object->GetComponent<Platform::UI::InputField>()->SetText(text);
    }
    // The qualified call reaches the free function, since the method of the same name hides it
    // here.
    std::size_t CountOf(const std::string& action) { return TestSupport::CountOf(Requests(), action); }
    // Values keep the order of the request record, so back() is the newest. An action that was not
    // requested gives an empty list, on which back() must not be called.
    std::vector<std::string> FieldsOf(const std::string& action, const std::string& field) {
        std::vector<std::string> values;
        for (const auto& request : Requests())
            if (request.action == action) values.push_back(request.Field(field));
        return values;
    }
    // The support record of the last "helpscout" request, decoded from "p".
    json::object LastRecord() {
        const auto packed = FieldsOf("helpscout", "p");
        if (packed.empty()) return {};
        // The field is undone in the reverse order of its packing: Base64 first, then zlib, then
        // JSON. With no request yet the result is an empty object, and a test's at("email") on
        // that throws instead of comparing.
        return json::parse(Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(packed.back()))).as_object();
    }
    void Fetch() {
        // The count is taken before the notice goes out because the client may already have asked
        // for messages during start-up. Waiting for "more than before" makes sure that the wait
        // ends on a new request and not on an old one.
        const auto before = CountOf("get_messages");
        facade->SendNotice(Engine::MessageCenter::MessageCenterApiConfig::GetMessages().RequestNoticeKey());
        RunUntil(*engine, [&] { return CountOf("get_messages") > before; });
        RunSeconds(1);
    }
    // Puts a message on the server only. The client learns of it with the next get_messages, so a
    // Fetch has to follow before the list is opened.
    void Deliver(const std::string& message) {
        Post("_test/messages", {{"id", kPlayer}, {"message", message}});
    }
    std::string SystemMessageTerm() {
        auto states = TestSupport::Get<Engine::UI::UIStateProxy>();
        // A message without a term reads as "", which keeps the comparison a plain string one.
        return states->GetComponentState<Engine::UI::SystemMessageData>(PopupConfig::SystemMessage().AsPopup())
            .MessageTerm.value_or("");
    }
};

// Three requests are made by three routes, so the last upload can be searched for what was typed
// in the form, in the e-mail popup and in a bare notice. The address checks after the first two
// prove that those texts really went through the client before the search.
TEST_F(SupportIntegrationTest, TheSupportRequestsLogHoldsNoSecretAfterTheSocialLogin) {
    Start();
    // One request from the form, one through the e-mail popup, then the social login and a last
    // request: its upload holds the log the earlier requests' notices went through.
    facade->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), "Support"});
    RunSeconds(2);
    Type(std::string(kPopup) + "SupportForm/InputMessage", "My tickets vanished");
    Type(std::string(kPopup) + "SupportForm/InputMail", "player.one@example.com");
    Click(std::string(kPopup) + "SupportForm/BtnSend", 2);
    // Counts are running totals: more than 0, 1 and 2 wait for the first, second and third support
    // request of this test.
    RunUntil(*engine, [&] { return CountOf("helpscout") > 0; });
    RunSeconds(2);
    ASSERT_EQ(LastRecord().at("email"), "player.one@example.com");
    facade->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), "Support"});
    RunSeconds(2);
    Type(std::string(kPopup) + "SupportForm/InputMessage", "My boosters went too");
    // The address is set to empty on purpose: that is what makes the form hand over to the e-mail
    // popup instead of sending.
    Type(std::string(kPopup) + "SupportForm/InputMail", "");
    Click(std::string(kPopup) + "SupportForm/BtnSend", 2);
    ASSERT_TRUE(Shown(PopupConfig::ProvideYourEmail()));
    const std::string prompt = "VeltraUI/Canvas/ModalPopups/ProvideYourEmail/Window/";
    Type(prompt + "InputMail", "player.two@example.com");
    Click(prompt + "BtnContinue");
    RunUntil(*engine, [&] { return CountOf("helpscout") > 1; });
    RunSeconds(2);
    ASSERT_EQ(LastRecord().at("email"), "player.two@example.com");

    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::ConnectToFacebook);
    // The key is read only after the network change and a second getUserData, so that it is the
    // one the logged-in player goes on with. A key read earlier might differ from the one the last
    // request carries.
    RunUntil(*engine, [&] { return CountOf("changeNetwork") > 0 && CountOf("getUserData") > 1; });
    RunSeconds(3);
    auto player = TestSupport::Get<Engine::Users::IPlayerProxy>();
    const std::string authKey = player->GetAuthKey().value_or("");
    // An empty key would spoil the search below: find("") returns 0, not npos, and the test would
    // report a leak that is none.
    ASSERT_FALSE(authKey.empty());
    // Sent straight as a notice, without a popup, so the third request depends on no form or queue
    // state after the login.
    facade->SendNotice(Engine::Support::SupportApiConfig::Support().RequestNoticeKey(),
                       Engine::Support::SupportNotice("It froze", "player@example.com"));
    RunUntil(*engine, [&] { return CountOf("helpscout") > 2; });
    RunSeconds(1);

    const auto record = LastRecord();
    ASSERT_EQ(record.at("email"), "player@example.com");
    ASSERT_TRUE(record.contains("data"));
    // The kind is checked first because as_string throws on any other kind of JSON value.
    ASSERT_TRUE(record.at("data").is_string());
    const std::string uploaded(record.at("data").as_string());
    // The log every request uploads is the one the device keeps: no typed text, address or token.
    for (const std::string& secret : {authKey, std::string(Platform::Social::StandInSocialNetworkSdk::kDefaultTokenString),
                                      std::string("player.one@example.com"), std::string("My tickets vanished"),
                                      std::string("player.two@example.com"), std::string("My boosters went too"),
                                      std::string("player@example.com"), std::string("It froze")})
        EXPECT_EQ(uploaded.find(secret), std::string::npos) << secret;
    // The key is expected in its own field, inside the packed record and beside it. Its absence
    // from the log therefore does not come from the key being missing altogether.
    EXPECT_EQ(record.at("ak").as_string(), authKey);
    EXPECT_EQ(FieldsOf("helpscout", "ak").back(), authKey);
}

// Follows two messages from delivery to dismissal, then uses the form in the same popup without
// reopening it.
TEST_F(SupportIntegrationTest, MessagesAreReadAndDismissedAndTheFormReachesSupport) {
    Start();
    // The two messages differ in kind: this one names a term with an amount and an item, the next
    // has no term and brings its text as a value.
    Deliver(R"({"code":"reward","type":"message","tokenId":"messageReward","tokensValues":{"amount":"100","item":"Tickets"}})");
    Deliver(R"({"code":"news","type":"message","tokensValues":{"text":"Sunday's tournament ends an hour earlier."}})");
    Fetch();
    facade->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), "Messages"});
    RunSeconds(2);
    ASSERT_TRUE(Shown(SupportTabConfig::SupportMessages()));
    const std::string rows = std::string(kPopup) + "SupportMessages/Viewport/Content/";
    // Neither message has been read, so both rows must show the disabled close button.
    for (int i : {0, 1}) EXPECT_TRUE(Find(rows + "SupportRequestElement[" + std::to_string(i) + "]/Panel/BtnCloseDisabled")->IsActiveSelf());

    // Read, back, and dismiss each row: the list keeps the first row on top.
    for (int round = 0; round < 2; ++round) {
        // Index 0 serves both rounds: dismissing the top row moves the second message up into its
        // place.
        Click(rows + "SupportRequestElement[0]/Panel/BtnReadMore", 2);
        ASSERT_TRUE(Shown(SupportTabConfig::SupportMessageContent()));
        EXPECT_FALSE(Find(std::string(kPopup) + "SupportMessageContent/TxtDate")->GetComponent<Platform::UI::Text>()->Content().empty());
        Click(std::string(kPopup) + "SupportMessageContent/BtnBack", 2);
        ASSERT_TRUE(Shown(SupportTabConfig::SupportMessages()));
        // The row has to be read first, because the enabled close button takes the place of the
        // disabled one only on a read message.
        Click(rows + "SupportRequestElement[0]/Panel/BtnClose", 2);
    }
    EXPECT_EQ(CountOf("read_message"), 2u);
    EXPECT_EQ(CountOf("ignore_message"), 2u);
    // With both messages dismissed the list gives way to the empty view, with no further Fetch by
    // the test.
    EXPECT_TRUE(Shown(SupportTabConfig::SupportNoMessages()));

    // The form: the server receives the trimmed texts.
    Click(std::string(kPopup) + "Support");
    Type(std::string(kPopup) + "SupportForm/InputMessage", "  My tickets vanished  ");
    Type(std::string(kPopup) + "SupportForm/InputMail", " player@example.com ");
    Click(std::string(kPopup) + "SupportForm/BtnSend", 2);
    RunUntil(*engine, [&] { return CountOf("helpscout") > 0; });
    RunSeconds(2);
    EXPECT_EQ(LastRecord().at("message"), "My tickets vanished");
    EXPECT_EQ(LastRecord().at("email"), "player@example.com");
    EXPECT_TRUE(Shown(PopupConfig::SystemMessage()));
    EXPECT_EQ(SystemMessageTerm(), "supportMessageSent");
}

// The message is typed once, in the form, and has to survive the handover to the e-mail popup and
// a refused first attempt.
TEST_F(SupportIntegrationTest, AnEmptyAddressAsksForOneAndABadOneGetsTheServersRefusal) {
    Start();
    facade->SendNotice(Engine::UI::UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), "Support"});
    RunSeconds(2);
    Type(std::string(kPopup) + "SupportForm/InputMessage", "Where are my boosters?");
    Click(std::string(kPopup) + "SupportForm/BtnSend", 2);
    ASSERT_TRUE(Shown(PopupConfig::ProvideYourEmail()));
    const std::string prompt = "VeltraUI/Canvas/ModalPopups/ProvideYourEmail/Window/";
    // A malformed address is not sent as typed: the request carries "" in its place, as the check
    // below shows, and the refusal is the server's answer to that.
    Type(prompt + "InputMail", "bad@");
    Click(prompt + "BtnContinue");
    RunUntil(*engine, [&] { return CountOf("helpscout") > 0; });
    RunSeconds(2);
    EXPECT_EQ(LastRecord().at("email"), "");
    EXPECT_TRUE(Shown(PopupConfig::ProvideYourEmail()));  // kept for another address
    EXPECT_FALSE(Shown(PopupConfig::SystemMessage()));
    Type(prompt + "InputMail", "player@example.com");
    Click(prompt + "BtnContinue");
    RunUntil(*engine, [&] { return CountOf("helpscout") > 1; });
    RunSeconds(2);
    // The second request still carries the form's message, so the refusal did not use up the text
    // the popup holds.
    EXPECT_EQ(LastRecord().at("message"), "Where are my boosters?");
    EXPECT_EQ(LastRecord().at("email"), "player@example.com");
    EXPECT_TRUE(Shown(PopupConfig::SystemMessage()));
    EXPECT_EQ(SystemMessageTerm(), "supportMessageSent");
}

TEST_F(SupportIntegrationTest, BeSocialStaysOnACancelledLoginAndGoesOnASuccessfulOne) {
    Start();
    auto sdk = std::dynamic_pointer_cast<Platform::Social::StandInSocialNetworkSdk>(Platform::Social::SocialNetworkSlot::Get());
    ASSERT_TRUE(sdk);
    Click("VeltraUI/Canvas/Primary/LobbyButtonsPanel/BtnGifts", 2);
    ASSERT_TRUE(Shown(PopupConfig::BeSocial()));
    // The answer must be set before the click, since the click is what starts the login.
    sdk->SetLoginAnswer(Platform::Social::AnswerKind::Cancel);
    Click("VeltraUI/Canvas/ModalPopups/BeSocial/Window/BtnFacebookConnect", 3);
    EXPECT_TRUE(Shown(PopupConfig::BeSocial()));
    sdk->SetLoginAnswer(Platform::Social::AnswerKind::Success);
    Click("VeltraUI/Canvas/ModalPopups/BeSocial/Window/BtnFacebookConnect", 3);
    RunUntil(*engine, [&] { return !Shown(PopupConfig::BeSocial()); });
    EXPECT_FALSE(Shown(PopupConfig::BeSocial()));
    RunUntil(*engine, [&] { return CountOf("changeNetwork") > 0; });
    // Exactly one change for two clicks: the cancelled login must not have sent any.
    EXPECT_EQ(CountOf("changeNetwork"), 1u);
}

TEST_F(SupportIntegrationTest, PermissionsAsksTheSocialNetworkForTheStoredPermission) {
    Start();
    auto sdk = std::dynamic_pointer_cast<Platform::Social::StandInSocialNetworkSdk>(Platform::Social::SocialNetworkSlot::Get());
    ASSERT_TRUE(sdk);
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::ConnectToFacebook);
    RunUntil(*engine, [&] { return CountOf("changeNetwork") > 0; });
    RunSeconds(3);
    // The login itself may already have recorded such calls, so the check below compares against
    // this count and not against zero.
    const auto before = sdk->Record().Count("LogInWithReadPermissions");
    Engine::Facebook::FacebookPermissionsRequestNotice request;
    request.Permissions = std::vector<std::string>{"user_friends"};
    // The pending notice is the friends request that waits for this permission.
    request.PendingNotice = Quillon::Patterns::Notice(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest, std::string());
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::ShowRequestPermission, request);
    RunSeconds(2);
    ASSERT_TRUE(Shown(PopupConfig::Permissions()));
    Click("VeltraUI/Canvas/ModalPopups/Permissions/Window/BtnOk", 3);
    EXPECT_FALSE(Shown(PopupConfig::Permissions()));
    const auto calls = sdk->Record().CallsOf("LogInWithReadPermissions");
    // Being greater than `before` also proves that the list is not empty, which calls.back() below
    // relies on.
    ASSERT_GT(calls.size(), before);
    EXPECT_NE(std::find(calls.back().arguments.begin(), calls.back().arguments.end(), "user_friends"),
              calls.back().arguments.end());
}

}  // namespace SupportIntegrationTest
