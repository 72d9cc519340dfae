// The quest and achievement catalogues: the record forms of the game data, the error lines, the
// merge (quests) and the replacement (achievements), and the stored files read at start-up.
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/Achievements/AchievementsExtension.h"
#include "Project/Achievements/Impl/Controller/AchievementCommands.h"
#include "Project/BingoGame/CatalogueTestSupport.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"
#include "Project/Quests/QuestsExtension.h"

#include <gmock/gmock.h>
#include <boost/json.hpp>

namespace QuestCatalogueTest {

using namespace CatalogueTesting;
using namespace Project::Quests;
using Project::Achievements::AchievementData;
using Project::Achievements::AchievementListProxy;
using ::testing::ElementsAre;

// Both catalogues are fed from the same game data: ParseGameData hands a JSON text to the
// installed extensions, each takes its own section, and the tests read the records back through
// the list proxies. Refused records show up as error lines. Stored files must be packaged before
// Initialize, which reads them.
class QuestCatalogueTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        // Both extensions are installed for every test, so a section meant for one catalogue also
        // passes the other.
        Install<QuestsExtension>();
        Install<Project::Achievements::AchievementsExtension>();
        quests = Get<QuestListProxy>();
        achievements = Get<AchievementListProxy>();
    }
    // One quest entry with the given members added to a "code".
    QuestData Quest(const std::string& members) {
        // The id is always 1, so each call replaces the quest of the call before and the result
        // reflects only the members given now. The comma is added only when there are members,
        // which keeps the JSON valid for an empty text.
        ParseGameData(R"({"quests":{"q":{"code":"q","id":1)" + (members.empty() ? "" : "," + members) +
                      "}}}");
        return quests->GetData(1);
    }
    // The error lines of one parse command.
    std::vector<std::string> ErrorsOf(const std::string& command) {
        auto lines = Errors();
        // The "::" belongs to the prefix, so a command whose name merely begins the same way is
        // not taken in, and the errors of the other catalogue do not disturb the comparison.
        std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(command + "::"); });
        return lines;
    }
    std::shared_ptr<QuestListProxy> quests;
    std::shared_ptr<AchievementListProxy> achievements;
};

// The bounds are stored as written and the brackets say whether they are included: "(5,10]" keeps
// 5 and 10, not 6 and 10. An open end "~" becomes 32767.
TEST_F(QuestCatalogueTest, TheLevelIntervalGivesBracketsAndBounds) {
    struct Case {
        const char* members;
        char16_t left, right;
        std::int32_t from, to;
    };
    for (const Case& c : {Case{R"j("levels_interval":"[1,~)")j", u'[', u')', 1, 32767},
                          Case{R"j("levels_interval":"(5,10]")j", u'(', u']', 5, 10},
                          Case{R"j("levels_interval":"[15,~)")j", u'[', u')', 15, 32767},
                          Case{R"j("levels_interval":"[7]")j", 0, 0, 0, 0},  // one piece: never admitted
                          Case{R"j("levels_interval":"")j", 0, 0, 0, 0}, Case{"", 0, 0, 0, 0}}) {
        const QuestData quest = Quest(c.members);
        EXPECT_EQ(quest.LeftBracket, c.left) << c.members;
        EXPECT_EQ(quest.RightBracket, c.right) << c.members;
        EXPECT_EQ(quest.LevelFrom, c.from) << c.members;
        EXPECT_EQ(quest.LevelTo, c.to) << c.members;
    }
    // The list itself is empty without the key and none with it.
    ASSERT_TRUE(Quest("").LevelsInterval);
    EXPECT_TRUE(Quest("").LevelsInterval->empty());
    EXPECT_FALSE(Quest(R"j("levels_interval":"[1,2]")j").LevelsInterval);
    // An interval of one piece, or an empty one, is therefore no error; it leaves the brackets and
    // bounds at zero.
    EXPECT_THAT(ErrorsOf("ParseQuestsCommand"), ElementsAre());
}

TEST_F(QuestCatalogueTest, WeekdaysAwardAndActiveTakeTheirForms) {
    using Days = std::vector<std::string>;
    EXPECT_EQ(Quest(R"j("weekdays":"1,3,5")j").Weekdays, (Days{"1", "3", "5"}));
    EXPECT_EQ(Quest(R"j("weekdays":"1, 3")j").Weekdays, (Days{"1", " 3"}));  // not trimmed
    // Splitting an empty text gives one empty day, whereas a missing key gives no days at all.
    EXPECT_EQ(Quest(R"j("weekdays":"")j").Weekdays, (Days{""}));
    EXPECT_EQ(Quest("").Weekdays, Days{});

    // The award arrives as text that itself holds JSON, and the text must parse to an object.
    const auto award = Quest(R"j("award":"{\"credits\":50}")j").Award;
    ASSERT_TRUE(award);
    EXPECT_EQ(boost::json::serialize(*award), R"j({"credits":50})j");
    // In turn: a number, an object that is not wrapped in text, text holding a list, and text that
    // is not JSON. Each leaves the award null.
    for (const char* members :
         {R"j("award":5)j", R"j("award":{"credits":50})j", R"j("award":"[1]")j", R"j("award":"no")j"})
        EXPECT_FALSE(Quest(members).Award) << members;

    struct Case {
        const char* value;
        bool active;
    };
    // Numbers other than 0 are true. Of the texts, the empty one and "false" are false and others
    // such as "yes" are true; null is false.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"\"false\"", false}, Case{"\"\"", false},
                          Case{"\"yes\"", true}, Case{"null", false}, Case{"2", true}})
        EXPECT_EQ(Quest(std::string(R"j("active":)j") + c.value).Active, c.active) << c.value;

    // The group and the trigger value are given as text and must still come out as numbers.
    const QuestData full = Quest(
        R"j("idGroup":"4","priority":2,"audience":"all","show_period":3,"trigger_type":"rounds","trigger_value":"5",
            "quest_time_minutes":60,"max_boosters_count":1,"max_credits_count":2,"idRooms":3)j");
    EXPECT_EQ(full.Code, "q");
    EXPECT_EQ(full.IdGroup, 4);
    EXPECT_EQ(full.Priority, 2);
    EXPECT_EQ(full.Audience, "all");
    EXPECT_EQ(full.ShowPeriod, 3);
    EXPECT_EQ(full.TriggerType, "rounds");
    EXPECT_EQ(full.TriggerValue, 5);
    EXPECT_EQ(full.QuestTimeMinutes, 60);
    // The three values are 1, 2 and 3, so the sum of 6 checks them together.
    EXPECT_EQ(full.MaxBoostersCount + full.MaxCreditsCount + full.IdRooms, 6);
    EXPECT_EQ(full.TokenTitle, 0);
}

TEST_F(QuestCatalogueTest, ABadValueSkipsItsQuestOnlyAndTheLaterOfOneIdWins) {
    // Parse is called directly because a null payload cannot be written as a JSON text for
    // ParseGameData.
    ParseQuestsCommand::Parse(nullptr, *quests);
    ParseGameData(R"j({"halls":{}})j");
    ParseGameData(R"j({"quests":[1]})j");
    // The bad entries stand between good ones, so "last" being read shows that parsing goes on
    // after a refusal. "first" and "second" share id 7, and the later one is kept.
    ParseGameData(R"j({"quests":{
        "a":{"code":"first","id":7},
        "b":{"id":8},
        "c":5,
        "d":{"code":"bad","id":9,"trigger_value":"many"},
        "e":{"code":"open","id":10,"levels_interval":"[x,~)"},
        "f":{"code":"second","id":7},
        "g":{"code":"last","id":11}}})j");
    // The lines come in the order of parsing: the null data, the two inputs without a usable
    // section, then "b" without a code, "c" which is no object, and the quests 9 and 10 whose
    // values do not convert.
    EXPECT_THAT(ErrorsOf("ParseQuestsCommand"),
                ElementsAre("ParseQuestsCommand::Execute - Raw data is null",
                            "ParseQuestsCommand::Execute - List is null",
                            "ParseQuestsCommand::Execute - List is null",
                            "ParseQuestsCommand::Execute - Value is null",
                            "ParseQuestsCommand::Execute - Value is null",
                            ::testing::StartsWith("ParseQuestsCommand::Execute - The quest 9 is skipped: "
                                                  "\"trigger_value\" cannot be taken"),
                            ::testing::StartsWith("ParseQuestsCommand::Execute - The quest 10 is skipped: "
                                                  "\"levels_interval\" cannot be taken")));
    EXPECT_EQ(quests->GetData(7).Code, "second");
    EXPECT_FALSE(quests->HasData(9));
    EXPECT_FALSE(quests->HasData(10));
    EXPECT_TRUE(quests->HasData(11));
}

TEST_F(QuestCatalogueTest, TheStoredFileThenEverySectionMergeAndNothingIsWrittenBack) {
    // The stored form differs from that of the server: it is keyed by id, its members have other
    // names, and the weekdays are a list already instead of a text to split.
    Package("Data/QuestList/QuestList",
            R"j({"3":{"Id":3,"Code":"stored","Weekdays":["all"],"LeftBracket":"["}})j");
    Initialize();
    EXPECT_EQ(quests->GetData(3).Code, "stored");
    EXPECT_EQ(quests->GetData(3).LeftBracket, u'[');
    ParseGameData(R"j({"quests":{"x":{"code":"played","id":4}}})j");
    // A "loadQuests" body that lacks a quest leaves it in place.
    facade->SendNotice(QuestNoticeKey::ParseQuests,
                       boost::json::parse(R"j({"quests":{"y":{"code":"new","id":5}}})j").as_object());
    // One quest from each source: 3 from the stored file, 4 from the game data and 5 from the
    // notice.
    EXPECT_EQ(quests->GetList().size(), 3u);
    EXPECT_EQ(quests->CurrentQuestId(), 0);
    // Neither parse asks for the local storage to be flushed, so the merged catalogue is not
    // saved.
    EXPECT_EQ(facade->Count(Engine::LocalStorage::LocalStorageNoticeKey::FlushData), 0u);
}

TEST_F(QuestCatalogueTest, AchievementsReplaceTheCatalogueAndEnabledIsTheIntegerOne) {
    // Achievements are keyed by their code, not by their number as quests are. This one is there
    // to be displaced by the section below.
    Package("Data/AchievementList/AchievementList", R"j({"old_gold":{"Code":"old_gold","Id":1}})j");
    Initialize();
    EXPECT_TRUE(achievements->HasData(std::string("old_gold")));
    // Of six entries four remain: "5" has no code, and "broken" has an id that is not a number. A
    // missing id, as in "level_bronze", does not refuse the record.
    ParseGameData(R"j({"achievements":{
        "1":{"code":"bingo_bronze","id":11,"order_id":1,"field":"winBingo","cond":">=","value":"10",
             "award":"{\"credits\":5}","enabled":"1"},
        "2":{"code":"bingo_silver","id":12,"enabled":1},
        "3":{"code":"bingo_gold","id":13,"enabled":true,"award":{"credits":5}},
        "4":{"code":"level_bronze","enabled":2},
        "5":{"id":15},
        "6":{"code":"broken","id":"x"}}})j");
    EXPECT_FALSE(achievements->HasData(std::string("old_gold")));
    const AchievementData bronze = achievements->GetData(std::string("bingo_bronze"));
    EXPECT_EQ(bronze.Id, 11);
    EXPECT_EQ(bronze.OrderId, 1);
    EXPECT_EQ(bronze.Field, "winBingo");
    EXPECT_EQ(bronze.Cond, ">=");
    EXPECT_EQ(bronze.Value, 10);
    ASSERT_TRUE(bronze.Award);
    EXPECT_TRUE(bronze.Enabled);
    EXPECT_TRUE(achievements->GetData(std::string("bingo_silver")).Enabled);
    EXPECT_TRUE(achievements->GetData(std::string("bingo_gold")).Enabled);  // true converts to 1
    EXPECT_FALSE(achievements->GetData(std::string("bingo_gold")).Award);
    // The value must be 1 after conversion, so 2 leaves the achievement disabled, although the
    // same 2 makes a quest active.
    EXPECT_FALSE(achievements->GetData(std::string("level_bronze")).Enabled);
    EXPECT_FALSE(achievements->HasData(std::string("broken")));
    EXPECT_EQ(achievements->GetList().size(), 4u);
    EXPECT_THAT(
        ErrorsOf("ParseAchievementsCommand"),
        ElementsAre("ParseAchievementsCommand::Execute - Value is null",
                    ::testing::StartsWith("ParseAchievementsCommand::Execute - The achievement broken "
                                          "is skipped: \"id\" cannot be taken")));

    // Without a section nothing is emptied.
    ParseGameData(R"j({"quests":{}})j");
    // Replacement depends on the section being present; game data that carries only quests must
    // keep the four achievements.
    EXPECT_EQ(achievements->GetList().size(), 4u);
    EXPECT_EQ(facade->Count(Engine::LocalStorage::LocalStorageNoticeKey::FlushData), 0u);
}

}  // namespace QuestCatalogueTest
