/*
 * Drives the lobby's collection and tournament panels through the facade's notices and checks what
 * they show and what they send. A test prepares the fakes, shows a panel, then plays the rest of
 * the program by sending progress, asset, timer or broker-state notices by hand. Results are read
 * from the panel's view, from the spy's recorded notices and, for handler clean-up, from the
 * facade's census. A panel can ask its question while it registers, so a canned answer, the star
 * count or the calendar day has to be set before the panel is shown.
 */
#include "Project/UI/Impl/View/Components/LobbyPanels.h"

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "LobbyTestSupport.h"
#include "Platform/Engine/Clock.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameApi/API/ProjectGameApiConfig.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Support/CompetitionFakes.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace LobbyTesting;
using Engine::Assets::AssetGroupResponseNotice;
using Platform::TimeSpan;
using Project::Collections::CollectionAssetGroupConfig;
using Project::Collections::CollectionEpisodeProgressNotice;
using Project::Collections::CollectionEpisodeProgressResultNotice;
using Project::Collections::ProjectCollectionsNoticeKey;
using Project::UI::LobbyCollectionPanelBehaviour;
using Project::UI::LobbyCollectionPanelMediator;
using Project::UI::LobbyTournamentPanelBehaviour;
using Project::UI::PopupConfig;
using Texture = std::shared_ptr<Platform::Scene::Texture2D>;

// An answer the test gives to the panel's question within its send, when set.
struct Answer {
    // Static because the command is bound by its type alone, so a test has no instance to hand the
    // answer to. It outlives a test and is therefore reset in SetUp.
    static inline std::optional<CollectionEpisodeProgressResultNotice> next;
};
class AnswerProgress final : public Quillon::Patterns::CustomCommand<CollectionEpisodeProgressNotice> {
public:
    void Execute(const CollectionEpisodeProgressNotice& question) override {
        // With no answer set the question stays open, and the panel stays hidden until the test
        // sends a result itself.
        if (!Answer::next) return;
        auto answer = *Answer::next;
        // The answer takes over the asker's config, because the panel ignores a result addressed
        // to another component. The reply goes out before Execute returns, so the panel receives
        // it while still inside its own send.
        answer.ComponentConfig = question.Config;
        SendNotice(ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived, answer);
    }
};

class LobbyCollectionPanelTest : public LobbyFixture {
protected:
    void SetUp() override {
        // The base comes first: it prepares the facade and the spy that the lines below use.
        LobbyFixture::SetUp();
        Answer::next.reset();
        facade->BindCommand<AnswerProgress>(ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress);
        spy.Bind<Engine::Assets::AssetGroupRequestNotice>(*facade,
                                                          Engine::Assets::AssetNoticeKey::AssetGroupRequest);
        pictures = std::make_shared<Project::Collections::CollectionAssetGroupConfigProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Collections::CollectionAssetGroupConfigProxy>(),
                              pictures);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Leaderboard::ILeaderboardProxy>(), leaderboards);
        // Two episodes of one collection, "meadow_episode1" and "meadow_episode2", give two asset
        // groups with separate completion keys, which the handler test needs to tell them apart.
        for (int index : {1, 2}) {
            Project::Collections::EpisodeData episode;
            episode.Index = index;
            episode.Code = "meadow_episode" + std::to_string(index);
            episode.EpisodeCode = "episode" + std::to_string(index);
            episode.CollectionCode = "meadow";
            pictures->Register(episode);
        }
    }
    const UIComponentConfigBase& Config() const { return UIComponentConfig::LobbyCollectionPanel(); }
    CollectionAssetGroupConfig* Group(const std::string& code) const { return pictures->GetData(code); }
    // The running episode most tests start from. The time is an end moment on the server's clock,
    // not a duration: 90'061 s ahead is 1 day, 1 hour, 1 minute and 1 second. The mask 0b101 marks
    // pieces 0 and 2 as collected, in line with the count of 2 out of 24.
    CollectionEpisodeProgressResultNotice Progress(const std::string& code) const {
        return CollectionEpisodeProgressResultNotice(code, clock->ServerUnixTime() + 90'061, 1000, 2, false,
                                                     false, 0b101, 2, 24, Group(code), &Config());
    }
    void Receive(const CollectionEpisodeProgressResultNotice& notice) {
        facade->SendNotice(ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived, notice);
    }
    std::shared_ptr<LobbyCollectionPanelBehaviour> Panel() const {
        return View<LobbyCollectionPanelBehaviour>(Config());
    }
    std::string TextOf(const std::string& path) const {
        return Find(Config(), path)->GetComponent<Platform::UI::Text>()->Content();
    }
    bool Active(const std::string& path) const { return Find(Config(), path)->IsActiveSelf(); }
    // A plain grey opaque picture. Tests tell two pictures apart by pointer, the shade merely
    // keeps their content different.
    static Texture Picture(std::uint8_t shade) {
        auto texture = std::make_shared<Platform::Scene::Texture2D>(
            36, 24, Platform::Scene::TextureFormat::RGBA32, false);
        (void)texture->SetPixels32(
            std::vector<Platform::Scene::Color32>(36 * 24, {shade, shade, shade, 255}));
        return texture;
    }
    // Plays the asset loader: the response goes out on the group's own key, so it reaches the
    // panel only while the panel listens to that group.
    void Pictures(CollectionAssetGroupConfig* group, std::vector<std::any> assets) {
        facade->SendNotice(group->CompletedNoticeKey(), AssetGroupResponseNotice{group, std::move(assets)});
    }
    // A key that is absent from the census has no handlers and counts as 0, which is what the
    // tests expect after a removal.
    std::size_t HandlersOn(const std::string& key) const {
        for (const auto& entry : facade->TakeCensus().handlers)
            if (entry.key.ToString() == key) return entry.count;
        return 0;
    }

    std::shared_ptr<Project::Collections::CollectionAssetGroupConfigProxy> pictures;
    // Its `active` starts out as the fake leaves it; the star test sets it for each case, null
    // meaning that no leaderboard runs.
    std::shared_ptr<TestSupport::FakeLeaderboards> leaderboards =
        std::make_shared<TestSupport::FakeLeaderboards>();
};

TEST_F(LobbyCollectionPanelTest, HiddenUntilItsOwnAnswerThenFilledAndShown) {
    ShowComponent(Config());
    auto panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown());
    // Still counted as shown by the scene, so a scene switch ends.
    EXPECT_EQ(spy.On<const UIComponentConfigBase*>(UINoticeKey::UIComponentShown).size(), 1u);
    auto other = Progress("meadow_episode1");
    // Same episode, but addressed to the tournament panel: the collection panel must neither
    // appear nor ask for pictures.
    other.ComponentConfig = &UIComponentConfig::LobbyTournamentPanel();
    Receive(other);
    EXPECT_FALSE(panel->IsShown());

    Receive(Progress("meadow_episode1"));
    // Showing is a fade, so a few frames pass before the panel is checked.
    Frames(5);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(TextOf("TxtTimeLeft"), "1d 01h 01m");
    EXPECT_EQ(TextOf("AwardContainer/TxtChestCounter"), "2");
    EXPECT_EQ(TextOf("AwardContainer/TxtTicketCounter"), "1000");
    EXPECT_EQ(TextOf("TxtProgress"), "2/24");
    EXPECT_TRUE(Active("AwardContainer"));
    EXPECT_FALSE(Active("CompleteStamp"));
    const auto requests =
        spy.On<Engine::Assets::AssetGroupRequestNotice>(Engine::Assets::AssetNoticeKey::AssetGroupRequest);
    // Two results were sent, yet one request went out: the foreign one asked for nothing.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Config, Group("meadow_episode1"));
}

TEST_F(LobbyCollectionPanelTest,
       AnAnswerWithinTheQuestionShowsAtRegistrationAndACompletedEpisodeShowsItsStamp) {
    auto done = Progress("meadow_episode1");
    done.IsCompleted = true;
    // Set before the panel is shown, so the reply arrives during registration and no Receive call
    // is needed. A completed episode swaps the puzzle grid and the award for the stamp and the
    // stars.
    Answer::next = done;
    ShowComponent(Config());
    auto panel = Panel();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_FALSE(Active("PuzzleContainer/PuzzleGrid"));
    EXPECT_FALSE(Active("AwardContainer"));
    EXPECT_TRUE(Active("CompleteStamp"));
    EXPECT_TRUE(Active("AwardContainerStars"));
}

TEST_F(LobbyCollectionPanelTest, TimeLeftForms) {
    // With a day or more left the seconds are dropped: 90'061 s is 86'400 + 3'600 + 60 + 1 and
    // reads "1d 01h 01m". Below a day the form is hours, minutes and seconds, with zero parts
    // kept.
    EXPECT_EQ(LobbyCollectionPanelMediator::FormatTimeLeft(TimeSpan(90'061 * TimeSpan::TicksPerSecond)),
              "1d 01h 01m");
    EXPECT_EQ(LobbyCollectionPanelMediator::FormatTimeLeft(TimeSpan(0, 0, 59)), "00h 00m 59s");
    EXPECT_EQ(LobbyCollectionPanelMediator::FormatTimeLeft(TimeSpan(0, 5, 7, 9)), "05h 07m 09s");
    // A closed episode's remainder is written without its sign.
    EXPECT_EQ(LobbyCollectionPanelMediator::FormatTimeLeft(TimeSpan(0, -5, -7, -9)), "05h 07m 09s");
    ShowComponent(Config());
    auto none = Progress("meadow_episode1");
    // An end moment of zero means there is no time to show, so the text is empty rather than a
    // long overdue remainder.
    none.TimeLeft = 0;
    Receive(none);
    EXPECT_EQ(TextOf("TxtTimeLeft"), "");
    Receive(Progress("meadow_episode1"));
    // Every second counts down from the stored answer; the star tourney from its own timer.
    clock->now = clock->now.AddSeconds(90'061 - 59);
    // The clock has moved by 90'002 s, which leaves 59 of the 90'061. The tick is sent by hand,
    // since moving the test's clock notifies nobody.
    facade->SendNotice(Engine::ServerTime::TimeNoticeKey::EverySecond, clock->now);
    EXPECT_EQ(TextOf("TxtTimeLeft"), "00h 00m 59s");
    facade->SendNotice(Project::Leaderboard::LeaderboardNoticeKey::UpdateLeaderboardTimer,
                       TimeSpan(2, 3, 4, 0));
    EXPECT_EQ(TextOf("StarTourney/TxtTimeLeftStar"), "2d 03h 04m");
}

TEST_F(LobbyCollectionPanelTest, StarsAndTheLeaderboardScore) {
    // White stars stop at the row's five, so 7 stars give 5. The total is visible for a score of
    // 120 but not for a score of 0 or for no leaderboard.
    struct Case {
        const char* name;
        std::int32_t stars;
        std::int32_t whiteStars;
        std::optional<std::int32_t> score;  // none: no running leaderboard
        bool totalShown;
    };
    for (const Case& c : {Case{"three", 3, 3, 120, true}, Case{"none", 0, 0, 0, false},
                          Case{"seven", 7, 5, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        player->SetStarsCount(c.stars);
        // The fake outlives the loop's passes, so the previous case's leaderboard has to be taken
        // away first.
        leaderboards->active = nullptr;
        if (c.score) {
            leaderboards->active = std::make_shared<Project::Leaderboard::LeaderboardData>();
            leaderboards->active->CurrentUser.Score = *c.score;
        }
        ShowComponent(Config());
        auto panel = Panel();
        ASSERT_EQ(panel->Stars().size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            const auto colour = panel->Stars()[i]->GetColor();
            const bool white = colour.r == 1 && colour.g == 1 && colour.b == 1;
            // Stars fill from the left: with three stars, indices 0 to 2 are white and 3 and 4
            // keep the inactive colour.
            EXPECT_EQ(white, static_cast<std::int32_t>(i) < c.whiteStars) << i;
            if (!white) {
                EXPECT_FLOAT_EQ(colour.r, panel->InactiveStarColor().r);
            }
        }
        EXPECT_EQ(Active("StarTourney/TxtTotalStarsAmount"), c.totalShown);
        // The panel is hidden and its fade run out, so the next case registers a new panel that
        // reads the new star count.
        Hide(Config());
        Frames(5);
    }
}

TEST_F(LobbyCollectionPanelTest, PicturesOfTheStoredGroupOnlyAndOneGroupHandlerAtATime) {
    ShowComponent(Config());
    auto* first = Group("meadow_episode1");
    auto* second = Group("meadow_episode2");
    Receive(Progress("meadow_episode1"));
    EXPECT_EQ(HandlersOn(first->CompletedNoticeKey()), 1u);
    auto panel = Panel();
    // Another group, too few assets or a non-texture change nothing.
    Pictures(second, {Picture(200), Picture(40)});
    Pictures(first, {Picture(200)});
    Pictures(first, {Picture(200), std::any(std::string("not a texture"))});
    EXPECT_EQ(panel->InactiveImage(), nullptr);
    const auto coloured = Picture(200), dark = Picture(40);
    // Order matters in the response: the first texture is the coloured picture, the second the
    // dark one, which ends up on the inactive image behind the pieces.
    Pictures(first, {coloured, dark});
    ASSERT_NE(panel->InactiveImage(), nullptr);
    EXPECT_EQ(panel->InactiveImage()->GetComponent<Platform::UI::RawImage>()->Texture(), dark);
    // The mask came with the progress result and was kept until the pictures arrived.
    EXPECT_EQ(panel->CollectedItemsMask(), 0b101);

    // A new episode moves the one handler to its group's key.
    Receive(Progress("meadow_episode2"));
    EXPECT_EQ(HandlersOn(first->CompletedNoticeKey()), 0u);
    EXPECT_EQ(HandlersOn(second->CompletedNoticeKey()), 1u);
    // Hiding must also drop the handler on the group's key, since that one moves with the episode
    // during the panel's life.
    Hide(Config());
    Frames(5);
    EXPECT_FALSE(Installed<Engine::UI::UIComponentExtension<LobbyCollectionPanelMediator>>());
    EXPECT_EQ(HandlersOn(second->CompletedNoticeKey()), 0u);
}

TEST_F(LobbyCollectionPanelTest, TheButtonsOpenTheirPopupsAndThePiecesAreOneCellEach) {
    Answer::next = Progress("meadow_episode1");
    ShowComponent(Config());
    Click(Config(), "BtnCollection");
    Click(Config(), "StarTourney/BtnStarTourney");
    EXPECT_EQ(Clicks(), 2u);
    // Both popups are compared by address and in the order of the clicks.
    EXPECT_EQ(Popups(), (std::vector<const Engine::UI::PopupConfigBase*>{&PopupConfig::ActiveCollection(),
                                                                         &PopupConfig::StarTourneyPanel()}));
    // Piece 7 is the second row's second cell: opaque there, clear elsewhere.
    const auto piece = LobbyCollectionPanelBehaviour::PieceTexture(7, 360, 240);
    const auto pixels = piece->GetPixels32();
    // Rows are stored from the bottom up, hence the 240 - y below. Cells are 60 x 60, six across
    // and four down, so piece 7 is 1 * 6 + 1. The first probe reads row 150, column 90, inside
    // that cell; the other two fall in the column to its left and in the row above it.
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 360 + x)].a; };
    EXPECT_EQ(at(90, 240 - 90), 255);  // 60..120 across, 60..120 down from the top
    EXPECT_EQ(at(30, 240 - 90), 0);
    EXPECT_EQ(at(90, 240 - 30), 0);
    auto components = Find(Config(), "PuzzleContainer/PuzzleComponents")
                          ->GetComponent<Project::UI::PuzzleComponentsBehaviour>();
    EXPECT_EQ(components->ComponentsCount(), 24);
    // A pointer comparison: asking for the same piece at the same size again has to give the very
    // texture the component holds.
    EXPECT_EQ(components->GetComponentTextureAt(7), LobbyCollectionPanelBehaviour::PieceTexture(7, 360, 240));
}

// ---- the tournament panel ----

class LobbyTournamentPanelTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        spy.Bind<std::int32_t>(*facade,
                               Project::GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey());
        spy.Bind<std::int32_t>(*facade, Project::UI::ProjectUINoticeKey::ShowGame);
        spy.Bind<Engine::Assets::AssetRequestNotice>(*facade, Engine::Assets::AssetNoticeKey::AssetRequest);
        // The id the play button has to ask about; the test expects this 3 in the request.
        player->SetBrokerId(3);
    }
    void TearDown() override {
        // The day's clock source is global, so one set by OnDay would otherwise reach the tests
        // that follow.
        Platform::Clock::ResetSource();
        LobbyFixture::TearDown();
    }
    const UIComponentConfigBase& Config() const { return UIComponentConfig::LobbyTournamentPanel(); }
    std::shared_ptr<LobbyTournamentPanelBehaviour> Panel() const {
        return View<LobbyTournamentPanelBehaviour>(Config());
    }
    // Fixes the platform's clock at noon UTC of a December day. Noon is twelve hours from either
    // midnight, so the day number does not hang on a rounding at the edge.
    void OnDay(int day) {
        using namespace std::chrono;
        const auto date = sys_days{year{2026} / December / day} + hours{12};
        Platform::Clock::SetSource(std::make_shared<Platform::ManualClockSource>(date, seconds{0}));
    }
    // Plays the server's answer to the broker check that a press of the play button sends.
    void State(const std::string& state) {
        facade->SendNotice(Project::BingoGame::BingoGameNoticeKey::BrokerStateReceived, state);
    }
    std::vector<std::int32_t> Entered() const {
        return spy.On<std::int32_t>(Project::UI::ProjectUINoticeKey::ShowGame);
    }
};

TEST_F(LobbyTournamentPanelTest, RegistrationAsksForTheDaysHallAndRunsOnceShown) {
    for (const auto& [day, hall] : std::vector<std::pair<int, std::string>>{{25, "Hall5"}, {20, "Hall0"}}) {
        SCOPED_TRACE(day);
        // Forgets the first day's requests, so the second pass cannot pass on them.
        spy.Clear();
        OnDay(day);
        // Show without the extra frames of ShowComponent, because the checks before Frames need
        // the panel while it is still fading in, with its animator at speed 0 and its idle
        // animations stopped.
        Show(Config());
        auto panel = Panel();
        ASSERT_NE(panel, nullptr);
        const auto asked =
            spy.On<Engine::Assets::AssetRequestNotice>(Engine::Assets::AssetNoticeKey::AssetRequest);
        ASSERT_FALSE(asked.empty());
        // The last request is taken, as showing the panel may ask for other assets before the
        // hall.
        EXPECT_EQ(asked.back().Config->Name, hall);
        EXPECT_EQ(panel->TimeRemains()->Content(), "00:00:00");
        EXPECT_EQ(panel->GetAnimator()->Speed(), 0);
        EXPECT_FALSE(panel->IdleAnimations()->IsRunning());
        Frames(5);
        EXPECT_TRUE(panel->IsShown());
        EXPECT_EQ(panel->GetAnimator()->Speed(), 1);
        EXPECT_TRUE(panel->IdleAnimations()->IsRunning());
        Hide(Config());
        Frames(5);
        EXPECT_FALSE(
            Installed<Engine::UI::UIComponentExtension<Project::UI::LobbyTournamentPanelMediator>>());
    }
}

TEST_F(LobbyTournamentPanelTest, TheTimerTakesTheDayFormWithADayLeft) {
    ShowComponent(Config());
    facade->SendNotice(Project::Tournament::TournamentNoticeKey::UpdateTournamentTimer,
                       TimeSpan(1, 5, 7, 30));
    // With a day left the form is days, hours and minutes, so the 30 seconds vanish; below a day
    // it is hours, minutes and seconds.
    EXPECT_EQ(Panel()->TimeRemains()->Content(), "1:05:07");
    facade->SendNotice(Project::Tournament::TournamentNoticeKey::UpdateTournamentTimer, TimeSpan(5, 7, 9));
    EXPECT_EQ(Panel()->TimeRemains()->Content(), "05:07:09");
}

TEST_F(LobbyTournamentPanelTest, PlayAsksAboutThePlayersBrokerAndEntersOnlyWhenItIsActive) {
    ShowComponent(Config());
    Click(Config(), "BtnPlay");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(
        spy.On<std::int32_t>(Project::GameApi::ProjectGameApiConfig::CheckBrokerState().RequestNoticeKey()),
        std::vector<std::int32_t>{3});
    State("active");
    // The entry carries 1, not the broker's id 3.
    EXPECT_EQ(Entered(), std::vector<std::int32_t>{1});
    // "updating" cancels the entry; a later "active" enters nothing either.
    spy.Clear();
    Click(Config(), "BtnPlay");
    // Any pending entry ends here. The press is used up by this answer, so the "active" after it
    // finds nothing to complete.
    State("updating");
    State("active");
    EXPECT_TRUE(Entered().empty());
    // A state without a press enters nothing.
    State("active");
    EXPECT_TRUE(Entered().empty());
}

TEST_F(LobbyTournamentPanelTest, TheHallPictureShowsWhenItsTextureArrives) {
    OnDay(3);
    ShowComponent(Config());
    auto panel = Panel();
    // Looked up for the same day that OnDay set, so its key is the one the panel listens on.
    auto& hall = Project::Assets::HallAssetConfig::GetAssetConfigByDay(3, false);
    EXPECT_FALSE(panel->Icon()->Object()->IsActiveSelf());
    // A response without a texture still turns the icon on but leaves it without a picture; a
    // later response with a real texture fills it.
    facade->SendNotice(hall.CompletedNoticeKey(),
                       Engine::Assets::AssetResponseNotice{&hall, std::any(std::string("x"))});
    EXPECT_TRUE(panel->Icon()->Object()->IsActiveSelf());
    EXPECT_EQ(panel->Icon()->Texture(), nullptr);
    auto texture = std::make_shared<Platform::Scene::Texture2D>(4, 4);
    facade->SendNotice(hall.CompletedNoticeKey(),
                       Engine::Assets::AssetResponseNotice{&hall, std::any(texture)});
    EXPECT_EQ(panel->Icon()->Texture(), texture);
}

}  // namespace
