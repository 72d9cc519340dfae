// The gift centre end to end: the client in-process against heathmoor-server on the virtual clock,
// connected through the social stand-in's packaged user, driven by clicks through the hit test.
// The inbox holds the social test user's fixture and, put there before the connect, two ticket
// gifts and a booster gift from the friend and a ticket help request from a player the client has
// never heard of. The accept tab lists them in bucket order, the unknown sender's row takes its
// name from the users storage, a row's claim sends its ids in row order and pays, claim-all and
// help-all empty the list into the empty tab, and the send tab's give-tickets opens the friend
// picker, whose send reaches "send_message".
#include "Client/ClientRunner.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/ProjectFacade.h"
#include "Server/GameForms.h"
#include "Support/InProcessGame.h"
#include "Support/RequestRecord.h"
#include "Support/ScreenDriver.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <string>
#include <vector>

namespace GiftCenterIntegrationTest {

using Client::ScriptAction;
namespace json = boost::json;

constexpr const char* kPlayer = "100000000000001|fb";  // the stand-in's login user
constexpr const char* kFriend = "100000000000002|fb";  // its friend
constexpr const char* kStranger = "gift-stranger-device|gst";
constexpr const char* kConnect = "VeltraUI/Canvas/Primary/Preloader/ConnectPanel/BtnConnect";
constexpr const char* kGifts = "VeltraUI/Canvas/Primary/LobbyButtonsPanel/BtnGifts";
constexpr const char* kPopup = "VeltraUI/Canvas/Popups/GiftCenter/";
constexpr const char* kRows = "VeltraUI/Canvas/Popups/GiftCenter/TabRoot/GiftCenterAcceptTab/Requests/Viewport/Content/";
constexpr const char* kPicker = "VeltraUI/Canvas/ModalPopups/SelectFriends/";
constexpr const char* kTickets = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtCreditsCount";

std::string Message(const char* type, const char* from, const char* currency) {
    const json::object actions{{"amount", "1"}, {"currency", currency}};
    return json::serialize(
        json::object{{"code", type}, {"type", type}, {"from", from}, {"tokensValues", actions}, {"actions", actions}});
}

class GiftCenterIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    GiftCenterIntegrationTest() : ClientScreenTest("gift-centre-device") {}
    void SetUp() override {
        ClientScreenTest::SetUp();
        Platform::Social::SocialNetworkSlot::Set(Platform::Social::StandInSocialNetworkSdk::FromPackaged());
    }
    // The inbox before the player connects: the fixture's ticket gift and booster help request
    // from the friend, then two ticket gifts and a booster gift from the friend and a ticket help
    // request from a player the server knows (made by its own login) and the client does not.
    void FillInbox() {
        const auto login = Control("api.setup.php", ServerTests::GameForm("api.setup.php", "loadUserAuthData",
                                                                         {{"eid", kStranger}, {"gid", "gift-stranger-device"}}));
        ASSERT_EQ(login.statusCode, 200) << login.body;
        for (const auto& message : {Message("gift", kFriend, "credits"), Message("gift", kFriend, "credits"),
                                    Message("gift", kFriend, "boosters"), Message("help_request", kStranger, "credits")})
            Post("_test/messages", {{"id", kPlayer}, {"message", message}});
    }
    // Connected, in the lobby, the first messages read.
    void StartConnected(TestSupport::ScreenSize size = TestSupport::kDesktop) {
        StartToLobby(size, {{ScriptAction::Kind::Await, 30, kConnect}, {ScriptAction::Kind::Click, 0, kConnect}});
        Until([&] { return CountOf("get_messages") > 0; });
        TestSupport::RunUntilIdle(*engine);
        RunSeconds(2);
    }
    std::size_t CountOf(const std::string& action) { return TestSupport::CountOf(Requests(), action); }
    TestSupport::RecordedRequest Last(const std::string& action) {
        const auto asked = TestSupport::Only(Requests(), "", {action});
        return asked.empty() ? TestSupport::RecordedRequest{} : asked.back();
    }
    // The ids of the inbox's messages of the fixture and the test, in arrival order.
    std::vector<std::string> InboxIds() {
        std::vector<std::string> ids;
        const auto inbox = json::parse(Control("_test/messages?id=100000000000001%7Cfb").body).as_object();
        for (const auto& [id, message] : inbox) ids.emplace_back(id);
        return ids;
    }
    std::string Row(int index) { return std::string(kRows) + "GiftCenterRequestElement[" + std::to_string(index) + "]/Background/"; }
    std::string Sprite(const std::string& path) {
        auto object = Find(path);
        auto image = object ? object->GetComponent<Platform::UI::Image>() : nullptr;
        return image ? image->Sprite() : "<none>";
    }
    void Settle() {
        TestSupport::RunUntilIdle(*engine);
        RunSeconds(1);
    }
};

TEST_F(GiftCenterIntegrationTest, FriendsGiftsAreClaimedAnsweredAndAGiftGoesBack) {
    FillInbox();
    StartConnected();
    EXPECT_EQ(TextOf(std::string(kGifts) + "/GiftCounter/TxtGiftCounter"), "6");  // every gift-centre message
    ScreenDriver::Click(kGifts);
    Until([&] { return Active(Row(0)); });
    ASSERT_TRUE(Active(std::string(kPopup) + "TabRoot/GiftCenterAcceptTab"));

    // Booster gifts, ticket gifts, booster help requests, ticket help requests.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"IconBoosters", "BtnClaim"}, {"IconTickets", "BtnClaim"}, {"IconBoosters", "BtnHelp"}, {"IconTickets", "BtnHelp"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(Active(Row(static_cast<int>(i)) + rows[i].first)) << i;
        EXPECT_TRUE(Active(Row(static_cast<int>(i)) + rows[i].second)) << i;
    }
    EXPECT_FALSE(Find(Row(4)) && Active(Row(4)));
    EXPECT_TRUE(Active(Row(1) + "Several"));
    EXPECT_EQ(TextOf(Row(1) + "Several/TxtOthers"), "and 2 Friends sent you Tickets");
    EXPECT_TRUE(Active(std::string(kPopup) + "TabRoot/GiftCenterAcceptTab/BtnClaimAll"));
    EXPECT_FALSE(Active(std::string(kPopup) + "TabRoot/GiftCenterAcceptTab/BtnHelpAll"));
    // The unknown sender is looked up, and its row shows the name the server answers.
    const auto stranger = json::parse(Control("_test/account?id=gift-stranger-device%7Cgst").body).as_object();
    const std::string strangerName(stranger.at("firstName").as_string());
    Until([&] { return TextOf(Row(3) + "Single/TxtName") == strangerName; });
    EXPECT_EQ(TextOf(Row(3) + "Single/TxtName"), strangerName);
    EXPECT_EQ(TextOf(Row(1) + "Several/TxtName"), "Bram");
    EXPECT_GT(CountOf("updateUserData"), 0u);
    Shot("giftcenter-accept");

    // The tickets row: its three ids in row order (the fixture's gift, then the two posted).
    const auto ids = InboxIds();
    ASSERT_EQ(ids.size(), 7u);
    auto player = TestSupport::Get<Engine::Users::IPlayerProxy>();
    const auto tickets = player->GetCredits();
    const std::string ticketsText = TextOf(kTickets);
    ScreenDriver::Click(Row(1) + "BtnClaim");
    Until([&] { return CountOf("handle_messages") == 1; });
    Settle();
    EXPECT_EQ(Last("handle_messages").Field("message_ids"), ids[0] + "," + ids[3] + "," + ids[4]);
    Until([&] { return player->GetCredits() == tickets + 3; });
    EXPECT_EQ(player->GetCredits(), tickets + 3);
    EXPECT_NE(TextOf(kTickets), ticketsText);
    EXPECT_FALSE(Active(Row(3)));  // three rows left
    Shot("giftcenter-claimed");

    // Claim all takes the booster gift; help all then answers both help requests.
    ScreenDriver::Click(std::string(kPopup) + "TabRoot/GiftCenterAcceptTab/BtnClaimAll");
    Until([&] { return CountOf("handle_messages") == 2; });
    Settle();
    EXPECT_EQ(Last("handle_messages").Field("message_ids"), ids[5]);
    ScreenDriver::Click(std::string(kPopup) + "TabRoot/GiftCenterAcceptTab/BtnHelpAll");
    Until([&] { return CountOf("handle_messages") == 3; });
    Settle();
    EXPECT_EQ(Last("handle_messages").Field("message_ids"), ids[1] + "," + ids[6]);
    Until([&] { return Active(std::string(kPopup) + "TabRoot/GiftCenterAcceptEmptyTab"); });
    EXPECT_TRUE(Active(std::string(kPopup) + "TabRoot/GiftCenterAcceptEmptyTab"));
    EXPECT_EQ(Sprite(std::string(kPopup) + "Accept"), "ShopTabActive");
    EXPECT_EQ(Sprite(std::string(kPopup) + "Send"), "ShopTabInactive");
    Shot("giftcenter-accept-empty");

    // Send, give tickets: the picker lists the friend, and its send gives the friend tickets.
    ScreenDriver::Click(std::string(kPopup) + "Send");
    ScreenDriver::Click(std::string(kPopup) + "TabRoot/GiftCenterSendTab/Tickets/BtnGive");
    // The picker lists friends: the player is asked for the friends permission first, and the
    // grant opens the picker with the friends loaded.
    ScreenDriver::Click("VeltraUI/Canvas/ModalPopups/Permissions/Window/BtnOk");
    Until([&] { return Active(std::string(kPicker) + "BtnSend"); });
    Settle();
    EXPECT_EQ(TextOf(std::string(kPicker) + "TxtHeader"), "SEND GIFT");  // "SEND_GIFT" in English
    EXPECT_EQ(CountOf("getFriendsInfo"), 1u);
    Shot("giftcenter-picker");
    const auto sent = CountOf("send_message");
    ScreenDriver::Click(std::string(kPicker) + "BtnSend");
    Until([&] { return CountOf("send_message") > sent; });
    Settle();
    const auto send = Last("send_message");
    EXPECT_NE(send.Field("message").find("\"credits\""), std::string::npos) << send.Field("message");
    EXPECT_NE(send.Field("to").find(kFriend), std::string::npos) << send.Field("to");
    const auto inbox = json::parse(Control("_test/messages?id=100000000000002%7Cfb").body);
    EXPECT_NE(json::serialize(inbox).find(std::string("\"from\":\"") + kPlayer + "\""), std::string::npos);
}

}  // namespace GiftCenterIntegrationTest
