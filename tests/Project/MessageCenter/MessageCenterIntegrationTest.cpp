// A gift between two guests against heathmoor-server, on the virtual clock: the send clears the
// friend's gift flag once and lands in the friend's inbox, a second gift the same day is refused,
// and a gift taken by the player is paid once, also when the reply of the take is cut and the queue
// sends it again.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/API/MessageNoticeKey.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Engine/Clock.h"
#include "Project/MessageCenter/API/MessageCenterNotice.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/ProjectFacade.h"
#include "Server/GameForms.h"
#include "Support/InProcessGame.h"
#include "Support/NoticeSpy.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>

namespace MessageCenterIntegrationTest {

using Engine::MessageCenter::MessageCenterApiConfig;
using Engine::MessageCenter::MessageNoticeKey;
using Engine::Users::AnotherPlayerNoticeKey;
using Engine::Users::PlayerNoticeKey;
using Project::MessageCenter::MessageCenterNotice;
using Project::MessageCenter::ProjectMessageCenterNoticeKey;
using TestSupport::RunUntil;
namespace json = boost::json;

constexpr const char* kPlayer = "gift-device|gst";
constexpr const char* kFriend = "friend-device|gst";

class MessageCenterIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    MessageCenterIntegrationTest() : InProcessGameTest("gift-device") {}
    void TearDown() override {
        facade.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
        if (frameClock) Platform::Clock::SetSource(underneath);
        InProcessGameTest::TearDown();
    }
    void StartToLobby() {
        engine.emplace();
        scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
        RunUntil(*engine, TestSupport::InLobby);
        ASSERT_TRUE(TestSupport::InLobby());
        facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        ASSERT_TRUE(facade);
    }
    template <class T>
    std::shared_ptr<T> Get() {
        return facade->RetrieveProxy<T>(Quillon::TypeKey::Of<T>());
    }
    std::size_t CountOf(const std::string& action) { return TestSupport::CountOf(Requests(), action); }
    // Runs until the server has seen `count` requests of the call's action and the game has had as
    // many replies on its response key.
    void UntilAnswered(const MessageCenterApiConfig& call, std::size_t count) {
        const Quillon::NoticeKey response(call.ResponseNoticeKey());
        RunUntil(*engine, [&] {
            return CountOf(call.Action()) >= count &&
                   spy.On<Engine::Http::HttpResponsePtr>(response).size() >= count;
        });
        ASSERT_EQ(CountOf(call.Action()), count);
        TestSupport::RunSeconds(*engine, 0.1);
    }
    json::object Inbox(const std::string& escapedId) {
        return json::parse(Control("_test/messages?id=" + escapedId).body).as_object();
    }
    std::int64_t Tickets() {
        return json::parse(Control("_test/account?id=gift-device%7Cgst").body)
            .at("credits")
            .to_number<std::int64_t>();
    }

    TestSupport::NoticeSpy spy;
    std::shared_ptr<Platform::IClockSource> underneath;
    std::shared_ptr<Platform::FrameClockSource> frameClock;
    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
};

TEST_F(MessageCenterIntegrationTest, TheMessagesAreFetchedAtTheFirstLobbyAndEveryMinute) {
    // The refresh follows the server clock, which stands on the device's wall clock: that clock
    // moves with the frames, so a minute of game time passes in a moment.
    underneath = Platform::Clock::Source();
    frameClock = std::make_shared<Platform::FrameClockSource>(underneath);
    Platform::Clock::SetSource(frameClock);
    StartToLobby();
    RunUntil(*engine, [&] { return CountOf("get_messages") >= 1; });
    TestSupport::RunUntilIdle(*engine);
    EXPECT_EQ(CountOf("get_messages"), 1u) << "one fetch at the first lobby";
    const auto serverNow = [] {
        auto clock = TestSupport::Get<Engine::ServerTime::ISyncronizedServerTimeService>();
        return clock ? clock->ServerUnixTime() : 0;
    };
    // The server clock's second at each fetch: the first's now (the clock has stood still since),
    // the later ones' on the frame their reply comes.
    std::vector<std::int64_t> fetchedAt{serverNow()};
    const Quillon::NoticeKey replied(MessageCenterApiConfig::GetMessages().ResponseNoticeKey());
    spy.Bind<Engine::Http::HttpResponsePtr>(*facade, MessageCenterApiConfig::GetMessages().ResponseNoticeKey());
    for (int frame = 0; frame < 200 * 60 && fetchedAt.size() < 3; ++frame) {
        frameClock->Advance(std::chrono::nanoseconds(1'000'000'000 / 60));
        TestSupport::RunSeconds(*engine, 1.0 / 60);
        while (spy.On<Engine::Http::HttpResponsePtr>(replied).size() + 1 > fetchedAt.size())
            fetchedAt.push_back(serverNow());
    }
    ASSERT_EQ(fetchedAt.size(), 3u);
    EXPECT_EQ(CountOf("get_messages"), 3u);
    // The first comes with the lobby, the next at the turn of the minute, then one a minute.
    EXPECT_LE(fetchedAt[1] - fetchedAt[0], 60);
    EXPECT_NEAR(static_cast<double>(fetchedAt[2] - fetchedAt[1]), 60.0, 1.0);
}

TEST_F(MessageCenterIntegrationTest, AGiftIsSentOnceADayAndATakenGiftIsPaidOnce) {
    StartToLobby();
    for (const auto* call : {&MessageCenterApiConfig::SendGift(), &MessageCenterApiConfig::GetMessages(),
                             &MessageCenterApiConfig::HandleMessages()})
        spy.Bind<Engine::Http::HttpResponsePtr>(*facade, call->ResponseNoticeKey());
    spy.Bind<Engine::Users::PlayerNotice<bool>>(*facade, AnotherPlayerNoticeKey::CanSendGiftChanged);
    spy.Bind<std::int32_t>(*facade, MessageNoticeKey::MessageHandled);
    spy.Bind<bool>(*facade, PlayerNoticeKey::UpdatePlayer);
    spy.Bind<Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>>(*facade,
                                                                        PlayerNoticeKey::MessagesChanged);

    // A second guest, made by the test's own login, is the player's friend.
    const auto login =
        Control("api.setup.php", ServerTests::GameForm("api.setup.php", "loadUserAuthData",
                                                       {{"eid", kFriend}, {"gid", "friend-device"}}));
    ASSERT_EQ(login.statusCode, 200) << login.body;
    ASSERT_EQ(Control("_test/friends", {{"id", kPlayer}, {"friend", kFriend}}).statusCode, 200);
    auto others = Get<Engine::Users::IAnotherPlayerProxy>();
    others->AddData(std::string(kFriend), others->GetDataOrNew(std::string(kFriend)));
    others->SetIsFriend(std::string(kFriend), true);
    others->SetCanSendGift(std::string(kFriend), true);
    spy.Clear();

    facade->SendNotice(ProjectMessageCenterNoticeKey::SendGift, MessageCenterNotice("credits", {kFriend}));
    UntilAnswered(MessageCenterApiConfig::SendGift(), 1);
    EXPECT_FALSE(others->GetCanSendGift(std::string(kFriend)));
    EXPECT_EQ(spy.On<Engine::Users::PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanSendGiftChanged).size(),
              1u);
    const auto inbox = Inbox("friend-device%7Cgst");
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox.begin()->value().at("type"), "gift");
    EXPECT_EQ(inbox.begin()->value().at("from"), kPlayer);

    // The same day, the server refuses the second gift and nothing changes.
    others->SetCanSendGift(std::string(kFriend), false);
    facade->SendNotice(ProjectMessageCenterNoticeKey::SendGift, MessageCenterNotice("credits", {kFriend}));
    UntilAnswered(MessageCenterApiConfig::SendGift(), 2);
    EXPECT_EQ(spy.On<Engine::Users::PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanSendGiftChanged).size(),
              1u);
    EXPECT_EQ(Inbox("friend-device%7Cgst").size(), 1u);

    // A gift for the player; the messages arrive with the next fetch.
    const auto put =
        Control("_test/messages", {{"id", kPlayer},
                                   {"message", R"({"code":"gift","type":"gift","from":"friend-device|gst",)"
                                               R"("actions":{"amount":"1","currency":"credits"}})"}});
    ASSERT_EQ(put.statusCode, 200) << put.body;
    const auto giftId =
        static_cast<std::int32_t>(json::parse(put.body).at("messageId").to_number<std::int64_t>());
    const Quillon::NoticeKey fetchedKey(MessageCenterApiConfig::GetMessages().ResponseNoticeKey());
    const auto fetched = spy.On<Engine::Http::HttpResponsePtr>(fetchedKey).size();
    facade->SendNotice(MessageCenterApiConfig::GetMessages().RequestNoticeKey());
    RunUntil(*engine, [&] { return spy.On<Engine::Http::HttpResponsePtr>(fetchedKey).size() > fetched; });
    auto player = Get<Engine::Users::IPlayerProxy>();
    ASSERT_TRUE(player->GetMessages() && player->GetMessages()->Find(giftId));

    // The take reaches the server, its reply is cut, and the queue sends it again.
    const auto tickets = Tickets();
    Post("_test/fault", {{"action", "handle_messages"}, {"drop", "1"}, {"handled", "1"}});
    spy.Clear();
    facade->SendNotice(MessageCenterApiConfig::HandleMessages().RequestNoticeKey(),
                       std::vector<std::int32_t>{giftId});
    RunUntil(*engine, [&] { return !spy.On<bool>(PlayerNoticeKey::UpdatePlayer).empty(); });
    EXPECT_EQ(CountOf("handle_messages"), 2u);
    // The reply's three notices go out together (a minute's fetch may come before them).
    const auto keys = spy.Keys();
    const auto handled = std::find(keys.begin(), keys.end(), "MessageNoticeKey.MessageHandled");
    std::vector<std::string> order;
    for (auto key = handled; key != keys.end() && order.size() < 3; ++key)
        if (*key != "HandleMessagesResponse") order.push_back(*key);
    EXPECT_EQ(order,
              (std::vector<std::string>{"MessageNoticeKey.MessageHandled", "PlayerNoticeKey.MessagesChanged",
                                        "PlayerNoticeKey.UpdatePlayer"}));
    EXPECT_EQ(spy.On<std::int32_t>(MessageNoticeKey::MessageHandled), std::vector<std::int32_t>{giftId});
    EXPECT_FALSE(player->GetMessages()->Find(giftId));
    RunUntil(*engine, [&] { return player->GetCredits() == tickets + 1; });
    EXPECT_EQ(player->GetCredits(), tickets + 1);
    EXPECT_EQ(Tickets(), tickets + 1);
}

}  // namespace MessageCenterIntegrationTest
