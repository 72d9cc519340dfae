// Which quests are offered and running (level, weekday and show-period rules over a set server
// clock), what a round counts, and how the running quests advance and are saved.
#include "Project/Collections/API/ICollectionListProxy.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "QuestTestSupport.h"

#include <gmock/gmock.h>

namespace QuestProgressTest {

using namespace QuestTesting;
using namespace Project::Quests;
using Platform::TimeSpan;
using Project::BingoGame::BoosterType;
using Project::Users::ProjectPlayerQuestData;
using ::testing::ElementsAre;

// Drives the quest rules in two ways: the level, weekday, period and trigger-count rules are
// called directly as static functions, while the later tests send notices through the facade and
// read back the player's records, the spy and the queued save. The catalogue is filled with Offer
// and the player's records with Hold, both before the round or query that reads them. Time comes
// from the fixture's clock, which stands still at Monday noon, so dates compare exactly. This
// epoch value fills the dates of a record that has no real ones, and passed as the last showing it
// means the quest was never shown.
const DateTime kEpoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);

// Builds an active quest that wants 5 rounds within 60 minutes, with its level range cut from the
// text. "[10,20]" has its comma at index 3, so characters 1 to 2 give 10 and the part between
// comma and last bracket gives 20. An upper limit of "~" becomes OpenLevelTo. The text needs
// one-character brackets and no spaces around "~".
QuestData Quest(std::int32_t id, const char* interval = "[1,~)") {
    QuestData quest;
    quest.Id = id;
    quest.Code = "q" + std::to_string(id);
    quest.Active = true;
    quest.TriggerType = "rounds";
    quest.TriggerValue = 5;
    quest.QuestTimeMinutes = 60;
    quest.LeftBracket = static_cast<char16_t>(interval[0]);
    const std::string text(interval);
    const auto comma = text.find(',');
    quest.LevelFrom = std::stoi(text.substr(1, comma - 1));
    const std::string upper = text.substr(comma + 1, text.size() - comma - 2);
    quest.LevelTo = upper == "~" ? QuestData::OpenLevelTo : std::stoi(upper);
    quest.RightBracket = static_cast<char16_t>(text.back());
    return quest;
}

// A record with no flag set counts as running. Tests that need a completed, expired or awarded one
// set the flag on the returned copy.
ProjectPlayerQuestData Record(std::int32_t id, std::int32_t value = 0) {
    ProjectPlayerQuestData record;
    record.QuestId = id;
    record.Value = value;
    record.StartedDate = record.CompletedDate = kEpoch;
    return record;
}

class QuestProgressTest : public QuestFixture {
protected:
    // The base set-up comes first because the spy binds to the facade it prepares.
    void SetUp() override {
        QuestFixture::SetUp();
        spy.BindSimple(*facade, Project::Users::ProjectPlayerNoticeKey::QuestsUpdated);
    }
    // The order of these calls is the catalogue order that the query must keep.
    void Offer(const QuestData& quest) { quests->SetData(quest.Id, quest); }
    // Replaces the player's whole quest map, so records from an earlier call are gone. With a
    // repeated id the last record wins. Tests that count notices clear the spy after this call.
    void Hold(const std::vector<ProjectPlayerQuestData>& records) {
        auto map = std::make_shared<Project::Users::QuestMap>();
        for (const auto& record : records) (*map)[record.QuestId] = record;
        player->SetQuests(map);
    }
    // The notice is question and answer in one: the handler fills the lists of the shared object
    // before SendNotice returns, so the caller can read them at once.
    std::shared_ptr<QuestConditionNotice> Check() {
        auto query = std::make_shared<QuestConditionNotice>();
        facade->SendNotice(QuestNoticeKey::CheckQuestConditions, query);
        return query;
    }
    static std::vector<std::int32_t> Ids(const QuestList& list) {
        std::vector<std::int32_t> ids;
        for (const auto& quest : list) ids.push_back(quest.Id);
        return ids;
    }
    void Round(const QuestTriggersNotice& notice) {
        facade->SendNotice(QuestNoticeKey::ParseQuestsTriggers, notice);
    }
    // Returns a copy, so a value taken before a further round stays as it was. The id must be
    // held, since the found pointer is dereferenced unchecked.
    ProjectPlayerQuestData Held(std::int32_t id) { return *player->GetQuests()->Find(id); }
};

TEST_F(QuestProgressTest, TheLevelRuleFollowsTheBrackets) {
    struct Case {
        const char* interval;
        std::int32_t level;
        bool admitted;
    };
    // Both ends are tried with a square and a round bracket: level 10 is inside "[10,20]" and
    // "[5,10]" but outside "(10,20]" and "[5,10)". The open range stores 32767 as its upper limit
    // and ends in a round bracket, so 32766 is the last level admitted.
    for (const Case& c : {Case{"[10,20]", 10, true}, Case{"(10,20]", 10, false}, Case{"[5,10)", 10, false},
                          Case{"[5,10]", 10, true}, Case{"[1,~)", 1, true}, Case{"[1,~)", 32766, true},
                          Case{"[1,~)", 32767, false}})
        EXPECT_EQ(CheckQuestConditionCommand::CheckLevelCondition(Quest(1, c.interval), c.level), c.admitted)
            << c.interval << " at " << c.level;
    // Without an interval the zeros admit no level.
    QuestData open = Quest(1);
    open.LeftBracket = open.RightBracket = 0;
    open.LevelFrom = open.LevelTo = 0;
    EXPECT_FALSE(CheckQuestConditionCommand::CheckLevelCondition(open, 1));
}

TEST_F(QuestProgressTest, TheWeekdayRuleNeedsTheDayAndADaySinceTheLastCompletion) {
    const DateTime monday = clock->now;
    struct Case {
        std::vector<std::string> days;
        DateTime now;
        std::optional<TimeSpan> completedAgo;  // none: no record
        bool allowed;
    };
    // The two spans lie on either side of the limit: exactly 24 hours since the completion is
    // enough, 23 hours is not.
    const TimeSpan hours23(0, 23, 0, 0), hours24(1, 0, 0, 0);
    // Days are matched as text against the weekday number, Monday being "1". Tuesday fails for
    // {"1", "3"} and Wednesday passes, but " 3" with its blank does not match. "all" and an empty
    // list skip the day and also the 24-hour wait, whereas a list holding one empty string names
    // no day and refuses.
    for (const Case& c :
         {Case{{"1", "3"}, monday, std::nullopt, true}, Case{{"1", "3"}, monday, hours24, true},
          Case{{"1", "3"}, monday, hours23, false}, Case{{"1", "3"}, monday.AddDays(1), {}, false},
          Case{{"1", "3"}, monday.AddDays(2), {}, true}, Case{{" 3"}, monday.AddDays(2), {}, false},
          Case{{"all"}, monday, hours23, true}, Case{{}, monday, hours23, true},
          Case{{""}, monday, {}, false}}) {
        QuestData quest = Quest(1);
        quest.Weekdays = c.days;
        ProjectPlayerQuestData record = Record(1);
        if (c.completedAgo) record.CompletedDate = c.now - *c.completedAgo;
        // A row without a completion passes a null record, which is how the rule is told that the
        // player never held the quest.
        EXPECT_EQ(CheckQuestConditionCommand::CheckWeekdaysCondition(quest, c.now,
                                                                     c.completedAgo ? &record : nullptr),
                  c.allowed)
            << testing::PrintToString(c.days) << " on day " << static_cast<int>(c.now.DayOfWeek());
    }
}

TEST_F(QuestProgressTest, TheShowPeriodRuleCountsWholeDaysAndHoldsBackAQuestThatJustExpired) {
    const DateTime now = clock->now;
    struct Case {
        const char* what;
        std::int32_t period;
        TimeSpan shownAgo;
        bool startedAndExpired;
        TimeSpan endAgo;  // from the end time (start + 60 minutes) to now
        bool allowed;
    };
    const TimeSpan none;
    // A showing 2 days ago is too recent for a period of 3, and 3 days is enough. A showing 10
    // hours ago is zero whole days, so the quest may stay visible, unless it has expired with its
    // end 2 hours away on either side of now. An end 2 days back no longer holds it back, and a
    // period of 0 switches the rule off.
    for (const Case& c :
         {Case{"2 days of 3", 3, TimeSpan(2, 0, 0, 0), false, none, false},
          Case{"3 days of 3", 3, TimeSpan(3, 0, 0, 0), false, none, true},
          Case{"10 hours, running", 3, TimeSpan(0, 10, 0, 0), false, none, true},
          Case{"10 hours, expired 2 hours ago", 3, TimeSpan(0, 10, 0, 0), true, TimeSpan(0, 2, 0, 0), false},
          Case{"10 hours, ends in 2 hours", 3, TimeSpan(0, 10, 0, 0), true, TimeSpan(0, -2, 0, 0), false},
          Case{"10 hours, expired 2 days ago", 3, TimeSpan(0, 10, 0, 0), true, TimeSpan(2, 0, 0, 0), true},
          Case{"no period", 0, TimeSpan(0, 1, 0, 0), true, TimeSpan(0, 1, 0, 0), true}}) {
        QuestData quest = Quest(1);
        quest.ShowPeriod = c.period;
        ProjectPlayerQuestData record = Record(1);
        if (c.startedAndExpired) {
            record.Expired = true;
            // Works back from the wanted end to the start, an hour being the quest's 60 minutes.
            // With an end 2 hours ago at noon, the start is 09:00 and the end 10:00; with -2 hours
            // the start is 13:00 and the end 14:00.
            record.StartedDate = now - c.endAgo - TimeSpan(0, 1, 0, 0);
        }
        EXPECT_EQ(CheckQuestConditionCommand::CheckPeriodCondition(quest, now - c.shownAgo, now, record),
                  c.allowed)
            << c.what;
        // "all" days skip the period rule, and a quest never shown passes it.
        quest.Weekdays = {"all"};
        EXPECT_TRUE(CheckQuestConditionCommand::CheckPeriodCondition(quest, now - c.shownAgo, now, record))
            << c.what;
        // The days are cleared again so that the last check passes because of the epoch date and
        // not because of "all".
        quest.Weekdays = {};
        EXPECT_TRUE(CheckQuestConditionCommand::CheckPeriodCondition(quest, kEpoch, now, record)) << c.what;
    }
}

TEST_F(QuestProgressTest, TheQueryKeepsCatalogueOrderAndListsRunningQuestsOnly) {
    EXPECT_TRUE(Check()->AllowedList.empty());  // an empty catalogue
    // The ids are out of numeric order, so a list sorted by id would fail the test.
    for (const std::int32_t id : {5, 3, 9, 4, 7, 8}) Offer(Quest(id));
    QuestData inactive = Quest(6);
    inactive.Active = false;
    Offer(inactive);
    Offer(Quest(2, "[11,20]"));  // above the player's level
    ProjectPlayerQuestData done = Record(9), expired = Record(4), awarded = Record(7);
    done.Completed = true;
    expired.Expired = true;
    awarded.Awarded = awarded.Completed = true;
    // Quest 6 has a running record but is inactive, which keeps it out of both lists. Quest 8 has
    // no record and is still allowed.
    Hold({Record(3, 2), done, expired, awarded, Record(6)});

    const auto query = Check();
    // Completed quest 9 and expired quest 4 stay allowed, while awarded quest 7 drops out. Of
    // these only quest 3 is running.
    EXPECT_THAT(Ids(query->AllowedList), ElementsAre(5, 3, 9, 4, 8));
    EXPECT_THAT(Ids(query->ActiveList), ElementsAre(3));
}

TEST_F(QuestProgressTest, ARoundYieldsItsCountsPerTriggerType) {
    using Map = std::vector<std::pair<std::string, std::int32_t>>;
    // Copies the result into a vector of pairs, so the comparison covers the order of the entries
    // as well as their counts.
    const auto counts = [](const QuestTriggersNotice& notice, bool collection = false) {
        Map map;
        for (const auto& [name, count] : ParseQuestsTriggersCommand::Triggers(notice, collection))
            map.emplace_back(name, count);
        return map;
    };
    const auto places = [](std::vector<std::int32_t> list) {
        return std::make_shared<std::vector<std::int32_t>>(list);
    };
    const auto boosters = [](std::vector<BoosterType> list) {
        return std::make_shared<std::vector<BoosterType>>(list);
    };

    // Two bingos in places 2 and 5 give no first_place entry.
    EXPECT_EQ(counts({2, 0, places({2, 5}), nullptr}),
              (Map{{"rounds", 1}, {"bingo_per_round", 2}, {"bingo", 2}}));
    // ColumnDaub has no trigger of its own and shows up only in the total: two double daubs and
    // one column daub make 3 boosters.
    EXPECT_EQ(counts({0, 0, nullptr,
                      boosters({BoosterType::DoubleDaub, BoosterType::DoubleDaub, BoosterType::ColumnDaub})}),
              (Map{{"rounds", 1}, {"use_double_daub", 2}, {"use_boosters", 3}}));
    // An empty booster list adds no entry at all, not one with a count of zero.
    EXPECT_EQ(counts({1, 0, places({1}), boosters({})}),
              (Map{{"rounds", 1}, {"first_place", 1}, {"bingo_per_round", 1}, {"bingo", 1}}));
    // The 17 is the id of the won item, not an amount, so it counts as one item.
    EXPECT_EQ(counts({0, 17, places({}), nullptr}), (Map{{"rounds", 1}, {"collection_items", 1}}));
    EXPECT_EQ(counts({0, 17, nullptr, nullptr}, true),
              (Map{{"rounds", 1}, {"collection_items", 1}, {"collection", 1}}));
    // Five of the six boosters have their own trigger. GiftBox adds only to use_boosters, which
    // therefore reaches 6.
    EXPECT_EQ(counts({0, 0, nullptr,
                      boosters({BoosterType::SingleDaub, BoosterType::CoinReward, BoosterType::CreditReward,
                                BoosterType::InstantWin, BoosterType::DoublePayout, BoosterType::GiftBox})}),
              (Map{{"rounds", 1},
                   {"use_single_daub", 1},
                   {"use_coin_reward", 1},
                   {"use_credit_reward", 1},
                   {"use_instant_win", 1},
                   {"use_double_payout", 1},
                   {"use_boosters", 6}}));
}

// The collection catalogue's answer, as the collections feature gives it: the round's item
// completes the active episode when it is the one the player still misses.
class FakeCollections : public Quillon::Patterns::Proxy<int>,
                        public Project::Collections::ICollectionListProxy {
public:
    std::int32_t completingEpisode = 0;
    // The active episodes passed to IsCollectionCompleted, in call order, so a test can also prove
    // that no question was asked.
    std::vector<std::int32_t> asked;
    // The lookups report nothing found and leave their output arguments untouched.
    bool TryGetEpisode(std::int32_t, Project::Collections::EpisodeData&) const override { return false; }
    bool TryGetEpisode(std::string_view, Project::Collections::EpisodeData&) const override { return false; }
    bool TryGetEpisode(std::int32_t, Project::Collections::EpisodeData&,
                       Project::Collections::CollectionData&) const override {
        return false;
    }
    bool TryGetCollection(std::string_view, Project::Collections::CollectionData&) const override {
        return false;
    }
    bool TryGetCollection(std::int32_t, Project::Collections::CollectionData&) const override {
        return false;
    }
    bool HasAllowedEpisode(std::string_view, std::int32_t) const override { return false; }
    bool HasEpisodeEnable() const override { return false; }
    void UpdateOpenedUntilOnEpisodes(std::int32_t, std::int64_t) override {}
    bool IsCollectionCompleted(std::int32_t activeEpisode,
                               const Project::Users::CollectionMap*) const override {
        // The interface makes this method const, yet the call must be recorded. Casting const away
        // is allowed here because the test creates the object as non-const.
        const_cast<FakeCollections*>(this)->asked.push_back(activeEpisode);
        return activeEpisode == completingEpisode;
    }
    std::vector<Project::Collections::CollectionData> Collections() const override { return {}; }
};

TEST_F(QuestProgressTest, AWonItemCountsACollectionOnlyWhenItCompletesTheActiveEpisode) {
    QuestData items = Quest(1), collection = Quest(2);
    items.TriggerType = "collection_items";
    collection.TriggerType = "collection";
    Offer(items);
    Offer(collection);
    Hold({Record(1), Record(2)});

    Round({0, 17, nullptr, nullptr});  // no catalogue: the item counts, the collection does not
    EXPECT_EQ(Held(1).Value, 1);
    EXPECT_EQ(Held(2).Value, 0);

    auto collections = std::make_shared<FakeCollections>();
    collections->completingEpisode = 4;
    // Registered under the interface's key, not the fake's own type, so that code asking for the
    // interface finds it.
    facade->RegisterProxy(Quillon::TypeKey::Of<Project::Collections::ICollectionListProxy>(), collections);
    player->SetActiveEpisode(3);
    // Episode 3 is active but 4 is the one being completed, so the item counts and the collection
    // does not.
    Round({0, 17, nullptr, nullptr});
    EXPECT_EQ(Held(2).Value, 0);
    player->SetActiveEpisode(4);
    Round({0, 17, nullptr, nullptr});
    EXPECT_EQ(Held(2).Value, 1);
    Round({0, 0, nullptr, nullptr});  // no item won: the catalogue is not asked
    // The first round came before the catalogue was registered and the last won no item, which
    // leaves two questions.
    EXPECT_THAT(collections->asked, ElementsAre(3, 4));
    // Three of the four rounds won an item, and 3 is below the target of 5, so the quest kept
    // running throughout.
    EXPECT_EQ(Held(1).Value, 3);
}

TEST_F(QuestProgressTest, ARoundCompletesAQuestThatReachesItsTargetAndSavesTheChangedRecords) {
    Offer(Quest(5));  // rounds, target 5
    QuestData bingo = Quest(6);
    bingo.TriggerType = "bingo";
    Offer(bingo);
    QuestData daubs = Quest(8);
    daubs.TriggerType = "use_double_daub";
    Offer(daubs);
    // Standing at 4 of 5, this quest is completed by the single round below.
    ProjectPlayerQuestData started = Record(5, 4);
    started.StartedDate = DateTime(2019, 1, 7, 11, 0, 0, DateTimeKind::Utc);
    Hold({started, Record(6, 3), Record(8, 1)});
    spy.Clear();

    Round({4, 0, nullptr, nullptr});  // 4 bingos: 3 + 4 is capped at 5

    const ProjectPlayerQuestData done = Held(5);
    EXPECT_TRUE(done.Completed);
    EXPECT_EQ(done.Value, 5);
    EXPECT_EQ(done.CompletedDate, clock->now);
    EXPECT_EQ(done.StartedDate, started.StartedDate);
    EXPECT_TRUE(Held(6).Completed);
    EXPECT_EQ(Held(6).Value, 5);
    EXPECT_EQ(Held(8).Value, 1);  // no double daub in the round
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(5, 6));
    EXPECT_EQ(spy.Keys().size(), 1u);  // QuestsUpdated once

    // The save is only queued by the round. These frames send it.
    Flush();
    ASSERT_THAT(Actions(), ElementsAre("saveUserQuests"));
    // The whole text is compared, so it also proves that unchanged quest 8 is left out and that
    // dates are written as UTC with a closing Z.
    EXPECT_EQ(
        Field("quests"),
        R"([{"QuestId":5,"Value":5,"Completed":true,"StartedDate":"2019-01-07T11:00:00Z","CompletedDate":)"
        R"("2019-01-07T12:00:00Z","Awarded":false,"Expired":false},{"QuestId":6,"Value":5,"Completed":true,)"
        R"("StartedDate":"1970-01-01T00:00:00Z","CompletedDate":"2019-01-07T12:00:00Z","Awarded":false,)"
        R"("Expired":false}])");
    EXPECT_EQ(Field("ak"), "key-1");

    // Nothing running changes: no save, no notice.
    spy.Clear();
    // Quests 5 and 6 are complete and no longer count, and quest 8 needs a double daub that this
    // round lacks.
    Round({0, 0, nullptr, nullptr});
    Flush();
    // The one request is still the save from the first round.
    EXPECT_EQ(transport->Sent().size(), 1u);
    EXPECT_TRUE(spy.Empty());
}

TEST_F(QuestProgressTest, AQuestOfQuestsCountsTheCompletionsAndIsSavedButNotKept) {
    QuestData rounds = Quest(1);
    rounds.TriggerValue = 1;
    QuestData other = Quest(2);
    other.TriggerValue = 1;
    QuestData ofQuests = Quest(3);
    ofQuests.TriggerType = "quests";
    ofQuests.TriggerValue = 3;
    Offer(rounds);
    Offer(other);
    Offer(ofQuests);
    // Quest 3 starts at 1 of 3. One round completes quests 1 and 2, whose target is 1, and these
    // two completions bring it to 3.
    Hold({Record(1), Record(2), Record(3, 1)});

    Round({0, 0, nullptr, nullptr});

    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(1, 2, 3));
    EXPECT_EQ(Held(3).Value, 1);  // the player's map keeps the old record
    EXPECT_FALSE(Held(3).Completed);
    Flush();
    // The finished count of 3 is seen in the saved form, not in the player's map.
    EXPECT_THAT(Field("quests"), testing::HasSubstr(R"({"QuestId":3,"Value":3,"Completed":true,)"));
}

TEST_F(QuestProgressTest, ANullTriggerMapIsRefusedWithOneErrorLine) {
    Offer(Quest(1));
    Hold({Record(1)});
    // The null pointer has the type the handler expects, so the notice is delivered and the
    // handler itself must refuse the body.
    facade->SendNotice(QuestNoticeKey::CheckQuestComplete, QuestTriggerMapPtr());
    EXPECT_EQ(CountLogged("E", "Event's body has an incorrect format"), 1);
    EXPECT_EQ(Held(1).Value, 0);
}

}  // namespace QuestProgressTest
