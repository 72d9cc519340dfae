// The status bars on their packaged templates over the game's UI world, with the game's player,
// a level catalogue and the scene model: registration, the layouts per scene, the counters, the
// badge, the hourly bonus area, the progress, the sound toggle, the presses and removal.
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Time/DateTime.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"
#include "Project/UI/Impl/View/Components/StatusBarViews.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "ProjectUITestWorld.h"
#include "Support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ProjectUITest {

using Engine::Audio::AudioGroup;
using Engine::Audio::AudioNoticeKey;
using Engine::Audio::RequestAudioNotice;
using Engine::Audio::VolumeNotice;
using Engine::UI::UIComponentConfigBase;
using Engine::Users::PlayerMessageData;
using Engine::Users::PlayerMessageMap;
using Engine::Users::PlayerNoticeKey;
using Project::UI::ProjectUINoticeKey;
using Project::UI::StatusBarBehaviour;
using Project::UI::StatusBarMediator;
using Project::UI::StatusBarMobileGameMediator;
using C = UIComponentConfig;

// The audio feature's part of a volume change: the player's levels change before the bar reads them.
class StoreVolumeCommand : public Quillon::Patterns::CustomCommand<VolumeNotice> {
public:
    // Reads the player's three levels, replaces those whose group is in the notice and writes them
    // back. With all three at 0, {Voice, 30} gives voice 30 and leaves music and sound at 0. A
    // player proxy must be registered, as the fixture's SetUp does.
    void Execute(const VolumeNotice& notice) override {
        auto player = GetProxy<Engine::Users::IPlayerProxy>();
        auto levels = player->GetSoundLevels();
        // Groups are tested as bits, so a combined group such as All passes the test for each
        // group it contains and one notice can change several levels.
        const auto has = [&](AudioGroup g) {
            return (static_cast<int>(notice.Group) & static_cast<int>(g)) != 0;
        };
        if (has(AudioGroup::Music)) levels.Music = notice.Volume;
        if (has(AudioGroup::Sound)) levels.Sound = notice.Volume;
        if (has(AudioGroup::Voice)) levels.Voice = notice.Volume;
        // One write after the three tests, so the player does not hold half of a combined change
        // in between.
        player->SetSoundLevels(levels);
    }
};

// Puts a filled player and a one-level catalogue into the UI world and spies on the notices a bar
// may send. No bar is shown here: each test shows its own, so it can first change the player, the
// scene or the build options, which the bar takes in when it registers.
class StatusBarTest : public World {
protected:
    // The base SetUp comes first because everything after it uses the facade. The values set here
    // are the ones the tests expect on the bar: rating 150 in a level from 100 to 300 reads as
    // 50/200, and 1200 credits as "1,200".
    void SetUp() override {
        World::SetUp();
        // Registered under the interface type, which is the type StoreVolumeCommand looks the
        // player up by, while the fixture keeps the concrete proxy for its setters.
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Levels::LevelListProxy>(), levels);
        Engine::Levels::LevelData level;
        level.Id = 3;
        level.RatingLowerLimit = 100;
        level.RatingUpperLimit = 300;
        // Level 3 is the one level put into the catalogue, and the progress test relies on level 4
        // being absent.
        levels->SetData(3, level);
        player->SetFirstName(std::string("Ada"));
        player->SetLevel(3);
        player->SetRating(150);
        player->SetCredits(1200);
        auto boosters = std::make_shared<Project::Users::BoosterMap>();
        // The last value is the count, the 7 that the boosters counter is expected to show.
        boosters->insert({"mega_daub", Project::Users::PlayerBoosterData{1, std::string("mega_daub"), 7}});
        player->SetBoosters(boosters);
        // All three levels are up, so the sound toggle starts on.
        player->SetSoundLevels({100, 100, 100});
        // Not connected, which the login button needs in order to show in the lobby of a phone
        // build.
        player->SetSocialNetworkConnected(false);
        // The type given to Bind is the one a test later passes to On for the same key. Keys bound
        // with BindSimple are checked by name alone.
        spy.Bind<RequestAudioNotice>(*facade, AudioNoticeKey::Request);
        spy.Bind<VolumeNotice>(*facade, AudioNoticeKey::ChangeVolume);
        spy.Bind<Engine::UI::UIComponentTabNotice>(*facade, UINoticeKey::ShowPopupAtTab);
        spy.Bind<const Engine::UI::PopupConfigBase*>(*facade, UINoticeKey::ShowPopup);
        spy.Bind<Engine::UI::UIComponentNotice>(*facade, UINoticeKey::ShowUIComponent);
        spy.Bind<const UIComponentConfigBase*>(*facade, UINoticeKey::RemoveComponentState);
        spy.Bind<const UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
        spy.BindSimple(*facade, ProjectUINoticeKey::ExitToLobby);
        spy.BindSimple(*facade, Engine::FullScreen::FullScreenNoticeKey::ToggleFullScreenMode);
        spy.BindSimple(*facade, Engine::Facebook::FacebookNoticeKey::ConnectToFacebook);
    }
    // Swaps in a new options proxy with the given flags. The tests call it while no bar is up and
    // show the bar afterwards, so that registration works with the new build.
    void SetOptions(bool webGL, bool editor, bool mobilePlatform) {
        Engine::App::ApplicationOptions options;
        options.IsWebGL = webGL;
        options.IsEditor = editor;
        options.IsMobilePlatform = mobilePlatform;
        // The old proxy goes first, so that the new one takes its place under the same type.
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    }
    // Shows the bar while `scene` is the one shown (none: no scene yet).
    void ShowBar(const Engine::UI::SceneConfigBase* scene,
                 const UIComponentConfigBase& config = C::StatusBar()) {
        // The scene is set before the bar is shown, because registration lays the bar out for the
        // scene it finds.
        scenes->SetCurrentScene(scene);
        Show(config);
    }
    // Looks for a living child of that name, first in the desktop bar's layer and then in the
    // layers of the two phone bars. Objects already destroyed are skipped even if a container
    // still lists them, so null means that no such bar is left, which the removal test relies on.
    std::shared_ptr<Platform::SceneObject> Bar(const std::string& name = "StatusBar") const {
        for (const auto& child : C::StatusBar().Layer()->Container()->Children())
            if (child->IsAlive() && child->Name() == name) return child;
        for (const auto* layer : {C::StatusBarMobile().Layer(), C::StatusBarMobileGame().Layer()})
            for (const auto& child : layer->Container()->Children())
                if (child->IsAlive() && child->Name() == name) return child;
        return nullptr;
    }
    // The plain pointer does not keep the view alive. A test that needs the view after the bar's
    // removal has to hold the shared component instead.
    StatusBarBehaviour* View(const std::string& name = "StatusBar") const {
        auto bar = Bar(name);
        return bar ? bar->GetComponent<StatusBarBehaviour>().get() : nullptr;
    }
    // The path is relative to the bar's root object. Without a bar the result is null, so callers
    // that dereference it need the bar shown first.
    std::shared_ptr<Platform::SceneObject> Part(const std::string& path,
                                                const std::string& bar = "StatusBar") const {
        auto root = Bar(bar);
        return root ? root->Find(path) : nullptr;
    }
    // Looks at the desktop bar and takes the parents into account: a part whose own flag is on
    // still counts as inactive under a hidden parent. A part that does not exist reads as inactive
    // too.
    bool Active(const std::string& path) const {
        auto part = Part(path);
        return part && part->IsActiveInHierarchy();
    }
    std::string TextOf(const std::string& path, const std::string& bar = "StatusBar") const {
        auto part = Part(path, bar);
        auto text = part ? part->GetComponent<Platform::UI::Text>() : nullptr;
        return text ? text->Content() : std::string("<none>");
    }
    // Takes an animation kit element name, not an object path. Both the kit's own visibility and
    // the object's active state must hold, since either one can hide the element.
    bool Shown(const char* element) {
        auto found = Platform::UI::AnimationKit::Of(engine).Find(element);
        return found && found->IsVisible() && found->Object()->IsActiveInHierarchy();
    }
    // Clicks the button component directly, without pointer events. That is enough for a button's
    // action, but what reacts to the pointer going down, such as the sound hint, needs Tap.
    void Press(const std::string& path, const std::string& bar = "StatusBar") {
        auto part = Part(path, bar);
        ASSERT_TRUE(part) << path;
        part->GetComponent<Platform::UI::Button>()->Click();
    }
    // Press and release at an element's centre through the pointer events.
    void Tap(const std::string& path) {
        // The path must name an existing part of the desktop bar, as the result is dereferenced at
        // once.
        auto rect = Platform::UI::RectOf(*Part(path));
        // Pointer events take screen positions, so the element's centre is converted through the
        // main camera.
        const auto centre = Platform::UI::ScreenCenterOf(*rect, Platform::UI::MainCamera(engine).get());
        auto& input = Platform::UI::InputSystem::Of(engine);
        input.PointerMove(centre);
        input.PointerDown(centre);
        // A short step keeps the press and the release in different frames. At a hundredth of a
        // second each, the two steps hardly move the running counters.
        engine.Step(0.01);
        input.PointerUp(centre);
        engine.Step(0.01);
    }
    // Builds a message map with ids from 1 in the order given, so repeated types stay separate
    // entries: {"message", "gift", "message"} gives three messages under the keys 1, 2 and 3.
    static std::shared_ptr<PlayerMessageMap> Messages(const std::vector<const char*>& types) {
        auto map = std::make_shared<PlayerMessageMap>();
        std::int32_t id = 1;
        for (const char* type : types) {
            PlayerMessageData message;
            message.Id = id;
            message.Type = std::string(type);
            // The key is the id just stored in the message. It is raised here for the next one, so
            // key and Id agree.
            map->insert({id++, message});
        }
        return map;
    }
    // The number of handlers on the messages notice, 0 if the census has no row for it. A count is
    // needed where two bars listen to the same key, because HandlerKeys would look the same with
    // one of them gone.
    std::size_t MessagesHandlers() const {
        for (const auto& row : facade->TakeCensus().handlers)
            if (row.key == Quillon::NoticeKey(PlayerNoticeKey::MessagesChanged)) return row.count;
        return 0;
    }
    // The keys that have at least one handler, in the census's order. Rows with a count of 0 are
    // left out, so a key whose last handler was removed no longer appears and a list taken before
    // a bar can equal one taken after it.
    std::vector<Quillon::NoticeKey> HandlerKeys() const {
        std::vector<Quillon::NoticeKey> keys;
        for (const auto& row : facade->TakeCensus().handlers)
            if (row.count > 0) keys.push_back(row.key);
        return keys;
    }

    std::shared_ptr<Project::Users::ProjectPlayerProxy> player =
        std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<Engine::Levels::LevelListProxy> levels =
        std::make_shared<Engine::Levels::LevelListProxy>();
};

// ---- registration and removal ----

TEST_F(StatusBarTest, RegistrationAddsTheElevenHandlersInOrderFillsTheViewAndSetsEveryActionBeforeShowing) {
    // The world has handlers of its own. This list is subtracted below, leaving the keys that came
    // with the bar.
    const auto before = HandlerKeys();
    ShowBar(&SceneConfig::SceneLobby());
    ASSERT_TRUE(IsShown(C::StatusBar()));
    std::vector<Quillon::NoticeKey> added;
    // Keeps the census's order, so the comparison below checks the order of registration as well
    // as the set of keys.
    for (const auto& key : HandlerKeys())
        if (std::find(before.begin(), before.end(), key) == before.end()) added.push_back(key);
    using Project::Bonus::TimeBonusNoticeKey;
    // The base registration's own handler, then the eleven in table order.
    EXPECT_EQ(added,
              (std::vector<Quillon::NoticeKey>{
                  UINoticeKey::HideUIComponent, PlayerNoticeKey::CreditsChanged,
                  Project::Users::ProjectPlayerNoticeKey::BoosterCountChanged, PlayerNoticeKey::LevelChanged,
                  PlayerNoticeKey::RatingChanged, PlayerNoticeKey::FirstNameChanged,
                  PlayerNoticeKey::MessagesChanged, UINoticeKey::HideScene, AudioNoticeKey::ChangeVolume,
                  TimeBonusNoticeKey::HourlyBonusReady, TimeBonusNoticeKey::HourlyBonusUpdated,
                  Engine::Facebook::FacebookNoticeKey::FacebookConnected}));

    auto* view = View();
    ASSERT_NE(view, nullptr);
    // No frame has run since the bar was shown, so an action assigned later than registration
    // would fail here.
    for (const bool set :
         {bool(view->CollectHourlyBonusAction), bool(view->BuyCreditsAction), bool(view->BuyBoostersAction),
          bool(view->LobbyAction), bool(view->ProfileAction), bool(view->ToggleSoundAction),
          bool(view->FullScreenAction), bool(view->SettingsAction), bool(view->LoginAction)})
        EXPECT_TRUE(set);
    // A frame of this world is a tenth of a second, so twelve frames are 1.2 seconds and the
    // one-second run from the template's number is over.
    Frames(12);  // the counters run for a second
    EXPECT_EQ(TextOf("BtnProfile/TxtUserName"), "Ada");
    EXPECT_EQ(TextOf("BtnProfile/Star/TxtUserLevel"), "3");
    EXPECT_EQ(TextOf("CountersPanel/TxtCreditsCount"), "1,200");
    EXPECT_EQ(TextOf("CountersPanel/TxtBoostersCount"), "7");
    // Rating 150 less the lower limit 100 is 50, and the level spans 300 - 100 = 200.
    EXPECT_EQ(TextOf("BtnProfile/UserProgressBar/TxtProgress"), "50/200");
    EXPECT_TRUE(Part("BtnSound")->GetComponent<Engine::UI::ToggleButton>()->IsOn());
}

TEST_F(StatusBarTest, RemovalLeavesNoHandlerOrActionAndStopsTheHintAreasAndIdleAnimations) {
    // Taken before the bar exists; the list after the removal must equal it, order included.
    const auto before = HandlerKeys();
    ShowBar(&SceneConfig::SceneLobby());
    auto bar = Bar();
    auto* idle = View()->IdleAnimations();
    ASSERT_TRUE(idle && idle->IsRunning());
    const auto areas = bar->GetComponentsInChildren<Project::UI::HintAreaBehaviour>(true);
    ASSERT_EQ(areas.size(), 2u);  // sound and full screen
    EXPECT_TRUE(areas[0]->PointerEnterAction && areas[0]->PointerExitAction);

    // Held across the removal, which frees them otherwise: each must have been stopped and cleared.
    using Idle = Project::UI::IdleAnimationsBehaviour;
    // shared_from_this gives a pointer to the base it was declared in, so it is cast back to the
    // behaviour to read its state after the removal.
    const auto keptIdle = std::static_pointer_cast<Idle>(idle->shared_from_this());
    const auto keptView = bar->GetComponent<StatusBarBehaviour>();
    ASSERT_TRUE(keptView);
    facade->RemoveExtension(*C::StatusBar().ExtensionType());
    EXPECT_EQ(HandlerKeys(), before);
    EXPECT_EQ(Bar(), nullptr) << "the bar stays after its removal";
    // The condition joins the two actions with "or" inside the expectation of false, so both have
    // to be empty. The same form is used for the view and the idle animations below.
    for (const auto& area : areas) EXPECT_FALSE(area->PointerEnterAction || area->PointerExitAction);
    EXPECT_FALSE(keptView->LobbyAction || keptView->ToggleSoundAction || keptView->LoginAction);
    EXPECT_FALSE(keptIdle->IsSwitchedOn() || keptIdle->IsRunning());
    // The desktop bar leaves its stored states alone when it goes. The phone game bar differs: its
    // removal sends this notice, as its own test checks.
    EXPECT_TRUE(spy.On<const UIComponentConfigBase*>(UINoticeKey::RemoveComponentState).empty());
}

// ---- layouts ----

TEST_F(StatusBarTest, EachSceneHasItsLayoutAtOnceAtRegistrationAndAnimatedOnASwitch) {
    // The expected state of each element per scene, used twice: first with a fresh bar for each
    // scene, then with one bar carried from scene to scene.
    struct Case {
        const char* scene;
        bool profile, lobby, counters, idle;
    };
    // The profile belongs to the lobby and the lobby button to the other three scenes. The two
    // game scenes also lose the counters and the idle animations.
    const Case cases[] = {{"Lobby", true, false, true, true},
                          {"ChooseCards", false, true, true, true},
                          {"Game", false, true, false, false},
                          {"GameBuyBoosters", false, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        ShowBar(scenes->GetScene(c.scene));
        // At once: no frame has passed.
        EXPECT_EQ(Shown("StatusBarProfile"), c.profile);
        EXPECT_EQ(Shown("StatusBarLobby"), c.lobby);
        EXPECT_EQ(Shown("StatusBarCounters"), c.counters);
        EXPECT_EQ(View()->IdleAnimations()->IsRunning(), c.idle);
        EXPECT_TRUE(Active("BtnSound") && Active("BtnSettings"));
        // The bar is removed so that the next scene gets a new registration rather than a switch
        // of layout.
        facade->RemoveExtension(*C::StatusBar().ExtensionType());
    }
    // A switch lays the bar out for the scene that comes; the elements that change animate.
    scenes->SetCurrentScene(nullptr);
    // From no scene to the lobby, which brings the bar with it. From here on the same bar must
    // live through each switch.
    ShowScene("Lobby");
    ASSERT_TRUE(IsShown(C::StatusBar()));
    auto& kit = Platform::UI::AnimationKit::Of(engine);
    // The lobby's own row, as that is where the switches start. It holds the state before the
    // switch and is updated at the end of each round.
    bool was[3] = {true, false, true};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("switch to ") + c.scene);
        // Sent without a frame after it, so the checks below catch the animations at their start.
        facade->SendNotice(UINoticeKey::ShowScene, std::string(c.scene));
        const bool now[3] = {c.profile, c.lobby, c.counters};
        const char* names[3] = {"StatusBarProfile", "StatusBarLobby", "StatusBarCounters"};
        // An element must animate exactly when its state differs from the scene before. Lobby to
        // Lobby moves nothing, Lobby to ChooseCards moves the profile and the lobby button,
        // ChooseCards to Game the counters alone, and Game to GameBuyBoosters nothing again.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(kit.Find(names[i])->IsAnimating(), was[i] != now[i]) << names[i];
        // Ten frames are one second, after which the elements must have reached their final state.
        Frames(10);
        ASSERT_TRUE(IsShown(C::StatusBar()));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Shown(names[i]), now[i]) << names[i];
            was[i] = now[i];
        }
        EXPECT_EQ(View()->IdleAnimations()->IsRunning(), c.idle);
    }
    // Back from a game scene, so the bar has to restore the profile and not just hide things.
    ShowScene("Lobby");
    EXPECT_TRUE(Shown("StatusBarProfile"));
    EXPECT_FALSE(Shown("StatusBarLobby"));
}

TEST_F(StatusBarTest, TheBuildDecidesThePhoneFlagTheLoginButtonAndTheFullScreenButton) {
    struct Case {
        const char* name;
        bool webGL, editor, mobilePlatform;
        bool isMobile, fullScreen;
    };
    // The editor row sets the browser flag as well, yet expects the phone result: the editor flag
    // outweighs it. The full-screen button needs the browser flag without the editor flag.
    const Case cases[] = {{"phone build", false, false, true, true, false},
                          {"browser build", true, false, false, false, true},
                          {"editor", true, true, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The options must be in place before the bar registers, and the bar is removed at the end
        // of each round so that the next build starts afresh.
        SetOptions(c.webGL, c.editor, c.mobilePlatform);
        ShowBar(&SceneConfig::SceneLobby());
        EXPECT_EQ(Active("BtnLogin"), c.isMobile);  // in the lobby, not connected
        EXPECT_EQ(Active("BtnFullScreen"), c.fullScreen);
        facade->RemoveExtension(*C::StatusBar().ExtensionType());
    }
    // On a phone: never in the choose-cards scene, and connecting hides it in the lobby.
    SetOptions(false, false, true);
    ShowBar(&SceneConfig::SceneChooseCards());
    EXPECT_FALSE(Active("BtnLogin"));
    facade->RemoveExtension(*C::StatusBar().ExtensionType());
    ShowBar(&SceneConfig::SceneLobby());
    EXPECT_TRUE(Active("BtnLogin"));
    // The player's own connected flag stays false here, so it is the notice that hides the button
    // on a bar already shown.
    facade->SendNotice(Engine::Facebook::FacebookNoticeKey::FacebookConnected);
    EXPECT_FALSE(Active("BtnLogin"));
    facade->RemoveExtension(*C::StatusBar().ExtensionType());
    // The other way round: the flag is set with no bar up, and the next registration has to read
    // it from the player.
    player->SetSocialNetworkConnected(true);
    ShowBar(&SceneConfig::SceneLobby());
    EXPECT_FALSE(Active("BtnLogin"));
}

// ---- counters ----

TEST_F(StatusBarTest, CountersRunFromTheShownNumberAndTheLaterOfTwoRunsLeavesItsValue) {
    ShowBar(&SceneConfig::SceneLobby());
    Frames(12);
    ASSERT_EQ(View()->AnimCountersRaiseDuration(), 1.0f);
    // The notice is sent without changing the player, whose credits stay at 1200, so the counter
    // must take its target from the notice.
    facade->SendNotice(PlayerNoticeKey::CreditsChanged,
                       Engine::Users::PlayerNotice<std::int32_t>(1234567, {}));
    Frames(5);  // half way, linear, floored
    // The run starts at the shown 1,200: 1200 + (1234567 - 1200) / 2 = 617883.5, floored to
    // 617,883.
    EXPECT_EQ(TextOf("CountersPanel/TxtCreditsCount"), "617,883");
    // Eleven frames in all, one past the end of the run, so the exact target must stand.
    Frames(6);
    EXPECT_EQ(TextOf("CountersPanel/TxtCreditsCount"), "1,234,567");

    // Two runs overlap: both write until the first ends, and the second, ending last, stays.
    facade->SendNotice(Project::Users::ProjectPlayerNoticeKey::BoosterCountChanged,
                       Engine::Users::PlayerNotice<std::int32_t>(1007, {}));
    // Half of the first run, from 7 to 1007, so the counter stands near 507 when the second run
    // starts from there.
    Frames(5);
    facade->SendNotice(Project::Users::ProjectPlayerNoticeKey::BoosterCountChanged,
                       Engine::Users::PlayerNotice<std::int32_t>(3, {}));
    // The first run ends after five of these frames and the second after ten, so twelve cover
    // both. A first run that wrote its target last would leave 1,007.
    Frames(12);
    EXPECT_EQ(TextOf("CountersPanel/TxtBoostersCount"), "3");
}

TEST_F(StatusBarTest, ACounterThatShowsNoNumberRunsFromZeroWithOneWarning) {
    ShowBar(&SceneConfig::SceneLobby());
    Frames(12);
    // Text that cannot be read as a number, so the run has no start value to take from the label.
    Part("CountersPanel/TxtCreditsCount")->GetComponent<Platform::UI::Text>()->SetText("--");
    facade->SendNotice(PlayerNoticeKey::CreditsChanged, Engine::Users::PlayerNotice<std::int32_t>(40, {}));
    Frames(5);
    // Half way from 0 to 40. A run that still started from the old 1,200 would show 620 here.
    EXPECT_EQ(TextOf("CountersPanel/TxtCreditsCount"), "20");
    Frames(6);
    EXPECT_EQ(TextOf("CountersPanel/TxtCreditsCount"), "40");
    // The run rewrites the label frame after frame, but the start value is read once, so there is
    // one warning for the whole run.
    EXPECT_EQ(TestSupport::CountLines(Lines(), "shows no number", "W"), 1u);
}

// ---- badge, bonus, progress ----

TEST_F(StatusBarTest, TheBadgeCountsPlainMessagesOnly) {
    ShowBar(&SceneConfig::SceneLobby());
    struct Case {
        const char* name;
        std::shared_ptr<PlayerMessageMap> messages;
        bool shown;
        const char* text;
    };
    // The type must match exactly: a capital letter or a trailing space keeps a message out of the
    // count. A count of 0 and a null map both hide the badge.
    const Case cases[] = {{"two messages and a gift", Messages({"message", "gift", "message"}), true, "2"},
                          {"a different case", Messages({"Message", "message "}), false, ""},
                          {"only gifts", Messages({"gift", "gift"}), false, ""},
                          {"no collection", nullptr, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reaches the bar in the notice alone. The player's own messages are not
        // touched.
        facade->SendNotice(PlayerNoticeKey::MessagesChanged,
                           Engine::Users::PlayerNotice<Engine::Users::MessageMapPtr>(c.messages, {}));
        EXPECT_EQ(Active("CounterMessages"), c.shown);
        // The text is compared for a shown badge only. The empty texts in the table are fillers
        // for the hidden cases.
        if (c.shown) {
            EXPECT_EQ(TextOf("CounterMessages/TxtCounterMessages"), c.text);
        }
    }
}

TEST_F(StatusBarTest, TheHourlyBonusShowsTheTimeLeftOrTheCollectButton) {
    ShowBar(&SceneConfig::SceneLobby());
    using Project::Bonus::TimeBonusNoticeKey;
    // From a day up, the days come first: 29 hours and 30 minutes are 1 day, 5 hours and 30
    // minutes, hence "1:05:30". Below a day the hours lead with two digits, "05:30:12".
    const struct {
        Platform::TimeSpan left;
        const char* shown;
    } cases[] = {{Platform::TimeSpan::FromSeconds(((24 + 5) * 60 + 30) * 60), "1:05:30"},
                 {Platform::TimeSpan::FromSeconds((5 * 60 + 30) * 60 + 12), "05:30:12"}};
    for (const auto& c : cases) {
        // An update carries the time left and must bring the timer up in place of the collect
        // button.
        facade->SendNotice(TimeBonusNoticeKey::HourlyBonusUpdated, c.left);
        EXPECT_TRUE(Active("TxtHourlyTimer"));
        EXPECT_FALSE(Active("BtnCollectHourlyBonus"));
        // A substring is enough, as the label may hold more text around the time.
        EXPECT_THAT(TextOf("TxtHourlyTimer"), testing::HasSubstr(c.shown));
    }
    // Sent after the updates, so the timer is showing and has to give way to the button.
    facade->SendNotice(TimeBonusNoticeKey::HourlyBonusReady);
    EXPECT_FALSE(Active("TxtHourlyTimer"));
    EXPECT_TRUE(Active("BtnCollectHourlyBonus"));
}

TEST_F(StatusBarTest, TheProgressIsTheRatingWithinTheLevelAndFollowsOnlyRatingChanges) {
    // Set before the bar is shown, so the empty bar comes from registration and not from a rating
    // notice.
    player->SetRating(100);  // at the lower limit
    ShowBar(&SceneConfig::SceneLobby());
    const std::string caption = "BtnProfile/UserProgressBar/TxtProgress";
    EXPECT_EQ(TextOf(caption), "0/200");
    EXPECT_EQ(Platform::UI::RectOf(*Part("BtnProfile/UserProgressBar/Fill"))->Size().x, 0);

    player->SetLevel(4);  // a level the catalogue lacks: the bar is not redrawn yet
    EXPECT_EQ(TextOf(caption), "0/200");
    EXPECT_EQ(TextOf("BtnProfile/Star/TxtUserLevel"), "4");
    player->SetRating(350);  // then drawn empty against a maximum of 0, with a warning
    EXPECT_EQ(TextOf(caption), "0/0");
    EXPECT_EQ(Platform::UI::RectOf(*Part("BtnProfile/UserProgressBar/Fill"))->Size().x, 0);
    // The level goes first because it does not redraw the progress. The rating change that follows
    // does, and by then it finds level 3's limits again.
    player->SetLevel(3);
    player->SetRating(250);
    EXPECT_EQ(TextOf(caption), "150/200");
    // 150 of 200 is three quarters, and 135 is three quarters of 180, the width of a full bar.
    EXPECT_FLOAT_EQ(Platform::UI::RectOf(*Part("BtnProfile/UserProgressBar/Fill"))->Size().x, 135);
}

// ---- sound ----

// The hint shows on the press, before the click flips the toggle: it names the state the press
// leads to, so turning the sound off says "Sound off".
TEST_F(StatusBarTest, TheSoundToggleSendsTheVolumeAndItsHintNamesTheStateThePressLeadsTo) {
    ShowBar(&SceneConfig::SceneLobby());
    // Stands in for the audio feature, which this world lacks. Without it the player's levels
    // would stay at 100 and the toggle, which follows them, would not turn off on the notices sent
    // below.
    facade->BindCommand<StoreVolumeCommand>(AudioNoticeKey::ChangeVolume);
    Frames(3);
    auto* area = View()->SoundHintArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->MessageTerm(), "soundOff_hint");  // the sound is on

    // A real press and release, because the hint comes from the pointer going down and the volume
    // from the click that follows.
    Tap("BtnSound");
    EXPECT_EQ(spy.On<VolumeNotice>(AudioNoticeKey::ChangeVolume).back().Group, AudioGroup::All);
    EXPECT_EQ(spy.On<VolumeNotice>(AudioNoticeKey::ChangeVolume).back().Volume, 0);
    // The shown hint's parameters are kept in the UI state. The states are checked first so that
    // the read below has something to find.
    ASSERT_FALSE(states->GetComponentStates(&C::Hint()).empty());
    EXPECT_EQ(
        states->GetComponentState<Project::GameUI::ShowHintNotice>(&C::Hint(), "InitialParameters").Message(),
        "soundOff_hint");
    // The stored hint still has the term from the press, while the area already holds the one for
    // the next press.
    EXPECT_EQ(area->MessageTerm(), "soundOn_hint");
    // The toggle is now off, so this tap goes the other way: volume 100 and the hint for sound on.
    Tap("BtnSound");
    EXPECT_EQ(spy.On<VolumeNotice>(AudioNoticeKey::ChangeVolume).back().Volume, 100);
    EXPECT_EQ(
        states->GetComponentState<Project::GameUI::ShowHintNotice>(&C::Hint(), "InitialParameters").Message(),
        "soundOn_hint");
    EXPECT_EQ(area->MessageTerm(), "soundOff_hint");

    // A change from elsewhere (the settings): all three at 0 turns the toggle off, one up on, and
    // the hint follows.
    auto toggle = Part("BtnSound")->GetComponent<Engine::UI::ToggleButton>();
    // No button is involved, so toggle and hint have to follow the notice by themselves.
    facade->SendNotice(AudioNoticeKey::ChangeVolume, VolumeNotice{AudioGroup::All, 0});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(area->MessageTerm(), "soundOn_hint");
    // Only voice rises to 30 while music and sound stay at 0. One level above 0 is enough for the
    // toggle to be on.
    facade->SendNotice(AudioNoticeKey::ChangeVolume, VolumeNotice{AudioGroup::Voice, 30});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(area->MessageTerm(), "soundOff_hint");
}

// ---- presses ----

TEST_F(StatusBarTest, EveryPressPlaysTheClickThenSendsItsNotice) {
    ShowBar(&SceneConfig::SceneLobby());
    Frames(3);
    // Builds the expected notice from a tabbed popup, whose AsPopup gives the config pointer that
    // the sent notice is compared by.
    const auto tab = [](const TabbedPopupConfig& popup, const char* name) {
        return Engine::UI::UIComponentTabNotice{popup.AsPopup(), name};
    };
    using Check = std::function<void()>;
    // Each row names the button, the notice that must be among those sent, and a check of its
    // content. The check reads the spy, so it has to run after the press; rows without content
    // have an empty one.
    const struct {
        const char* button;
        const char* key;
        Check payload;
    } presses[] = {
        {"CountersPanel/BtnBuyCredits", "UINoticeKey.ShowPopupAtTab",
         [&] {
             // The latest notice on the key, taken after the press.
             const auto sent = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).back();
             EXPECT_EQ(sent.Config, tab(TabbedPopupConfig::Shop(), "Tickets").Config);
             EXPECT_EQ(sent.TabName, "Tickets");
         }},
        {"CountersPanel/BtnBuyBoosters", "UINoticeKey.ShowPopupAtTab",
         [&] {
             EXPECT_EQ(spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).back().TabName,
                       "Boosters");
         }},
        {"BtnLobby", "ProjectUINoticeKey.ExitToLobby", [] {}},
        {"BtnProfile", "UINoticeKey.ShowPopupAtTab",
         [&] {
             const auto sent = spy.On<Engine::UI::UIComponentTabNotice>(UINoticeKey::ShowPopupAtTab).back();
             EXPECT_EQ(sent.Config, TabbedPopupConfig::Profile().AsPopup());
             EXPECT_EQ(sent.TabName, "Main");
         }},
        {"BtnFullScreen", "FullScreenNoticeKey.ToggleFullScreenMode", [] {}},
        {"BtnSettings", "UINoticeKey.ShowPopup",
         [&] {
             EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup).back(),
                       PopupConfig::Settings().AsPopup());
         }},
        {"BtnCollectHourlyBonus", "UINoticeKey.ShowPopup",
         [&] {
             EXPECT_EQ(spy.On<const Engine::UI::PopupConfigBase*>(UINoticeKey::ShowPopup).back(),
                       PopupConfig::HourlyBonus().AsPopup());
         }},
        {"BtnLogin", "FacebookNoticeKey.ConnectToFacebook", [] {}},
        {"BtnSound", "AudioNoticeKey.ChangeVolume", [] {}},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        // Emptied for each press, so that the first key recorded belongs to this button.
        spy.Clear();
        Part(p.button)->SetActive(true);  // the lobby and login buttons are hidden in the lobby
        Press(p.button);
        // The click comes first; the popups' own commands may send more around the press's notice.
        const auto keys = spy.Keys();
        // Stops the test before keys[0] is read if the press sent too little: the click sound and
        // the button's own notice make two.
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[0], "AudioNoticeKey.Request");
        // The first audio request is compared, since a popup that opens may ask for sounds of its
        // own afterwards.
        EXPECT_EQ(spy.On<RequestAudioNotice>(AudioNoticeKey::Request).front().Config,
                  &Project::Audio::SoundConfig::Click());
        EXPECT_THAT(keys, testing::Contains(std::string(p.key)));
        p.payload();
        // Popups and tabs open over the bar: close them so the next press starts clean.
        facade->SendNotice(UINoticeKey::HideAllPopups, true);
        facade->SendNotice(UINoticeKey::HideAllPopups, false);
        // Half a second for the popups to close before the next button.
        Frames(5);
    }
}

// ---- the phone game bar ----

class StatusBarMobileGameTest : public StatusBarTest {
protected:
    // The config below points to this object and the test uses its address as the key for the
    // asset source, so both must refer to this same instance.
    Engine::Assets::ObjectTemplateAssetConfigBase gameBarAsset{
        "StatusBarMobileGame", {"Components"}, "StatusBarMobileGame"};
    // A component config of the test's own that pairs the phone game bar's mediator with the asset
    // above, so the bar can be installed without the game's catalogue.
    UITest::TestComponentConfig gameBar{
        Engine::UI::ExtensionClass::Of<Engine::UI::UIComponentExtension<StatusBarMobileGameMediator>>(),
        &gameBarAsset, &Engine::UI::SceneLayerConfig::Primary()};
};

// Covers the phone game bar from filling to removal: the badge at registration and after a change,
// the three buttons, and what the removal sends and unhooks.
TEST_F(StatusBarMobileGameTest, TheGameBarCountsMessagesPressesAndDropsItsStatesOnRemoval) {
    // Set before the bar is shown, so the first count has to come from registration.
    player->SetMessages(Messages({"message", "gift"}));
    // The catalogue still installs the placeholder there, so the packaged view goes under a name
    // of its own.
    const auto text = Platform::Storage::ResourceLoader().LoadText("Components/StatusBarMobileGame");
    // Checked before the text is dereferenced for the template registry.
    ASSERT_TRUE(text);
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    ASSERT_TRUE(templates.RegisterJson("Tests/StatusBarMobileGame", *text));
    // The provider looks sources up by the asset's address, so this has to be in place before the
    // bar is shown.
    provider->sources[&gameBarAsset] = templates.Find("Tests/StatusBarMobileGame");
    Show(gameBar);
    ASSERT_TRUE(facade->HasExtension(*gameBar.ExtensionType()));
    const std::string bar = "StatusBarMobileGame";
    EXPECT_EQ(TextOf("BtnChat/CounterMessages/TxtCounterMessages", bar), "1");
    // This time the change goes through the player, whose setter sends the notice the bar listens
    // to. With one gift left the count is 0 and the badge hides.
    player->SetMessages(Messages({"gift"}));
    // The badge's own flag is read, so a hidden parent could not make this pass.
    EXPECT_FALSE(Part("BtnChat/CounterMessages", bar)->IsActiveSelf());

    const struct {
        const char* button;
        const char* key;
    } presses[] = {{"BtnLobby", "ProjectUINoticeKey.ExitToLobby"},
                   {"BtnChat", "UINoticeKey.ShowUIComponent"},
                   {"BtnSettings", "UINoticeKey.ShowPopup"}};
    // As on the desktop bar, the click sound must come first and the button's notice after it.
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        spy.Clear();
        Press(p.button, bar);
        const auto keys = spy.Keys();
        ASSERT_GE(keys.size(), 2u);
        EXPECT_EQ(keys[0], "AudioNoticeKey.Request");
        EXPECT_THAT(keys, testing::Contains(std::string(p.key)));
        if (p.button == std::string("BtnChat")) {
            // Other components may be shown by the same key, so the chat's notice has to be among
            // them rather than be the last.
            EXPECT_THAT(spy.On<Engine::UI::UIComponentNotice>(UINoticeKey::ShowUIComponent),
                        testing::Contains(Engine::UI::UIComponentNotice{&C::ChatFullScreen(), nullptr}));
        }
    }

    // (The exit to the lobby has shown the desktop lobby's bar meanwhile, with its own handler.)
    spy.Clear();
    // Counted just before the removal, because the presses above may have changed the number of
    // listeners.
    const auto handlers = MessagesHandlers();
    facade->RemoveExtension(*gameBar.ExtensionType());
    // The whole list is compared: the removal must drop the stored states of this config, once,
    // and of no other.
    EXPECT_EQ(spy.On<const UIComponentConfigBase*>(UINoticeKey::RemoveComponentState),
              (std::vector<const UIComponentConfigBase*>{&gameBar}));
    // Exactly one handler goes, the game bar's own, and another bar's handler on the same notice
    // must stay.
    EXPECT_EQ(MessagesHandlers(), handlers - 1);
}

}  // namespace ProjectUITest
