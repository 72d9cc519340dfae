// The bonuses against heathmoor-server, on the virtual clock: the countdowns from start-up, the
// three-hourly bonus taken once per interval (also when its reply is cut after the server took
// it), the wheel's spin taking the daily bonus, the chest, and the episode queries over an
// account's served items. The server's record shows what was asked, in order.
#include "Client/ClientRunner.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Console/Console.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Storage/Folders.h"
#include "Project/Bonus/API/BonusApiConfig.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Support/InProcessGame.h"
#include "Project/ProjectFacade.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>

namespace BonusIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using Project::Bonus::BonusApiConfig;
using Project::Bonus::DailyWheelResponseNotice;
using Project::Bonus::ProjectDailyWheelNoticeKey;
using Project::Bonus::TimeBonusNoticeKey;
using Project::UI::PopupConfig;
using SteadyClock = std::chrono::steady_clock;
namespace json = boost::json;

// Runs the real client against the local server and checks each bonus call from both sides: the
// request record and account the server holds, and the notices and player state in the game. A
// test first calls StartToLobby, then binds the spy, shapes the account or the server clock
// through control posts, sends a call's request notice and runs the engine until the effect shows.
// Credits reads the server's balance and Shown the game's, so comparing them proves a reload
// arrived. The server's clock moves here only by posts, which is why taken times can be compared
// exactly with kStart plus an offset.
constexpr std::int64_t kStart = 1'800'000'000;  // the server's clock at start-up
constexpr const char* kAccount = "bonus-device|gst";

// Fixture that owns one whole game per test. The engine, scene, facade and player stay empty until
// StartToLobby, so helpers that reach through them, such as Send and RunSeconds, may only be
// called after it.
class BonusIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    BonusIntegrationTest() : InProcessGameTest("bonus-device") {}
    void SetUp() override {
        InProcessGameTest::SetUp();
        // Sets the server's clock before any game exists, so that start-up already sees kStart and
        // the bonus times stored later are whole offsets from it.
        Post("_test/clock", {{"set", std::to_string(kStart)}});
    }
    void TearDown() override {
        // The game is ended the way its quit path ends it, so the next test starts a fresh one.
        facade.reset();
        // Both shared pointers are released before the core is removed, so the fixture does not
        // keep the facade or the player alive past it. The scene then goes before the engine it
        // was built on.
        player.reset();
        Quillon::Patterns::Facade::RemoveCore<Project::ProjectFacade>();
        scene.reset();
        engine.reset();
        InProcessGameTest::TearDown();
    }

    // Fetches and parses the account afresh on each call, so a value kept from an earlier call
    // does not follow later changes. The %7C in the query is the escaped bar of kAccount.
    json::object Account() { return json::parse(Control("_test/account?id=bonus-device%7Cgst").body).as_object(); }
    // Writes the given top-level keys into the server's account, sent as one JSON string in the
    // keys field. It does not touch the running game, which sees the change only after a reload.
    // Tests that add an item read the present items first and send the whole object back with the
    // addition.
    void SetKeys(const json::object& keys) {
        Post("_test/account", {{"id", kAccount}, {"keys", json::serialize(keys)}});
    }
    // The balance the server holds, which can run ahead of the one in the game when a reply is
    // lost.
    std::int64_t Credits() { return Account().at("credits").to_number<std::int64_t>(); }
    // The tickets the status bar shows.
    std::int64_t Shown() { return Get<Engine::Users::IPlayerProxy>()->GetCredits(); }
    // Counts over the server's whole record, so the numbers add up through a test and include the
    // resends made after a dropped reply.
    std::size_t CountOf(const std::string& action) { return TestSupport::CountOf(Requests(), action); }

    // Builds the engine and a guest client, runs to the lobby and then fetches the facade and
    // player. It returns void because gtest's ASSERT macros need that in a helper.
    void StartToLobby() {
        engine.emplace();
        scene = Client::BuildClientScene(*engine, 0, Client::PlayAsGuest());
        RunUntil(*engine, InLobby);
        ASSERT_TRUE(InLobby());
        facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
        ASSERT_TRUE(facade);
        // The proxy is registered under the engine's interface key but fetched as the project's
        // interface, which offers the bonus times and collections the tests read.
        player = facade->RetrieveProxy<Project::Users::IProjectPlayerProxy>(
            Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        ASSERT_TRUE(player);
    }
    void RunSeconds(double seconds) { TestSupport::RunSeconds(*engine, seconds); }
    void Until(const std::function<bool()>& done) { RunUntil(*engine, done); }
    // Sends only the request notice, with no payload. The game's own commands build and post the
    // call, so the whole path is under test.
    void Send(const BonusApiConfig& call) { facade->SendNotice(call.RequestNoticeKey()); }
    // Sends the call and runs until the server has seen `count` requests of its action and the game
    // has taken a reply (the call's response notice), so a check of what did not change follows the
    // whole exchange, never a reply that has not come yet.
    void SendAndRunUntilAnswered(const BonusApiConfig& call, const std::string& action, std::size_t count) {
        // The response notice is bound only the first time a test uses the call; _watched
        // remembers the key so that repeated calls do not bind it again.
        const Quillon::NoticeKey response(call.ResponseNoticeKey());
        if (_watched.insert(call.ResponseNoticeKey()).second)
            spy.Bind<Engine::Http::HttpResponsePtr>(*facade, response);
        const auto answers = [&] { return spy.On<Engine::Http::HttpResponsePtr>(response).size(); };
        // Taken before sending, because earlier replies stay in the spy; only growth past this
        // number shows that the new exchange was answered.
        const auto before = answers();
        Send(call);
        Until([&] { return CountOf(action) >= count && answers() > before; });
        ASSERT_EQ(CountOf(action), count) << action;
        ASSERT_GT(answers(), before) << "no reply to " << action << " reached the game";
        RunSeconds(0.1);  // what the reply sets off in the next frames
    }

    TestSupport::NoticeSpy spy;
    // Response notice keys that SendAndRunUntilAnswered has already bound on the spy in this test.
    std::set<std::string> _watched;
    // Declared ahead of the scene, so that if the resets are not reached, destruction in reverse
    // order still takes the scene down before its engine.
    std::optional<Platform::GameEngine> engine;
    std::optional<Client::ClientScene> scene;
    std::shared_ptr<Project::ProjectFacade> facade;
    std::shared_ptr<Project::Users::IProjectPlayerProxy> player;
};

// An account that has taken nothing gets no countdown: each tick announces both bonuses as ready,
// the daily one first.
TEST_F(BonusIntegrationTest, ANewAccountHasBothBonusesReadyOnEveryTick) {
    StartToLobby();
    spy.BindSimple(*facade, TimeBonusNoticeKey::DailyBonusReady);
    spy.BindSimple(*facade, TimeBonusNoticeKey::HourlyBonusReady);
    RunSeconds(3.2);
    const auto keys = spy.Keys();
    // Running 3.2 seconds covers three whole ticks of two notices each, hence at least six. Even
    // positions must be daily and odd ones hourly, so a tick that skipped or swapped one would
    // break the pattern.
    ASSERT_GE(keys.size(), 6u);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i],
                  i % 2 == 0 ? "TimeBonusNoticeKey.DailyBonusReady" : "TimeBonusNoticeKey.HourlyBonusReady");
}

// Walks one bonus through three stages: paid, refused within the interval, and paid with the reply
// lost. The balance rises by 4, by 0 and by 4.
TEST_F(BonusIntegrationTest, TheHourlyBonusIsTakenOncePerIntervalEvenWhenItsReplyIsCut) {
    StartToLobby();
    spy.Bind<Platform::DateTime>(*facade, Engine::Users::PlayerNoticeKey::LastHourlyBonusChanged);
    spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
    spy.Bind<Platform::TimeSpan>(*facade, TimeBonusNoticeKey::HourlyBonusUpdated);
    const std::int64_t credits = Credits();

    Send(BonusApiConfig::CollectHourlyBonus());
    Until([&] { return !spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).empty(); });
    // The new time is announced before the player is reloaded.
    EXPECT_EQ(spy.Keys().at(0), "PlayerNoticeKey.LastHourlyBonusChanged");
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), std::vector<bool>{false});
    // Gives the reload time to reach the server and the ticks time to send a countdown; both are
    // checked below.
    RunSeconds(2);
    const auto requests = Requests();
    std::size_t collect = 0;
    while (collect < requests.size() && requests[collect].action != "collect_bonus_3_hours") ++collect;
    ASSERT_LT(collect, requests.size());
    // The auth key must be present and filled: the first check rules out an empty value, the
    // second the text that marks an absent field.
    EXPECT_EQ(requests[collect].Field("ak").empty(), false);
    EXPECT_NE(requests[collect].Field("ak"), "<missing>");
    bool reloaded = false;
    // Only requests after the collect are looked at, so an updateUserData sent earlier cannot pass
    // for the reload.
    for (std::size_t i = collect + 1; i < requests.size(); ++i)
        reloaded = reloaded || requests[i].action == "updateUserData";
    EXPECT_TRUE(reloaded);
    const auto left = spy.On<Platform::TimeSpan>(TimeBonusNoticeKey::HourlyBonusUpdated);
    ASSERT_FALSE(left.empty());
    // The ten seconds of slack cover the time the game has run since the bonus was taken; the
    // countdown must still start from about three hours.
    EXPECT_GT(left.back(), Platform::TimeSpan::FromHours(3) - Platform::TimeSpan::FromSeconds(10));
    EXPECT_EQ(Credits(), credits + 4);

    // Within the interval the server answers "0": nothing is paid, and the player is reloaded
    // rather than trusted, which leaves the same time.
    const Platform::DateTime taken = player->GetLastHourlyBonusTime();
    EXPECT_EQ(taken, Engine::Utils::TimeUtil::ToDateTime(kStart));  // the reloaded account's time
    SendAndRunUntilAnswered(BonusApiConfig::CollectHourlyBonus(), "collect_bonus_3_hours", 2);
    Until([&] { return spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).size() >= 2; });
    RunSeconds(1);
    EXPECT_EQ(player->GetLastHourlyBonusTime(), taken);
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer), (std::vector<bool>{false, false}));
    EXPECT_EQ(Credits(), credits + 4);
    EXPECT_EQ(Shown(), Credits());

    // Three hours on, the server takes the bonus but the reply is cut: the retry gets "0". The
    // reload shows what the server holds: the tickets paid and the new time, so COLLECT is out.
    Post("_test/clock", {{"advance", std::to_string(3 * 3600)}});
    Post("_test/fault", {{"action", "collect_bonus_3_hours"}, {"drop", "1"}, {"handled", "1"}});
    // Four requests in total: the paid one, the refused one, the one whose reply is dropped and
    // its retry. The retry's refusal is the first reply the game gets for this round.
    SendAndRunUntilAnswered(BonusApiConfig::CollectHourlyBonus(), "collect_bonus_3_hours", 4);
    EXPECT_EQ(Credits(), credits + 8);
    EXPECT_EQ(Account().at("last3HoursBonusTime").to_number<std::int64_t>(), kStart + 3 * 3600);
    const auto paidAt = Engine::Utils::TimeUtil::ToDateTime(kStart + 3 * 3600);
    // Waits for time and balance together, since the game learns both from the reload and not from
    // the refused retry.
    Until([&] { return player->GetLastHourlyBonusTime() == paidAt && Shown() == Credits(); });
    EXPECT_EQ(player->GetLastHourlyBonusTime(), paidAt);
    EXPECT_EQ(Shown(), credits + 8);
    // Drops the countdowns recorded before the reload, so the ones read next can only come from
    // ticks that use the new time.
    spy.Clear();
    RunSeconds(1.5);
    const auto countdown = spy.On<Platform::TimeSpan>(TimeBonusNoticeKey::HourlyBonusUpdated);
    ASSERT_FALSE(countdown.empty()) << "COLLECT stays lit";
    EXPECT_GT(countdown.back(), Platform::TimeSpan::FromHours(3) - Platform::TimeSpan::FromSeconds(10));
}

// The daily bonus, the wheel's spin and the chest, each taken by the server with its reply cut:
// the retry is refused ("0", BONUS_NOT_READY, CHEST_NOT_FULL), and the player is reloaded so
// the balance and the daily countdown read as the server holds them.
TEST_F(BonusIntegrationTest, AGrantWhoseReplyIsCutShowsWhatTheServerHolds) {
    StartToLobby();
    // Ten chest pieces are just enough for one opening, so the server's first handling spends them
    // and the retry finds the chest short.
    auto items = Account().at("items").as_object();
    items["31"] = {
        {"id", 31}, {"amount", 10}, {"code", "bingo_chest_piece"}, {"subcode", "chest"}, {"type", "chest"}};
    SetKeys({{"items", items}});
    spy.Bind<Platform::TimeSpan>(*facade, TimeBonusNoticeKey::DailyBonusUpdated);
    spy.BindSimple(*facade, TimeBonusNoticeKey::DailyBonusReady);
    spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, Engine::UI::UINoticeKey::ShowPopup);
    auto popups = Get<Engine::UI::PopupProxy>();
    ASSERT_TRUE(popups);
    // Held as the base pointer because ShowPopup is bound and sent with that type here, and the
    // popup proxy's answers are compared with it.
    const auto* wheel = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyWheel());

    // One grant to lose the reply of. The call is kept by reference, so its address can be
    // compared with that of BonusApiConfig::CollectDailyWheel to pick out the wheel's extra steps.
    struct Case {
        std::string action;
        const BonusApiConfig& call;
        std::int64_t pays;  // at least
        bool daily;         // it takes the daily bonus
    };
    const std::vector<Case> cases{{"collect_bonus_daily", BonusApiConfig::CollectDailyBonus(), 4, true},
                                  {"spinWheel", BonusApiConfig::CollectDailyWheel(), 1, true},
                                  {"openChest", BonusApiConfig::OpenChest(), 500, false}};
    for (const auto& one : cases) {
        SCOPED_TRACE(one.action);
        // The daily collect and the spin draw on the same daily bonus, so each needs its own 21
        // hours, one more than the 20-hour wait. Without the second advance the spin would be
        // refused at its first attempt.
        if (one.daily) Post("_test/clock", {{"advance", std::to_string(21 * 3600)}});
        // The wheel must be open before the spin, or its closing afterwards would prove nothing.
        if (&one.call == &BonusApiConfig::CollectDailyWheel()) {
            facade->SendNotice(Engine::UI::UINoticeKey::ShowPopup, wheel);
            ASSERT_EQ(popups->GetFirstPopupOrDefault(true), wheel);
        }
        const std::int64_t before = Credits();
        Post("_test/fault", {{"action", one.action}, {"drop", "1"}, {"handled", "1"}});
        spy.Clear();
        Send(one.call);
        // Both conditions are needed: the balances already agree before the call is sent, so only
        // the second request shows that the retry has gone out.
        Until([&] { return CountOf(one.action) == 2 && Shown() == Credits(); });
        RunSeconds(1);  // the retry's reply and the reloads
        EXPECT_EQ(CountOf(one.action), 2u) << "the first attempt and its retry";
        // A lower bound, because the amount a spin wins is not fixed.
        EXPECT_GE(Credits(), before + one.pays);
        EXPECT_EQ(Shown(), Credits()) << "the balance the server holds";
        if (one.daily) {
            const auto held = Account().at("lastDailyBonusTime").to_number<std::int64_t>();
            EXPECT_EQ(player->GetLastDailyBonusTime(), Engine::Utils::TimeUtil::ToDateTime(held));
            // Cleared once the reload is in, so a ready notice from a tick before it is not
            // counted against the countdown.
            spy.Clear();
            RunSeconds(1.5);
            const auto keys = spy.Keys();
            EXPECT_FALSE(spy.On<Platform::TimeSpan>(TimeBonusNoticeKey::DailyBonusUpdated).empty());
            EXPECT_EQ(std::count(keys.begin(), keys.end(), "TimeBonusNoticeKey.DailyBonusReady"), 0)
                << "the daily bonus counts down again";
        }
        if (&one.call == &BonusApiConfig::CollectDailyWheel()) {
            Until([&] { return !popups->ContainsPopup(wheel); });
            EXPECT_FALSE(popups->ContainsPopup(wheel)) << "a spin that failed closes the wheel";
        }
    }
}

// Shows that the spin and the daily collect share one timer: after a spin, both a second spin and
// a collect are refused until 20 hours have passed.
TEST_F(BonusIntegrationTest, ASpinTakesTheDailyBonusAndASecondSpinClosesTheWheel) {
    StartToLobby();
    spy.Bind<DailyWheelResponseNotice>(*facade, ProjectDailyWheelNoticeKey::CollectSpinResponse);
    spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, Engine::UI::UINoticeKey::HideUIComponent);
    const auto* wheel = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyWheel());
    auto popups = Get<Engine::UI::PopupProxy>();
    ASSERT_TRUE(popups);
    facade->SendNotice(Engine::UI::UINoticeKey::ShowPopup, wheel);
    ASSERT_EQ(popups->GetFirstPopupOrDefault(true), wheel);
    const std::int64_t credits = Credits();

    Send(BonusApiConfig::CollectDailyWheel());
    // Waits for the notice that carries the spin's result; its slot, prize and return bonus are
    // then checked against the server's balance.
    Until([&] {
        return !spy.On<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse).empty();
    });
    const auto spins = spy.On<DailyWheelResponseNotice>(ProjectDailyWheelNoticeKey::CollectSpinResponse);
    ASSERT_EQ(spins.size(), 1u);
    EXPECT_GE(spins[0].SlotNum, 1);
    EXPECT_LE(spins[0].SlotNum, 16);
    EXPECT_EQ(spins[0].DailyCode, "ticket_win");
    EXPECT_EQ(spins[0].ReturnBonus, 50);  // day 1
    // MinValue stands for never taken, so any other value shows that the spin set the daily time.
    EXPECT_NE(player->GetLastDailyBonusTime(), Platform::DateTime::MinValue());
    // The spin pays two amounts at once. A prize of 10, for example, would raise the balance by 10
    // + 50 = 60.
    EXPECT_EQ(Credits(), credits + spins[0].DailyCount + spins[0].ReturnBonus);

    Send(BonusApiConfig::CollectDailyWheel());
    // The refused spin first asks for the wheel to be hidden, and the popup leaves its queue only
    // later, so the two are waited for in turn.
    Until([&] {
        return !spy.On<const Engine::UI::UIComponentConfigBase*>(Engine::UI::UINoticeKey::HideUIComponent)
                    .empty();
    });
    Until([&] { return !popups->ContainsPopup(wheel); });
    EXPECT_FALSE(popups->ContainsPopup(wheel));  // it left its queue once its view had hidden

    const std::int64_t afterSpin = Credits();
    // Refused, because the spin has used the daily bonus: the request is answered but the balance
    // stays as it was.
    SendAndRunUntilAnswered(BonusApiConfig::CollectDailyBonus(), "collect_bonus_daily", 1);
    EXPECT_EQ(Credits(), afterSpin);

    // Exactly 20 hours after the spin the bonus is due again, so the boundary itself counts as
    // ready.
    Post("_test/clock", {{"advance", std::to_string(20 * 3600)}});
    SendAndRunUntilAnswered(BonusApiConfig::CollectDailyBonus(), "collect_bonus_daily", 2);
    EXPECT_EQ(Credits(), afterSpin + 4);
    // Two grants are counted, the spin and this collect; the refused spin and the refused collect
    // add nothing.
    EXPECT_EQ(Account().at("dailyBonusCount").to_number<std::int64_t>(), 2);
}

// Opens a chest holding more pieces than it needs, then tries again with what is left.
TEST_F(BonusIntegrationTest, AFullChestOpensIntoItsPopup) {
    StartToLobby();
    auto items = Account().at("items").as_object();
    items["31"] = {
        {"id", 31}, {"amount", 12}, {"code", "bingo_chest_piece"}, {"subcode", "chest"}, {"type", "chest"}};
    SetKeys({{"items", items}});
    spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, Engine::UI::UINoticeKey::ShowPopup);
    const auto* chest = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::BingoChestReward());

    Send(BonusApiConfig::OpenChest());
    Until([&] {
        return !spy.On<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup).empty();
    });
    auto states = Get<Engine::UI::UIStateProxy>();
    ASSERT_TRUE(states);
    // The reward reaches the popup as component states keyed by code: the tickets under credits
    // and each booster under its own code.
    const auto held = states->GetComponentStates(chest);
    EXPECT_EQ(states->GetComponentState<std::int32_t>(chest, "credits"), 500);
    const auto account = Account();
    std::size_t boosters = 0;
    // Adds one for every code other than credits, so the total is the number of different boosters
    // won.
    for (const auto& [code, value] : held) boosters += code != "credits";
    EXPECT_GE(boosters, 1u);
    EXPECT_EQ(Get<Engine::UI::PopupProxy>()->GetFirstPopupOrDefault(chest->Modality()), chest);
    // An opening takes 10 pieces and keeps the surplus: 12 - 10 = 2. That is too few for the
    // second attempt below.
    EXPECT_EQ(account.at("items").at("31").at("amount").to_number<std::int64_t>(), 2);

    // Clears the console record so that the warning found afterwards must come from the second
    // opening.
    Platform::Console::ClearRecorded();
    SendAndRunUntilAnswered(BonusApiConfig::OpenChest(), "openChest", 2);
    // Still the single popup from the first opening: a refusal shows none.
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(Engine::UI::UINoticeKey::ShowPopup).size(), 1u);
    bool warned = false;
    for (const auto& line : Platform::Console::Recorded())
        warned = warned || (line.kind == Platform::ConsoleKind::Warning &&
                            line.text.find("CHEST_NOT_FULL") != std::string::npos);
    EXPECT_TRUE(warned);
}

TEST_F(BonusIntegrationTest, TheEpisodeQueriesAnswerFromTheServedEpisodesAndTheAccountsItems) {
    StartToLobby();
    json::object episodeItems;
    for (int id : {1, 2, 24})
        episodeItems[std::to_string(id)] = {{"id", id}, {"idInCollection", id}, {"count", 1}};
    // Makes episode 101 the active one and gives it three items. Its count field is left at 0, yet
    // the answer below reports 3, so the number collected comes from the items.
    SetKeys({{"activeEpisode", 101},
             {"collections",
              {{"101",
                {{"id", 101},
                 {"hallId", 1},
                 {"code", "meadow_episode1"},
                 {"count", 0},
                 {"items", episodeItems}}}}}});
    // The account was changed behind the game's back, so the player must be reloaded before the
    // queries can see it.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
    Until([&] {
        auto collections = player->GetCollections();
        // Collections are looked up by code here, not by the id 101 that keys them in the account.
        return collections && collections->contains("meadow_episode1");
    });

    using Project::Collections::ProjectCollectionsNoticeKey;
    spy.Bind<Project::Collections::CollectionEpisodeProgressResultNotice>(
        *facade, ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived);
    spy.Bind<Project::Collections::CollectionEpisodeSegmentResultNotice>(
        *facade, ProjectCollectionsNoticeKey::CollectionSegmentEpisodeProgressReceived);
    // The notice carries null instead of naming an episode, and the active one is answered. No
    // frame is run before the answer is read, so the command must reply while the notice is being
    // sent.
    facade->SendNotice(ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress,
                       Project::Collections::CollectionEpisodeProgressNotice(nullptr));
    const auto answers = spy.On<Project::Collections::CollectionEpisodeProgressResultNotice>(
        ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].Code, "meadow_episode1");
    // Item n sets bit n - 1: items 1, 2 and 24 give 0x1 + 0x2 + 0x800000 = 0x800003.
    EXPECT_EQ(answers[0].CollectedItemsMask, 0x800003);
    EXPECT_EQ(answers[0].CollectedItemsCount, 3);
    EXPECT_EQ(answers[0].TotalItemsCount, 24);
    EXPECT_NE(answers[0].AssetGroupConfig, nullptr);

    facade->SendNotice(ProjectCollectionsNoticeKey::GetCollectionSegmentEpisodeProgress,
                       Project::GameUI::OffsetNotice(0, 0));
    const auto pages = spy.On<Project::Collections::CollectionEpisodeSegmentResultNotice>(
        ProjectCollectionsNoticeKey::CollectionSegmentEpisodeProgressReceived);
    ASSERT_EQ(pages.size(), 1u);
    // The page lists two episodes though the account was given items for the first alone, so
    // episodes not yet started appear too.
    ASSERT_EQ(pages[0].Statuses.size(), 2u);
    EXPECT_EQ(pages[0].Statuses[0].Code, "meadow_episode1");
    EXPECT_TRUE(pages[0].Statuses[0].Active);
    EXPECT_EQ(pages[0].Statuses[1].Code, "meadow_episode2");
}

}  // namespace BonusIntegrationTest
