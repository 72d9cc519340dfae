// The quest and achievement records through the data-file converter: the packaged catalogue
// files are written in this form and read back at start-up.
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Quests/API/QuestData.h"
#include "Project/Quests/API/QuestNotices.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

namespace {

namespace json = boost::json;
using Engine::LocalStorage::FromJson;
using Engine::LocalStorage::ToJson;
using Project::Achievements::AchievementData;
using Project::Quests::QuestData;

// Fills a record, converts it to JSON and back, and compares the fields, so a field lost or
// renamed on one side of the converter shows up. The quest test covers the award object, the
// bracket characters and the open level limit, and the achievement test covers a record without an
// award.
TEST(QuestRecordsTest, AQuestWithAnAwardAndAnOpenIntervalSurvivesTheDataFile) {
    QuestData quest;
    quest.Id = 12;
    quest.Code = "play_rounds";
    quest.Weekdays = {"1", "3"};
    quest.TriggerType = "rounds";
    quest.TriggerValue = 5;
    quest.Award = std::make_shared<json::object>(json::parse(R"({"credits":50})").as_object());
    quest.Active = true;
    quest.LeftBracket = u'[';
    quest.RightBracket = u')';
    quest.LevelFrom = 1;
    quest.LevelTo = QuestData::OpenLevelTo;

    // Going through text, as a file does, also checks that the brackets and the nested award
    // survive being written and parsed.
    const auto back = FromJson<QuestData>(json::parse(json::serialize(ToJson(quest))));

    EXPECT_EQ(back.Id, 12);
    EXPECT_EQ(back.Code, "play_rounds");
    EXPECT_EQ(back.Weekdays, (std::vector<std::string>{"1", "3"}));
    ASSERT_TRUE(back.Award);
    EXPECT_EQ(back.Award->at("credits").as_int64(), 50);
    EXPECT_EQ(back.LeftBracket, u'[');
    EXPECT_EQ(back.RightBracket, u')');
    EXPECT_EQ(back.LevelTo, 32767);
    // LevelsInterval was never filled, so it must come back empty.
    EXPECT_FALSE(back.LevelsInterval);
}

TEST(QuestRecordsTest, AnAchievementSurvivesTheDataFile) {
    AchievementData grade;
    grade.Code = "bingo_bronze";
    grade.Id = 3;
    grade.Value = 10;
    grade.Enabled = true;

    // Converts the JSON value directly, without the text step.
    const auto back = FromJson<AchievementData>(ToJson(grade));

    EXPECT_EQ(back.Code, "bingo_bronze");
    EXPECT_EQ(back.Id, 3);
    EXPECT_EQ(back.Value, 10);
    EXPECT_TRUE(back.Enabled);
    // A missing award must come back as null, not as an empty object.
    EXPECT_FALSE(back.Award);
}

}  // namespace
