// The users storage calls: the "getUsersData" and "updateUserData" forms, the "p" document, and
// how both replies reach the player parse chain.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/UsersStorage/API/ExternalIdList.h"
#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/UsersStorage/UsersStorageExtension.h"
#include "Platform/Codec/Codec.h"

#include <boost/json.hpp>

namespace {

using namespace CallTesting;
using Engine::Users::AnotherPlayerNoticeKey;
using Engine::Users::PlayerNoticeKey;
using Engine::Users::RawAnotherPlayerDataNotice;
using Engine::Users::RawDictionary;
using Engine::UsersStorage::ExternalIdList;
using Engine::UsersStorage::UsersStorageApiConfig;

ExternalIdList Ids(std::vector<std::string> ids) {
    return std::make_shared<std::vector<std::string>>(std::move(ids));
}

// Adds the users storage extension to the HTTP fixture and spies on the two notices that start
// parsing, one for the player and one for other users. The player's id is "me-1", which is how the
// tests tell its record from the rest.
class UsersStorageTest : public CallFixture {
protected:
    void SetUp() override {
        CallFixture::SetUp();
        facade->InstallExtension(std::make_shared<Engine::UsersStorage::UsersStorageExtension>());
        // The spies record only notices sent after they are bound, so they are set up before a
        // test makes any request.
        Spy<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer);
        Spy<RawAnotherPlayerDataNotice>(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer);
        player->SetExternalId("me-1");
    }
    void Update(const ExternalIdList& ids) {
        facade->SendNotice(UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey(), ids);
    }
    // The "p" document of the last request, decoded.
    boost::json::object SentDocument() {
        // Undoes the form's encoding from the outside in: Base64 first, then zlib, then JSON.
        const std::string text = Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(Field("p")));
        return boost::json::parse(text).as_object();
    }
    void AddOther(const std::string& id, const std::string& firstName) {
        auto user = std::make_shared<Engine::Users::UserData>();
        auto component = std::make_shared<Engine::Users::UserDataComponent>(true);
        component->FirstName = firstName;
        component->Sex = Engine::Users::UserSex::Female;
        user->SetComponent(component);
        // The id is handed over next to the record. The component itself is not given it here, so
        // the tests look the user up by this argument.
        others->AddData(id, user);
    }
};

TEST_F(UsersStorageTest, UpdateSendsOneRecordPerKnownUserInListOrderWithTheFormInItsOrder) {
    player->SetFirstName(std::nullopt);
    player->SetLastName("Moor");
    player->SetGameNickname("heath");
    AddOther("f-1", "Ann");

    // Four ids give two records: "unknown" matches nobody and is left out, and the second "f-1"
    // adds nothing.
    Update(Ids({"unknown", "f-1", "me-1", "f-1"}));
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(FieldNames(),
              (std::vector<std::string>{"v", "network", "lang", "vendor", "cpv", "action", "p", "ak"}));
    EXPECT_EQ(Field("action"), "updateUserData");
    EXPECT_EQ(transport->LastRequest().url, "http://game.example/srv/api.game.php");

    const auto document = SentDocument();
    ASSERT_EQ(document.size(), 2u);
    EXPECT_EQ(document.begin()->key(), "f-1");  // the ids' order, the duplicate dropped
    const auto& friendRecord = document.at("f-1").as_object();
    EXPECT_EQ(friendRecord.at("user_type"), "friend");
    EXPECT_EQ(friendRecord.at("firstName"), "Ann");
    EXPECT_EQ(friendRecord.at("sex"), 1);

    const auto& me = document.at("me-1").as_object();
    std::vector<std::string> members;
    for (const auto& member : me) members.push_back(member.key());
    // The names are compared as a list, so their order counts as well as their presence.
    EXPECT_EQ(members, (std::vector<std::string>{
                           "user_type", "firstName", "lastName", "sex", "link", "birthday", "city", "country",
                           "email", "photo", "gameAvatar", "gameBirthday", "gameCountry",
                           "gameCurrentLocation", "gameNickname", "gameSex", "gameStatus"}));
    EXPECT_EQ(me.at("user_type"), "me");
    // A nickname is set while the first name is none. The document must carry the stored none,
    // although GetFirstName would answer with the nickname.
    EXPECT_TRUE(me.at("firstName").is_null());  // sent as null, not left out
    EXPECT_EQ(me.at("lastName"), "Moor");
    EXPECT_EQ(me.at("gameNickname"), "heath");
    // The game sex was not set in this test, yet it still goes out as a number and not as null.
    EXPECT_TRUE(me.at("gameSex").is_int64());
}

TEST_F(UsersStorageTest, UpdateWithNoKnownUserStillSendsAnEmptyDocument) {
    Update(Ids({"nobody"}));
    // Finding no known user does not cancel the call; the request goes out with an empty object.
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_TRUE(SentDocument().empty());
}

TEST_F(UsersStorageTest, GetSendsTheIdsJoinedByCommas) {
    facade->SendNotice(UsersStorageApiConfig::GetUsersData().RequestNoticeKey(), Ids({"a", "b", "c"}));
    ASSERT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(Field("action"), "getUsersData");
    EXPECT_EQ(Field("users"), "a,b,c");
    EXPECT_EQ(FieldNames().back(), "ak");
}

TEST_F(UsersStorageTest, ANullListIsRefusedByBothRequests) {
    for (const auto* call :
         {&UsersStorageApiConfig::GetUsersData(), &UsersStorageApiConfig::UpdateUsersData()}) {
        facade->SendNotice(call->RequestNoticeKey(), ExternalIdList());
        // Nothing is cleared between the two passes, so the second check also confirms that the
        // first call sent nothing later.
        EXPECT_TRUE(transport->Sent().empty()) << call->Name();
    }
    // One line for each of the two calls, so neither refusal is silent.
    EXPECT_EQ(CountLogged("E", "The list of ids of users is null"), 2);
}

TEST_F(UsersStorageTest, BothRepliesFeedThePlayerAndTheOtherUsersParseChains) {
    for (const auto* call :
         {&UsersStorageApiConfig::GetUsersData(), &UsersStorageApiConfig::UpdateUsersData()}) {
        // Both passes use the same spy; without this the second would also count the notices of
        // the first.
        spy.Clear();
        facade->SendNotice(call->RequestNoticeKey(), Ids({"me-1"}));
        Frames(10);
        // The member name decides whose record it is: "me-1" goes to the player although its
        // "idExternal" says "other". Of the remaining three members, "n" is not an object and the
        // two friends go to the other chain.
        Reply(
            R"({"me-1":{"coins":5,"idExternal":"other"},"n":5,"f-1":{"idExternal":"f-1"},"f-2":{"idExternal":7}})");

        const auto mine = SpiedOn<RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer);
        ASSERT_EQ(mine.size(), 1u) << call->Name();
        EXPECT_EQ(mine[0]->at("coins"), 5);
        const auto theirs =
            SpiedOn<RawAnotherPlayerDataNotice>(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer);
        ASSERT_EQ(theirs.size(), 2u) << call->Name();  // the number member is skipped
        EXPECT_EQ(theirs[0].ExternalId, "f-1");
        // A record with an unusable id is still passed on, with its id as none and its raw data
        // unchanged, so receivers must handle a missing id.
        EXPECT_EQ(theirs[1].ExternalId, std::nullopt);  // "idExternal" not a text
        ASSERT_TRUE(theirs[1].RawData);
        EXPECT_EQ(theirs[1].RawData->at("idExternal"), 7);
    }
}

TEST_F(UsersStorageTest, FailedRepliesParseNothing) {
    struct Case {
        const char* body;
        const char* line;
    };
    // The first body holds a usable player record beside the error, which shows that an error
    // stops parsing of the whole reply. The second is not JSON and is logged as a null response.
    const Case cases[] = {
        {R"({"error":{"code":"E1","message":"bad"},"me-1":{"coins":1}})", "{code:E1, message:bad}"},
        {"<html>", "Response is null"},
    };
    for (const auto& c : cases) {
        facade->SendNotice(UsersStorageApiConfig::GetUsersData().RequestNoticeKey(), Ids({"me-1"}));
        Frames(10);
        Reply(c.body);
        EXPECT_TRUE(Logged(c.line)) << c.body;
    }
    // The spy is not cleared between the cases, so this single check covers both replies and both
    // parse chains.
    EXPECT_TRUE(spy.Empty());
}

}  // namespace
