// What the game does once a scene has been shown, and which scene set the screen type picks, over
// spies and a fake player, settings and round model.
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/EventCenter/API/EventCenterConfigs.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Project/UI/Impl/View/Game/TutorialViews.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "ProjectUITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SceneShownTest {

using namespace ProjectUITest;
using Engine::UI::SceneConfigBase;
using Project::UI::ProjectUINoticeKey;
using Project::UI::Game::TutorialNoticeKey;
using Project::UI::Game::TutorialStepCode;
using Project::UI::Game::TutorialStepNotice;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds nothing to its base. SetUp registers the one instance under the interface type, while the
// tests keep the concrete type for SetExternalId and SetBingoCount.
class GamePlayerProxy : public Project::Users::ProjectPlayerProxy {};
class UnnamedScene : public SceneConfigBase {
public:
    UnnamedScene() : SceneConfigBase("", {}) {}
};

// Sends SceneShown by hand instead of running a whole switch, so the recorded keys are those of
// the step after the show. The proxies stay reachable as members because tests change them after
// the facade has them.
class SceneShownTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        player = std::make_shared<GamePlayerProxy>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        // The lobby step finds the player in the room by this id, so it has to equal the key that
        // InTheRoom writes.
        player->SetExternalId("me");
        settings = std::make_shared<Project::Settings::ProjectSettingsProxy>();
        settings->SetTutorialEnabled(true);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), settings);
        room = std::make_shared<Project::BingoGame::RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), room);
        using namespace Engine;
        // The scene step is watched here, not the tutorial overlay it asks for.
        facade->UnbindCommand(ProjectUINoticeKey::ShowTutorial,
                              Quillon::TypeKey::Of<Project::UI::Game::ShowTutorialCommand>());
        facade->UnbindCommand(ProjectUINoticeKey::HideTutorial,
                              Quillon::TypeKey::Of<Project::UI::Game::HideTutorialCommand>());
        // These are recorded by key alone. The two request keys come from their configs and read
        // "SettingsRequest" and "GetClientVersionRequest" in the expected lists. A notice added to
        // the scene step has to be bound to the spy too, or Shown won't list it.
        for (const Quillon::NoticeKey key :
             {Quillon::NoticeKey(Engine::Setup::SetupApiConfig::Settings().RequestNoticeKey()),
              Quillon::NoticeKey(Engine::Setup::SetupApiConfig::GetClientVersion().RequestNoticeKey()),
              Quillon::NoticeKey(Analytics::AnalyticsNoticeKey::CanPlay),
              Quillon::NoticeKey(Audio::AudioNoticeKey::TryValidate),
              Quillon::NoticeKey(EventCenter::EventCenterNoticeKey::UpdateEventCenter),
              Quillon::NoticeKey(EventCenter::EventCenterNoticeKey::ShowNextBanner),
              Quillon::NoticeKey(ProjectUINoticeKey::ShowTutorial),
              Quillon::NoticeKey(ProjectUINoticeKey::HideTutorial),
              Quillon::NoticeKey(ProjectUINoticeKey::ShowYourRoundStarted),
              Quillon::NoticeKey(Project::Tournament::TournamentNoticeKey::LoadTournamentsSettings),
              Quillon::NoticeKey(Project::Tournament::TournamentNoticeKey::LoadTournamentsWithUsers),
              Quillon::NoticeKey(Project::Leaderboard::LeaderboardNoticeKey::LoadLeaderboardsWithUsers)})
            spy.BindSimple(*facade, key);
        // Here the payload is kept as well. The template argument has to be the type that was
        // sent, and spy.On names it again when a test reads the values.
        spy.Bind<bool>(*facade, UINoticeKey::HideSplashScreen);
        spy.Bind<bool>(*facade, EventCenter::EventCenterNoticeKey::SetAutoSwitchState);
        spy.Bind<LoadingProgress::LoadingProgressNotice>(
            *facade, LoadingProgress::LoadingNoticeKey::SetLoadingProgress);
        spy.Bind<std::string>(*facade, Promo::PromoNoticeKey::UpdatePromos);
        spy.Bind<TutorialStepNotice>(*facade, TutorialNoticeKey::UpdateTutorialStep);
        spy.Clear();
    }
    // Registration alone counts as a running tutorial: UpdateTutorialStep depends on this proxy
    // being there, not on the settings flag. That is why SetUp leaves it out.
    void WithTutorial() {
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>(),
                              std::make_shared<Project::UI::Game::TutorialProxy>());
    }
    void InTheRoom() { (*room->UserList())["me"] = "1"; }
    // `scene` as its switch ends it, coming from `previous`; the keys it sent.
    std::vector<std::string> Shown(const SceneConfigBase* scene, const SceneConfigBase* previous = nullptr) {
        // This is the state in the middle of a switch: the scene being left is still current and
        // the arriving one is next. The previous scene tells the first lobby from a return to it,
        // so both are set before the send.
        scenes->SetCurrentScene(previous);
        scenes->SetNextScene(scene);
        // Drops what earlier calls recorded, so the returned keys and a later spy.On cover this
        // call alone. Otherwise the second lobby visit would report "login" before "lobby".
        spy.Clear();
        facade->SendNotice(UINoticeKey::SceneShown, scene);
        return spy.Keys();
    }
    // Looks in the set the current screen type has picked, so the same name can give another
    // pointer after UpdateScene.
    const SceneConfigBase* Scene(const std::string& name) const { return scenes->GetScene(name); }

    std::shared_ptr<GamePlayerProxy> player;
    std::shared_ptr<Project::Settings::ProjectSettingsProxy> settings;
    std::shared_ptr<Project::BingoGame::RoomStateProxy> room;
};

const std::vector<std::string> kBanners{"EventCenterNoticeKey.UpdateEventCenter",
                                        "EventCenterNoticeKey.ShowNextBanner",
                                        "EventCenterNoticeKey.SetAutoSwitchState"};
const std::vector<std::string> kLobbyLoads{"TournamentNoticeKey.LoadTournamentsSettings",
                                           "LeaderboardNoticeKey.LoadLeaderboardsWithUsers"};

// Flattens the parts in order and keeps duplicates: {{"a"}, {"b", "c"}} gives a, b, c. One matcher
// can then check the order across the shared lists and the keys of a single visit.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(SceneShownTest, ThePreloaderAsksForTheSettingsAndFadesTheSplash) {
    EXPECT_THAT(Shown(Scene("Preloader")), ElementsAre("SettingsRequest", "UINoticeKey.HideSplashScreen"));
    EXPECT_THAT(spy.On<bool>(UINoticeKey::HideSplashScreen), ElementsAre(false));
    // The step also finishes the switch: the next scene has become the current one and the next
    // slot is empty again.
    EXPECT_EQ(scenes->CurrentScene(), Scene("Preloader"));
    EXPECT_EQ(scenes->NextScene(), nullptr);
}

TEST_F(SceneShownTest, TheFirstLobbyDoesItsChoresOnceThenTheLobbyStep) {
    WithTutorial();
    InTheRoom();
    // Coming from the preloader makes this the first lobby. The tutorial setting is on, no bingo
    // has been set and the player is in the room, so the conditional notices are sent too: 4
    // chores, 3 for the banners, 3 conditional and 2 loads make 12 keys.
    const auto first = Shown(Scene("Lobby"), Scene("Preloader"));
    EXPECT_THAT(
        first,
        ElementsAreArray(Join({{"AnalyticsNoticeKey.CanPlay", "LoadingNoticeKey.SetLoadingProgress",
                                "AudioNoticeKey.TryValidate", "PromoNoticeKey.UpdatePromos"},
                               kBanners,
                               {"ProjectUINoticeKey.ShowTutorial", "ProjectUINoticeKey.ShowYourRoundStarted",
                                "TutorialNoticeKey.UpdateTutorialStep"},
                               kLobbyLoads})));
    const auto progress = spy.On<Engine::LoadingProgress::LoadingProgressNotice>(
        Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].Progress, 1.0f);
    EXPECT_EQ(progress[0].ProgressLimit, 0.0f);
    EXPECT_THAT(spy.On<std::string>(Engine::Promo::PromoNoticeKey::UpdatePromos), ElementsAre("login"));
    EXPECT_THAT(spy.On<bool>(Engine::EventCenter::EventCenterNoticeKey::SetAutoSwitchState),
                ElementsAre(true));
    EXPECT_THAT(spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep),
                ElementsAre(TutorialStepNotice(true, TutorialStepCode::Lobby)));

    // Back from choosing cards: the client version and the "lobby" place, none of the first
    // lobby's chores; a player with a bingo ends the tutorial.
    player->SetBingoCount(1);
    // The player is still in the room list, so the missing ShowYourRoundStarted is due to the
    // previous scene. HideTutorial stands in for both ShowTutorial and UpdateTutorialStep although
    // the tutorial proxy is still registered: 2 + 3 + 1 + 2 = 8 keys.
    const auto again = Shown(Scene("Lobby"), Scene("ChooseCards"));
    EXPECT_THAT(again, ElementsAreArray(Join({{"GetClientVersionRequest", "PromoNoticeKey.UpdatePromos"},
                                              kBanners,
                                              {"ProjectUINoticeKey.HideTutorial"},
                                              kLobbyLoads})));
    EXPECT_THAT(spy.On<std::string>(Engine::Promo::PromoNoticeKey::UpdatePromos), ElementsAre("lobby"));
}

// Without a previous scene the lobby counts as the first; the tutorial start and the round
// question each depend on their own condition, the tutorial step on a registered tutorial.
TEST_F(SceneShownTest, TheFirstLobbysConditionsAreEachTheirOwn) {
    struct Case {
        bool tutorials, inRoom, tutorialShown;
        int bingos;
        std::vector<std::string> conditional;
    };
    // In the first row the setting is off but a tutorial is registered, so just its step is sent.
    // The second starts the tutorial with 0 bingos. In the third, 3 bingos rule that start out and
    // being in the room brings the round question. In the last, no condition holds.
    const std::vector<Case> cases{
        {false, false, true, 0, {"TutorialNoticeKey.UpdateTutorialStep"}},
        {true, false, false, 0, {"ProjectUINoticeKey.ShowTutorial"}},
        {true, true, false, 3, {"ProjectUINoticeKey.ShowYourRoundStarted"}},
        {false, false, false, 0, {}},
    };
    for (const Case& c : cases) {
        settings->SetTutorialEnabled(c.tutorials);
        player->SetBingoCount(c.bingos);
        // One world serves all rows. Without this the third row's entry would leave the player in
        // the room for the fourth.
        room->UserList()->clear();
        if (c.inRoom) InTheRoom();
        if (c.tutorialShown) WithTutorial();
        std::vector<std::string> conditional;
        // The chores, banners and loads arrive as well, so the loop keeps just the two key
        // families that hang on a condition, in the order they were sent.
        for (const auto& key : Shown(Scene("Lobby")))
            if (key.starts_with("ProjectUINoticeKey.") || key.starts_with("TutorialNoticeKey."))
                conditional.push_back(key);
        EXPECT_EQ(conditional, c.conditional) << c.tutorials << c.inRoom << c.tutorialShown << c.bingos;
        // A tutorial left over from the first row would add an UpdateTutorialStep to the second.
        if (c.tutorialShown) facade->RemoveProxy(Quillon::TypeKey::Of<Project::UI::Game::TutorialProxy>());
    }
}

TEST_F(SceneShownTest, ChoosingCardsStopsTheBannersAndLoadsTheTournamentsWithTheirUsers) {
    WithTutorial();
    // The setting is on and the player has no bingo, yet ShowTutorial is absent: starting the
    // tutorial belongs to the first lobby, while this scene just moves a running one to its own
    // step.
    EXPECT_THAT(
        Shown(Scene("ChooseCards"), Scene("Lobby")),
        ElementsAre("PromoNoticeKey.UpdatePromos", "EventCenterNoticeKey.SetAutoSwitchState",
                    "TournamentNoticeKey.LoadTournamentsWithUsers", "TutorialNoticeKey.UpdateTutorialStep"));
    EXPECT_THAT(spy.On<std::string>(Engine::Promo::PromoNoticeKey::UpdatePromos),
                ElementsAre("choose_cards"));
    EXPECT_THAT(spy.On<bool>(Engine::EventCenter::EventCenterNoticeKey::SetAutoSwitchState),
                ElementsAre(false));
    EXPECT_THAT(spy.On<TutorialStepNotice>(TutorialNoticeKey::UpdateTutorialStep),
                ElementsAre(TutorialStepNotice(true, TutorialStepCode::ChooseCards)));
}

TEST_F(SceneShownTest, OtherScenesAndScenesWithoutANameDoNothingMore) {
    // With a tutorial registered a step notice would be possible, so the empty lists below are due
    // to the scenes themselves.
    WithTutorial();
    UnnamedScene unnamed;
    EXPECT_TRUE(Shown(Scene("Game"), Scene("ChooseCards")).empty());
    EXPECT_TRUE(Shown(Scene("GameBuyBoosters"), Scene("Game")).empty());
    EXPECT_TRUE(Shown(&unnamed, Scene("Lobby")).empty());
    // The switch is completed even for a scene that triggers nothing more.
    EXPECT_EQ(scenes->CurrentScene(), &unnamed);
    EXPECT_TRUE(Shown(nullptr, Scene("Lobby")).empty());
}

// The scene set for each screen type; a scene on screen is shown again from the new set once.
TEST_F(SceneShownTest, TheScreenTypePicksTheSceneSet) {
    using Engine::UI::ScreenType;
    struct Case {
        ScreenType type;
        const SceneConfigBase* lobby;
    };
    // Comparing addresses shows which set the lobby came from. The mobile half of the type picks
    // the set; landscape or portrait makes no difference to it.
    for (const Case& c : {Case{ScreenType::Landscape, &SceneConfig::SceneLobby()},
                          Case{ScreenType::Portrait, &SceneConfig::SceneLobby()},
                          Case{ScreenType::LandscapeMobile, &SceneMobileConfig::SceneLobby()},
                          Case{ScreenType::PortraitMobile, &SceneMobileConfig::SceneLobby()}}) {
        facade->SendNotice(UINoticeKey::UpdateScene, c.type);
        EXPECT_EQ(Scene("Lobby"), c.lobby);
        EXPECT_EQ(scenes->ScreenType(), c.type);
    }
    // Another value changes nothing.
    facade->SendNotice(UINoticeKey::UpdateScene, static_cast<ScreenType>(7));
    // The value 7 is none of the four types above, so the result of the loop's last row,
    // PortraitMobile, stays in force.
    EXPECT_EQ(Scene("Lobby"), &SceneMobileConfig::SceneLobby());
    EXPECT_EQ(scenes->ScreenType(), ScreenType::PortraitMobile);

    facade->SendNotice(UINoticeKey::UpdateScene, ScreenType::Landscape);
    ShowScene("Lobby");
    ASSERT_EQ(scenes->CurrentScene(), &SceneConfig::SceneLobby());
    // Bound after the lobby is up, so its first show isn't counted and just the repeat from the
    // mobile set remains.
    spy.Bind<std::string>(*facade, UINoticeKey::ShowScene);
    facade->SendNotice(UINoticeKey::UpdateScene, ScreenType::LandscapeMobile);
    Frames(10);
    EXPECT_EQ(scenes->CurrentScene(), &SceneMobileConfig::SceneLobby());
    // Both mobile types use one set, so the lobby on screen is already the right one and no second
    // "Lobby" is requested.
    facade->SendNotice(UINoticeKey::UpdateScene, ScreenType::PortraitMobile);
    EXPECT_THAT(spy.On<std::string>(UINoticeKey::ShowScene), ElementsAre("Lobby"));
}

}  // namespace SceneShownTest
