// The client plays whole rounds against heathmoor-server's round server over the real cards views
// and the round info panel: enters a hall, buys cards, daubs as the balls come, claims a
// bingo, plays the round-over steps, receives the award and leaves; three rounds in a row leave
// nothing behind; a second device gets the double session. The server's record shows the requests
// with their fields.
#include <gmock/gmock.h>
#include <set>
#include "Client/ClientRunner.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Framework/Quillon.h"
#include "Platform/Attribution/Attribution.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Console/Console.h"
#include "Platform/Device/Device.h"
#include "Platform/Firebase/Firebase.h"
#include "Platform/Http/CurlHttpTransport.h"
#include "Platform/Social/SocialNetwork.h"
#include "Platform/Storage/Folders.h"
#include "Platform/UI/Dump/Dump.h"
#include "Platform/WebView/WebView.h"
#include "Project/Achievements/API/ProjectAchievementNoticeKey.h"
#include "Project/Analytics/API/ProjectAnalyticsNoticeKey.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Support/InProcessGame.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/ProjectFacade.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Game/BallsViews.h"
#include "Support/FixedRound.h"
#include "Support/LocalServer.h"
#include "Support/ServerControl.h"
#include "Support/NoticeSpy.h"
#include "Support/StandInSlots.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <optional>

#include <algorithm>
#include <chrono>

namespace RoundIntegrationTest {

using TestSupport::Get;
using TestSupport::InLobby;
using TestSupport::RunUntil;
using TestSupport::SceneIs;

using SteadyClock = std::chrono::steady_clock;
using Project::Broker::BrokerApiConfig;
using namespace Project::BingoGame;

// Runs the client in process against a local server and plays it through the notices that its
// screens would send. Time has two sources: the client moves only inside the Run helpers, and the
// round clock is stepped or configured by posts to the server. Each action is therefore followed
// by a wait on the model, the scene or the spy, and then by the checks. The server is prepared
// before the engine starts, and the facade and proxies are fetched once the lobby is up. RoundPlay
// bundles these objects for the whole-round test.
class RoundIntegrationTest : public TestSupport::InProcessGameTest {
protected:
    // The seed decides the cards and balls that are dealt. The whole-round test rests on it, both
    // for its instant-win cell and for the order of the final scores, so another seed needs those
    // expectations looked at again.
    RoundIntegrationTest() : InProcessGameTest("round-device", {"--seed", "1"}) {}

    // Moves the server's round clock on by this many seconds. The client learns of it only when it
    // next talks to the server, so a step is followed by a RunUntil.
    void Step(int seconds) { Post("_test/broker/step", {{"seconds", std::to_string(seconds)}}); }
    // The round server's requests so far, in arrival order.
    std::vector<TestSupport::RecordedRequest> BrokerRequests() { return TestSupport::Only(Requests(), "broker"); }

    // This seed deals an instant-win cell among the four cards of the whole-round test.
};

using namespace Project::BingoGame;

// Gives the names sorted, so that two censuses compare equal whatever order their entries were
// registered in. Duplicates are kept, and one registered twice still shows.
template <class TKeys>
std::vector<std::string> Names(const TKeys& keys) {
    std::vector<std::string> names;
    for (const auto& key : keys) names.push_back(std::string(key.Name()));
    std::sort(names.begin(), names.end());
    return names;
}
// Keys whose handlers all went and came back take new places in the handler table: compare the
// counts per key, not the table's order.
std::vector<std::string> HandlerCounts(const std::vector<Quillon::FacadeCensus::Handlers>& handlers) {
    // Each line joins key, handler type and count, so a handler that is left bound once more
    // changes its line even though no new key appears.
    std::vector<std::string> counts;
    for (const auto& entry : handlers)
        counts.push_back(entry.key.ToString() + " " + std::string(entry.handlerType.Name()) + " " +
                         std::to_string(entry.count));
    std::sort(counts.begin(), counts.end());
    return counts;
}
using Engine::UI::UINoticeKey;
using Project::GameUI::UpdateCellNotice;
using Project::UI::ProjectUINoticeKey;
using ::testing::ElementsAre;

const Quillon::NoticeKey kCellClicked(BingoGameNoticeKey::CellClicked);
const Quillon::NoticeKey kAudio(Engine::Audio::AudioNoticeKey::Request);
// The request keys come from the request configs, so the spy listens on the very keys the requests
// are sent by and no name is repeated here.
const Quillon::NoticeKey kUpdateCell(BrokerApiConfig::UpdateCell().RequestNoticeKey());
const Quillon::NoticeKey kBingo(BrokerApiConfig::Bingo().RequestNoticeKey());
const Quillon::NoticeKey kGetCards(BrokerApiConfig::GetCards().RequestNoticeKey());
const Quillon::NoticeKey kLogOut(BrokerApiConfig::LogOut().RequestNoticeKey());
const Quillon::NoticeKey kAward(BrokerApiConfig::GetUserAward().RequestNoticeKey());
const Quillon::NoticeKey kTriggers(Project::Quests::QuestNoticeKey::ParseQuestsTriggers);
const Quillon::NoticeKey kRewards(ProjectUINoticeKey::ShowRewards);
const Quillon::NoticeKey kAchievements(
    Project::Achievements::ProjectAchievementNoticeKey::CalculateAchievements);
const Quillon::NoticeKey kTournament(Project::Tournament::TournamentNoticeKey::CalculateTournamentScores);
const Quillon::NoticeKey kLeaderboard(Project::Leaderboard::LeaderboardNoticeKey::CalculateLeaderboardScores);

// The in-process game of one test: the facade, the round model, the spies on the round's notices.
struct RoundPlay {
    // The engine and the spy are held by reference and belong to the test, so both must outlive
    // this object. The test fills the members by position, which ties its initializer to their
    // order here.
    Platform::GameEngine& engine;
    std::shared_ptr<Project::ProjectFacade> facade;
    std::shared_ptr<RoomStateProxy> model;
    TestSupport::NoticeSpy& spy;

    // Binds every notice the whole-round test looks at, each with the payload type that On is
    // later asked for. Several checks compare the complete list of recorded keys, so another
    // binding here can add entries to those lists and make them fail.
    void Spy() {
        spy.Bind<BoosterType>(*facade, BingoGameNoticeKey::BoosterCollected);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, kAudio);
        spy.Bind<UpdateCellNotice>(*facade, BingoGameNoticeKey::ShowCellClick);
        spy.Bind<UpdateCellNotice>(*facade, BingoGameNoticeKey::ShowWrongCellClick);
        spy.BindSimple(*facade, Project::Analytics::ProjectAnalyticsNoticeKey::SendFirstDaub);
        spy.BindSimple(*facade, Project::Analytics::ProjectAnalyticsNoticeKey::SendFirstShowGame);
        spy.BindSimple(*facade, Project::Analytics::ProjectAnalyticsNoticeKey::SendFirstBuyCard);
        spy.Bind<UpdateCellNotice>(*facade, kUpdateCell);
        spy.Bind<std::int64_t>(*facade, kBingo);
        spy.Bind<std::int64_t>(*facade, BingoGameNoticeKey::ShowBadBingo);
        spy.Bind<std::shared_ptr<CheckBingoNotice>>(*facade, BingoGameNoticeKey::BingoClicked);
        spy.Bind<std::int32_t>(*facade, kGetCards);
        spy.Bind<bool>(*facade, kLogOut);
        spy.Bind<std::string>(*facade, UINoticeKey::ShowScene);
        spy.Bind<Engine::UI::UIComponentStateNotice>(*facade, UINoticeKey::SetComponentState);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
        spy.BindSimple(*facade, ProjectUINoticeKey::HideGame);
        spy.BindSimple(*facade, ProjectUINoticeKey::ShowRoundOver);
        spy.Bind<MissedCellsMap>(*facade, PreRewardsNoticeKey::MissesShown);
        spy.Bind<PreRewardsBingoChestShownNotice>(*facade, PreRewardsNoticeKey::BingoChestShown);
        spy.Bind<PreRewardsScoreShownNotice>(*facade, PreRewardsNoticeKey::ScoreShown);
        spy.BindSimple(*facade, kAward);
        spy.Bind<Project::Quests::QuestTriggersNotice>(*facade, kTriggers);
        spy.Bind<RoundAwardData>(*facade, kRewards);
        spy.Bind<RoundAwardData>(*facade, kAchievements);
        spy.Bind<std::int32_t>(*facade, kTournament);
        spy.Bind<std::int32_t>(*facade, kLeaderboard);
        spy.Bind<bool>(*facade, Engine::Users::PlayerNoticeKey::UpdatePlayer);
        spy.Bind<PreRewardsStep>(*facade, PreRewardsNoticeKey::NextAnimationStarted);
    }
    // The round-over steps the chain started, in order (an empty queue's null key left out).
    std::vector<std::string> Steps() const {
        // Reads the payloads of the step notice, where each payload is itself the key of the step
        // being started.
        std::vector<std::string> steps;
        for (const auto& step : spy.On<PreRewardsStep>(PreRewardsNoticeKey::NextAnimationStarted))
            if (step) steps.push_back(step->ToString());
        return steps;
    }
    // The keys recorded since `from`, among `keys`.
    std::vector<std::string> KeysSince(std::size_t from,
                                       std::initializer_list<Quillon::NoticeKey> keys) const {
        // Keeps the order of sending and drops every key that was not asked for. A caller proves
        // that a notice was not sent by naming its key here and leaving it out of the expected
        // list.
        std::vector<std::string> wanted, seen;
        for (const auto& key : keys) wanted.push_back(key.ToString());
        const auto& notices = spy.Notices();
        // The start index is the number of notices recorded before the action under test; 0 takes
        // everything since the last Clear.
        for (std::size_t i = from; i < notices.size(); ++i)
            if (std::find(wanted.begin(), wanted.end(), notices[i].key) != wanted.end())
                seen.push_back(notices[i].key);
        return seen;
    }
    // Sends the click on a cell and takes only the id from the card. The local handling is done
    // when this returns, so callers check the cell and the notices at once; the server's reply
    // needs frames.
    void Daub(const CardData& card, std::size_t cell) {
        facade->SendNotice(kCellClicked,
                           UpdateCellNotice(0, card.Id, static_cast<std::int32_t>(cell), {}, 0));
    }
    // The notice is shared with its handler, which writes the cells and the bingo flag into it.
    // The caller can therefore read the answer from the same object as soon as SendNotice returns.
    std::shared_ptr<CheckBingoNotice> Lines(std::int64_t cardId) {
        auto check = std::make_shared<CheckBingoNotice>(cardId, BingoType::Default);
        facade->SendNotice(BingoGameNoticeKey::CheckBingoLines, check);
        return check;
    }
    // Looks at the bingo the model holds for each card, not at the claims sent, so it turns true
    // only once a claim has been taken up there.
    bool AnyBingo() const {
        for (const auto& [id, card] : model->Cards())
            if (card.Bingo > 0) return true;
        return false;
    }
};

TEST_F(RoundIntegrationTest, AWholeRoundWithoutAScreenFromTheHallToTheAwardAndBack) {
    Step(0);  // the round clock moves only when stepped
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    // RunUntil hands nothing back that is used here, so the condition is asserted again after it.
    // The tests repeat this pair wherever later steps depend on the wait.
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    auto player = Get<Engine::Users::IPlayerProxy>();
    ASSERT_TRUE(facade && model && player);
    TestSupport::NoticeSpy spy;
    RoundPlay play{engine, facade, model, spy};
    // Bound only now, so the notices of the start-up are not in the record and the first exact
    // comparison begins with the entry into the hall.
    play.Spy();
    // The server runs a tournament for the day and a 30-day leaderboard, which the start-up loaded.
    auto tournaments = Get<Project::Tournament::ITournamentProxy>();
    auto leaderboards = Get<Project::Leaderboard::ILeaderboardProxy>();
    ASSERT_TRUE(tournaments && leaderboards);
    // The notices for the tournament and leaderboard scores are expected at the end of the round,
    // so both must have an active entry before play begins.
    RunUntil(engine, [&] {
        return tournaments->GetFirstActiveTournament() && leaderboards->GetFirstActiveLeaderboard();
    });
    ASSERT_TRUE(tournaments->GetFirstActiveTournament() && leaderboards->GetFirstActiveLeaderboard());
    // The balance comes with the player's data, after the lobby can already be showing. Every
    // later ticket sum is counted from this value.
    RunUntil(engine, [&] { return player->GetCredits() > 0; });
    const std::int32_t tickets = player->GetCredits();

    // 1. Into the hall: the model is reset, the bet survives.
    model->SetBet(2);
    // The payload is spelled as a 32-bit integer because payloads are read back by their exact
    // type; a value of another integer type would not match.
    facade->SendNotice(ProjectUINoticeKey::ShowGame, std::int32_t{1});
    EXPECT_EQ(model->Bet(), 2);
    EXPECT_EQ(model->HallId(), 1);
    EXPECT_EQ(model->HallCode(), "meadow");
    EXPECT_EQ(model->HallType(), "default");
    // The full list is compared, so entering the hall must show one scene, send one analytics
    // notice and cause none of the other notices being spied on.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"UINoticeKey.ShowScene",
                                                    "ProjectAnalyticsNoticeKey.SendFirstShowGame"}));
    EXPECT_EQ(spy.On<std::string>(UINoticeKey::ShowScene), std::vector<std::string>{"ChooseCards"});

    // 2. Cards within the tickets (4 a card at bet 2), then beyond them, then none.
    spy.Clear();
    facade->SendNotice(BingoGameNoticeKey::BuyCards, std::int32_t{4});
    EXPECT_EQ(spy.Keys(),
              (std::vector<std::string>{kGetCards.ToString(), "ProjectAnalyticsNoticeKey.SendFirstBuyCard"}));
    // The cards and the lower balance come from different replies, the purchase and the refresh
    // after it, so both are waited for. Four cards at 4 tickets make the 16 that are taken off.
    RunUntil(engine, [&] {
        return model->Updatable() && model->Cards().size() == 4 && player->GetCredits() == tickets - 16;
    });
    ASSERT_EQ(model->Cards().size(), 4u);
    EXPECT_GT(model->RoomId(), 0);
    EXPECT_EQ(player->GetCredits(), tickets - 16) << "the refresh after the purchase shows the tickets spent";
    // False asks for a plain refresh; true is the form that claims the account for this device, as
    // the double-session test uses it.
    EXPECT_EQ(spy.On<bool>(Engine::Users::PlayerNoticeKey::UpdatePlayer).at(0), false);
    spy.Clear();
    // Forty cards at 4 tickets cost 160, which has to be more than is left. The case therefore
    // needs a starting balance below 176 tickets.
    facade->SendNotice(BingoGameNoticeKey::BuyCards, std::int32_t{40});
    const auto state = spy.On<Engine::UI::UIComponentStateNotice>(UINoticeKey::SetComponentState);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].StateName, "BuyCardsCount");
    // The count offered is what the rest of the tickets can pay for, rounded down. With 100
    // tickets at the start it would be (100 - 16) / 4 = 21 cards.
    EXPECT_EQ(std::any_cast<std::int32_t>(state[0].StateValue), (tickets - 16) / 4);
    // The key of the purchase request is spied on too, and its absence from this list shows that
    // nothing was asked of the server.
    EXPECT_EQ(spy.Keys(),
              (std::vector<std::string>{"UINoticeKey.SetComponentState", "UINoticeKey.ShowPopup"}));
    spy.Clear();
    // Zero and negative counts are dropped without a request, a popup or any other notice on the
    // spy's list.
    for (std::int32_t none : {0, -1}) facade->SendNotice(BingoGameNoticeKey::BuyCards, none);
    EXPECT_TRUE(spy.Empty());

    // 3. The round starts; "Game" is shown with the cards component.
    Step(30);
    RunUntil(engine, [&] { return SceneIs("Game"); });
    ASSERT_TRUE(SceneIs("Game"));
    // Kept for the whole test, because the cards must outlast the round and go only with the
    // return to the lobby.
    const auto cardsType = *Project::UI::UIComponentConfig::Cards().ExtensionType();
    EXPECT_TRUE(facade->HasExtension(cardsType));

    // Leaving while the round runs only asks. The language question heads the modal queue.
    facade->SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(
                                                   &Project::UI::PopupConfig::ChooseLanguage()));
    int shown = 0;
    // Lets some frames pass, so that the popup is standing when the exit is asked for and its own
    // notice can be cleared from the record. The condition counts its own calls and ends on the
    // eleventh.
    RunUntil(engine, [&] { return ++shown > 10; });
    spy.Clear();
    facade->SendNotice(ProjectUINoticeKey::ExitToLobby);
    // The popup at the head of the modal queue gives way to the question.
    EXPECT_EQ(spy.Keys(), (std::vector<std::string>{"UINoticeKey.HideUIComponent", "UINoticeKey.ShowPopup"}));
    // The configs are compared by address: each popup has one shared config object, so the same
    // pointer means the same popup.
    EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup).at(0),
              &Project::UI::PopupConfig::RoundInProgress());

    // Daubs as the balls come, a few on numbers not drawn, and claims once a line stands.
    // A claim before any daub has no line: the bad-bingo feedback, no request.
    {
        const auto first = model->Cards().begin()->first;
        spy.Clear();
        facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                           std::make_shared<CheckBingoNotice>(first, BingoType::Default));
        // The claim request is among the keys looked for and not among those expected, so a
        // request sent for this claim would fail the check.
        EXPECT_EQ(play.KeysSince(0, {kAudio, BingoGameNoticeKey::ShowBadBingo, kBingo}),
                  (std::vector<std::string>{"AudioNoticeKey.Request", "BingoGameNoticeKey.ShowBadBingo"}));
        EXPECT_EQ(spy.On<std::int64_t>(BingoGameNoticeKey::ShowBadBingo), std::vector<std::int64_t>{first});
    }
    // The exact order of notices for a wrong daub is checked once in the round, and for a right
    // daub once and again for each booster that is collected.
    bool checkedDaub = false, checkedWrong = false;
    std::optional<std::pair<std::int64_t, std::size_t>> leftOut;
    // Holds every right daub of the round across all batches. It stops a cell from being daubed
    // twice and is counted later to work out each card's score.
    std::set<std::pair<std::int64_t, std::size_t>> daubed;
    std::optional<std::pair<std::int64_t, std::int32_t>> instantDaub;  // the first instant-win cell daubed
    bool holdsInstantWin = false;
    // Looked up before the first ball, since it decides below whether line claims have to wait.
    for (const auto& [id, card] : model->Cards())
        for (const auto& cell : *card.Cells)
            holdsInstantWin = holdsInstantWin || cell.Booster == BoosterType::InstantWin;
    // Ends with the first bingo, or after 18 batches of 16 seconds, 288 seconds on the round
    // clock, so a round without a bingo cannot keep the test looping.
    for (int batch = 0; batch < 18 && !play.AnyBingo(); ++batch) {
        Step(4 * 4);
        // Counted before the client runs again, so the wait below ends only when the model has
        // received at least one ball of this step.
        const auto balls = model->DroppedBalls()->size();
        RunUntil(engine, [&] { return model->DroppedBalls()->size() > balls; });
        // The map is copied because the notices sent inside the loop act on the model's cards. The
        // cells are held by pointer and shared with the copy, which is why the state after a daub
        // can be read through it.
        const CardList cards = model->Cards();
        for (const auto& [id, card] : cards) {
            for (std::size_t cell = 0; cell < card.Cells->size(); ++cell) {
                const auto value = (*card.Cells)[cell].Value;
                // A value of 0 marks the free centre, which is no number and is neither daubed nor
                // tried as a wrong daub.
                const bool drawn = value != 0 && model->IsBallWasDropped(value);
                // One drawn number on the last card stays undaubed: the misses have a case to show.
                const bool skipped = drawn && id == cards.rbegin()->first &&
                                     (*card.Cells)[cell].Booster == BoosterType::None &&
                                     (!leftOut || *leftOut == std::pair{id, cell});
                // The first drawn cell without a booster on the last card is chosen, and from then
                // on only that same cell matches. The other numbers of the card are daubed as
                // usual, in this batch and in later ones.
                if (skipped) {
                    leftOut = {id, cell};
                    continue;
                }
                // The insertion succeeds once for each cell, so numbers drawn in earlier batches
                // are passed over. They do not fall into the wrong-daub branch either, since that
                // one asks for a number not drawn.
                if (drawn && daubed.insert({id, cell}).second) {
                    // Taken right before the daub, so that the comparison below sees the notices
                    // of this one click.
                    const auto from = spy.Notices().size();
                    const auto booster = (*card.Cells)[cell].Booster;
                    if (booster == BoosterType::InstantWin && !instantDaub)
                        instantDaub = {id, static_cast<std::int32_t>(cell)};
                    play.Daub(card, cell);
                    // The cell is marked before any reply from the server, as no frame has run
                    // since the click.
                    EXPECT_EQ((*card.Cells)[cell].Selected, CellSelectedState::Right);
                    // These three boosters are announced on being daubed. An instant win is not
                    // among them: it shows as a claim after the server's reply.
                    const bool collects = booster == BoosterType::GiftBox ||
                                          booster == BoosterType::DoublePayout ||
                                          booster == BoosterType::DoubleXp;
                    if (!checkedDaub || collects) {
                        // The first-daub analytics notice belongs to every daub checked here, the
                        // later collecting ones included, and not only to the first of the round.
                        std::vector<std::string> expected{
                            "AudioNoticeKey.Request", "BingoGameNoticeKey.ShowCellClick",
                            "ProjectAnalyticsNoticeKey.SendFirstDaub", kUpdateCell.ToString()};
                        // A collected booster is announced ahead of the sound and the click
                        // feedback, so its key goes to the front.
                        if (collects)
                            expected.insert(expected.begin(), "BingoGameNoticeKey.BoosterCollected");
                        EXPECT_EQ(play.KeysSince(
                                      from, {BingoGameNoticeKey::BoosterCollected, kAudio,
                                             BingoGameNoticeKey::ShowCellClick,
                                             Project::Analytics::ProjectAnalyticsNoticeKey::SendFirstDaub,
                                             kUpdateCell}),
                                  expected);
                        checkedDaub = true;
                    }
                } else if (!drawn && value != 0 && !checkedWrong) {
                    const auto from = spy.Notices().size();
                    play.Daub(card, cell);
                    // A wrong daub still goes to the server, but with the wrong-click feedback.
                    // The normal feedback is looked for as well and must be absent.
                    EXPECT_EQ(play.KeysSince(from, {kAudio, BingoGameNoticeKey::ShowWrongCellClick,
                                                    BingoGameNoticeKey::ShowCellClick, kUpdateCell}),
                              (std::vector<std::string>{"AudioNoticeKey.Request",
                                                        "BingoGameNoticeKey.ShowWrongCellClick",
                                                        kUpdateCell.ToString()}));
                    // The cell stays unselected, so it can still be daubed properly if its number
                    // is drawn later.
                    EXPECT_EQ((*card.Cells)[cell].Selected, CellSelectedState::None);
                    checkedWrong = true;
                }
            }
        }
        // Let the daub replies come back (an instant-win cell claims on its own).
        RunUntil(engine, [&] {
            // A bingo ends the wait too, since an instant-win claim can come through before every
            // reply has been counted.
            return model->UpdateCardsTrigger() >= static_cast<std::int32_t>(daubed.size()) || play.AnyBingo();
        });
        // While a card holds an instant-win cell not daubed yet, the lines wait: that cell's daub
        // claims on its own once its number comes.
        if (holdsInstantWin && !instantDaub) continue;
        for (const auto& [id, card] : model->Cards()) {
            // One bingo is enough: the score and place checks at the end count on a single winning
            // card.
            if (play.AnyBingo()) break;
            const auto lines = play.Lines(id);
            ASSERT_NE(lines->Cells, nullptr);
            // The flag and the cells must agree: a card without a line gives an empty list, never
            // a null one.
            EXPECT_EQ(lines->IsBingo, !lines->Cells->empty());
            // Sent for cards without a line as well. Only a card with one is followed by the check
            // of the request and the wait for its bingo.
            facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                               std::make_shared<CheckBingoNotice>(id, BingoType::Default));
            if (lines->IsBingo) {
                EXPECT_EQ(spy.On<std::int64_t>(kBingo).back(), id);
                RunUntil(engine, [&] { return play.AnyBingo(); });
            }
        }
    }
    ASSERT_TRUE(play.AnyBingo());
    EXPECT_TRUE(checkedDaub && checkedWrong);
    // The daub reply of an instant-win cell claims it; the claim holds, its number being drawn.
    ASSERT_TRUE(holdsInstantWin) << "the seed deals an instant-win cell among four cards";
    EXPECT_TRUE(instantDaub.has_value());
    if (instantDaub) {
        bool claimed = false;
        // The record was last cleared before the bad claim, so it holds every claim of the round.
        // The type, card and cell together pick the instant-win claim out from those made by the
        // loop.
        for (const auto& claim : spy.On<std::shared_ptr<CheckBingoNotice>>(BingoGameNoticeKey::BingoClicked))
            if (claim->GetBingoType() == BingoType::InstantWin && claim->CardId() == instantDaub->first &&
                claim->CellId() == instantDaub->second) {
                claimed = true;
                EXPECT_TRUE(claim->IsBingo);
                ASSERT_NE(claim->Cells, nullptr);
                // An instant win needs no line: the claim covers the one cell that holds it.
                EXPECT_THAT(*claim->Cells, ElementsAre(instantDaub->second));
            }
        EXPECT_TRUE(claimed);
    }
    std::int64_t winner = 0;
    for (const auto& [id, card] : model->Cards())
        if (card.Bingo > 0) {
            winner = id;
            // The first and only bingo of the round, which also earns the extra points checked
            // with the scores.
            EXPECT_EQ(card.Place, 1);
        }
    // Saved now because the log-out sets the model's round id back to -1, and the server's record
    // is compared with it after that.
    const std::int32_t roundId = model->RoundId();

    // 5. The round ends with the award: the steps, then the award's notices in order.
    spy.Clear();
    Step(1);
    // The achievements are the fourth of the six award notices. The tournament and leaderboard
    // ones that follow must be out as well when this wait returns, as the full order is checked
    // below.
    RunUntil(engine, [&] { return !spy.On<RoundAwardData>(kAchievements).empty(); });
    ASSERT_EQ(spy.On<RoundAwardData>(kRewards).size(), 1u);
    {
        const auto hidden = spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent);
        // The three configs are cast to their common base because the list needs a single pointer
        // type. They are looked up by address, and further hidden components are allowed.
        for (const Engine::UI::UIComponentConfigBase* panel :
             {static_cast<const Engine::UI::UIComponentConfigBase*>(&Project::UI::UIComponentConfig::Balls()),
              static_cast<const Engine::UI::UIComponentConfigBase*>(
                  &Project::UI::UIComponentConfig::BallsMobile()),
              static_cast<const Engine::UI::UIComponentConfigBase*>(
                  &Project::UI::UIComponentConfig::BoostersPanelMobile())})
            EXPECT_NE(std::find(hidden.begin(), hidden.end(), panel), hidden.end()) << "three panels";
    }
    const auto steps = play.Steps();
    // The first and last step are read next, which would be undefined on an empty list.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "PreRewardsNoticeKey.ShowRoundOver");
    EXPECT_EQ(steps.back(), "GetUserAwardRequest");
    // Checks the order and not the presence of the steps, since one such as the jackpot can be
    // absent. Ranks 0, 1, 3, 4, 5, 6 pass without it.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end(), [](const std::string& a, const std::string& b) {
        const auto rank = [](const std::string& step) {
            for (const auto& [key, at] : std::vector<std::pair<std::string, int>>{{"ShowRoundOver", 0},
                                                                                  {"ScaleCards", 1},
                                                                                  {"ShowJackpot", 2},
                                                                                  {"ShowMisses", 3},
                                                                                  {"ShowBingoChest", 4},
                                                                                  {"ShowScore", 5},
                                                                                  {"GetUserAwardRequest", 6}})
                if (step.find(key) != std::string::npos) return at;
            // A step that is not in the table ranks below all others. Standing after the first
            // step it breaks the order, so a new step has to be given its place above.
            return -1;
        };
        return rank(a) < rank(b);
    }));
    // Taken while the round's cards are still in the model, since the log-out further down empties
    // it.
    const auto cards = model->Cards();
    const auto missed = spy.On<MissedCellsMap>(PreRewardsNoticeKey::MissesShown);
    ASSERT_TRUE(leftOut) << "no drawn number was left undaubed";
    ASSERT_EQ(missed.size(), 1u);
    // The winning card is left out of the misses. Should the undaubed number lie on that card,
    // there is nothing to look for.
    if (leftOut->first != winner) {
        ASSERT_TRUE(missed[0].contains(leftOut->first)) << "the undaubed number is not among the misses";
        const auto& left = missed[0].at(leftOut->first);
        EXPECT_NE(std::find(left.begin(), left.end(), static_cast<std::int32_t>(leftOut->second)), left.end());
    }
    // Checks the rest of the list in the other direction: whatever is reported must be a drawn
    // number not daubed right, on a card without the bingo, with the positions in rising order.
    for (const auto& [id, positions] : missed[0]) {
        EXPECT_NE(id, winner);
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
        for (auto p : positions) {
            const auto& cell = (*cards.at(id).Cells)[static_cast<std::size_t>(p)];
            EXPECT_TRUE(cell.Selected != CellSelectedState::Right && model->IsBallWasDropped(cell.Value));
        }
    }
    const auto chest = spy.On<PreRewardsBingoChestShownNotice>(PreRewardsNoticeKey::BingoChestShown);
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0].CardIds, std::vector<std::int64_t>{winner});
    EXPECT_EQ(chest[0].StartProgress, 0);
    const auto scores = spy.On<PreRewardsScoreShownNotice>(PreRewardsNoticeKey::ScoreShown);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_FALSE(scores[0].IsSingleCard);
    // The round server's rule: 2 experience for each daub a card took, and 40 more for the first
    // place, this round's only bingo.
    std::vector<std::int32_t> positions;
    for (const auto& [id, card] : cards) {
        // The score map can hold an entry under this key that belongs to the rubies and not to a
        // card, so it takes no part in the daub sums.
        if (id == kRubyScoreKey) continue;
        // The score is worked out again from the daubs made above. Five daubs give 10 on an
        // ordinary card and 50 on the winning one; the wrong daub is not in the set and counts for
        // nothing.
        const auto daubs =
            std::count_if(daubed.begin(), daubed.end(), [&](const auto& d) { return d.first == id; });
        EXPECT_EQ(scores[0].Scores.at(id), static_cast<std::int32_t>(2 * daubs + (id == winner ? 40 : 0)))
            << "card " << id;
        positions.push_back(scores[0].Order.at(id));
    }
    // The positions were gathered in rising order of card id, so this reads: the third card stands
    // first, the fourth second, the first third and the second last.
    EXPECT_EQ(positions, (std::vector<std::int32_t>{3, 4, 1, 2}));
    // The ruby entry must be there exactly when the round paid at least one ruby.
    EXPECT_EQ(scores[0].Scores.contains(kRubyScoreKey), model->RubyPayoff() >= 1);
    EXPECT_EQ(play.KeysSince(0, {kAward, kTriggers, kRewards, kAchievements, kTournament, kLeaderboard}),
              (std::vector<std::string>{kAward.ToString(), kTriggers.ToString(), kRewards.ToString(),
                                        kAchievements.ToString(), kTournament.ToString(),
                                        kLeaderboard.ToString()}));
    const auto award = model->RoundAward();
    EXPECT_EQ(spy.On<std::int32_t>(kTournament).at(0), award.Rating);
    // Both the item list and the star entry can be missing. The leaderboard notice is sent even
    // so, with 0.
    const std::int32_t* stars = award.Items ? award.Items->Find(BoosterType::LeaderboardStar) : nullptr;
    EXPECT_EQ(spy.On<std::int32_t>(kLeaderboard).at(0), stars ? *stars : 0);
    const auto triggers = spy.On<Project::Quests::QuestTriggersNotice>(kTriggers).at(0);
    EXPECT_EQ(triggers.BingoCount, 1);
    ASSERT_NE(triggers.Places, nullptr);
    EXPECT_EQ(*triggers.Places, std::vector<std::int32_t>{1});
    // The cards stay on screen behind the rewards, which are not shown yet; the input is blocked.
    EXPECT_TRUE(facade->HasExtension(cardsType));

    // 6. The rewards popup's close: log out, the model resets, the refresh brings the balances.
    spy.Clear();
    // The balance does not hold the award yet. It is read before the log-out, whose refresh brings
    // the new one.
    const std::int32_t before = player->GetCredits();
    facade->SendNotice(kLogOut, false);
    // Waits for a change of balance, so the round has to award some credits for this to end; the
    // exact sum is checked after it.
    RunUntil(engine, [&] { return model->Cards().empty() && player->GetCredits() != before; });
    EXPECT_TRUE(model->Cards().empty());
    EXPECT_EQ(model->RoundId(), -1);
    // The level-up bonus is paid on top of the award's own credits, and both arrive with the same
    // refresh.
    EXPECT_EQ(player->GetCredits(), before + award.Credits + award.LevelUpBonus.Credits);
    facade->SendNotice(ProjectUINoticeKey::ExitToLobby);  // between rounds
    RunUntil(engine, InLobby);
    EXPECT_TRUE(InLobby());
    // The lobby can be showing before the cards are taken down, so their removal has a wait of its
    // own.
    RunUntil(engine, [&] { return !facade->HasExtension(cardsType); });
    EXPECT_FALSE(facade->HasExtension(cardsType)) << "the lobby's switch hid the cards";
    // The first log-out is the one sent by hand above. Leaving for the lobby hides the game and
    // then logs out again, even though the round was already left.
    EXPECT_EQ(
        play.KeysSince(0, {kLogOut, ProjectUINoticeKey::HideGame}),
        (std::vector<std::string>{kLogOut.ToString(), "ProjectUINoticeKey.HideGame", kLogOut.ToString()}));

    // What the round server saw.
    const auto seen = BrokerRequests();
    // Finds the first request with the given action. The result points into the list of requests
    // above, so the list must stay as it is while the results are in use.
    const auto at = [&](std::string_view action) {
        return std::find_if(seen.begin(), seen.end(), [&](const auto& one) { return one.action == action; });
    };
    const auto purchase = at("getCards");
    ASSERT_NE(purchase, seen.end());
    EXPECT_EQ(purchase->Field("hallId"), "1");
    EXPECT_EQ(purchase->Field("cardsCount"), "4");
    EXPECT_EQ(purchase->Field("bet"), "2");
    EXPECT_EQ(purchase->Field("r").size(), 17u);
    EXPECT_EQ(purchase->Field("udid"), "round-device");
    const auto daub = at("updateCell");
    ASSERT_NE(daub, seen.end());
    EXPECT_EQ(daub->Field("fields"), "e30=");
    EXPECT_EQ(daub->Field("automark"), "0");
    const auto claim = at("bingo");
    ASSERT_NE(claim, seen.end());
    // Claims without a line were stopped in the client, so the first claim that reached the server
    // is already the winner's.
    EXPECT_EQ(claim->Field("cardId"), std::to_string(winner));
    const auto asked = at("getUserAward");
    ASSERT_NE(asked, seen.end());
    EXPECT_EQ(asked->Field("roundId"), std::to_string(roundId));
    // The distance from the start of the list is the place in arrival order, so this says that the
    // claim came before the award was asked for.
    EXPECT_LT(claim - seen.begin(), asked - seen.begin());
    // The award must be asked for once in the round, however many frames its steps lasted.
    EXPECT_EQ(
        std::count_if(seen.begin(), seen.end(), [](const auto& one) { return one.action == "getUserAward"; }),
        1);

    // Quitting is only requested here, and the engine needs further frames until it reports that
    // it has quit.
    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
    EXPECT_TRUE(engine.HasQuit());
}

// Three rounds in one session: after each the model, the handlers and the routines are as they
// were between rounds.
TEST_F(RoundIntegrationTest, ThreeRoundsInARowLeaveNothingBehind) {
    Step(0);
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    auto player = Get<Engine::Users::IPlayerProxy>();
    ASSERT_TRUE(facade && model && player);
    TestSupport::NoticeSpy spy;
    // Bound before the baseline is taken, so that the spy's own handler is counted on both sides
    // of every comparison. A binding made later would look like something left behind.
    spy.Bind<RoundAwardData>(*facade, kRewards);
    RunUntil(engine, [&] { return player->GetCredits() > 0; });
    int idle = 0;
    // Three hundred frames, five seconds at 60 a second. A start-up routine still running would be
    // counted in the baseline and then be missed after the first round.
    RunUntil(engine, [&] { return ++idle > 5 * 60; });  // the start-up's last routines end

    // All three rounds are compared with this one baseline and not with the round before, so a
    // slow growth cannot hide in small differences.
    const auto baseline = facade->TakeCensus();
    const auto timers = Engine::Utils::TimerUtil::Count();
    const auto routines = engine.RunningRoutineCount();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        facade->SendNotice(ProjectUINoticeKey::ShowGame, std::int32_t{1});
        facade->SendNotice(BingoGameNoticeKey::BuyCards, std::int32_t{1});
        // The scene waits for the round clock, so the purchase has to be complete before the clock
        // is moved.
        RunUntil(engine, [&] { return model->Updatable() && model->Cards().size() == 1; });
        ASSERT_EQ(model->Cards().size(), 1u);
        Step(30);
        RunUntil(engine, [&] { return SceneIs("Game"); });
        ASSERT_TRUE(SceneIs("Game"));
        Step(400);  // every ball: the round ends without a bingo
        // The spy is not cleared between rounds, so the number of awards seen equals the number of
        // the round: the second round waits for the second award.
        RunUntil(engine,
                 [&] { return spy.On<RoundAwardData>(kRewards).size() == static_cast<std::size_t>(round); });
        ASSERT_EQ(spy.On<RoundAwardData>(kRewards).size(), static_cast<std::size_t>(round));
        // The award opens the rewards popup; closing it logs out of the round server.
        const auto rewards = *Project::UI::TabbedPopupConfig::Rewards().ExtensionType();
        // The popup comes up after its notice, and a close sent before it stands would not close
        // it or start its log-out.
        RunUntil(engine, [&] { return facade->HasExtension(rewards); });
        ASSERT_TRUE(facade->HasExtension(rewards));
        facade->SendNotice(Engine::UI::UINoticeKey::HideAllPopups, false);
        // Two things follow from the close, the emptied model and the return to the hall's scene,
        // and the exit below needs both of them done.
        RunUntil(engine, [&] { return model->Cards().empty() && SceneIs("ChooseCards"); });
        ASSERT_TRUE(SceneIs("ChooseCards")) << "the popup returns to the hall's card choice";
        facade->SendNotice(ProjectUINoticeKey::ExitToLobby);
        RunUntil(engine, InLobby);
        ASSERT_TRUE(InLobby());
        // Let the log-outs come back: a second of frames, then until no reply is still on its way
        // (on a loaded machine a reply can take longer than the second, and its transfer's routine
        // would count as left behind).
        int frames = 0;
        RunUntil(engine, [&] { return ++frames > 60; });
        TestSupport::RunUntilIdle(engine);

        EXPECT_TRUE(model->Cards().empty());
        EXPECT_FALSE(model->Updatable());
        EXPECT_EQ(model->RoundId(), -1);
        // The award is back to its default as well; one left over from this round would be taken
        // for the next one's.
        EXPECT_EQ(model->RoundAward().Places, nullptr);
        EXPECT_TRUE(model->DroppedBalls()->empty());
        // The lobby's components are shown again after each round, so their extensions and
        // mediators come back in another order; what must hold is that the same ones stand.
        const auto census = facade->TakeCensus();
        EXPECT_EQ(HandlerCounts(census.handlers), HandlerCounts(baseline.handlers));
        EXPECT_EQ(Names(census.extensions), Names(baseline.extensions));
        EXPECT_EQ(Names(census.mediators), Names(baseline.mediators));
        // The counts must match exactly, so a timer that is missing fails as much as one too many.
        EXPECT_EQ(Engine::Utils::TimerUtil::Count(), timers);
        EXPECT_EQ(engine.RunningRoutineCount(), routines);
    }

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

// Records that the double-session message was asked for.
struct DoubleSession {
    // The facade creates the command from its type alone, so the command cannot be handed a
    // counter. The count is static for that reason, and since it outlives a test, each test that
    // uses it sets it to 0 first.
    static inline int shown = 0;
};
class RecordDoubleSessionCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { ++DoubleSession::shown; }
};

TEST_F(RoundIntegrationTest, AnotherDeviceGetsTheDoubleSessionUntilItClaimsTheAccount) {
    Step(0);
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    auto device = Get<Engine::App::DeviceInfoProxy>();
    ASSERT_TRUE(facade && model && device);
    DoubleSession::shown = 0;
    facade->BindCommand<RecordDoubleSessionCommand>(Project::UI::ProjectUINoticeKey::ShowDoubleSession);

    // The hall is set in the model and the cards are requested directly. The round is joined
    // without the hall's screens, as this test needs only the polls that follow.
    model->SetHallId(1);
    facade->SendNotice(Quillon::NoticeKey(BrokerApiConfig::GetCards().RequestNoticeKey()), std::int32_t{1});
    RunUntil(engine, [&] { return model->Updatable() && !model->Cards().empty(); });
    ASSERT_TRUE(model->Updatable());

    // The same session from a second device id: the polls are refused.
    device->Data.UniqueDeviceId = "second-device";
    // The client's own device id was changed in place, so its next polls carry an id the server
    // does not know this session by. No notice is sent for this: the regular polls alone must
    // bring the message.
    RunUntil(engine, [&] { return DoubleSession::shown > 0; });
    EXPECT_GT(DoubleSession::shown, 0);

    // The message's button: the player refresh claims the account for this device.
    facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, true);
    // Reads the server's record anew at each call, so it serves as the condition of a wait. It
    // looks for the claiming flag together with the new device id, because a plain refresh would
    // carry only the id.
    const auto claimed = [&] {
        const auto seen = BrokerRequests();
        return std::any_of(seen.begin(), seen.end(), [](const auto& one) {
            return one.action == "updateUserData" && one.Field("setUdid") == "1" &&
                   one.Field("udid") == "second-device";
        });
    };
    RunUntil(engine, claimed);
    ASSERT_TRUE(claimed());
    // The count is compared and not reset, so one more message during the polls below is enough to
    // fail.
    const int before = DoubleSession::shown;
    const std::size_t polls = BrokerRequests().size();
    int frames = 0;
    RunUntil(engine, [&] { return ++frames > 4 * 60; });  // four seconds of polls
    // At least three more requests must have gone out. Without this, a client that had stopped
    // polling would also show no further message.
    EXPECT_GE(BrokerRequests().size(), polls + 3);
    EXPECT_EQ(DoubleSession::shown, before) << "the polls succeed again";

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

// Two devices, one social account. Device A (driven by hand here) connected Ada, played a round
// call and went; this device, a new guest, connects Ada and plays without the double-session
// message. Then A logs in again: the latest login holds the session, so this device is the older
// one and meets the message at its next round-server call.
TEST_F(RoundIntegrationTest, TheDeviceThatLoggedInLastPlaysTheAccount) {
    Step(0);
    // Sends one set-up call as device A: the common fields first, then those of the call, then the
    // decode field, which has the reply come as readable JSON. A reply that is not a JSON object
    // throws here.
    const auto setup = [&](Platform::Http::FormFields fields) {
        Platform::Http::FormFields form{{"v", "1.0.0"}, {"network", "gst"}, {"lang", "en"}, {"vendor", "web"}, {"cpv", "1"}};
        form.insert(form.end(), fields.begin(), fields.end());
        form.emplace_back("decode", "true");
        const auto reply = Control("api.setup.php", std::move(form));
        return boost::json::parse(reply.body).as_object();
    };
    // Logs device A in and gives the new session's key. It is used twice: first for the key, and
    // at the end for its effect alone, the newer login.
    const auto deviceALogin = [&] {
        const auto auth = setup({{"action", "loadUserAuthData"}, {"eid", "device-a|gst"}, {"gid", "device-a"}});
        return std::string(auth.at("authKey").as_string());
    };
    const auto connected = setup({{"action", "changeNetwork"}, {"eid", "device-a|gst"}, {"ak", deviceALogin()},
                                  {"gid", "device-a"}, {"external_data", "local-access-token"}});
    // The connection answers with a key of its own, which replaces the login's key for the round
    // call that follows.
    const std::string aKey(connected.at("userAuthData").at("authKey").as_string());
    const auto aRound = Control("broker/1/getUserData?pv=2&r=15450000001234567&CSID=" + aKey +
                                "&udid=device-a&gid=device-a&json=true&setUdid=0");
    // Makes sure that device A really held the account. If it had been refused here, the checks
    // further down would prove nothing.
    ASSERT_EQ(aRound.body.find("\"error\""), std::string::npos) << aRound.body;

    Platform::Social::SocialNetworkSlot::Set(Platform::Social::StandInSocialNetworkSdk::FromPackaged());
    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    ASSERT_TRUE(facade);
    DoubleSession::shown = 0;
    facade->BindCommand<RecordDoubleSessionCommand>(Project::UI::ProjectUINoticeKey::ShowDoubleSession);
    const auto count = [&](const std::string& action) { return TestSupport::CountOf(Requests(), action); };
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::ConnectToFacebook);
    // A request for user data can already be on record from before the connection, so more than
    // one is waited for.
    RunUntil(engine, [&] { return count("changeNetwork") > 0 && count("getUserData") > 1; });
    TestSupport::RunSeconds(engine, 3);
    ASSERT_EQ(Get<Engine::Users::IPlayerProxy>()->GetExternalId(), "100000000000001|fb");
    // Asks for a plain refresh with false, which must not claim the account, or the older session
    // would win itself back and no message would come. It waits for a new request at the server
    // and then a second for the reply.
    const auto refresh = [&] {
        const auto before = BrokerRequests().size();
        facade->SendNotice(Engine::Users::PlayerNoticeKey::UpdatePlayer, false);
        RunUntil(engine, [&] { return BrokerRequests().size() > before; });
        TestSupport::RunSeconds(engine, 1);
    };
    refresh();
    // Checked before device A returns, so the message seen below can only come from the newer
    // login.
    EXPECT_EQ(DoubleSession::shown, 0) << "the device just connected plays";

    deviceALogin();
    refresh();
    EXPECT_GT(DoubleSession::shown, 0) << "the older session is told at its next call";

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

// The balls strip end to end over a fixed round whose clock moves with the room-state polls: the
// cards are bought by the notices the choose-cards panel will send; once "Game" shows, the strip
// holds the room state's last five balls with their letters, numbers and colours, each new ball's
// voice is asked for (and played from the content server), and both counters show the bingos left.
TEST_F(RoundIntegrationTest, TheStripShowsTheLastFiveBallsTheirVoicesAndTheBingosLeft) {
    // Kept by the test as well as by the slot, because the clips it played are read at the end.
    auto mixer = std::make_shared<Platform::Audio::StandInAudioOutput>();
    Platform::Audio::AudioOutputSlot::Set(mixer);
    // A failed ASSERT leaves the test at once, so the slot is reset by a destructor. Later tests
    // would otherwise go on playing into this one's mixer.
    struct ResetAudio {
        ~ResetAudio() { Platform::Audio::AudioOutputSlot::Reset(); }
    } resetAudio;
    TestSupport::FixedRoundPlan plan;
    // Numbers a card row by row, with 15 numbers to a column. Cell 7 is column 2, row 1 and gets 2
    // * 15 + 1 + 1 = 32; cell 24 gets 65, and cell 12, the free centre, 0.
    std::array<int, 25> numbers{};
    for (int i = 0; i < 25; ++i)
        numbers[static_cast<std::size_t>(i)] = i == 12 ? 0 : (i % 5) * 15 + i / 5 + 1;
    plan.cards = {TestSupport::FixedCard(numbers), TestSupport::FixedCard(numbers)};
    // The first five numbers fill the bottom row of both cards and the last three are on neither.
    // The test daubs and claims nothing, so the count of bingos left stays at its start.
    const std::vector<int> balls{5, 20, 35, 50, 65, 10, 25, 40};
    plan.balls = balls;
    plan.countdown = 2;
    plan.secondsPerBall = 1;
    plan.bingoCountToStopRound = 3;
    // The plan has to be with the server before the client buys its cards. The empty text means
    // that it was accepted.
    ASSERT_EQ(TestSupport::PostFixedRound(server.BaseUrl(), plan), "");

    auto& engine = StartEngine();
    auto scene = Client::BuildClientScene(engine, 0, Client::PlayAsGuest());
    RunUntil(engine, InLobby);
    ASSERT_TRUE(InLobby());
    auto facade = Quillon::Patterns::Facade::GetCore<Project::ProjectFacade>();
    auto model = Get<Project::BingoGame::RoomStateProxy>();
    ASSERT_TRUE(facade && model);
    TestSupport::NoticeSpy spy;
    spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, kAudio);
    facade->SendNotice(ProjectUINoticeKey::ShowGame, std::int32_t{1});
    facade->SendNotice(BingoGameNoticeKey::BuyCards, std::int32_t{2});
    RunUntil(engine, [&] { return SceneIs("Game"); });
    ASSERT_TRUE(SceneIs("Game"));
    // Waits for all the planned balls, which is more than the strip shows, so the oldest must
    // already have moved out of it.
    RunUntil(engine, [&] { return model->DroppedBalls()->size() >= balls.size(); });
    // The round clock stops here, so the strip settles on what the last poll brought.
    Post("_test/broker/clock", {{"mode", "stepped"}});
    int frames = 0;
    RunUntil(engine, [&] { return ++frames > 150; });  // the last poll, slide and counter second
    // A copy, so that the strip, the voices and the clips are all checked against one list. It can
    // be longer than the plan if the clock ran on before it was stopped.
    const std::vector<int> drawn = *model->DroppedBalls();
    // The comparison below reads as many drawn balls as were planned and would run past the end of
    // a shorter list.
    ASSERT_GE(drawn.size(), balls.size());
    ASSERT_TRUE(std::equal(balls.begin(), balls.end(), drawn.begin())) << "the fixed balls come first";

    auto strip = Platform::UI::FindElement(engine, "Balls").object;
    ASSERT_TRUE(strip);
    const std::string dump = Platform::UI::DumpTree(engine, strip.get());
    const auto view = strip->GetComponent<Project::UI::Game::BallsBehaviour>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->Balls().size(), 5u) << dump;
    const char* letters = "BINGO";
    for (std::size_t i = 0; i < 5; ++i) {
        // With the eight planned balls the index runs from 3 to 7, which gives 50, 65, 10, 25 and
        // 40.
        const int number = drawn[drawn.size() - 5 + i];  // oldest first
        const auto& ball = view->Balls()[i];
        SCOPED_TRACE(number);
        // Numbers 1 to 15 belong to B, 16 to 30 to I, and so on: 50 gives 49 / 15 = 3, a G.
        // Without the subtraction 15 would become an I, and 75 would point past the last letter.
        const std::string letter(1, letters[(number - 1) / 15]);
        // The search text takes in both quotes and the line end, so a label has to match as a
        // whole.
        EXPECT_NE(dump.find("text=\"" + letter + "\"\n"), std::string::npos) << dump;
        EXPECT_NE(dump.find("text=\"" + std::to_string(number) + "\"\n"), std::string::npos) << dump;
        EXPECT_EQ(ball->Title()->VisibleText(), letter);
        EXPECT_EQ(ball->Number()->VisibleText(), std::to_string(number));
        const auto colour = ball->Colored()->GetColor();
        // The expected colour comes from the number's config, so it follows a change of the
        // palette. The three colour channels are compared and alpha is not.
        const auto expected = Project::UI::Game::BingoConfig::Get(number)->Color().Color();
        EXPECT_FLOAT_EQ(colour.r, expected.r);
        EXPECT_FLOAT_EQ(colour.g, expected.g);
        EXPECT_FLOAT_EQ(colour.b, expected.b);
    }
    EXPECT_NE(dump.find("TxtBingosLeft rect="), std::string::npos);
    EXPECT_NE(dump.find("text=\"3 bingos left\""), std::string::npos) << dump;
    auto panel = Platform::UI::FindElement(engine, "RoundInfoPanel").object;
    ASSERT_TRUE(panel);
    const std::string panelDump = Platform::UI::DumpTree(engine, panel.get());
    EXPECT_NE(panelDump.find("TxtCardsCount rect="), std::string::npos);
    // The strip and the info panel each have their own counter, so the text is looked for in a
    // separate dump of each.
    EXPECT_NE(panelDump.find("text=\"3 bingos left\""), std::string::npos) << panelDump;

    // One voice a new ball, of the newest one, in the order they came; the last one was played.
    std::vector<int> voiced;
    // Picks the ball voices out of all the sounds requested by comparing config addresses, which
    // also tells the number of each; other sounds match none and drop out.
    for (const auto& request : spy.On<Engine::Audio::RequestAudioNotice>(kAudio))
        for (int number : drawn)
            if (request.Config == Project::Audio::BallVoiceConfig::Get(number)) voiced.push_back(number);
    ASSERT_FALSE(voiced.empty());
    EXPECT_EQ(voiced.back(), drawn.back());
    // The order is that of the draw and not of the numbers: 65 comes before 10 here. Balls may be
    // missing, since several arriving together get one voice.
    EXPECT_TRUE(std::is_sorted(voiced.begin(), voiced.end(), [&](int a, int b) {
        return std::find(drawn.begin(), drawn.end(), a) < std::find(drawn.begin(), drawn.end(), b);
    })) << "each voice once, in draw order";
    // The order check alone would accept the same voice twice in a row, so the size of the set
    // rules out repeats.
    EXPECT_EQ(std::set<int>(voiced.begin(), voiced.end()).size(), voiced.size());
    RunUntil(engine, [&] {
        const auto clips = mixer->PlayedClips();
        return std::any_of(clips.begin(), clips.end(), [&](const std::string& clip) {
            // The dot ends the number, so that the clip of ball 4 is not taken for that of ball
            // 40.
            return clip.starts_with("ball_" + std::to_string(drawn.back()) + ".");
        });
    });
    const auto clips = mixer->PlayedClips();
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [&](const std::string& clip) {
        return clip.starts_with("ball_" + std::to_string(drawn.back()) + ".");
    })) << "the newest ball's voice plays";

    scene.driver->AskToQuit();
    RunUntil(engine, [&] { return engine.HasQuit(); });
}

}  // namespace RoundIntegrationTest
