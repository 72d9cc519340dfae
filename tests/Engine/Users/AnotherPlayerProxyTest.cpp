/*
 * Checks how the proxy for other users keeps records by id: what adding merges and announces, how
 * lookups treat unknown ids, and which fields the computed properties prefer. Users come from a
 * small builder and go in through AddData, after which the tests call setters and getters with the
 * id. The facade records what is sent, and tests clear that list between steps so that a check
 * sees the notices of the latest calls alone.
 */
#include "UsersTestSupport.h"

#include <vector>

namespace {

using namespace UsersTesting;

using AnotherPlayerProxyTest = UsersFixture;

// Fields not given here keep their defaults, so they cause no change when merged. Each call makes
// a new object, so adding "the same" user twice compares values and not pointers.
std::shared_ptr<UserData> OtherUser(const char* firstName, std::int32_t level, bool friendOfPlayer = false) {
    auto user = std::make_shared<UserData>();
    auto common = std::make_shared<UserDataComponent>(true);
    common->FirstName = firstName;
    common->Level = level;
    user->SetComponent(common);
    auto another = std::make_shared<AnotherPlayerDataComponent>(true);
    another->IsFriend = friendOfPlayer;
    user->SetComponent(another);
    return user;
}

TEST_F(AnotherPlayerProxyTest, AddMergesAgainstDefaultsAndNotifies) {
    others->AddData("A", OtherUser("Ann", 5));
    // The first name and the level of 5 differ from the defaults. The rating was not set and is
    // announced anyway, while the friend flag, left at false, is not.
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"AnotherPlayerNoticeKey.FirstNameChanged",
                                                        "AnotherPlayerNoticeKey.LevelChanged",
                                                        "AnotherPlayerNoticeKey.RatingChanged"}));
    const auto level = facade->Only<PlayerNotice<std::int32_t>>(AnotherPlayerNoticeKey::LevelChanged);
    EXPECT_EQ(level.Value, 5);
    EXPECT_EQ(level.ExternalId, "A");  // the id the setter was called with

    // The same data again: only the always notices.
    facade->sent.clear();
    others->AddData("A", OtherUser("Ann", 5));
    // The first name is unchanged and drops out. Level and rating are announced on each add, so
    // receivers must cope with a repeated value.
    EXPECT_EQ(facade->Keys(), (std::vector<std::string>{"AnotherPlayerNoticeKey.LevelChanged",
                                                        "AnotherPlayerNoticeKey.RatingChanged"}));

    // The stored external id field need not equal the key.
    EXPECT_EQ(others->GetExternalId("A"), "initial");

    // A user missing its components gets defaults, added to the argument too.
    auto bare = std::make_shared<UserData>();
    // The argument is changed by the call: its missing components are added to the caller's own
    // object.
    others->AddData("B", bare);
    EXPECT_TRUE(bare->HasComponent<UserDataComponent>() && bare->HasComponent<AnotherPlayerDataComponent>());
    // An empty id and an absent one are both refused when adding, while HasData below just answers
    // false for them.
    EXPECT_THROW(others->AddData("", OtherUser("X", 1)), std::invalid_argument);
    EXPECT_THROW(others->AddData(std::nullopt, OtherUser("X", 1)), std::invalid_argument);
}

TEST_F(AnotherPlayerProxyTest, KeysLookupsAndRemoval) {
    others->AddData("C", OtherUser("Cid", 1));
    others->AddData("A", OtherUser("Ann", 1, true));
    others->AddData("B", OtherUser("Bob", 1));
    // Keys come in the order of adding, not sorted, and removing one keeps the order of the rest.
    EXPECT_EQ(others->GetKeys(), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_TRUE(others->GetIsFriend("A"));

    EXPECT_TRUE(others->RemoveData("A"));
    // Removing an id that is already gone is no error; the result says whether something was
    // removed.
    EXPECT_FALSE(others->RemoveData("A"));
    EXPECT_FALSE(others->HasData("A"));
    EXPECT_EQ(others->GetKeys(), (std::vector<std::string>{"C", "B"}));
    EXPECT_FALSE(others->HasData(std::nullopt));
    EXPECT_FALSE(others->HasData(""));

    // GetData gives null for an unknown id, while GetDataOrNew gives a user with both components
    // and default values, such as level 1.
    EXPECT_EQ(others->GetData("Z"), nullptr);
    const auto fresh = others->GetDataOrNew("Z");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetComponent<UserDataComponent>()->Level, 1);
    EXPECT_TRUE(fresh->HasComponent<AnotherPlayerDataComponent>());
    EXPECT_FALSE(others->HasData("Z"));  // not stored

    // A copy is free to change.
    others->GetData("C")->GetComponent<UserDataComponent>()->FirstName = "Changed";
    EXPECT_EQ(others->GetFirstName("C"), "Cid");

    // Properties of an unknown id are caller errors, reported as such.
    EXPECT_THROW(others->GetLevel("Z"), UserNotFoundError);
    // "A" was removed above, so it is as unknown as "Z". Setters do not create a user on the way.
    EXPECT_THROW(others->SetCanSendGift("A", false), UserNotFoundError);
    EXPECT_THROW(others->GetFirstName(std::nullopt), UserNotFoundError);
}

TEST_F(AnotherPlayerProxyTest, PropertyRules) {
    others->AddData("A", OtherUser("Ann", 1));
    facade->sent.clear();
    others->SetCanSendGift("A", true);  // the default: nothing
    EXPECT_TRUE(facade->sent.empty());
    others->SetCanSendGift("A", false);
    EXPECT_EQ(facade->Only<PlayerNotice<bool>>(AnotherPlayerNoticeKey::CanSendGiftChanged).ExternalId, "A");
    facade->sent.clear();
    // These two setters change the value without a notice, so nobody can learn of it by listening.
    others->SetCoins("A", 10);
    others->SetNetwork("A", "fb");
    EXPECT_TRUE(facade->sent.empty());

    // The first name reads the social nickname; the full name does not.
    others->SetNickname("A", "Bee");
    others->SetLastName("A", "Lee");
    // The stored first name is still "Ann", as the full name shows, but the getter prefers the
    // nickname.
    EXPECT_EQ(others->GetFirstName("A"), "Bee");
    EXPECT_EQ(others->GetFullname("A"), "Ann Lee");
    others->SetGameNickname("A", "Ace");
    // A game nickname replaces the whole full name, not just its first part.
    EXPECT_EQ(others->GetFullname("A"), "Ace");
    // The two spaces check that splitting leaves no blank at the front of the last name.
    others->SetFullname("A", "Dan  Day");
    EXPECT_EQ(others->GetLastName("A"), "Day");

    // The game age comes from the social birthday, then the age, whatever the game birthday.
    others->SetAge("A", 30);
    // The empty birthday makes the getter fall back to the age just set, 30.
    others->SetBirthday("A", "");
    others->SetGameBirthday("A", "1990-01-01");
    EXPECT_EQ(others->GetGameAge("A"), 30);

    // With an empty city the location is the country alone, without a separator in front.
    others->SetCity("A", "");
    others->SetCountry("A", "Spain");
    EXPECT_EQ(others->GetGameCurrentLocation("A"), "Spain");
}

TEST_F(AnotherPlayerProxyTest, MalformedBirthdayGivesAgeZeroAndOneWarningPerUserAndValue) {
    others->AddData("A", OtherUser("Ann", 1));
    others->AddData("B", OtherUser("Bob", 1));
    // Slashes take the place of the expected dashes. Both users get the same text, so a warning
    // remembered by value alone would appear just once.
    others->SetBirthday("A", "1990/05/17");
    others->SetBirthday("B", "1990/05/17");
    // Nine reads lead to two warnings: one per user, on the first read. User A is read first,
    // which fixes the order checked below.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(others->GetAge("A"), 0);
        EXPECT_EQ(others->GetGameAge("A"), 0);
        EXPECT_EQ(others->GetAge("B"), 0);
    }
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("user A"), std::string::npos);
    EXPECT_NE(warnings[1].find("user B"), std::string::npos);
}

}  // namespace
