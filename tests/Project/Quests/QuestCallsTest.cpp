// The quest calls: their forms, the refused payloads, what each reply changes, the per-minute
// reload, and a collect reply that removes only what its own request carried.
#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Quests/Impl/Model/QuestsApiService.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "QuestTestSupport.h"

#include <gmock/gmock.h>

namespace QuestCallsTest {

using namespace QuestTesting;
using namespace Project::Quests;
using Project::Users::ProjectPlayerQuestData;
using ::testing::ElementsAre;

// The completion date of a quest that has not been completed, both in what is saved and in what a
// reply without that date yields.
const DateTime kEpoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);

// Leaving out idsStart omits the key, while passing an empty list sends an empty one. The show
// call needs this difference: it refuses a missing key but accepts an empty list.
QuestIdsParametersPtr Ids(std::vector<std::int32_t> ids,
                          std::optional<std::vector<std::int32_t>> idsStart = {}) {
    auto parameters = std::make_shared<QuestIdsParameters>();
    (*parameters)["ids"] = std::move(ids);
    if (idsStart) (*parameters)["idsStart"] = std::move(*idsStart);
    return parameters;
}

// Each test puts quests on the player, sends a request notice, answers it through the transport
// and then compares the player's quests and completed list. Flush lets the queued requests go out,
// so it must come before a reply. The spy listens only for QuestsUpdated, which is why counting
// its keys counts the updates.
class QuestCallsTest : public QuestFixture {
protected:
    void SetUp() override {
        QuestFixture::SetUp();
        spy.BindSimple(*facade, Project::Users::ProjectPlayerNoticeKey::QuestsUpdated);
    }
    // Taking the pointer type lets a test pass nullptr and still send a payload of the type the
    // call expects.
    void Send(const Quillon::NoticeKey& key, const QuestIdsParametersPtr& parameters) {
        facade->SendNotice(key, parameters);
        Flush();
    }
    // Completion is held twice, as a flag in each record and as a list of ids, and both are set
    // here so that they agree. Whatever the player held before is replaced.
    void Hold(std::vector<std::int32_t> ids, std::vector<std::int32_t> completed) {
        auto map = std::make_shared<Project::Users::QuestMap>();
        for (const auto id : ids) {
            ProjectPlayerQuestData record;
            record.QuestId = id;
            record.Completed = std::find(completed.begin(), completed.end(), id) != completed.end();
            (*map)[id] = record;
        }
        player->SetQuests(map);
        player->SetCompletedQuests(std::make_shared<Project::Users::CompletedQuestList>(completed));
    }
    // The ids come in the order of the map, which is that of insertion: Hold with 3, 9, 4 followed
    // by the removal of 3 gives 9, 4.
    std::vector<std::int32_t> HeldIds() {
        std::vector<std::int32_t> ids;
        const auto held = player->GetQuests();
        for (const auto& [id, record] : *held) ids.push_back(id);
        return ids;
    }
};

TEST_F(QuestCallsTest, EachCallSendsItsActionWithItsFieldsAndTheAuthKey) {
    using Config = QuestsApiConfig;
    // The first two calls take no payload and wait for the flush inside the next Send; the order
    // of sending is kept.
    facade->SendNotice(Config::LoadQuests().RequestNoticeKey());
    facade->SendNotice(Config::StartQuests().RequestNoticeKey());
    Send(Config::CheckExpireQuests().RequestNoticeKey(), Ids({12, 15}));
    // An empty list is a valid payload and goes out as "[]", unlike a payload without the key.
    Send(Config::CollectQuestsReward().RequestNoticeKey(), Ids({}));
    Send(Config::ShowQuests().RequestNoticeKey(), Ids({1, 2, 3}, std::vector<std::int32_t>{2}));
    auto save = std::make_shared<SaveQuestsParameters>();
    ProjectPlayerQuestData record;
    record.QuestId = 5;
    record.Value = 4;
    record.StartedDate = DateTime(2019, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    record.CompletedDate = kEpoch;
    (*save)["quests"] = {record};
    facade->SendNotice(Config::SaveUserQuests().RequestNoticeKey(), save);
    Flush();

    ASSERT_THAT(Actions(), ElementsAre("loadQuests", "startQuests", "checkExpireQuests",
                                       "collectQuestsReward", "showQuests", "saveUserQuests"));
    // The index of SentFields follows the order of the actions checked above, so a call added in
    // between shifts the ones after it.
    EXPECT_EQ(Field(SentFields(2), "ids"), "[12,15]");
    EXPECT_EQ(Field(SentFields(3), "ids"), "[]");
    EXPECT_EQ(Field(SentFields(4), "ids"), "[1,2,3]");
    EXPECT_EQ(Field(SentFields(4), "idsStart"), "[2]");
    EXPECT_EQ(Field(SentFields(5), "quests"),
              R"([{"QuestId":5,"Value":4,"Completed":false,"StartedDate":"2019-01-01T00:00:00Z",)"
              R"("CompletedDate":"1970-01-01T00:00:00Z","Awarded":false,"Expired":false}])");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Field(SentFields(i), "ak"), "key-1") << i;
    std::vector<std::string> names;
    for (const auto& [name, value] : SentFields(4)) names.push_back(name);
    // The order of the form is checked too: the common fields, then the action, then its
    // parameters as they were put in, and the auth key at the end.
    EXPECT_THAT(names,
                ElementsAre("v", "network", "lang", "vendor", "cpv", "action", "ids", "idsStart", "ak"));
    // Fractions of a second appear only when there are any.
    EXPECT_EQ(QuestsApiService::DateText(DateTime(2019, 1, 1, 0, 0, 0, 250, DateTimeKind::Utc)),
              "2019-01-01T00:00:00.25Z");
}

// The null payload and the one without "ids" share a warning, hence the count of 2. The show call
// has its own text because it needs both keys.
TEST_F(QuestCallsTest, APayloadWithoutItsKeysIsRefusedWithAWarningAndSendsNothing) {
    using Config = QuestsApiConfig;
    Send(Config::CheckExpireQuests().RequestNoticeKey(), nullptr);
    Send(Config::CollectQuestsReward().RequestNoticeKey(), std::make_shared<QuestIdsParameters>());
    Send(Config::ShowQuests().RequestNoticeKey(), Ids({1}));
    facade->SendNotice(Config::SaveUserQuests().RequestNoticeKey(), std::make_shared<SaveQuestsParameters>());
    Flush();
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_EQ(CountLogged("W", "The parameters are null or don't contain \"ids\" key"), 2);
    EXPECT_EQ(CountLogged("W", "The parameters are null or don't contain \"ids\" and/or \"idsStart\" keys"),
              1);
    EXPECT_EQ(CountLogged("W", "The parameters are null or don't contain \"quests\" key"), 1);
}

TEST_F(QuestCallsTest, TheShowReplyMergesItsRecordsAndTheReloadsFollow) {
    // Quest 3 does not occur in the reply, so finding it afterwards proves a merge and not a
    // replacement.
    Hold({3}, {});
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), Ids({7, 8}, std::vector<std::int32_t>{7, 8}));
    spy.Clear();
    // The records cover the accepted forms: numbers, a count given as text, and flags that are
    // absent, 1 or 2. "c" has no quest id and "d" is no object, so neither gives a record.
    Reply(R"({"startQuests":{"a":{"idQuests":7,"added":1546300800,"count":0},
                             "b":{"idQuests":8,"count":"2","completed":1,"completedDate":1546304400,"awarded":2,"expired":1},
                             "c":{"count":1},"d":5}})");
    const auto held = player->GetQuests();
    ASSERT_TRUE(held->Find(7) && held->Find(8) && held->Find(3));
    const ProjectPlayerQuestData seven = *held->Find(7);
    // 1546300800 is in Unix seconds and stands for midnight UTC on 1 January 2019.
    EXPECT_EQ(seven.StartedDate, DateTime(2019, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(seven.Value, 0);
    EXPECT_FALSE(seven.Completed || seven.Awarded || seven.Expired);
    EXPECT_EQ(seven.CompletedDate, kEpoch);
    const ProjectPlayerQuestData eight = *held->Find(8);
    EXPECT_TRUE(eight.Completed);
    EXPECT_FALSE(eight.Awarded);  // only exactly 1 counts
    EXPECT_TRUE(eight.Expired);
    EXPECT_EQ(eight.Value, 2);
    // Two records were merged, yet the update is announced once for the whole reply.
    EXPECT_EQ(spy.Keys().size(), 1u);

    // The same records again change nothing and announce nothing.
    spy.Clear();
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), Ids({7}, std::vector<std::int32_t>{}));
    Reply(R"({"startQuests":{"a":{"idQuests":7,"added":1546300800,"count":0}}})");
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), Ids({7}, std::vector<std::int32_t>{}));
    // A list where an object is expected is passed over without touching the player or announcing
    // anything.
    Reply(R"({"startQuests":[1]})");
    EXPECT_TRUE(spy.Empty());

    // The expiry check reloads the catalogue; the reload's body goes to the catalogue.
    Send(QuestsApiConfig::CheckExpireQuests().RequestNoticeKey(), Ids({7}));
    Reply(R"({"expired":[7]})");
    // The reply to the expiry check only queues the reload; this flush sends it, so that the next
    // reply answers "loadQuests".
    Flush();
    EXPECT_EQ(Actions().back(), "loadQuests");
    Reply(R"({"quests":{"x":{"code":"rounds_1","id":7}}})");
    EXPECT_EQ(quests->GetData(7).Code, "rounds_1");

    // Every minute of the server clock reloads it too.
    const auto before = transport->Sent().size();
    // The count is compared because "loadQuests" is already the last action, so its name alone
    // would not show a second reload.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EveryMinute, clock->now);
    Flush();
    EXPECT_EQ(transport->Sent().size(), before + 1);
    EXPECT_EQ(Actions().back(), "loadQuests");
}

TEST_F(QuestCallsTest, AnErrorReplyOnlyLogsAWarning) {
    Hold({3}, {3});
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({3}));
    Reply(R"({"error":{"code":"QUEST","message":"not now"}})");
    Send(QuestsApiConfig::CheckExpireQuests().RequestNoticeKey(), Ids({3}));
    Reply(R"({"error":{"code":"QUEST","message":"not now"}})");
    // Without this flush a reload wrongly queued by the failed expiry check would stay unseen in
    // the list of actions.
    Flush();
    EXPECT_THAT(Actions(), ElementsAre("collectQuestsReward", "checkExpireQuests"));
    EXPECT_EQ(CountLogged("W", "code:QUEST"), 2);
    EXPECT_THAT(HeldIds(), ElementsAre(3));
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(3));
}

// A quest completed while the collect request is in flight was not paid: the reply keeps it.
TEST_F(QuestCallsTest, TheCollectReplyRemovesOnlyTheQuestsItsRequestsCarried) {
    Hold({3, 9, 4}, {3, 9});
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({3, 9}));
    // Quest 4 joins the completed list after the request has left with 3 and 9. Clearing the whole
    // list on the reply would lose it without an award.
    auto completed = player->GetCompletedQuests();
    completed->push_back(4);  // a round ends meanwhile
    player->SetCompletedQuests(completed);
    spy.Clear();

    Reply(R"({"awards":{"3":{"credits":10},"9":{"credits":10}}})");
    EXPECT_THAT(HeldIds(), ElementsAre(4));
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(4));
    // Both quests leave in one update, so one notice is expected and not one for each id.
    EXPECT_EQ(spy.Keys().size(), 1u);
}

// Two collect requests in flight: each reply pays for its own request's ids only, so the other
// request's quest stays completed until its reply, and stays when that reply fails.
TEST_F(QuestCallsTest, OverlappingCollectRequestsEachRemoveOnlyTheirOwnIds) {
    Hold({3, 9, 4}, {3, 9});
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({3}));
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({9}));
    // Both requests must be in flight before the first is answered, or the test would not show
    // that their ids are kept apart.
    ASSERT_EQ(Actions(), (std::vector<std::string>{"collectQuestsReward", "collectQuestsReward"}));
    ASSERT_EQ(Field(SentFields(0), "ids"), "[3]");

    // The reply is addressed by the index of its request, and the frame after it lets the reply be
    // handled.
    AnswerSent(0, MakeHttpResult(200, R"({"awards":{"3":{"credits":10}}})"));
    Frame();
    EXPECT_THAT(HeldIds(), ElementsAre(9, 4));
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(9));

    // A failure of HTTP itself, unlike the error body with which other tests answer, must also
    // leave quest 9 in place.
    AnswerSent(1, MakeHttpResult(500, "busy"));
    Frame();
    EXPECT_THAT(HeldIds(), ElementsAre(9, 4));
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(9));
}

// An error reply removes nothing; a later good reply removes what its own request carried, and
// a request that carried no ids removes nothing.
TEST_F(QuestCallsTest, AnErrorReplyKeepsItsQuestsAndALaterReplyRemovesOnlyItsOwn) {
    Hold({3, 4, 5}, {3, 4});
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({3}));
    Reply(R"({"error":{"code":"BUSY"}})");
    EXPECT_THAT(HeldIds(), ElementsAre(3, 4, 5));
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({4}));
    Reply(R"({"awards":{"4":{"credits":10}}})");
    // Quest 3 stays although a good reply has come since: the ids of the refused request are not
    // carried over to the next one.
    EXPECT_THAT(HeldIds(), ElementsAre(3, 5));
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(3));

    // Quest 3 is still completed at this point, so an empty request that was taken to mean all
    // completed quests would remove it.
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), Ids({}));
    Reply(R"({"awards":{}})");
    EXPECT_THAT(HeldIds(), ElementsAre(3, 5));
}

}  // namespace QuestCallsTest
