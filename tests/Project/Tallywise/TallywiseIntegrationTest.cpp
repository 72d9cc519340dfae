// The statistics events of whole runs against heathmoor-server: the funnel steps go to the game
// server's "lt" call, the player's events to the statistics server, whose record shows what it
// accepted (every signature checked) and what it refused.
#include "Client/ClientRunner.h"
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Support/KeptLog.h"
#include "Support/ClientProcess.h"
#include "Engine/Utils/API/Log.h"
#include "Support/InProcessGame.h"
#include "Support/LogLines.h"
#include "Support/RequestRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TallywiseIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using ::testing::ElementsAre;

class TallywiseIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    TallywiseIntegrationTest() : InProcessGameTest("stats-device", {"--seed", "1"}) {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        TestSupport::KeptLog::lines.clear();
        Engine::Utils::Log::SetMirror(&TestSupport::KeptLog::Keep);
    }
    void TearDown() override {
        InProcessGameTest::TearDown();
        Engine::Utils::Log::SetMirror(nullptr);
    }

    boost::json::value GetJson(const std::string& path) { return boost::json::parse(Control(path).body); }
    // The statistics server's posts ("stats:<method>") and the funnel steps at the game server
    // ("lt:<step>"), in arrival order.
    std::vector<std::string> StatisticRequests() {
        std::vector<std::string> seen;
        for (const auto& request : Requests()) {
            if (request.server == "stats") seen.push_back("stats:" + request.Field("method"));
            if (request.server == "game" && request.action == "lt")
                seen.push_back("lt:" + request.Field("p"));
        }
        return seen;
    }
    boost::json::object StatsRecord() { return GetJson("_test/stats/events").as_object(); }
    static std::vector<std::string> AcceptedMethods(const boost::json::object& record) {
        std::vector<std::string> methods;
        for (const auto& event : record.at("accepted").as_array())
            methods.emplace_back(event.at("method").as_string());
        return methods;
    }
    static std::vector<std::string> From(const std::vector<std::string>& all, std::size_t first) {
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(first, all.size())), all.end()};
    }
    static long Count(const std::vector<std::string>& all, const std::string& what) {
        return std::count(all.begin(), all.end(), what);
    }
    // One in-process run to the lobby; `play` runs there, then the game quits.
    void Run(const std::function<void(Platform::GameEngine&)>& play) {
        auto& engine = StartEngine();
        auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
        RunUntil(engine, InLobby);
        ASSERT_TRUE(InLobby());
        play(engine);  // its failed assertions return here, and the game still quits
        scene.driver->AskToQuit();
        RunUntil(engine, [&] { return engine.HasQuit(); });
        ASSERT_TRUE(engine.HasQuit());
    }
    // Runs frames until the statistics server holds an accepted event of `method` beyond `known`
    // (asking every second of game time, for at most `seconds`). The device's wall clock moves
    // with the frames meanwhile, as in a fast run, so the server clock's minutes turn.
    bool RunUntilAccepted(Platform::GameEngine& engine, const std::string& method, std::size_t known,
                          double seconds) {
        const auto previous = Platform::Clock::Source();
        const auto wall = std::make_shared<Platform::FrameClockSource>(previous);
        Platform::Clock::SetSource(wall);
        int frames = 0;
        bool found = false;
        RunUntil(engine, [&] {
            wall->Advance(std::chrono::nanoseconds(1'000'000'000 / 60));
            if (++frames % 60 != 0) return false;
            const auto accepted = StatsRecord().at("accepted").as_array();
            for (std::size_t i = known; i < accepted.size(); ++i)
                found = found || accepted[i].at("method").as_string() == method;
            return found || frames > seconds * 60;
        });
        Platform::Clock::SetSource(previous);
        return found;
    }
    // Moves the round server's clock.
    void StepRound(int seconds) {
        ASSERT_EQ(Control("_test/broker/step", {{"seconds", std::to_string(seconds)}}).statusCode, 200);
    }
    // Daubs every drawn number of the cards, twice; true when there was one.
    static bool Daub(Quillon::Patterns::Facade& facade, Project::BingoGame::RoomStateProxy& model) {
        bool daubed = false;
        const auto cards = model.Cards();
        for (const auto& [id, card] : cards)
            for (std::size_t cell = 0; cell < card.Cells->size(); ++cell) {
                const auto value = (*card.Cells)[cell].Value;
                if (value == 0 || !model.IsBallWasDropped(value)) continue;
                for (int twice = 0; twice < 2; ++twice)
                    facade.SendNotice(Project::BingoGame::BingoGameNoticeKey::CellClicked,
                                      Project::GameUI::UpdateCellNotice(0, card.Id, static_cast<std::int32_t>(cell),
                                                                        {}, 0));
                daubed = true;
            }
        return daubed;
    }
    // Runs frames until `done` holds, at most `frames` of them; whether it held.
    static bool RunFor(Platform::GameEngine& engine, int frames, const std::function<bool()>& done) {
        int count = 0;
        RunUntil(engine, [&] { return done() || ++count > frames; });
        return done();
    }
    static bool SceneIs(const char* name) { return TestSupport::SceneIs(name); }
    static void Frames(Platform::GameEngine& engine, int count) {
        int frames = 0;
        RunUntil(engine, [&] { return ++frames > count; });
    }

};

TEST_F(TallywiseIntegrationTest, ASecondRunReportsItsSessionFunnelAndPingAndEverySignatureChecksOut) {
    Run([](Platform::GameEngine&) {});  // the first run stores the statistics settings
    const std::size_t firstRun = StatisticRequests().size();
    const std::size_t acceptedBefore = StatsRecord().at("accepted").as_array().size();

    Run([&](Platform::GameEngine& engine) {
        auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        auto player = Get<Engine::Users::IPlayerProxy>();
        auto model = Get<Project::BingoGame::RoomStateProxy>();
        ASSERT_TRUE(facade && player && model);
        // Two clicks more (the preloader's was the first); a hall twice; cards; correct daubs.
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::SomethingClicked);
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::SomethingClicked);
        RunFor(engine, 1200, [&] { return player->GetCredits() > 0; });
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
        facade->SendNotice(Project::BingoGame::BingoGameNoticeKey::BuyCards, std::int32_t{1});
        RunFor(engine, 1200, [&] { return model->Updatable() && model->Cards().size() == 1; });
        ASSERT_EQ(model->Cards().size(), 1u);
        StepRound(30);  // the round starts
        ASSERT_TRUE(RunFor(engine, 600, [&] { return SceneIs("Game"); }));
        for (int batch = 0; batch < 20 && !Daub(*facade, *model); ++batch) {
            const auto balls = model->DroppedBalls()->size();
            StepRound(4 * 4);
            RunFor(engine, 600, [&] { return model->DroppedBalls()->size() > balls; });
        }

        // A minute's turn brings the ping with the account's id.
        ASSERT_TRUE(RunUntilAccepted(engine, "user.ping", acceptedBefore, 75));
        Frames(engine, 30);
        TestSupport::RunUntilIdle(engine);
    });

    const auto all = StatisticRequests();
    const auto second = From(all, firstRun);
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], "stats:user.session");
    EXPECT_EQ(second[1], "lt:65");
    EXPECT_EQ(Count(second, "lt:65"), 1);
    EXPECT_EQ(Count(second, "lt:75"), 1);
    EXPECT_EQ(Count(second, "lt:90"), 1);
    EXPECT_EQ(Count(second, "lt:77"), 1);
    EXPECT_EQ(Count(second, "lt:110"), 1);
    EXPECT_EQ(Count(second, "lt:78"), 1);
    EXPECT_GE(Count(second, "stats:user.ping"), 1);

    const auto record = StatsRecord();
    EXPECT_TRUE(record.at("refused").as_array().empty()) << boost::json::serialize(record.at("refused"));
    const auto& accepted = record.at("accepted").as_array();
    ASSERT_GT(accepted.size(), acceptedBefore);
    // No run stores the player: the session carries the defaults.
    const auto& session = accepted[acceptedBefore].as_object();
    EXPECT_EQ(session.at("method"), "user.session");
    EXPECT_EQ(session.at("members").at("eid"), "initial");
    EXPECT_EQ(session.at("members").at("level"), 1);
    for (std::size_t i = acceptedBefore; i < accepted.size(); ++i)
        if (accepted[i].at("method") == "user.ping") {
            EXPECT_EQ(accepted[i].at("members").at("eid"), "stats-device|gst");
        }
}

TEST_F(TallywiseIntegrationTest, ATesterIsNotReportedOnceTheAccountIsLoaded) {
    Run([](Platform::GameEngine&) {});  // makes the guest account
    ASSERT_EQ(Control("_test/account", {{"id", "stats-device|gst"}, {"keys", R"({"admin":2})"}}).statusCode,
              200);

    Run([&](Platform::GameEngine& engine) {
        auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        auto player = Get<Engine::Users::IPlayerProxy>();
        ASSERT_TRUE(facade && player);
        RunFor(engine, 1200, [&] { return player->GetUserRole() == Engine::Users::UserRole::Tester; });
        ASSERT_EQ(player->GetUserRole(), Engine::Users::UserRole::Tester);
        // What was queued before the account arrived has gone, and its replies are in.
        Frames(engine, 30);
        TestSupport::RunUntilIdle(engine);
        const auto before = StatisticRequests().size();
        facade->SendNotice(Engine::Analytics::AnalyticsNoticeKey::LevelUp, std::int32_t{2});
        facade->SendNotice(Project::UI::ProjectUINoticeKey::ShowGame, std::int32_t{1});
        EXPECT_FALSE(RunUntilAccepted(engine, "user.ping", 0, 65));  // past a minute's turn
        EXPECT_THAT(From(StatisticRequests(), before), ElementsAre());
    });
}

// A fresh device knows no statistics server until the settings reply: its first session waits
// for it instead of failing on an empty address, and nothing is logged as an error.
TEST_F(TallywiseIntegrationTest, TheFirstSessionOfAFreshDeviceWaitsForTheSettingsAndIsCounted) {
    Run([&](Platform::GameEngine& engine) {
        ASSERT_TRUE(RunUntilAccepted(engine, "user.session", 0, 10));
        TestSupport::RunUntilIdle(engine);
    });
    const auto record = StatsRecord();
    EXPECT_TRUE(record.at("refused").as_array().empty()) << boost::json::serialize(record.at("refused"));
    const auto methods = AcceptedMethods(record);
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), "user.session");
    EXPECT_EQ(Count(methods, "user.session"), 1);
    EXPECT_THAT(TestSupport::LinesWith(TestSupport::KeptLog::lines, "", "E"), ElementsAre());
}

// The data folder remembers the previous run's statistics server; a run against another game
// server reports to the one that server names, from its first event on.
TEST_F(TallywiseIntegrationTest, ARunAgainstAnotherServerNeverReportsToTheStoredOne) {
    Run([](Platform::GameEngine& engine) { TestSupport::RunUntilIdle(engine); });
    const auto firstServerEvents = Count(StatisticRequests(), "stats:user.session");
    ASSERT_EQ(firstServerEvents, 1);

    TestSupport::LocalServer other({"--seed", "1"});
    Project::Settings::SetGameServerOverride(
        Project::Settings::GameServerAddress{"http://", "127.0.0.1:" + std::to_string(other.Port()), "/"});
    Run([&](Platform::GameEngine& engine) {
        Frames(engine, 60);
        TestSupport::RunUntilIdle(engine);
    });
    EXPECT_EQ(Count(StatisticRequests(), "stats:user.session"), firstServerEvents);
    Platform::Http::HttpRequest ask;
    ask.url = other.BaseUrl() + "_test/stats/events";
    const auto reply = TestSupport::SendAndWait(controls, std::move(ask));
    EXPECT_THAT(AcceptedMethods(boost::json::parse(reply.body).as_object()), ::testing::Contains("user.session"));
}

// The game program itself, driven by its scripted input past a minute.
TEST_F(TallywiseIntegrationTest, ASpawnedClientLeavesOnlyValidSignatures) {
    const auto script = Platform::Storage::Folders::Data() / "clicks.txt";
    {
        std::ofstream out(script);
        out << TestSupport::GuestStart()
            << "\nawait BtnSound 20\nclick BtnSound\nclick BtnSound\nwait 70\n";
    }
    const auto data = Platform::Storage::Folders::Data() / "spawned";
    const auto cache = Platform::Storage::Folders::Cache() / "spawned";
    const std::vector<std::string> args{"--game-server", server.BaseUrl(), "--data-dir", data.string(),
                                        "--cache-dir",   cache.string(),   "--input",    script.string(),
                                        "--fast",        "--seconds",      "75",         "--headless"};
    for (int run = 0; run < 2; ++run) {  // the second run has the statistics settings from the start
        const auto log = Platform::Storage::Folders::Data() / ("spawned-" + std::to_string(run) + ".log");
        const auto client =
            TestSupport::RunClient(args, log, TestSupport::ClientLanguage::English, std::chrono::seconds(90));
        ASSERT_NE(client.status, -1)
            << "the client did not start, did not end in time or was ended by a signal\n"
            << client.log;
        EXPECT_EQ(client.status, 0) << client.log;
    }
    const auto record = StatsRecord();
    EXPECT_TRUE(record.at("refused").as_array().empty()) << boost::json::serialize(record.at("refused"));
    std::vector<std::string> methods;
    for (const auto& event : record.at("accepted").as_array()) methods.emplace_back(event.at("method").as_string());
    EXPECT_THAT(methods, ::testing::Contains("user.session"));
    EXPECT_THAT(methods, ::testing::Contains("user.ping"));
}

}  // namespace TallywiseIntegrationTest
