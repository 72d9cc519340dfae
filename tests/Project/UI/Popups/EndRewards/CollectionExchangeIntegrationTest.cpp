// Exchanging a completed collection end to end: the client in-process against heathmoor-server. A
// first lobby makes the guest; the test then gives its account every item of the active episode
// (with an account award unlike the catalogue's, so the served completion award is seen to be
// the one paid) and starts the client again on the same folders. The lobby's collection panel
// opens the popup, its collect exchanges the episode, the award plays, the player is refreshed
// and the popup closes onto the lobby's new state.
#include "Platform/Text/Invariant.h"
#include "Support/ScreenDriver.h"
#include "Support/ServerControl.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace CollectionExchangeIntegrationTest {

constexpr const char* kAccount = "collection-device|gst";
const std::string kPanel = "VeltraUI/Canvas/Primary/LobbyCollectionPanel/";
const std::string kCredits = "VeltraUI/Canvas/AnimationsPrimary/StatusBar/CountersPanel/TxtCreditsCount";
constexpr std::int64_t kServedAward = 1000;  // the catalogue's first completion of "meadow_episode1"

class CollectionExchangeIntegrationTest : public TestSupport::ClientScreenTest {
protected:
    CollectionExchangeIntegrationTest() : ClientScreenTest("collection-device") {}

    // The guest made by a first start, then every one of the episode's 24 items held once.
    void StartWithTheEpisodeComplete(std::optional<TestSupport::ScreenSize> size = std::nullopt) {
        StartToLobby(size);
        StopClient();
        boost::json::object items;
        for (int id = 1; id <= 24; ++id)
            items[std::to_string(id)] = {{"id", id},
                                         {"idInCollection", id},
                                         {"code", "meadow_e1_item" + std::to_string(id)},
                                         {"count", 1}};
        const boost::json::object keys{
            {"collections",
             {{"101",
               {{"id", 101},
                {"hallId", 1},
                {"code", "meadow_episode1"},
                {"award", 250},
                {"allowedCompletion", 1},
                {"exchangedCount", 0},
                {"count", 1},  // completed once, not yet exchanged
                {"items", items}}}}}};
        Post("_test/account", {{"id", kAccount}, {"keys", boost::json::serialize(keys)}});
        StartToLobby(size);
    }
    std::int64_t ServerCredits() {
        const auto reply = Control(std::string("_test/account?id=") + "collection-device%7Cgst");
        EXPECT_EQ(reply.statusCode, 200) << reply.body;
        boost::system::error_code ec;
        const auto parsed = boost::json::parse(reply.body, ec);
        const auto* object = ec ? nullptr : parsed.if_object();
        const auto* credits = object ? object->if_contains("credits") : nullptr;
        return credits && credits->is_int64() ? credits->as_int64() : -1;
    }
    // The status bar writes the tickets with a thousands separator.
    static std::string Shown(std::int64_t credits) { return Platform::Invariant::Format(credits, "N0"); }
    std::vector<TestSupport::RecordedRequest> Of(const std::string& action) {
        std::vector<TestSupport::RecordedRequest> found;
        for (auto& request : Requests())
            if (request.action == action) found.push_back(std::move(request));
        return found;
    }
};

TEST_F(CollectionExchangeIntegrationTest, ACompletedEpisodeIsExchangedOnceAndTheLobbyShowsTheNewState) {
    StartWithTheEpisodeComplete();
    const std::int64_t before = ServerCredits();
    ASSERT_GE(before, 0);
    Until([&] { return TextOf(kCredits) == Shown(before); });
    ASSERT_EQ(TextOf(kCredits), Shown(before));
    Until([&] { return TextOf(kPanel + "TxtProgress") == "24/24"; });
    EXPECT_EQ(TextOf(kPanel + "TxtProgress"), "24/24");
    EXPECT_TRUE(Active(kPanel + "CompleteStamp"));

    Click(kPanel + "BtnCollection");
    const std::string popup = "VeltraUI/Canvas/ModalPopups/ActiveCollection/", content = popup + "Window/Content/";
    Until([&] {
        return Active(content + "BtnCollectionCollect") && Find(content + "PuzzleContainer/InactiveImage") != nullptr;
    });
    ASSERT_TRUE(Active(content + "BtnCollectionCollect"));
    EXPECT_EQ(TextOf(popup + "Window/Title"), "Meadow: episode 1");
    EXPECT_EQ(TextOf(content + "Rewards/TxtTickets"), std::to_string(kServedAward));
    EXPECT_EQ(TextOf(content + "Rewards/TxtChests"), "1");
    EXPECT_FALSE(Active(content + "BtnOpenCollection"));
    EXPECT_FALSE(Active(content + "CompleteStamp"));
    // The served pictures arrived: every piece held, the coloured one shows through the mask.
    EXPECT_TRUE(Active(content + "PuzzleContainer/InactiveImage"));
    EXPECT_TRUE(Active(content + "PuzzleContainer/PuzzleMask/ActiveImage"));
    Shot("active-collection-complete");

    // A double press exchanges once. (The second press lands while the exchange is out, unless
    // the award came so soon that the spent button no longer takes it.)
    Click(content + "BtnCollectionCollect");
    if (Clickable(content + "BtnCollectionCollect")) Click(content + "BtnCollectionCollect");
    Until([&] { return Active(content + "WonItems/Item_credits"); });
    EXPECT_TRUE(Active(content + "WonItems/Item_credits"));
    EXPECT_EQ(TextOf(content + "WonItems/Item_credits/Amount"), std::to_string(kServedAward));
    EXPECT_FALSE(Active(content + "WonItems/Item_single_daub"));  // only what was won
    EXPECT_FALSE(Active(content + "PuzzleContainer"));
    RunSeconds(0.65);  // the ticket has flown out of the chest
    Shot("active-collection-award");
    Until([&] { return !Active(popup); });
    EXPECT_FALSE(Active(popup));

    const auto exchanges = Of("exchangeCollection");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].Field("collectionCode"), "meadow_episode1");
    EXPECT_NE(exchanges[0].Field("ak"), "<missing>");
    // The player is written back after the exchange.
    const auto asked = Requests();
    std::size_t exchangeAt = 0, updateAfter = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        if (asked[i].action == "exchangeCollection") exchangeAt = i;
        if (asked[i].action == "updateUserData" && exchangeAt && i > exchangeAt) updateAfter = i;
    }
    EXPECT_GT(updateAfter, exchangeAt);

    // The tickets grew by the served award, on the server and in the status bar; the lobby's
    // panel shows the exchanged episode, its items spent.
    EXPECT_EQ(ServerCredits(), before + kServedAward);
    Until([&] { return TextOf(kCredits) == Shown(before + kServedAward); });
    EXPECT_EQ(TextOf(kCredits), Shown(before + kServedAward));
    Until([&] { return TextOf(kPanel + "TxtProgress") == "0/24"; });
    EXPECT_EQ(TextOf(kPanel + "TxtProgress"), "0/24");
    EXPECT_TRUE(Active(kPanel + "CompleteStamp"));
    Shot("lobby-after-exchange");
}

// The server pays the exchange and the reply is cut; the queue's retry is refused (the episode is
// no longer complete). The popup reloads the player and the episode: the tickets the server paid,
// and no COLLECT left to press.
TEST_F(CollectionExchangeIntegrationTest, AnExchangeWhoseReplyIsLostShowsWhatTheServerPaid) {
    StartWithTheEpisodeComplete();
    const std::int64_t before = ServerCredits();
    Until([&] { return TextOf(kPanel + "TxtProgress") == "24/24"; });
    Click(kPanel + "BtnCollection");
    const std::string popup = "VeltraUI/Canvas/ModalPopups/ActiveCollection/",
                      content = popup + "Window/Content/";
    Until([&] { return Active(content + "BtnCollectionCollect"); });
    ASSERT_TRUE(Active(content + "BtnCollectionCollect"));
    Post("_test/fault", {{"action", "exchangeCollection"}, {"drop", "1"}, {"handled", "1"}});
    Click(content + "BtnCollectionCollect");
    Until([&] { return !Active(content + "BtnCollectionCollect") && Active(content + "BtnOpenCollection"); });
    EXPECT_FALSE(Active(content + "BtnCollectionCollect")) << "the server would not pay again";
    EXPECT_TRUE(Active(content + "BtnOpenCollection"));
    EXPECT_EQ(ServerCredits(), before + kServedAward);
    Until([&] { return TextOf(kCredits) == Shown(before + kServedAward); });
    EXPECT_EQ(TextOf(kCredits), Shown(before + kServedAward));
    EXPECT_EQ(Of("exchangeCollection").size(), 2u) << "the cut exchange and the refused retry";
}

}  // namespace CollectionExchangeIntegrationTest
