/*
 * Tests the user record as a holder of components, at most one per type, and the data those
 * components carry. It covers what the default flag fills in, how deep Clone copies, the JSON
 * forms of messages and components, and the trace line of player notices. Each test builds its own
 * objects and needs no facade, so the tests share no state.
 */
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/API/UserData.h"

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

namespace {

using namespace Engine::Users;

TEST(UserDataTest, ComponentsAreKeptOnePerType) {
    UserData user;
    EXPECT_EQ(user.GetComponent<UserDataComponent>(), nullptr);
    EXPECT_FALSE(user.HasComponent<UserDataComponent>());
    // The result tells whether there was something to remove, so removing from an empty record
    // returns false and is no error.
    EXPECT_FALSE(user.RemoveComponent<UserDataComponent>());

    auto first = std::make_shared<UserDataComponent>(true);
    auto second = std::make_shared<UserDataComponent>(true);
    user.SetComponent(first);
    // The second component has the same type as the first and replaces it without an error.
    user.SetComponent(second);
    EXPECT_EQ(user.GetComponent<UserDataComponent>(), second);
    EXPECT_FALSE(user.HasComponent<PlayerDataComponent>());
    EXPECT_TRUE(user.RemoveComponent<UserDataComponent>());
    EXPECT_FALSE(user.HasComponent<UserDataComponent>());

    // The wrapping form shares the caller's map.
    auto map = std::make_shared<UserData::ComponentMap>();
    UserData wrapped(map);
    wrapped.SetComponent(std::make_shared<AnotherPlayerDataComponent>(true));
    // The component was set through the wrapper, yet it shows in the caller's map, so whoever else
    // holds that map sees the change too.
    EXPECT_EQ(map->size(), 1u);
}

TEST(UserDataTest, DefaultsOnlyWhenAsked) {
    // The flag decides between filled-in defaults and plain empty values: none for texts, zero for
    // numbers and null for pointers.
    const UserDataComponent withDefaults(true), bare(false);
    EXPECT_EQ(withDefaults.ExternalId, "initial");
    EXPECT_EQ(withDefaults.Level, 1);
    EXPECT_EQ(withDefaults.BrokerId, 1);
    EXPECT_EQ(withDefaults.GameCountry, "WDW");
    EXPECT_EQ(withDefaults.FirstName, "");  // empty, not none
    EXPECT_TRUE(withDefaults.CanAskFor && withDefaults.CanSendGift && withDefaults.PublicProfile);
    // With defaults the likes record exists and counts zero, so it can be read without a null
    // check; the bare form has no record at all.
    ASSERT_NE(withDefaults.Likes, nullptr);
    EXPECT_EQ(withDefaults.Likes->LikesCount, 0);

    EXPECT_EQ(bare.ExternalId, std::nullopt);
    EXPECT_EQ(bare.FirstName, std::nullopt);
    EXPECT_EQ(bare.Level, 0);
    EXPECT_EQ(bare.BrokerId, 0);
    EXPECT_EQ(bare.Likes, nullptr);

    const PlayerDataComponent player(true), playerBare(false);
    EXPECT_EQ(player.Language, "en");
    EXPECT_EQ(player.SoundLevels, (SoundLevelsData{100, 100, 100}));
    EXPECT_TRUE(player.SocialNetworkConnected);
    ASSERT_TRUE(player.Items && player.Messages && player.PromosHistory && player.UserNotifications);
    EXPECT_TRUE(player.Items->empty());
    // This list stays null even with defaults, unlike the tables checked above, so code that reads
    // it must handle null in both forms.
    EXPECT_EQ(player.AbGroups, nullptr);
    EXPECT_EQ(player.UserRole, UserRole::Default);
    EXPECT_EQ(playerBare.Items, nullptr);
    EXPECT_EQ(playerBare.Language, std::nullopt);
    EXPECT_EQ(playerBare.SoundLevels, (SoundLevelsData{0, 0, 0}));
}

// Clone makes new components and new tables, but pointers held inside an entry are copied as
// pointers. The data below therefore includes both kinds: plain fields and tables, and entries
// that point to tokens, settings and parameters.
TEST(UserDataTest, CloneSharesWhatIsSharedAndCopiesTheRest) {
    auto user = std::make_shared<UserData>();
    // Even an empty record gives a new object, and the clone gains no components by being made.
    EXPECT_NE(user->Clone(), user);
    EXPECT_FALSE(user->Clone()->HasComponent<UserDataComponent>());

    auto common = std::make_shared<UserDataComponent>(true);
    common->FirstName = "Ann";
    auto player = std::make_shared<PlayerDataComponent>(true);
    auto tokens = std::make_shared<TextMap>();
    (*tokens)["name"] = "Bee";
    PlayerMessageData message;
    message.Id = 7;
    message.TokensValues = tokens;
    (*player->Messages)[7] = message;
    PlayerItemData item;
    item.Id = 3;
    item.Settings = std::make_shared<const boost::json::value>(boost::json::parse(R"({"speed":2})"));
    player->Items->push_back(item);
    // The list holds the same pointer as the item's settings, so the checks below can tell a
    // copied list from copied elements.
    player->AbGroups = std::make_shared<RawValueArray>(RawValueArray{item.Settings});
    (*player->UserNotifications)[1] = NotificationData{1, 4, std::make_shared<TextArray>(TextArray{"a"})};
    user->SetComponent(common);
    user->SetComponent(player);
    user->SetComponent(std::make_shared<AnotherPlayerDataComponent>(true));

    const auto clone = user->Clone();
    const auto cloneCommon = clone->GetComponent<UserDataComponent>();
    const auto clonePlayer = clone->GetComponent<PlayerDataComponent>();
    ASSERT_TRUE(cloneCommon && clonePlayer && clone->HasComponent<AnotherPlayerDataComponent>());
    // Different component objects come first: if Clone shared them, every edit below would also
    // show in the source.
    EXPECT_NE(cloneCommon, common);

    // A change to a copied field, table or list does not show in the source...
    cloneCommon->FirstName = "Bob";
    cloneCommon->Coins = 5;
    clonePlayer->Items->clear();
    clonePlayer->Messages->erase(7);
    clonePlayer->UserNotifications->clear();
    clonePlayer->AbGroups->clear();
    // The sound levels are held by value, so copying the component is enough to separate them.
    clonePlayer->SoundLevels.Music = 1;
    EXPECT_EQ(common->FirstName, "Ann");
    EXPECT_EQ(common->Coins, 0);
    EXPECT_EQ(player->Items->size(), 1u);
    EXPECT_TRUE(player->Messages->contains(7));
    EXPECT_EQ(player->UserNotifications->size(), 1u);
    EXPECT_EQ(player->AbGroups->size(), 1u);
    EXPECT_EQ(player->SoundLevels.Music, 100);

    // ...while a change inside a shared record shows in both.
    EXPECT_EQ(cloneCommon->Likes, common->Likes);
    // Both components point to one likes record, so 9 written through the clone is read back
    // through the source. Code that needs a separate count must replace the record, not edit it.
    cloneCommon->Likes->LikesCount = 9;
    EXPECT_EQ(common->Likes->LikesCount, 9);
    // A fresh clone is needed because the first one had its tables emptied above.
    const auto cloneAgain = user->Clone()->GetComponent<PlayerDataComponent>();
    // The message entry was copied, but its token map is the same object, so the new text appears
    // in the map the test created.
    cloneAgain->Messages->Find(7)->TokensValues->operator[]("name") = "Cid";
    EXPECT_EQ((*tokens)["name"], "Cid");
    // These compare pointers, not contents: the same settings, list element and parameters are
    // reached from both records.
    EXPECT_EQ(cloneAgain->Items->front().Settings, item.Settings);
    EXPECT_EQ(cloneAgain->AbGroups->front(), item.Settings);
    EXPECT_EQ(cloneAgain->UserNotifications->Find(1)->Parameters,
              player->UserNotifications->Find(1)->Parameters);

    // None stays none.
    auto bare = std::make_shared<UserData>();
    // Without defaults the tables are null, and a clone that made empty tables in their place
    // would lose the difference between none and empty.
    bare->SetComponent(std::make_shared<PlayerDataComponent>(false));
    const auto bareClone = bare->Clone()->GetComponent<PlayerDataComponent>();
    EXPECT_EQ(bareClone->Items, nullptr);
    EXPECT_EQ(bareClone->Messages, nullptr);
    EXPECT_EQ(bareClone->AbGroups, nullptr);
}

TEST(UserDataTest, MessageJsonForm) {
    PlayerMessageData message;
    message.Id = 12;
    message.Code = "gift_coins";
    message.Type = std::string(MessageType::Gift);
    message.TokenId = "";  // empty, not none
    message.TokensValues = std::make_shared<TextMap>();
    (*message.TokensValues)["who"] = "Zo\xc3\xa9";
    (*message.TokensValues)["none"] = std::nullopt;
    message.Read = true;
    message.Removable = false;
    message.Global = true;
    message.SendTime = 1700000000;
    EXPECT_EQ(
        message.ToString(),
        R"({"id":12,"code":"gift_coins","type":"gift","tokenId":"","tokensValues":{"who":"Zo\u00e9","none":null},)"
        R"("actions":null,"removable":0,"global":1,"readed":1,"sendTime":1700000000,"from":null})");
}

TEST(UserDataTest, EnumCodes) {
    EXPECT_EQ(static_cast<int>(UserRole::Blocked), 5);
    EXPECT_STREQ(boost::describe::enum_to_string(static_cast<UserRole>(5), nullptr), "Blocked");
    // There is no role with code 3, so the lookup returns the fallback passed as its second
    // argument, here null. The codes have a gap and cannot be treated as a continuous range.
    EXPECT_EQ(boost::describe::enum_to_string(static_cast<UserRole>(3), nullptr), nullptr);
    EXPECT_EQ(static_cast<int>(UserSex::Male), 2);
    EXPECT_EQ(static_cast<int>(PayerStatus::ActivePayer), 2);
}

TEST(UserDataTest, ComponentsRoundTripThroughTheDataConverter) {
    using Engine::LocalStorage::FromJson;
    using Engine::LocalStorage::ToJson;
    // The source starts with defaults and the target without them, so a table found in the target
    // can only have come from the JSON.
    PlayerDataComponent player(true);
    PlayerItemData item;
    item.Id = 4;
    // Code is empty while Type is left as none, which lets the checks below prove that the two
    // survive as different values.
    item.Code = "";
    item.Settings = std::make_shared<const boost::json::value>(boost::json::parse(R"({"speed":2})"));
    item.DateBuy = Platform::DateTime(2024, 1, 2, Platform::DateTimeKind::Utc);
    player.Items->push_back(item);
    (*player.Messages)[9] = PlayerMessageData{};
    // The number 2.5 has an exact binary form, so the equality check after the round trip is not
    // upset by rounding.
    player.PayerInfo.Sum = 2.5f;
    const boost::json::value json = ToJson(player);
    // A null list is written as a JSON null and not left out, and it is read back as null.
    EXPECT_TRUE(json.as_object().at("AbGroups").is_null());
    EXPECT_EQ(json.as_object().at("Language"), "en");

    PlayerDataComponent back(false);
    FromJson(json, back);
    ASSERT_TRUE(back.Items && back.Items->size() == 1);
    EXPECT_EQ(back.Items->front().Code, "");
    EXPECT_EQ(back.Items->front().Type, std::nullopt);  // none stays none, apart from empty
    // Reading builds a new settings value, so the contents are compared here and not the pointers.
    EXPECT_EQ(*back.Items->front().Settings, boost::json::parse(R"({"speed":2})"));
    EXPECT_EQ(back.Items->front().DateBuy, item.DateBuy);
    EXPECT_TRUE(back.Messages->contains(9));
    EXPECT_EQ(back.PayerInfo, player.PayerInfo);
    EXPECT_EQ(back.AbGroups, nullptr);

    // The user record itself carries no public members: its components stay out of data files.
    EXPECT_EQ(ToJson(UserData()), boost::json::object());
}

TEST(UserDataTest, NoticesAreTracedByTheirProperties) {
    using Engine::App::NoticeTracking;
    const std::string line = NoticeTracking::Line(PlayerNoticeKey::CoinsChanged,
                                                  PlayerNotice<std::int32_t>(1500, std::string("fb1")));
    // Only the parts that matter are searched for, so this check does not depend on the rest of
    // the line.
    EXPECT_NE(line.find("Value:1500"), std::string::npos) << line;
    EXPECT_NE(line.find("ExternalId:\"fb1\""), std::string::npos) << line;
    const std::string none = NoticeTracking::Line(PlayerNoticeKey::LastNameChanged,
                                                  PlayerNotice<OptionalText>(std::nullopt, std::string("")));
    // None is traced as the word null, which keeps it apart from an empty text.
    EXPECT_NE(none.find("Value:null"), std::string::npos) << none;
    // The e-mail address is the player's own: written masked, whatever it is.
    const std::string email = NoticeTracking::Line(
        PlayerNoticeKey::EmailChanged, PlayerNotice<OptionalText>(std::string("ada@example.org"), std::string("1|fb")));
    // The full line is compared here because a search could miss a leak: neither the address nor
    // the id "1|fb" may appear anywhere in it.
    EXPECT_EQ(email, "SendNotice<PlayerNotice<String>>(Key:PlayerNoticeKey.EmailChanged, Value:***)");
}

}  // namespace
