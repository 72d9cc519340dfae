/*
 * Drives scene switches by sending notices through the facade and checks the order in which hides,
 * shows and completions are reported. A switch hides what the new scene doesn't share, reports
 * SceneHidden, shows what is new and reports SceneShown; the fixture's spy records this and Trace
 * turns it into short strings to compare. Most tests run frames so that fades can end, while
 * others send without frames to prove that a phase completes within its own send. Further tests
 * replace the scene map, hold asset loads back or change the screen type. A last table checks the
 * choice of screen type as a plain function, without the fixture.
 */
#include "Engine/Assets/API/AssetConfigs.h"
#include "Engine/UI/API/SceneCommands.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Template/Template.h"
#include "ProjectUITestWorld.h"
#include "Support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace ProjectUITest {

using Engine::UI::SceneConfigBase;
using Engine::UI::ScreenType;
using C = UIComponentConfig;
using testing::Contains;
using testing::HasSubstr;

class SceneSwitchTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The payload type has to be exactly this pointer type, since Trace reads it back with
        // std::any_cast, which throws on another type.
        for (auto key : {UINoticeKey::SceneHidden, UINoticeKey::SceneShown})
            spy.Bind<const SceneConfigBase*>(*facade, key);
        spy.BindSimple(*facade, UINoticeKey::ShowPendingScreen);
    }
    // The switch's notices so far: "SceneHidden none", "Shown Background", "SceneShown Lobby". The spy
    // records a notice when its send ends, so a notice sent within another's send comes first.
    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const auto& notice : spy.Notices()) {
            const std::string& key = notice.key;
            if (key.ends_with("SceneHidden") || key.ends_with("SceneShown")) {
                const auto* scene = std::any_cast<const SceneConfigBase*>(notice.payload);
                // Cuts the key after its dot: "UINoticeKey.SceneShown" with the lobby gives
                // "SceneShown Lobby". A null scene is a valid payload, sent when there was no
                // scene to hide, and reads "none".
                out.push_back(key.substr(key.find('.') + 1) + " " + (scene ? scene->Name() : "none"));
            } else if (key.ends_with("UIComponentShown") || key.ends_with("UIComponentHidden")) {
                const auto* c = std::any_cast<const Engine::UI::UIComponentConfigBase*>(notice.payload);
                // The branch has already narrowed the key to the two component notices, so testing
                // for "Shown" is enough. Notices that match no branch are left out of the trace.
                out.push_back((key.ends_with("Shown") ? "Shown " : "Hidden ") + c->Asset()->GetName());
            } else if (key.ends_with("ShowPendingScreen")) {
                out.push_back("ShowPendingScreen");
            }
        }
        return out;
    }
    // Finds a component's view by its asset name among the direct children of its layer's
    // container. Null means that no such view exists there. Tests compare the returned pointers to
    // tell a kept view from a newly made one.
    std::shared_ptr<Platform::SceneObject> ViewOf(const Engine::UI::UIComponentConfigBase& config) const {
        const auto container = config.Layer()->Container();
        for (const auto& child : container->Children())
            if (child->Name() == config.Asset()->GetName()) return child;
        return nullptr;
    }
};

TEST_F(SceneSwitchTest, TheFirstSceneShowsItsComponentsInOrderAndLobbyToChooseCardsKeepsTheSharedOnes) {
    ShowScene("Preloader");
    // With no scene before it, the hide phase has nothing to do and reports "none" first; the
    // components then follow in the scene's order.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"SceneHidden none", "Shown Background", "Shown Preloader",
                                                 "SceneShown Preloader"}));
    EXPECT_EQ(scenes->CurrentScene(), &SceneConfig::ScenePreloader());
    EXPECT_FALSE(scenes->IsNextSceneSet());
    ShowScene("Lobby");
    // Holding these pointers keeps the old views alive, so a rebuilt view could not get the same
    // address and pass the comparison below by chance.
    const auto background = ViewOf(C::Background());
    const auto statusBar = ViewOf(C::StatusBar());
    spy.Clear();
    ShowScene("ChooseCards");
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{
                  "Hidden LobbyCollectionPanel", "Hidden LobbyTournamentPanel", "Hidden LobbyButtonsPanel",
                  "SceneHidden Lobby", "Shown RoundInfoPanel", "Shown ChatPanelAssetGroup",
                  "Shown TournamentPanelAssetGroup", "Shown ChooseCards", "SceneShown ChooseCards"}));
    // The shared components kept their views.
    EXPECT_EQ(ViewOf(C::Background()), background);
    EXPECT_EQ(ViewOf(C::StatusBar()), statusBar);
    EXPECT_FALSE(IsShown(C::LobbyButtonsPanel()));
    EXPECT_TRUE(IsShown(C::ChooseCards()));
}

// The start-up shows the first scene under the splash: its fades would only hold back the
// preloader's SceneShown, and with it the settings call, for nothing anyone sees. The switch after
// the splash has gone plays its fades as before.
TEST_F(SceneSwitchTest, UnderTheSplashTheFirstSceneShowsWithinItsRequestAndLaterSwitchesFade) {
    facade->SendNotice(UINoticeKey::ShowSplashScreen);
    // Zero frames: whatever the trace holds has to come from within this one request.
    ShowScene("Preloader", 0);
    // Nested: the shows and the completion end within "SceneHidden none".
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Shown Background", "Shown Preloader", "SceneShown Preloader",
                                                 "SceneHidden none"}));
    EXPECT_EQ(scenes->CurrentScene(), &SceneConfig::ScenePreloader());

    facade->SendNotice(UINoticeKey::HideSplashScreen, false);
    // After a single frame the preloader is still current, which shows that a fade is holding the
    // switch back. The ten frames that follow are enough to end it.
    ShowScene("Lobby", 1);
    EXPECT_EQ(scenes->CurrentScene(), &SceneConfig::ScenePreloader());
    Frames(10);
    EXPECT_EQ(scenes->CurrentScene(), &SceneConfig::SceneLobby());
}

// A view of no class of its own, without animations.
class InstantBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {};

TEST_F(SceneSwitchTest, ViewsThatFinishWithinTheSendCompleteEachPhaseOnce) {
    // Templates without animations: every show and hide reports within its own send, so the
    // phases change inside the walks.
    static const bool registered = [] {
        // The registry is shared by the whole process, so the static guard keeps the class from
        // being registered again when the test is repeated in one run.
        Platform::UI::BehaviourRegistry::Shared().Register<InstantBehaviour>("SceneSwitchTestInstantBehaviour");
        return true;
    }();
    (void)registered;
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    templates.RegisterJson("Tests/Instant",
                           R"({ "name": "Instant", "behaviours": [{ "class": "SceneSwitchTestInstantBehaviour" }] })");
    // Views with a class of their own get an instant template of that class.
    const std::map<std::string, std::string> own{{"LobbyCollectionPanel", "LobbyCollectionPanelBehaviour"},
                                                 {"LobbyTournamentPanel", "LobbyTournamentPanelBehaviour"},
                                                 {"LobbyButtonsPanel", "LobbyButtonsPanelBehaviour"},
                                                 {"StatusBar", "StatusBarBehaviour"},
                                                 {"Background", "BackgroundBehaviour"},
                                                 {"Preloader", "PreloaderBehaviour"}};
    // For StatusBar this registers "Tests/InstantStatusBar", whose JSON names the class
    // StatusBarBehaviour. It has to run before the loop below, which looks these templates up.
    for (const auto& [name, behaviour] : own)
        templates.RegisterJson(
            "Tests/Instant" + name,
            R"({ "name": ")" + name + R"(", "behaviours": [{ "class": ")" + behaviour + R"(" }] })");
    // Replaces the template of each source the provider has. Assets missing from the map share the
    // plain "Tests/Instant", so no animated view is left to delay a phase.
    for (auto& [asset, view] : provider->sources)
        view = templates.Find(own.count(asset->Name) ? "Tests/Instant" + asset->Name : "Tests/Instant");
    // No frames run between the two requests. The second is accepted because the first switch has
    // already ended within its send; a switch still hiding would refuse it.
    facade->SendNotice(UINoticeKey::ShowScene, std::string("Preloader"));
    facade->SendNotice(UINoticeKey::ShowScene, std::string("Lobby"));
    // Nested: the first walk's shows and the completion they cause end before "SceneHidden none".
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "Shown Background", "Shown Preloader", "SceneShown Preloader", "SceneHidden none",
                           "Hidden Preloader", "Shown StatusBar", "Shown LobbyCollectionPanel",
                           "Shown LobbyTournamentPanel", "Shown LobbyButtonsPanel", "SceneShown Lobby",
                           "SceneHidden Preloader"}));
    EXPECT_EQ(scenes->CurrentScene(), &SceneConfig::SceneLobby());
}

class MobileSceneSwitchTest : public SceneSwitchTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp runs, because the world is built for the screen type
        // it finds there.
        screenType = ScreenType::LandscapeMobile;
        SceneSwitchTest::SetUp();
    }
};

TEST_F(MobileSceneSwitchTest, GameToBuyBoostersHidesOnlyTheHistoryAndRoundInfoPanels) {
    ShowScene("Game");
    EXPECT_EQ(scenes->CurrentScene(), &SceneMobileConfig::SceneGame());
    spy.Clear();
    ShowScene("GameBuyBoosters");
    // Game's other components produce no lines because the boosters scene shares them: two hides
    // and one show make up the whole change.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"Hidden HistoryPanelMobile",
                                                 "Hidden RoundInfoPanelMobileGame", "SceneHidden Game",
                                                 "Shown BuyBoostersMobile", "SceneShown GameBuyBoosters"}));
}

TEST_F(SceneSwitchTest, UpdateSceneBringsTheCurrentSceneBackFromTheOtherSetOnce) {
    ShowScene("Lobby");
    facade->SendNotice(UINoticeKey::UpdateScene, ScreenType::PortraitMobile);
    Frames(10);
    EXPECT_TRUE(scenes->IsMobileScreenType());
    EXPECT_EQ(scenes->CurrentScene(), &SceneMobileConfig::SceneLobby());
    EXPECT_TRUE(IsShown(C::StatusBarMobile()));
    EXPECT_TRUE(IsShown(C::LobbyButtonsPanelMobile()));
    // StatusBar and StatusBarMobile share one extension class: the desktop bar's view is gone.
    EXPECT_EQ(ViewOf(C::StatusBar()), nullptr);
    spy.Clear();
    // The set stays the same between the two mobile types, so the scene on screen is left alone
    // and the trace stays empty even after ten frames.
    facade->SendNotice(UINoticeKey::UpdateScene, ScreenType::LandscapeMobile);
    Frames(10);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(SceneSwitchTest, RefusedSwitchesWarnAndChangeNothing) {
    ShowScene("Lobby");
    spy.Clear();
    // Neither an unknown name nor the scene already on screen starts a switch, so the lobby is
    // still current when Game is requested below.
    ShowScene("Casino");
    ShowScene("Lobby");
    // Sent directly, without frames, so that the lobby's fades are still running when the next
    // request arrives.
    facade->SendNotice(UINoticeKey::ShowScene, std::string("Game"));
    facade->SendNotice(UINoticeKey::ShowScene, std::string("ChooseCards"));  // while Game hides the lobby
    Frames(10);
    // The refused ChooseCards was dropped, not queued: after ten frames the switch to Game has
    // ended and nothing followed it.
    EXPECT_EQ(scenes->CurrentScene(), &SceneConfig::SceneGame());
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(HasSubstr("Scene \"Casino\" doesn't exists")));
    EXPECT_THAT(lines, Contains(HasSubstr("Can't show the same scene more than once")));
    EXPECT_THAT(lines,
                Contains(HasSubstr("Can't change the scene right now. The current scene is hiding now.")));
    // Both notices are sent outside a switch, with a null scene and no next scene waiting. The
    // first text below can't be satisfied by the earlier Casino warning, which has the quoted name
    // between "Scene" and "doesn't".
    facade->SendNotice(UINoticeKey::HideScene, static_cast<const SceneConfigBase*>(nullptr));
    facade->SendNotice(UINoticeKey::SceneHidden, static_cast<const SceneConfigBase*>(nullptr));
    EXPECT_THAT(Lines(), Contains(HasSubstr("Scene doesn't exists")));
    EXPECT_THAT(Lines(), Contains(HasSubstr("The next scene has not been set")));
}

// Scenes of a test map: one without components, one whose group comes from the server.
class TestScene : public SceneConfigBase {
public:
    // Components and group are passed on as raw pointers, so the configs behind them have to
    // outlive the scene; the tests declare them first.
    TestScene(std::string name, std::vector<const Engine::UI::UIComponentConfigBase*> components,
              const Engine::Assets::AssetGroupConfigBase* group)
        : SceneConfigBase(std::move(name), std::move(components), group) {}
};

TEST_F(SceneSwitchTest, ASceneWithoutComponentsStillCompletesAndTheNextSwitchGoesOn) {
    Engine::Assets::AssetGroupConfigBase none("EmptyGroup", {});
    const TestScene empty("Empty", {}, nullptr);
    const TestScene lobby("Lobby", SceneConfig::SceneLobby().Components(), nullptr);
    Engine::UI::SceneMap map;
    map.insert({"Empty", &empty});
    map.insert({"Lobby", &lobby});
    // Replaces the whole map, so from here just "Empty" and "Lobby" can be requested.
    scenes->SetData(&map, ScreenType::Landscape);
    // The three requests use the empty scene as the first scene, as the one being left and as the
    // one arriving from a full lobby, so both its hide and its show phase are covered.
    ShowScene("Empty");
    ShowScene("Lobby");
    ShowScene("Empty");
    // An empty phase completes at once, within the send that started it.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{
                  // The collection panel without an episode counts as shown, and hides, at once.
                  "SceneShown Empty", "SceneHidden none", "Shown LobbyCollectionPanel", "SceneHidden Empty",
                  "Shown Background", "Shown StatusBar", "Shown LobbyTournamentPanel",
                  "Shown LobbyButtonsPanel", "SceneShown Lobby", "Hidden LobbyCollectionPanel",
                  "Hidden Background", "Hidden StatusBar", "Hidden LobbyTournamentPanel",
                  "Hidden LobbyButtonsPanel", "SceneShown Empty", "SceneHidden Lobby"}));
    EXPECT_EQ(scenes->CurrentScene(), &empty);
}

TEST_F(SceneSwitchTest, ThePendingScreenShowsOnlyWhileAServerGroupLoads) {
    Engine::Assets::AssetConfigBase remote("Remote", Engine::Assets::AssetTypeConfig::ObjectTemplate(),
                                           std::nullopt, "remote", "", false, false);
    Engine::Assets::AssetGroupConfigBase group("RemoteGroup", {&remote});
    const TestScene far("Far", {&C::Background()}, &group);
    Engine::UI::SceneMap map;
    map.insert({"Far", &far});
    map.insert({"Preloader", &SceneConfig::ScenePreloader()});
    scenes->SetData(&map, ScreenType::Landscape);
    // The provider now keeps load requests back, which freezes a switch at its loading step.
    provider->loadAtOnce = false;
    facade->SendNotice(UINoticeKey::ShowScene, std::string("Preloader"));
    EXPECT_TRUE(Trace().empty());  // the packaged group loads without the pending screen
    provider->loadAtOnce = true;
    // The held load is not delivered. Sending SceneHidden by hand takes the switch on to its show
    // phase, now with loads at once, so that the preloader is on screen before Far is requested.
    facade->SendNotice(UINoticeKey::SceneHidden, static_cast<const SceneConfigBase*>(nullptr));
    Frames(10);
    spy.Clear();
    provider->loadAtOnce = false;
    facade->SendNotice(UINoticeKey::ShowScene, std::string("Far"));
    // No "Hidden" line appears: the old scene stays up until the group of the new one has arrived.
    EXPECT_EQ(Trace(), std::vector<std::string>{"ShowPendingScreen"});
    provider->loadAtOnce = true;
    // Delivers just the pending screen's own template. The remote group is still held, so the
    // switch goes on waiting while the screen appears.
    provider->Complete(TemplateOf(C::PendingScreen()));
    Frames(5);
    EXPECT_TRUE(IsShown(C::PendingScreen()));
    // Moved into a local first, so the loop doesn't walk the provider's own list while the notices
    // it sends may cause further loads.
    const auto waiting = std::move(provider->pending[&group]);
    // Sending the held notices again with their own key and body is what reports the group as
    // loaded and lets the switch continue.
    for (const auto& notice : waiting) facade->SendNotice(notice.Key(), notice.Body());
    Frames(10);
    EXPECT_FALSE(IsShown(C::PendingScreen()));
    EXPECT_EQ(scenes->CurrentScene(), &far);
}

TEST_F(SceneSwitchTest, OnAMobilePlatformTheScreenFactsAreLoggedAndChooseTheMobileSet) {
    Engine::App::ApplicationOptions options;
    options.IsMobilePlatform = true;
    // The options proxy is replaced under the same type key, so the earlier one is taken out
    // before the mobile one goes in.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                          std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    auto& screen = Platform::UI::Screen::Of(engine);
    // The diagonal is sqrt(1080² + 1920²) = 2203 pixels, and 2203 / 400.5 gives about 5.50 inches.
    // That is within the 6 inches that count as a phone, so with the upright orientation the type
    // is PortraitMobile.
    screen.SetSize(1080, 1920);
    screen.SetDpi(400.5f);
    screen.SetOrientation(Platform::Device::ScreenOrientation::Portrait);
    facade->SendNotice(UINoticeKey::DetermineScreenType);
    EXPECT_EQ(scenes->ScreenType(), ScreenType::PortraitMobile);
    EXPECT_EQ(scenes->GetScene("Lobby"), &SceneMobileConfig::SceneLobby());
    // One entry of six pieces: an empty first line, then the facts line by line.
    const auto lines = Lines();
    const auto width = std::find(lines.begin(), lines.end(), "Screen.width       : 1080");
    ASSERT_NE(width, lines.end());
    // The four entries after the width line are read by index below, so five lines have to be
    // there from it on.
    ASSERT_GE(lines.end() - width, 5);
    EXPECT_THAT(*(width - 1), testing::EndsWith(" - "));
    EXPECT_EQ(width[1], "Screen.height      : 1920");
    EXPECT_EQ(width[2], "Screen.dpi         : 400.5");
    EXPECT_THAT(width[3], testing::StartsWith("Screen.diagonal    : 5.50"));
    EXPECT_EQ(width[4], "Screen.orientation : Portrait");
}

TEST(ScreenTypeTest, TheScreenTypeFollowsThePlatformTheDiagonalAndTheOrientation) {
    using O = Platform::Device::ScreenOrientation;
    struct Case {
        bool mobile;
        Engine::UI::ScreenFacts screen;
        ScreenType type;
    };
    // On a desktop just the shape counts: taller than wide gives PortraitMobile, whatever the dpi,
    // and the rest Landscape. On a mobile platform a diagonal up to and including 6 inches gives a
    // mobile type, and so does a larger screen that is taller than wide. Other large screens
    // follow the reported orientation, so 1280x800 held upside down is Portrait. With an unknown
    // orientation the shape decides.
    const Case cases[] = {
        {false, {1080, 1920, 480, O::Portrait}, ScreenType::PortraitMobile},    // a tall desktop window
        {false, {500, 900, 96, O::Unknown}, ScreenType::PortraitMobile},
        {false, {1100, 620, 96, O::Unknown}, ScreenType::Landscape},
        {false, {800, 800, 96, O::Unknown}, ScreenType::Landscape},             // square: the desktop layout
        {true, {1080, 1920, 400.5f, O::Portrait}, ScreenType::PortraitMobile},  // 5.5 inches
        {true, {1280, 800, 150.9f, O::LandscapeLeft}, ScreenType::Landscape},   // 10 inches
        {true, {1280, 800, 150.9f, O::PortraitUpsideDown}, ScreenType::Portrait},
        {true, {480, 360, 100, O::LandscapeRight}, ScreenType::LandscapeMobile},  // exactly 6.0
        {true, {360, 480, 100, O::AutoRotation}, ScreenType::PortraitMobile},
        {true, {480, 360, 100, O::Unknown}, ScreenType::LandscapeMobile},
        {true, {360, 480, 100, O::Unknown}, ScreenType::PortraitMobile},  // taller than wide
        {true, {480, 360, 0, O::Portrait}, ScreenType::Portrait},    // no dpi: larger
        {true, {800, 1280, 150.9f, O::Portrait}, ScreenType::PortraitMobile},  // an upright tablet
        {true, {1280, 720, 96, O::Unknown}, ScreenType::Landscape},  // the client's default: 15.3 inches
    };
    for (const Case& c : cases) {
        // Names the row in a failure message by its size and dpi; std::to_string writes the dpi
        // with six decimals, as in "@400.500000".
        SCOPED_TRACE(std::to_string(c.screen.Width) + "x" + std::to_string(c.screen.Height) + "@" +
                     std::to_string(c.screen.Dpi));
        EXPECT_EQ(Engine::UI::ScreenTypeFor(c.mobile, c.screen), c.type);
    }
    // Width 360 and height 480 give 600 pixels, and 600 / 100 is exactly 6. The value has to be
    // exact because it sits on the limit: a little more would turn the 6.0 rows of the table into
    // larger screens.
    EXPECT_DOUBLE_EQ(Engine::UI::ScreenDiagonal({360, 480, 100, O::Portrait}), 6.0);
    // The diagonal is about 1468.6 pixels, and divided by 96 that is 15.298, so this check needs a
    // tolerance.
    EXPECT_NEAR(Engine::UI::ScreenDiagonal({1280, 720, 96, O::Unknown}), 15.3, 0.01);
}

}  // namespace ProjectUITest
