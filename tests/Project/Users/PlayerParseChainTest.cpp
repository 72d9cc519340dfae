// The local player's parse pass from a raw reply to the stored player and its notices.
#include "ProjectUsersTestSupport.h"

#include "Engine/Users/API/ParsePayerInfoCommand.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace ProjectUsersTesting;
using Engine::Utils::TimeUtil;
using Strings = std::vector<std::string>;

using PlayerParseChainTest = ProjectUsersFixture;

// A login's "account" dictionary with a key of every parser (also a seed of the fuzz target).
std::string AccountReply() {
    // A file that cannot be opened gives an empty string here, not an error, so a missing fixture
    // shows up as failed expectations in the test that parses it.
    std::ifstream file(std::string(HEATHMOOR_SOURCE_DIR) + "/tests/Project/Users/fixtures/account.json");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every seed of the fuzz corpus through both passes: each either stores or logs, and never
// crashes (a seed is kept there because it once did).
TEST_F(PlayerParseChainTest, EverySeedOfTheFuzzCorpusStoresOrLogs) {
    // The whole folder is the corpus: a file added there joins this test with no change to the
    // code. AccountReply reads its account.json from the same place.
    const std::filesystem::path folder =
        std::filesystem::path(HEATHMOOR_SOURCE_DIR) / "tests/Project/Users/fixtures";
    std::size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path());
        // The extra parentheses around the first iterator matter: without them the line would
        // declare a function named json instead of a string.
        const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The player is not reset between seeds, so each one is parsed over whatever the earlier
        // ones stored. The order of a directory listing is unspecified, so nothing checked in this
        // loop may depend on a particular seed coming first.
        Parse(json);
        ParseAnother("u1", json);
        // The path names the seed that failed. ASSERT ends the test at once, since later seeds
        // would run against a player without data.
        ASSERT_TRUE(player->GetData()) << entry.path();
        ++seeds;
    }
    // Keeps the test from passing on a nearly empty folder, where the loop would check next to
    // nothing. A missing folder fails sooner, because the directory iterator throws.
    EXPECT_GE(seeds, 3u);
}

// The sum arrives as the text "NaN", which must be refused as a number that is not finite instead
// of being stored. The readable "cnt" and "max" beside it do not save the record.
TEST_F(PlayerParseChainTest, APayerSumThatIsNotANumberIsAConversionError) {
    PayerInfoData before;
    // A sum other than the default 0 is stored first, so that a kept value can be told from a
    // reset one.
    before.Sum = 5;
    player->SetPayerInfo(before);
    Parse(R"({"payerInfo": {"sum": "NaN", "cnt": 1, "max": 3}})");
    EXPECT_EQ(player->GetPayerInfo().Sum, 5.0f);
    ASSERT_EQ(ErrorMessages().size(), 1u);
    // The message gives the path of the bad value, with the outer and inner key joined by a slash,
    // and then the reason in brackets. The whole text is compared, so rewording either half breaks
    // this test.
    EXPECT_EQ(
        ErrorMessages()[0],
        "The player's data was not stored: the value of \"payerInfo/sum\" cannot be read (The value is not a "
        "finite number.)");
}

// The expected values are those of account.json, so the fixture and this list must be changed
// together. Keys left out of the fixture on purpose check what a parser puts in place of an absent
// value.
TEST_F(PlayerParseChainTest, AnAccountReplyFillsEveryPartOfThePlayer) {
    Parse(AccountReply());
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(player->GetExternalId(), "fb42");
    EXPECT_EQ(player->GetCoins(), 1500);
    EXPECT_EQ(player->GetCredits(), 30);
    EXPECT_EQ(player->GetSex(), UserSex::Female);
    EXPECT_FALSE(player->GetCanSendGift());
    EXPECT_TRUE(player->GetCanAskFor());
    EXPECT_EQ(player->GetLikes()->LikesCount, 3);
    EXPECT_EQ(player->GetUserRole(), UserRole::Tester);
    EXPECT_EQ(player->GetLanguage(), "de");
    ASSERT_EQ(player->GetItems()->size(), 1u);
    const auto item = player->GetItems()->at(0);
    EXPECT_EQ(item.Code, "dauber");
    EXPECT_TRUE(item.Enabled);
    // Times arrive as plain numbers and are compared through TimeUtil::ToDateTime, the same
    // conversion for items, bonuses and quests.
    EXPECT_EQ(item.DateBuy, TimeUtil::ToDateTime(60));
    EXPECT_EQ(item.DateExpired, TimeUtil::Epoch());  // absent: the Unix epoch
    EXPECT_EQ(item.Subcode, "");
    ASSERT_TRUE(item.Settings);
    EXPECT_TRUE(item.Settings->is_object());
    EXPECT_EQ(player->GetPayerInfo().Status, PayerStatus::ActivePayer);
    EXPECT_TRUE(player->GetPromosHistory()->Find("return")->DontShowAgain);
    EXPECT_EQ(player->GetPromosHistory()->Find("return")->LastShownDate, TimeUtil::Epoch());
    EXPECT_EQ(player->GetSoundLevels(), (SoundLevelsData{10, 20, 30}));
    // The empty text in the middle must survive as an element of its own; dropping it would move
    // "b" from the third place to the second.
    EXPECT_EQ(*player->GetUserNotifications()->Find(4)->Parameters, (TextArray{"a", "", "b"}));

    EXPECT_EQ(player->GetLastDailyBonusTime(), TimeUtil::ToDateTime(86400));
    EXPECT_EQ(player->GetStarsCount(), 12);
    EXPECT_EQ(player->GetPreviousStarsCount(), 12);  // the first stars ever stored
    EXPECT_FALSE(player->GetShowPatterns());
    EXPECT_EQ(player->GetChatFont(), ChatFontSize::BigSize);
    EXPECT_EQ(player->GetPlayerRank(), (ProjectPlayerRankData{2, "skilled", 40}));
    EXPECT_EQ(player->GetBoosterCount(), 5);
    EXPECT_EQ(player->GetActiveEpisode(), 9);
    const auto episode = player->GetCollections()->at("fruits");
    EXPECT_EQ(episode.AllowedCompletion, 1);  // absent: 1, not 0
    ASSERT_EQ(episode.Items->size(), 2u);
    EXPECT_EQ(episode.Items->begin()->first, 10);  // sorted by item id
    EXPECT_TRUE(episode.Items->at(10).IsGiftable);
    EXPECT_EQ(episode.Items->at(10).Code, "");
    EXPECT_EQ(player->GetQuests()->Find(5)->StartedDate, TimeUtil::ToDateTime(60));
    EXPECT_EQ(player->GetQuests()->Find(5)->CompletedDate, TimeUtil::Epoch());
    EXPECT_EQ(*player->GetQuestsShowHistory()->Find(5), TimeUtil::ToDateTime(120));
    ASSERT_EQ(player->GetAchievements()->size(), 1u);
    EXPECT_EQ(player->GetAchievements()->at(0).СompletedDate, "2024-01-01");
    // An achievement keeps its dates as text, so an absent one is the empty text, while an absent
    // quest date above is the epoch.
    EXPECT_EQ(player->GetAchievements()->at(0).AwardedDate, "");
    EXPECT_EQ(player->GetAchievementsCounters()->Find("rounds")->Counter, 4);
}

TEST_F(PlayerParseChainTest, APartialReplyChangesOnlyItsFieldsAndTheGameNoticesFollowTheEngines) {
    // A known starting value makes 1500 a real change. The notices this setter sends are cleared
    // on the next line, so that they are not counted as the reply's.
    player->SetCoins(1000);
    facade->sent.clear();
    Parse(R"({"coins": 1500})");
    EXPECT_EQ(facade->Only<PlayerNotice<std::int32_t>>(PlayerNoticeKey::CoinsChanged).Value, 1500);
    // Besides CoinsChanged, only the notices every store sends.
    EXPECT_EQ(
        ChangeKeys(),
        (Strings{"PlayerNoticeKey.CoinsChanged", "PlayerNoticeKey.ItemsChanged",
                 "PlayerNoticeKey.MessagesChanged", "PlayerNoticeKey.SocialNetworkConnectedChanged",
                 "ProjectPlayerNoticeKey.AchievementsUpdated", "PlayerNoticeKey.LastDailyBonusChanged",
                 "PlayerNoticeKey.LastHourlyBonusChanged", "ProjectPlayerNoticeKey.PlayerRankChanged"}));

    // The game's notices in their order when everything changes.
    facade->sent.clear();
    // The reply has no coins, so CoinsChanged is missing from the list below. Each of its three
    // keys adds one notice: the episode becomes 4, the booster total goes from 0 to 1, and the
    // quest table gains an entry. They land between the notices sent by every store, so the
    // comparison fixes the whole order, not just the set.
    Parse(R"({"activeEpisode": 4, "powerUps": {"a": {"code": "a", "amount": 1}},
              "quests": {"1": {"idQuests": 1}}})");
    EXPECT_EQ(
        ChangeKeys(),
        (Strings{"PlayerNoticeKey.ItemsChanged", "PlayerNoticeKey.MessagesChanged",
                 "PlayerNoticeKey.SocialNetworkConnectedChanged",
                 "ProjectPlayerNoticeKey.AchievementsUpdated", "ProjectPlayerNoticeKey.ActiveEpisodeChanged",
                 "ProjectPlayerNoticeKey.BoosterCountChanged", "PlayerNoticeKey.LastDailyBonusChanged",
                 "PlayerNoticeKey.LastHourlyBonusChanged", "ProjectPlayerNoticeKey.PlayerRankChanged",
                 "ProjectPlayerNoticeKey.QuestsUpdated"}));
}

TEST_F(PlayerParseChainTest, LikesAreReplacedByANewRecordOnlyFromADictionary) {
    Parse(R"({"likes": {"likesCount": 3, "updated": 99}})");
    // Holds on to the stored record itself, to show below that the next parse builds a new one
    // instead of writing into this one.
    const auto first = player->GetLikes();
    // With "updated" absent, the new record starts from the stored one: the count goes from 3 to 7
    // and the 99 is carried over. A payer record works differently, as an absent field there falls
    // back to 0.
    Parse(R"({"likes": {"likesCount": 7}})");
    EXPECT_EQ(player->GetLikes()->LikesCount, 7);
    EXPECT_EQ(player->GetLikes()->Updated, 99);  // kept
    EXPECT_EQ(first->LikesCount, 3);             // a stored record is never changed
    Parse(R"({"likes": 7})");
    EXPECT_EQ(player->GetLikes()->LikesCount, 7);
}

// Three kinds of input behave differently: a dictionary replaces the table, an empty dictionary
// therefore clears it, and a list leaves it as it was without an error.
TEST_F(PlayerParseChainTest, TablesAreReplacedWholeByADictionaryAndKeptOtherwise) {
    Parse(R"({"items": {"a": {"id": 1}, "b": 5, "c": {"id": 2, "enabled": 2}},
              "promosHistory": {"p1": {}, "p2": {}},
              "userNotifications": {"a": {"id": 1, "code": 0, "params": null}}})");
    ASSERT_EQ(player->GetItems()->size(), 2u);  // the number entry is skipped
    // Index 1 is the entry "c", as "b" was dropped. Its "enabled" of 2 reads as false, so a number
    // other than 0 is not enough to switch an item on.
    EXPECT_FALSE(player->GetItems()->at(1).Enabled);
    // A null "params" becomes a list holding one empty text. A missing "params" is different: it
    // ends the pass, as the malformed cases further down show.
    EXPECT_EQ(*player->GetUserNotifications()->Find(1)->Parameters, (TextArray{""}));

    // A list (also an empty one) changes nothing.
    Parse(R"({"items": [], "promosHistory": [], "userNotifications": []})");
    EXPECT_EQ(player->GetItems()->size(), 2u);
    EXPECT_EQ(player->GetPromosHistory()->size(), 2u);
    EXPECT_EQ(player->GetUserNotifications()->size(), 1u);

    // A new history replaces the old: codes missing from it disappear.
    Parse(R"({"items": {}, "promosHistory": {"p3": {"completeCount": 1}}, "userNotifications": {}})");
    EXPECT_TRUE(player->GetItems()->empty());
    EXPECT_EQ(player->GetPromosHistory()->size(), 1u);
    EXPECT_TRUE(player->GetPromosHistory()->contains("p3"));
    EXPECT_TRUE(player->GetUserNotifications()->empty());
}

TEST_F(PlayerParseChainTest, PayerStatusAndTheSegmentFlags) {
    // The default record from the server changes nothing, so the flags command never runs.
    Parse(R"({"payerInfo": {"sum": 0, "cnt": 0, "max": 0}})");
    // The comparison covers the flags as well, so it also shows that none was switched on.
    EXPECT_EQ(player->GetPayerInfo(), PayerInfoData{});
    // The same sums with a status change the record: the flags follow.
    Parse(R"({"payerStatus": "not_active_payer"})");
    auto info = player->GetPayerInfo();
    EXPECT_EQ(info.Status, PayerStatus::NotActivePayer);
    // The sums are still all 0, and these low flags come on just because the status made the
    // record differ from the stored one. PurCnt23 is on with a count of 0, while PurCnt1 and
    // SpendAny stay off.
    EXPECT_TRUE(info.SpendLow && info.PurCnt23 && info.PurTrLow);
    EXPECT_FALSE(info.SpendAny || info.SpendMid || info.PurCnt1);

    Parse(R"({"payerInfo": {"sum": 30, "cnt": 2, "max": 10}, "payerStatus": "ACTIVE_PAYER"})");
    info = player->GetPayerInfo();
    // The upper-case text matches no status. It is not an error: it reads as NotPayer and replaces
    // the NotActivePayer stored before.
    EXPECT_EQ(info.Status, PayerStatus::NotPayer);  // exact comparison
    EXPECT_TRUE(info.SpendMid && info.SpendAny && info.PurCnt23 && info.PurTrMid);
    EXPECT_TRUE(info.SpendLow);  // switched on earlier, never off
    Parse(R"({"payerInfo": {"sum": 80}})");
    info = player->GetPayerInfo();
    // A sum of 80 switches on SpendHigh, while SpendMid is left over from the sum of 30. The flags
    // therefore collect over the player's replies and do not describe the latest sum alone.
    EXPECT_TRUE(info.SpendHigh && info.SpendMid);
    EXPECT_EQ(info.Count, 0);  // absent in a present record: 0
}

// The value is expected to be a text that itself holds JSON. A list, broken JSON, null or a real
// object in its place is passed over silently and the levels keep their defaults of 100.
TEST_F(PlayerParseChainTest, SoundLevelsComeOnlyFromTheJsonTextOfAnObject) {
    for (const char* kept :
         {R"({"soundLevel": "[1, 2]"})", R"({"soundLevel": "no json"})", R"({"soundLevel": null})",
          R"({"soundLevel": {"music": 1, "sounds": 2, "voice": 3}})"}) {
        Parse(kept);
        EXPECT_EQ(player->GetSoundLevels(), (SoundLevelsData{100, 100, 100})) << kept;
    }
    EXPECT_TRUE(Errors().empty());
    // Once the text does hold an object, a missing level is an error. Here "voice" is absent, so
    // the readable 1 and 2 are not stored either and the levels stay at 100.
    Parse(R"({"soundLevel": "{\"music\": 1, \"sounds\": 2}"})");
    EXPECT_EQ(player->GetSoundLevels(), (SoundLevelsData{100, 100, 100}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("\"soundLevel/voice\""), std::string::npos) << Errors()[0];
}

TEST_F(PlayerParseChainTest, BoostersComeFromAvailablePowerUpsWheneverItIsPresent) {
    // Of the three entries, "b" has no code and "c" is not a dictionary, so "daub" with an amount
    // of 2 is left and the total is 2, not 11.
    Parse(R"({"powerUps": {"a": {"code": "daub", "amount": 2}, "b": {"amount": 9}, "c": 3}})");
    EXPECT_EQ(player->GetBoosters()->size(), 1u);  // entries without a code are skipped
    EXPECT_EQ(player->GetBoosterCount(), 2);
    Parse(R"({"availablePowerUps": 5, "powerUps": {"a": {"code": "x2", "amount": 4}}})");
    // The mere presence of "availablePowerUps" shuts out "powerUps", even when its value is an
    // unusable 5. The valid "x2" beside it is not read and the old table stays.
    EXPECT_TRUE(player->GetBoosters()->contains("daub"));
    Parse(R"({"availablePowerUps": {"a": {"code": "x2", "amount": 4}}})");
    EXPECT_FALSE(player->GetBoosters()->contains("daub"));  // a booster missing from the reply is gone
    EXPECT_EQ(player->GetBoosterCount(), 4);
    // The -1 is the default of a player whose stars were never stored, so it shows that boosters
    // can arrive without touching the stars.
    EXPECT_EQ(player->GetStarsCount(), -1);  // no other game field changed
    EXPECT_EQ(player->GetPlayerRank(), DefaultPlayerRank());
}

TEST_F(PlayerParseChainTest, BrokenEpisodesAndItemsAreLoggedAndSkipped) {
    // Entry "a" lacks the hall, "b" is a number, "c" lacks its items and "d" has one item without
    // an id: four errors in the order of the reply. Entry "d" itself survives with its other item,
    // and "e" is complete, so two episodes are stored.
    Parse(R"({"collections": {
        "a": {"code": "noHall"},
        "b": 5,
        "c": {"code": "noItems", "hallId": 1},
        "d": {"code": "ok", "hallId": 1, "items": {"x": {"code": "noId"}, "y": {"id": 3}}},
        "e": {"code": "empty", "hallId": 2, "items": {}, "enabled": 2, "completionAward": {"coins": 5}}}})");
    // These faults are logged and cost one episode or item, while the rest is stored. A list under
    // "items" is handled otherwise: it ends the whole pass, as a malformed case below shows.
    EXPECT_EQ(ErrorMessages(), (Strings{R"(Value is null or doesn't contain keys named "hallId" or "code")",
                                        R"(Value is null or doesn't contain keys named "hallId" or "code")",
                                        R"(EpisodeData doesn't contain key named "items")",
                                        R"(EpisodeData doesn't contain key named "id")"}));
    const auto collections = player->GetCollections();
    ASSERT_EQ(collections->size(), 2u);
    EXPECT_EQ(collections->begin()->first, "empty");  // sorted by code
    EXPECT_EQ(collections->at("ok").Items->size(), 1u);
    EXPECT_TRUE(collections->at("empty").Items->empty());
    EXPECT_FALSE(collections->at("empty").Enabled);
    // The award is kept as a raw JSON value and not converted to a type of its own, hence the
    // as_int64 call. Without an award the pointer is null, so check it before use.
    EXPECT_EQ(collections->at("empty").CompletionAwards->at("coins").as_int64(), 5);
    EXPECT_EQ(collections->at("ok").CompletionAwards, nullptr);
}

TEST_F(PlayerParseChainTest, QuestsAchievementsAndRank) {
    // Quests are filed by "idQuests", not by the key of the entry. Entries "1" and "4" both carry
    // 7 and meet in one place; "2" has no id and "3" is a number, so both are skipped.
    Parse(
        R"({"quests": {"1": {"idQuests": 7, "count": 1}, "2": {"count": 5}, "3": 4, "4": {"idQuests": 7, "count": 2}},
              "achievements": {"a": {"idAchievements": 1}, "b": {"idAchievements": 2}},
              "achievementsCounters": {"rounds": {"counter": 1}, "bingos": {"counter": 2}},
              "rank": {"code": "expert"}})");
    ASSERT_EQ(player->GetQuests()->size(), 1u);
    // A repeated quest id is accepted, unlike a repeated booster code, notification id or item id,
    // which ends the pass in the malformed cases below.
    EXPECT_EQ(player->GetQuests()->Find(7)->Value, 2);  // the later entry wins
    // The reply gives just the code; the 1 and the 0 around it are the values of the default rank.
    EXPECT_EQ(player->GetPlayerRank(), (ProjectPlayerRankData{1, "expert", 0}));

    Parse(
        R"({"achievements": {"c": {"idAchievements": 3}}, "achievementsCounters": {"rounds": {"counter": 5}}})");
    ASSERT_EQ(player->GetAchievements()->size(), 1u);  // replaced
    EXPECT_EQ(player->GetAchievements()->at(0).Id, 3);
    const auto counters = player->GetAchievementsCounters();
    EXPECT_EQ(counters->Find("rounds")->Counter, 5);  // merged
    EXPECT_EQ(counters->Find("rounds")->CounterChanged, TimeUtil::Epoch());
    // Merging is what keeps "bingos" alive, as the second reply does not mention it. The
    // achievements of the first reply are gone because that list is replaced.
    EXPECT_EQ(counters->Find("bingos")->Counter, 2);
}

// One malformed value anywhere ends the pass: one error line naming the key, nothing stored, no
// change notice, and the sender carries on.
TEST_F(PlayerParseChainTest, AMalformedValueStoresNothingAndTheSenderCarriesOn) {
    // The stored values every case below must leave untouched.
    Parse(R"({"coins": 10, "stars": 3})");
    // Each reply pairs a good "coins" of 20 with one bad value, so a store made before the failure
    // would show as 20 coins. Besides wrong types there are an amount beyond 32 bits, a missing
    // "params", and duplicates: "1" and "01" are the same number, and a code or id used twice
    // counts against the later entry. The second column is the path expected in the message.
    const struct {
        const char* reply;
        const char* key;
    } cases[] = {
        {R"({"coins": 20, "level": {}})", "level"},
        {R"({"coins": 20, "items": {"a": {"id": 1}, "b": {"amount": 99999999999}}})", "items/b/amount"},
        {R"({"coins": 20, "stars": "many"})", "stars"},
        {R"({"coins": 20, "questsShowHistory": {"1": 5, "x": 6}})", "questsShowHistory/x"},
        {R"({"coins": 20, "questsShowHistory": {"1": 5, "01": 6}})", "questsShowHistory/01"},
        {R"({"coins": 20, "powerUps": {"a": {"code": "d"}, "b": {"code": "d"}}})", "powerUps/b/code"},
        {R"({"coins": 20, "collections": {"a": {"code": "e", "hallId": 1, "items": {"1": {"id": 1}, "2": {"id": 1}}}}})",
         "collections/a/items/2/id"},
        {R"({"coins": 20, "collections": {"a": {"code": "e", "hallId": 1, "items": []}}})",
         "collections/a/items"},
        {R"({"coins": 20, "userNotifications": {"a": {"id": 1, "code": 1}}})", "userNotifications/a/params"},
        {R"({"coins": 20, "userNotifications": {"a": {"id": 1, "code": 1, "params": ""},
                                                "b": {"id": 1, "code": 2, "params": ""}}})",
         "userNotifications/b/id"},
        {R"({"coins": 20, "achievements": {"a": 5}})", "achievements/a"},
    };
    for (const auto& c : cases) {
        facade->sent.clear();
        // Errors pile up over the cases, so each one checks that the log grew by exactly one line.
        const auto errors = Errors().size();
        EXPECT_NO_THROW(Parse(c.reply)) << c.reply;
        ASSERT_EQ(Errors().size(), errors + 1) << c.reply;
        // The closing quote is part of the searched text, so a longer path that merely starts with
        // the expected one does not match.
        EXPECT_NE(Errors().back().find(std::string("The player's data was not stored: the value of \"") +
                                       c.key + "\""),
                  std::string::npos)
            << Errors().back();
        // Even the notices that go out with every successful store must be missing, which shows
        // that the pass stopped before storing.
        EXPECT_TRUE(ChangeKeys().empty()) << c.reply;
        EXPECT_EQ(player->GetCoins(), 10) << c.reply;
        EXPECT_EQ(player->GetStarsCount(), 3) << c.reply;
    }
    // The next reply goes through as usual.
    Parse(R"({"coins": 20})");
    // A failed pass must leave nothing behind that blocks the next one.
    EXPECT_EQ(player->GetCoins(), 20);
}

TEST_F(PlayerParseChainTest, AMissingDictionaryIsLoggedAndChangesNothing) {
    // A default RawDictionary stands for no dictionary at all, which is not the same as an empty
    // one.
    facade->SendNotice(PlayerNoticeKey::PrepareToParsePlayer, RawDictionary());
    // Errors gives the whole log line with its time, level and source, where ErrorMessages gives
    // the message alone. The exact time can be compared because the log's clock stands still in
    // these tests.
    EXPECT_EQ(Errors(), (Strings{"03:07:09 - [E] ParseProjectPlayerCommands::Execute - Raw data is null"}));
    EXPECT_EQ(ChangeKeys(), Strings{});
}

}  // namespace
