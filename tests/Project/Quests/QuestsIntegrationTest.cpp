// Quests and achievements against heathmoor-server on a Monday: the offered quests, showing and
// starting them, a round's progress and achievements, collecting once under a cut reply, and
// an expired quest started again. The round's award notices and the popups' requests are sent
// as their senders will send them; the rest is observed with spies and the server's record.
#include "Client/ClientRunner.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Framework/Quillon.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Support/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Quests/Impl/Model/QuestsApiService.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/ShiftedClock.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>

namespace QuestsIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using namespace Project::Quests;
using Project::Achievements::AchievementDataArrayPtr;
using Project::Achievements::AchievementsApiConfig;
using Project::Achievements::ProjectAchievementNoticeKey;
using Project::Users::AchievementArrayPtr;
using Project::Users::IProjectPlayerProxy;
using Project::Users::ProjectPlayerNoticeKey;
using ::testing::ElementsAre;
using SteadyClock = std::chrono::steady_clock;

// Runs the whole client in this process against a local server and follows one player through a
// single long test. Each stage builds on the records, credits and request counts left by the stage
// before, so the stages can't be reordered. Notices sent through the facade start the requests,
// RunUntil turns the engine's frames until an effect appears, and the checks then compare the
// player's state, the spied notices and the requests the server recorded. Client and server have
// separate clocks, and both are set to this moment before the client scene is built.
constexpr std::int64_t kMonday = 1798459200;  // 2026-12-28 12:00:00 UTC

using Seen = TestSupport::RecordedRequest;

class QuestsIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    QuestsIntegrationTest() : InProcessGameTest("quest-device") {}
    void SetUp() override {
        // Set before the base set-up so that what it prepares already reads Monday. The source is
        // shared by the whole process.
        Platform::Clock::SetSource(std::make_shared<TestSupport::ShiftedClockSource>(kMonday));
        InProcessGameTest::SetUp();
    }
    void TearDown() override {
        InProcessGameTest::TearDown();
        // Put back only after the game is torn down, so the game never sees time jump, and later
        // tests get the normal clock again.
        Platform::Clock::ResetSource();
    }

    // The game server's requests of these actions, in arrival order.
    std::vector<Seen> Of(std::initializer_list<std::string_view> actions) {
        return TestSupport::Only(Requests(), "game", actions);
    }
    // Runs until the server has seen `count` requests of the action.
    void AwaitRequests(std::string_view action, std::size_t count) {
        // The count covers the test from its start, not since the last call. The assertion after
        // the wait reports a request that never came, but a failed ASSERT in a helper leaves only
        // the helper, not the test.
        RunUntil(engine, [&] { return Of({action}).size() >= count; });
        ASSERT_GE(Of({action}).size(), count) << action;
    }
    // The handler fills the shared query during SendNotice, so no frames need to run before the
    // lists are read.
    std::shared_ptr<QuestConditionNotice> Conditions() {
        auto query = std::make_shared<QuestConditionNotice>();
        facade->SendNotice(QuestNoticeKey::CheckQuestConditions, query);
        return query;
    }
    static std::vector<std::int32_t> Ids(const QuestList& list) {
        std::vector<std::int32_t> ids;
        for (const auto& quest : list) ids.push_back(quest.Id);
        return ids;
    }
    void Send(const Quillon::NoticeKey& key, std::vector<std::int32_t> ids,
              std::optional<std::vector<std::int32_t>> idsStart = {}) {
        auto parameters = std::make_shared<QuestIdsParameters>();
        (*parameters)["ids"] = std::move(ids);
        // Without start ids the key is left out entirely instead of being sent as an empty list.
        if (idsStart) (*parameters)["idsStart"] = std::move(*idsStart);
        facade->SendNotice(key, parameters);
    }
    // Reloads the player from the round server, as the game does after a paid award.
    void ReloadPlayer() {
        // Remembers how many requests were recorded, so that an updateUserData from before this
        // call can't end the wait.
        const auto before = Requests().size();
        facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        RunUntil(engine, [&] {
            const auto seen = Requests();
            return seen.size() > before &&
                   std::any_of(seen.begin() + static_cast<long>(before), seen.end(),
                               [](const Seen& one) { return one.action == "updateUserData"; });
        });
        // The server records a request before the client has its reply, so further frames are
        // needed before the player's values can be trusted.
        int frames = 0;
        RunUntil(engine, [&] { return ++frames > 30; });  // the reply arrives and is parsed
    }
    int QuestsUpdatedCount() const {
        const auto keys = spy.Keys();
        return static_cast<int>(std::count(keys.begin(), keys.end(), "ProjectPlayerNoticeKey.QuestsUpdated"));
    }
    // Gives an unwanted effect time to appear, since the absence of a notice can't be waited for.
    // With 30, the condition turns true on its 31st check.
    void Idle(int frames) {
        int count = 0;
        RunUntil(engine, [&] { return ++count > frames; });
    }

    // Initialised while the fixture is constructed, which is before SetUp runs.
    Platform::GameEngine& engine = StartEngine();
    std::shared_ptr<Project::ProjectFacade> facade;
    TestSupport::NoticeSpy spy;
};

TEST_F(QuestsIntegrationTest, QuestsAndAchievementsFromTheOfferToTheAwardAndAgainAfterExpiry) {
    // The server's clock must be right before the guest logs in, because the weekday decides which
    // quests are offered.
    ASSERT_EQ(Control("_test/clock", {{"set", std::to_string(kMonday)}}).statusCode, 200);
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    auto base = facade->RetrieveProxy<Engine::Users::IPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    // The player is registered under the engine's interface. The cast gives the project's view of
    // the same object, so credits read through base and quests read through player belong
    // together.
    auto player = std::dynamic_pointer_cast<IProjectPlayerProxy>(base);
    ASSERT_TRUE(player);
    // Bound only once the lobby is reached, so notices from the login are not counted.
    spy.BindSimple(*facade, ProjectPlayerNoticeKey::QuestsUpdated);
    spy.Bind<AchievementDataArrayPtr>(*facade, Project::UI::RewardsNoticeKey::AddAchievementsTab);
    spy.Bind<Engine::Users::PlayerNotice<AchievementArrayPtr>>(*facade,
                                                               ProjectPlayerNoticeKey::AchievementsUpdated);

    // 1. The Monday quests for level 1, in catalogue order; nothing runs yet.
    auto offered = Conditions();
    EXPECT_THAT(Ids(offered->AllowedList), ElementsAre(1, 4, 5, 6, 8));
    EXPECT_TRUE(offered->ActiveList.empty());

    // 2. The available-quests popup shows the first three and starts them.
    spy.Clear();
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), {1, 4, 5}, std::vector<std::int32_t>{1, 4, 5});
    AwaitRequests("showQuests", 1);
    // A recorded request is not yet an answer. The three records appear only when the reply has
    // been handled.
    RunUntil(engine, [&] { return player->GetQuests() && player->GetQuests()->size() == 3; });
    const auto shown = Of({"showQuests"}).at(0);
    EXPECT_EQ(shown.Field("ids"), "[1,4,5]");
    EXPECT_EQ(shown.Field("idsStart"), "[1,4,5]");
    EXPECT_NE(shown.Field("ak"), "<missing>");
    // Three new records are announced by one notice, not three.
    EXPECT_EQ(QuestsUpdatedCount(), 1);
    EXPECT_THAT(Ids(Conditions()->ActiveList), ElementsAre(1, 4, 5));
    spy.Clear();
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), {1, 4, 5}, std::vector<std::int32_t>{1, 4, 5});
    AwaitRequests("showQuests", 2);
    Idle(30);
    EXPECT_EQ(QuestsUpdatedCount(), 0) << "the same records change nothing";

    // 3. A round: one bingo in first place, a double daub.
    using Project::BingoGame::BoosterType;
    facade->SendNotice(
        QuestNoticeKey::ParseQuestsTriggers,
        QuestTriggersNotice{
            1, 0, std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1}),
            std::make_shared<std::vector<BoosterType>>(std::vector<BoosterType>{BoosterType::DoubleDaub})});
    AwaitRequests("saveUserQuests", 1);
    const auto held = player->GetQuests();
    // These are copies, so the expected text below is built from the records as they stood after
    // the round.
    const auto rounds = *held->Find(1), firstPlace = *held->Find(4);
    EXPECT_TRUE(rounds.Completed && firstPlace.Completed);
    EXPECT_THAT(*player->GetCompletedQuests(), ElementsAre(1, 4));
    // Writes a record as the save should contain it. The dates are taken from the player's own
    // records, as the moment of completion isn't known beforehand.
    const auto record = [](const Project::Users::ProjectPlayerQuestData& quest) {
        return R"({"QuestId":)" + std::to_string(quest.QuestId) +
               R"(,"Value":1,"Completed":true,"StartedDate":")" +
               QuestsApiService::DateText(quest.StartedDate) + R"(","CompletedDate":")" +
               QuestsApiService::DateText(quest.CompletedDate) + R"(","Awarded":false,"Expired":false})";
    };
    // Quest 5 is running too but was not changed by this round, so it must be missing from the
    // text.
    EXPECT_EQ(Of({"saveUserQuests"}).at(0).Field("quests"),
              "[" + record(rounds) + "," + record(firstPlace) + "]");

    Project::BingoGame::RoundAwardData award;
    award.Places = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1});
    spy.Clear();
    facade->SendNotice(ProjectAchievementNoticeKey::CalculateAchievements, award);
    AwaitRequests("getNewAchievements", 1);
    RunUntil(engine, [&] {
        return !spy.On<AchievementDataArrayPtr>(Project::UI::RewardsNoticeKey::AddAchievementsTab)
                    .empty();
    });
    // The counters travel as JSON, compressed with zlib and then Base64 encoded, so they are
    // unpacked in the reverse order.
    const auto counters = boost::json::parse(Platform::Codec::ZlibDecompress(
        Platform::Codec::Base64Decode(Of({"getNewAchievements"}).at(0).Field("counters"))));
    const auto own = player->GetAchievementsCounters();
    // The equal size rules out extra counters on the server's side, and the loop then compares the
    // client's counters by name.
    ASSERT_EQ(counters.as_object().size(), own->size());
    for (const auto& [name, counter] : *own) EXPECT_EQ(counters.at(name).as_int64(), counter.Counter) << name;
    EXPECT_EQ(counters.at("winBingo").as_int64(), 1);
    const auto tabs = spy.On<AchievementDataArrayPtr>(Project::UI::RewardsNoticeKey::AddAchievementsTab);
    ASSERT_EQ(tabs.size(), 1u);
    ASSERT_EQ(tabs[0]->size(), 1u);
    EXPECT_EQ(tabs[0]->at(0).Code, "bingo_bronze");
    const auto stored =
        spy.On<Engine::Users::PlayerNotice<AchievementArrayPtr>>(ProjectPlayerNoticeKey::AchievementsUpdated);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].ExternalId, base->GetExternalId());
    spy.Clear();
    // Asking again without a new round must bring no second tab, as the grade was already given.
    facade->SendNotice(AchievementsApiConfig::GetNewAchievements().RequestNoticeKey());
    AwaitRequests("getNewAchievements", 2);
    Idle(30);
    EXPECT_TRUE(
        spy.On<AchievementDataArrayPtr>(Project::UI::RewardsNoticeKey::AddAchievementsTab).empty());

    // 4. The quests tab collects: the first reply is cut after the server paid; the retry and a
    // second request pay nothing more.
    const std::int32_t credits = base->GetCredits();
    ASSERT_EQ(Control("_test/fault", {{"action", "collectQuestsReward"}, {"handled", "1"}, {"drop", "1"}})
                  .statusCode,
              200);
    // Passes a copy of the list, since the player's own list is emptied when the reply arrives.
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), *player->GetCompletedQuests());
    RunUntil(engine, [&] { return player->GetCompletedQuests()->empty(); });
    EXPECT_TRUE(player->GetCompletedQuests()->empty());
    // At least two requests are expected, not exactly two, because the number of retries is not
    // fixed.
    EXPECT_GE(Of({"collectQuestsReward"}).size(), 2u) << "the cut reply was asked again";
    Send(QuestsApiConfig::CollectQuestsReward().RequestNoticeKey(), {1, 4});
    // For the same reason this waits for one more than were seen so far.
    AwaitRequests("collectQuestsReward", Of({"collectQuestsReward"}).size() + 1);
    ReloadPlayer();
    // The awards of 20 and 30 are added once, though the server was asked at least three times:
    // the cut request, its retry and the repeated one.
    EXPECT_EQ(base->GetCredits(), credits + 20 + 30);
    ASSERT_TRUE(player->GetQuests()->Find(1));
    EXPECT_TRUE(player->GetQuests()->Find(1)->Awarded);
    const auto afterCollect = Ids(Conditions()->AllowedList);
    // Collected quests 1 and 4 leave the list. Quest 5 is still running and stays.
    EXPECT_THAT(afterCollect, ElementsAre(5, 6, 8));

    // The profile's achievements tab collects the bronze grade.
    auto achievements = player->GetAchievements();
    ASSERT_EQ(achievements->size(), 1u);
    // The grade is marked as awarded on the client before the request goes out.
    achievements->at(0).Awarded = true;
    player->SetAchievements(achievements);
    // Counted first so that the updateUserData from ReloadPlayer above does not satisfy the wait
    // below.
    const auto beforeAward = Requests().size();
    facade->SendNotice(AchievementsApiConfig::CollectAchievementAward().RequestNoticeKey(),
                       achievements->at(0).Id);
    AwaitRequests("getAwardForAchievements", 1);
    // Nothing here asks for a reload. The award itself must lead to one, and that brings the new
    // credits.
    RunUntil(engine, [&] {
        const auto seen = Requests();
        return std::any_of(seen.begin() + static_cast<long>(beforeAward), seen.end(),
                           [](const Seen& one) { return one.action == "updateUserData"; });
    });
    EXPECT_EQ(Of({"getAwardForAchievements"}).at(0).Field("idAchievements"), "1");
    Idle(30);
    // The grade adds 10 to the 50 from the quests, 60 in all since the credits were read.
    EXPECT_EQ(base->GetCredits(), credits + 20 + 30 + 10);

    // 5. A quest of every day runs out on the server's clock and starts again.
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), {6}, std::vector<std::int32_t>{6});
    RunUntil(engine, [&] { return player->GetQuests()->Find(6) != nullptr; });
    ASSERT_TRUE(player->GetQuests()->Find(6));
    // A copy of the first start time, to compare with after the restart.
    const auto started = player->GetQuests()->Find(6)->StartedDate;
    // 1441 minutes are 86460 seconds, a day and one minute. Only the server's clock moves; the
    // client's is left alone.
    ASSERT_EQ(Control("_test/clock", {{"advance", std::to_string(1441 * 60)}}).statusCode, 200);
    // Earlier loads are counted so that the wait below needs a new one.
    const auto loadsBefore = Of({"loadQuests"}).size();
    Send(QuestsApiConfig::CheckExpireQuests().RequestNoticeKey(), {6});
    AwaitRequests("checkExpireQuests", 1);
    AwaitRequests("loadQuests", loadsBefore + 1);
    // Both actions are filtered together, which keeps their arrival order and shows that the
    // quests were loaded again after the expiry check.
    const auto order = Of({"checkExpireQuests", "loadQuests"});
    EXPECT_EQ(order.back().action, "loadQuests");
    EXPECT_EQ(Of({"checkExpireQuests"}).at(0).Field("ids"), "[6]");
    Send(QuestsApiConfig::ShowQuests().RequestNoticeKey(), {6}, std::vector<std::int32_t>{6});
    // The record already exists, so its presence proves nothing. The wait needs a later start
    // time.
    RunUntil(engine, [&] { return player->GetQuests()->Find(6)->StartedDate > started; });
    // The difference is exact to the tick, so between the two starts the server's clock may move
    // only by the requested advance.
    EXPECT_EQ((player->GetQuests()->Find(6)->StartedDate - started).GetTicks(),
              Platform::TimeSpan(0, 0, 1441, 0).GetTicks());
    EXPECT_FALSE(player->GetQuests()->Find(6)->Expired);

    scene.driver->AskToQuit();
    // Quitting needs frames too, so the engine runs on until it reports that it has stopped.
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
}

}  // namespace QuestsIntegrationTest
