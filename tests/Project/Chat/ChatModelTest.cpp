// The chat model: the merge of message replies, the ignore list, and the poll.
#include "ChatTestSupport.h"
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/UserData.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Project/Chat/Impl/Model/ChatProxies.h"

#include <boost/json/parse.hpp>
#include <gmock/gmock.h>

namespace ChatModelTest {

using namespace ChatTesting;
using namespace Project::Chat;
using ::testing::ElementsAre;
using Platform::DateTime;
using Platform::DateTimeKind;

// Feeds the chat model through notices and reads the result back from its proxies, with no server
// reply involved. Merge and ParseBlackList hand over JSON as a reply would bring it, while Tick
// stands for the server clock's second. The spy hears the announced ignore list, the request for
// users' data and the message request; Polls simply counts all of its keys, so it is a count of
// polls only while neither of the other two notices has been sent.
class ChatModelTest : public ChatFixture {
protected:
    void SetUp() override {
        ChatFixture::SetUp();
        spy.Bind<std::vector<std::string>>(*facade, BlackListNoticeKey::BlackListReceived);
        spy.Bind<Engine::UsersStorage::ExternalIdList>(
            *facade, Engine::UsersStorage::UsersStorageApiConfig::GetUsersData().RequestNoticeKey());
        spy.BindSimple(*facade, ChatApiConfig::GetMessages().RequestNoticeKey());
    }
    // The text must be a JSON object; parse or as_object throws on anything else, so malformed
    // replies cannot be tried through this helper.
    void Merge(const std::string& json) {
        facade->SendNotice(ChatNoticeKey::ParseMessages, boost::json::parse(json).as_object());
    }
    std::vector<std::int32_t> Ids() {
        std::vector<std::int32_t> ids;
        for (const auto& message : chat->GetData()) ids.push_back(message.Id);
        return ids;
    }
    std::size_t Polls() { return spy.Keys().size(); }
    // Only the second varies, from 0 to 59; the rest of the time is fixed.
    void Tick(int second) {
        facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond,
                           DateTime(2026, 1, 1, 12, 0, second, DateTimeKind::Utc));
    }
};

TEST_F(ChatModelTest, RepliesMergeByIdAscendingAndKeepTheFirstVersion) {
    // The member names play no part in the order, only the ids do. "d" and "e" are not objects and
    // are passed over.
    Merge(R"({"a":{"id":5,"message":"five"},"b":{"id":3,"message":"three","idExternal":"u|fb","nickName":"Ann","date":60},
              "c":{"id":9},"d":7,"e":[1]})");
    // Id 3 is already held, so "changed" is dropped, while 7 is new and goes between 5 and 9.
    Merge(R"({"x":{"id":3,"message":"changed"},"y":{"id":7}})");
    EXPECT_THAT(Ids(), ElementsAre(3, 5, 7, 9));
    const auto held = chat->GetData();
    EXPECT_EQ(held[0].Message, "three");
    EXPECT_EQ(held[0].Nickname, "Ann");
    EXPECT_EQ(held[0].ExternalId, "u|fb");
    // Dates are Unix seconds: 60 is one minute past the epoch, and a missing date gives the epoch
    // itself.
    EXPECT_EQ(held[0].Date, DateTime(1970, 1, 1, 0, 1, 0, DateTimeKind::Utc));
    EXPECT_EQ(held[1].Date, DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // A copy: changing it leaves the model alone.
    auto copy = chat->GetData();
    copy[0].Message = "x";
    EXPECT_EQ(chat->GetData()[0].Message, "three");
}

TEST_F(ChatModelTest, AMessageWithoutIdIsHeldOnceUnderZeroAndABadNumberSkipsOnlyItsMessage) {
    // "a" and "b" both count as id 0, so the second is a duplicate and is dropped. 4294967296 is
    // 2^32, too big for the 32-bit id, and must not wrap round to 0.
    Merge(R"({"a":{"message":"first"},"b":{"message":"second"},
              "c":{"id":"x1","message":"bad id"},"d":{"id":4294967296},"e":{"id":8,"date":"soon"},
              "f":{"id":2,"message":"good"}})");
    EXPECT_THAT(Ids(), ElementsAre(0, 2));
    EXPECT_EQ(chat->GetData()[0].Message, "first");
    // Three are skipped: "c" and "d" for the id, "e" for the date. Each warning names the field,
    // and "f" after them is still merged.
    EXPECT_EQ(CountLogged("W", "skipped"), 3);
    EXPECT_EQ(CountLogged("W", "\"id\""), 2);
    EXPECT_EQ(CountLogged("W", "\"date\""), 1);
}

TEST_F(ChatModelTest, RemoveMessageKeepsTheHundredHighestIds) {
    for (std::int32_t id = 1; id <= 103; ++id) {
        Data::ChatMessageData message;
        message.Id = id;
        chat->AddMessage(message);
    }
    // No message has id 500, yet the call still cuts the list to size: of 103 the lowest three go,
    // leaving 4 to 103.
    chat->RemoveMessage(500);
    const auto ids = Ids();
    ASSERT_EQ(ids.size(), 100u);
    EXPECT_EQ(ids.front(), 4);
    EXPECT_EQ(ids.back(), 103);
}

TEST_F(ChatModelTest, TheIgnoreListFetchesOnlyUnknownUsersAndAlwaysAnnouncesTheList) {
    // An empty list is announced as well, but there is nobody to fetch, so that is the only
    // notice.
    facade->SendNotice(BlackListNoticeKey::ParseBlackList, std::string("[]"));
    EXPECT_THAT(spy.Keys(), ElementsAre("BlackListNoticeKey.BlackListReceived"));
    EXPECT_TRUE(spy.On<std::vector<std::string>>(BlackListNoticeKey::BlackListReceived)[0].empty());

    spy.Clear();
    // A user already in the store needs no fetching, so only the other id may appear in the
    // request.
    others->AddData(std::string("known|fb"), std::make_shared<Engine::Users::UserData>());
    facade->SendNotice(BlackListNoticeKey::ParseBlackList, std::string(R"(["known|fb", 5, "new|fb"])"));
    // The order counts: the request for the unknown users goes out before the list is announced.
    EXPECT_THAT(spy.Keys(), ElementsAre("GetUsersDataRequest", "BlackListNoticeKey.BlackListReceived"));
    const auto fetched = spy.On<Engine::UsersStorage::ExternalIdList>("GetUsersDataRequest");
    ASSERT_TRUE(fetched[0]);
    EXPECT_THAT(*fetched[0], ElementsAre("new|fb"));
    EXPECT_THAT(spy.On<std::vector<std::string>>(BlackListNoticeKey::BlackListReceived)[0],
                ElementsAre("known|fb", "new|fb"));
    EXPECT_THAT(blackList->GetData(), ElementsAre("known|fb", "new|fb"));
    // The new user has an entry with the id filled in at once, though no reply with the user's
    // data has come.
    const auto added = others->GetData(std::string("new|fb"));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetComponent<Engine::Users::UserDataComponent>()->ExternalId, "new|fb");
    // The number is the entry's index from zero: the 5 stands at index 1 and is not a string.
    EXPECT_EQ(CountLogged("W", "The ignored user 1 is skipped"), 1);

    // Anything but an array changes nothing and announces nothing.
    spy.Clear();
    // Empty text, an object, a bool, broken JSON and a lone string: the list read before must
    // survive them all.
    for (const std::string text : {"", "{}", "true", "[", "\"a\""})
        facade->SendNotice(BlackListNoticeKey::ParseBlackList, text);
    EXPECT_TRUE(spy.Keys().empty());
    EXPECT_THAT(blackList->GetData(), ElementsAre("known|fb", "new|fb"));
}

TEST_F(ChatModelTest, ThePollAsksAtEveryTenthSecondInARoundSceneOnceAuthorised) {
    ShowScene("ChooseCards");
    // Scene and second are both right here, so only the missing authorisation holds the poll back.
    Tick(20);
    EXPECT_EQ(Polls(), 0u) << "not authorised yet";
    facade->SendNotice(ChatNoticeKey::Authorization, true);
    Tick(15);
    EXPECT_EQ(Polls(), 0u);
    Tick(20);
    EXPECT_EQ(Polls(), 1u);
    for (const std::string name : {"Game", "GameBuyBoosters"}) {
        ShowScene(name);
        // Second 0 is divisible by ten too, so each of the two scenes adds one poll to the first:
        // three.
        Tick(0);
    }
    EXPECT_EQ(Polls(), 3u);
    // Scene names must match in full and in case: "game" and "ChooseCardsMobile" are close to
    // round scenes but do not poll.
    for (const std::string name : {"Lobby", "game", "ChooseCardsMobile"}) {
        ShowScene(name);
        Tick(30);
    }
    // Between scenes there may be no current one; a tick then must pass without a poll.
    scenes->SetCurrentScene(nullptr);
    Tick(40);
    EXPECT_EQ(Polls(), 3u);
    ShowScene("Game");
    // Losing the authorisation stops the poll again, even in a round scene at a tenth second.
    facade->SendNotice(ChatNoticeKey::Authorization, false);
    Tick(50);
    EXPECT_EQ(Polls(), 3u);
}

}  // namespace ChatModelTest
