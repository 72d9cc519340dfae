/*
 * Drives a player proxy through its setters, getters and whole-record merge, and compares what it
 * stores with the notices it sends. The fixture's facade records each notice in order, so a test
 * acts on the proxy and then reads the record through Keys() or Only(). Both look at everything
 * recorded since the last clear, so tests empty facade->sent after setup steps that may send
 * something. Ages depend on the fixture's fixed date, 2024-03-05.
 */
#include "UsersTestSupport.h"

#include <vector>

namespace {

using namespace UsersTesting;
using Quillon::NoticeKey;

using PlayerProxyTest = UsersFixture;

TEST_F(PlayerProxyTest, RegistrationGivesDefaultComponents) {
    EXPECT_EQ(player->GetExternalId(), "initial");
    EXPECT_EQ(player->GetLevel(), 1);
    EXPECT_EQ(player->GetLanguage(), "en");
    // Removal takes them away; a property used then is a caller error, reported as such.
    auto held = player;
    facade->RemoveProxy(Quillon::TypeKey::Of<IPlayerProxy>());
    // The object is still alive here because shared pointers hold it, so the throw comes from
    // using a proxy that has lost its components.
    EXPECT_THROW(held->GetCoins(), std::logic_error);
}

TEST_F(PlayerProxyTest, ChangeNoticesFollowEachPropertysRule) {
    player->SetExternalId("fb1");
    facade->sent.clear();

    player->SetCoins(0);  // the current value: nothing
    EXPECT_TRUE(facade->sent.empty());
    player->SetCoins(1500);
    const auto coins = facade->Only<PlayerNotice<std::int32_t>>(PlayerNoticeKey::CoinsChanged);
    EXPECT_EQ(coins.Value, 1500);
    EXPECT_EQ(coins.ExternalId, "fb1");

    // Text comparison keeps none apart from empty.
    facade->sent.clear();
    // The default e-mail is already an empty text, so this call changes nothing. The nullopt set
    // afterwards differs from it and is announced.
    player->SetEmail("");
    EXPECT_TRUE(facade->sent.empty());
    player->SetEmail(std::nullopt);
    EXPECT_EQ(facade->Only<PlayerNotice<OptionalText>>(PlayerNoticeKey::EmailChanged).Value, std::nullopt);

    // Always: every call.
    facade->sent.clear();
    // The flag is true by default, so even the first of these two calls writes the value already
    // held and still sends a notice.
    player->SetSocialNetworkConnected(true);
    player->SetSocialNetworkConnected(true);
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"PlayerNoticeKey.SocialNetworkConnectedChanged",
                                                        "PlayerNoticeKey.SocialNetworkConnectedChanged"}));

    // Plain: silent.
    facade->sent.clear();
    player->SetBrokerId(4);
    player->SetVip(2);
    player->SetAuthKey("k");
    EXPECT_TRUE(facade->sent.empty());
}

TEST_F(PlayerProxyTest, MergeOfAnEqualRecordSendsOnlyTheAlwaysNotices) {
    // GetData gives a copy, so the merge compares each property with an equal value. Properties
    // that announce only changes stay silent, and the three keys left are those sent on every
    // merge.
    player->SetData(player->GetData());
    EXPECT_EQ(facade->Keys(),
              (std::vector<std::string>{"PlayerNoticeKey.ItemsChanged", "PlayerNoticeKey.MessagesChanged",
                                        "PlayerNoticeKey.SocialNetworkConnectedChanged"}));
}

TEST_F(PlayerProxyTest, MergeOfAnEmptyRecordStoresDefaultsAndCompletesTheArgument) {
    // These values differ from the defaults on purpose: a merge that skipped the absent components
    // would leave 10, "de" and {1, 2, 3} in place.
    player->SetCoins(10);
    player->SetLanguage("de");
    player->SetSoundLevels({1, 2, 3});
    auto empty = std::make_shared<UserData>();
    player->SetData(empty);
    // SetData adds the missing components to the caller's own record, so the argument is changed
    // by the call and not only read.
    EXPECT_TRUE(empty->HasComponent<UserDataComponent>());
    EXPECT_TRUE(empty->HasComponent<PlayerDataComponent>());
    EXPECT_EQ(player->GetCoins(), 0);
    EXPECT_EQ(player->GetExternalId(), "initial");
    EXPECT_EQ(player->GetBrokerId(), 1);
    EXPECT_EQ(player->GetGameCountry(), "WDW");
    EXPECT_EQ(player->GetLanguage(), "en");
    EXPECT_EQ(player->GetSoundLevels(), (SoundLevelsData{100, 100, 100}));
    EXPECT_THROW(player->SetData(nullptr), std::invalid_argument);
}

TEST_F(PlayerProxyTest, MergeOrderAndTheExternalIdTheNoticesCarry) {
    player->SetExternalId("old");
    // The edits below go to a copy. The player keeps its old values until SetData, which is why
    // the merge can see the differences.
    auto data = player->GetData();
    auto user = data->GetComponent<UserDataComponent>();
    user->ExternalId = "new";
    user->Coins = 5;
    user->Credits = 6;
    user->Email = "a@b.c";
    user->FirstName = "Ann";
    user->Level = 7;
    user->Network = "fb";
    facade->sent.clear();
    player->SetData(data);

    // The id also changes from "old" to "new" in this merge, yet it adds no key of its own. The
    // list follows the merge order, so reordering the merge breaks this comparison.
    EXPECT_EQ(facade->Keys(),
              (std::vector<std::string>{"PlayerNoticeKey.CoinsChanged", "PlayerNoticeKey.CreditsChanged",
                                        "PlayerNoticeKey.EmailChanged", "PlayerNoticeKey.FirstNameChanged",
                                        "PlayerNoticeKey.LevelChanged", "PlayerNoticeKey.NetworkChanged",
                                        "PlayerNoticeKey.ItemsChanged", "PlayerNoticeKey.MessagesChanged",
                                        "PlayerNoticeKey.SocialNetworkConnectedChanged"}));
    // Coins, Credits and Email are merged before the id: their notices carry the old one.
    EXPECT_EQ(facade->Only<PlayerNotice<std::int32_t>>(PlayerNoticeKey::CoinsChanged).ExternalId, "old");
    EXPECT_EQ(facade->Only<PlayerNotice<OptionalText>>(PlayerNoticeKey::EmailChanged).ExternalId, "old");
    // A notice carries the id held at the moment it is sent. FirstName and Level are merged once
    // the id is replaced, so their receivers see "new".
    EXPECT_EQ(facade->Only<PlayerNotice<OptionalText>>(PlayerNoticeKey::FirstNameChanged).ExternalId, "new");
    EXPECT_EQ(facade->Only<PlayerNotice<std::int32_t>>(PlayerNoticeKey::LevelChanged).ExternalId, "new");
}

TEST_F(PlayerProxyTest, ReadsOfTablesAreCopiesExceptNotificationsAndLikes) {
    PlayerItemList items(1);
    items[0].Id = 3;
    auto given = std::make_shared<PlayerItemList>(items);
    player->SetItems(given);
    // The notice hands on the very pointer the caller gave, while the player keeps its own copy.
    // Clearing the given list afterwards therefore leaves one stored item.
    EXPECT_EQ(facade->Only<PlayerNotice<ItemListPtr>>(PlayerNoticeKey::ItemsChanged).Value, given);
    given->clear();  // stored as a copy
    auto read = player->GetItems();
    ASSERT_EQ(read->size(), 1u);
    read->clear();
    EXPECT_EQ(player->GetItems()->size(), 1u);
    // A null list is stored as null and is not turned into an empty one, so readers of GetItems
    // must expect null.
    player->SetItems(nullptr);
    EXPECT_EQ(player->GetItems(), nullptr);

    auto messages = player->GetMessages();
    (*messages)[1] = PlayerMessageData{};
    EXPECT_TRUE(player->GetMessages()->empty());

    // Here the getter returns the stored map itself, so an entry added through it stays. The same
    // holds for the likes record below.
    player->GetUserNotifications()->try_emplace(4, NotificationData{4, 1, nullptr});
    EXPECT_TRUE(player->GetUserNotifications()->contains(4));
    player->GetLikes()->LikesCount = 3;
    EXPECT_EQ(player->GetLikes()->LikesCount, 3);

    // The data copy is free to change.
    player->GetData()->GetComponent<UserDataComponent>()->Coins = 99;
    EXPECT_EQ(player->GetCoins(), 0);
}

TEST_F(PlayerProxyTest, NotificationsAreAnnouncedOnlyWhenTheSetOfIdsChanges) {
    auto first = std::make_shared<NotificationMap>();
    (*first)[1] = NotificationData{1, 2, nullptr};
    player->SetUserNotifications(first);
    EXPECT_EQ(facade->Only<PlayerNotice<NotificationMapPtr>>(PlayerNoticeKey::UserNotificationsChanged).Value,
              first);
    EXPECT_EQ(player->GetUserNotifications(), first);  // the given map itself

    facade->sent.clear();
    // The entry differs (9 in place of 2) but the ids are {1} both times. The call is then dropped
    // entirely: no notice is sent and the earlier map stays stored.
    auto sameIds = std::make_shared<NotificationMap>();
    (*sameIds)[1] = NotificationData{1, 9, nullptr};
    player->SetUserNotifications(sameIds);
    EXPECT_TRUE(facade->sent.empty());
    EXPECT_EQ(player->GetUserNotifications(), first);

    player->SetUserNotifications(std::make_shared<NotificationMap>());
    facade->sent.clear();
    player->SetUserNotifications(nullptr);  // none counts as empty
    EXPECT_TRUE(facade->sent.empty());
}

TEST_F(PlayerProxyTest, PayerInfoAsksForTheFlagsOnlyWhenItChanges) {
    // A default-made record equals the initial one, so nothing is requested.
    player->SetPayerInfo(PayerInfoData{});
    EXPECT_TRUE(facade->sent.empty());
    PayerInfoData paid;
    paid.PurTrMid = true;
    player->SetPayerInfo(paid);
    player->SetPayerInfo(paid);
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"PlayerNoticeKey.ParsePayerInfo"}));
    // This notice has no payload, unlike the property notices, so a receiver has to get the payer
    // data elsewhere.
    EXPECT_FALSE(facade->sent[0].payload.has_value());
}

TEST_F(PlayerProxyTest, NamesAndTheFullNameSplit) {
    player->SetFirstName("Ann");
    player->SetLastName("");
    // The separating space is written even when the last name is empty.
    EXPECT_EQ(player->GetFullname(), "Ann ");
    player->SetGameNickname("Ace");
    // A nickname that is not empty takes the place of both the first name and the full name when
    // they are read.
    EXPECT_EQ(player->GetFirstName(), "Ace");
    EXPECT_EQ(player->GetFullname(), "Ace");
    // Without this reset GetFirstName would keep answering "Ace" in every case below.
    player->SetGameNickname("");

    struct Case {
        const char* fullname;
        const char* first;
        const char* last;
    };
    // Only the space separates. The double space yields no empty last name, a third word is
    // dropped, a leading space gives an empty first name, and a text without a space leaves the
    // last name alone.
    for (const auto& c : {Case{"Mary  Ann Smith", "Mary", "Ann"}, Case{"Solo", "Solo", "Keep"},
                          Case{" Lead", "", "Lead"}, Case{"Tab\tbed", "Tab\tbed", "Keep"}}) {
        // Set anew for each case, so that "Keep" in the result proves the last name was not
        // touched.
        player->SetLastName("Keep");
        facade->sent.clear();
        player->SetFullname(c.fullname);
        EXPECT_EQ(player->GetFirstName(), c.first) << c.fullname;
        EXPECT_EQ(player->GetLastName(), c.last) << c.fullname;
    }
    // Both halves go through their setters and their notices.
    facade->sent.clear();
    player->SetFullname("Zed Zap");
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"PlayerNoticeKey.FirstNameChanged",
                                                        "PlayerNoticeKey.LastNameChanged"}));
}

TEST_F(PlayerProxyTest, DerivedReadingsAreWorkedOutOnceAndStored) {
    // Today is 2024-03-05.
    player->SetBirthday("1990-03-05");
    // The birthday falls on the fixed date itself and already counts: 2024 - 1990 = 34.
    EXPECT_EQ(player->GetAge(), 34);
    player->SetBirthday("1990-03-06");
    // Worked out afresh this would be 33, since the birthday is one day ahead.
    EXPECT_EQ(player->GetAge(), 34);  // stored by the first reading

    player->SetGameBirthday("2000-12-31");
    // 2024 - 2000 is 24, less one because December 31 has not come yet.
    EXPECT_EQ(player->GetGameAge(), 23);
    // Zero marks the game age as not worked out, so the next reading computes it again.
    player->SetGameAge(0);
    player->SetGameBirthday("");
    EXPECT_EQ(player->GetGameAge(), 34);  // falls back to Age

    player->SetCity("Paris");
    EXPECT_EQ(player->GetGameCurrentLocation(), "Paris");
    player->SetCity("Rome");
    EXPECT_EQ(player->GetGameCurrentLocation(), "Paris");
    // Setting none drops the stored "Paris"; the next reading then joins the present city and
    // country with a comma.
    player->SetGameCurrentLocation(std::nullopt);
    player->SetCountry("Italy");
    EXPECT_EQ(player->GetGameCurrentLocation(), "Rome, Italy");

    player->SetSex(UserSex::Female);
    EXPECT_EQ(player->GetGameSex(), UserSex::Female);
    player->SetGameSex(UserSex::Male);
    EXPECT_EQ(player->GetGameSex(), UserSex::Male);
    // The record was not cleared during this test, so this covers all the setters and derived
    // readings above.
    EXPECT_TRUE(facade->sent.empty());
}

TEST_F(PlayerProxyTest, MalformedBirthdayGivesAgeZeroAndOneWarningPerValue) {
    player->SetBirthday("17.05.1990");
    player->SetGameBirthday("soon");
    // An age of zero is not kept as a result, so each round may try the text again; the repeats
    // must not add warnings.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(player->GetAge(), 0);
        EXPECT_EQ(player->GetGameAge(), 0);
    }
    const auto warnings = Warnings();
    // One warning for each bad text, in the order of the first readings: Birthday, then
    // GameBirthday.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("17.05.1990"), std::string::npos);
    EXPECT_NE(warnings[1].find("soon"), std::string::npos);

    // A later good value is read as usual.
    player->SetBirthday("2000-01-01");
    EXPECT_EQ(player->GetAge(), 24);
    EXPECT_EQ(Warnings().size(), 2u);
}

}  // namespace
