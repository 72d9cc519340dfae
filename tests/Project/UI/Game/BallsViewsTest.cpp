/*
 * Drives the strip of called bingo balls through room state notices and checks what a player would
 * see and hear: numbers, positions, colours, timing, voice and the count of bingos left. Each test
 * opens the strip from the desktop or the phone template, sends one or more room states through
 * the facade, lets frames or exact time steps pass, then reads the view and the notices the spy
 * caught. The fixture holds the config and the view, so a test must open the strip before it sends
 * a state or reads a ball.
 */
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/UITestSupport.h"
#include "Platform/UI/Animator/Animator.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/UI/Impl/View/Game/BallsViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::ExtensionClass;
using Engine::UI::SceneLayerConfig;
using Project::Assets::GameAssetConfig;
using Project::BingoGame::BingoGameNoticeKey;
using Project::BingoGame::RoomStateData;
using namespace Project::UI::Game;
using TestSupport::HasLine;

class BallsViewsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        // The ball template is loaded beside the two strip templates because the strip makes its
        // balls while it runs. Each tree goes to both the provider and the store under the same
        // asset.
        for (auto* asset :
             {&GameAssetConfig::Ball(), &GameAssetConfig::Balls(), &GameAssetConfig::BallsMobile()}) {
            auto tree = templates.Find("Game/" + asset->Name);
            ASSERT_TRUE(tree) << asset->Name;
            provider->sources[asset] = tree;
            store->stored[asset] = std::any(tree);
        }
        spy.BindSimple(*facade, TutorialNoticeKey::UpdateCardsTutorial);
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    }
    void Open(const Engine::Assets::AssetConfigBase& asset) {
        config = std::make_unique<TestComponentConfig>(ExtensionClass::Of<BallsExtension>(), &asset,
                                                       &SceneLayerConfig::Primary());
        Show(*config);
        ASSERT_TRUE(Installed<BallsExtension>());
        // The root element's name follows the asset: "Balls" for the desktop strip, "BallsMobile"
        // for the phone one.
        view = Platform::UI::FindElement(engine, asset.Name == "Balls" ? "Balls" : "BallsMobile")
                   .object->GetComponent<BallsBehaviour>();
        ASSERT_TRUE(view);
        // Drops the notices sent while opening, so that a test sees only those its own room states
        // cause.
        spy.Clear();
    }
    // Sends the whole list of dropped balls, oldest first, not just the new one. With the defaults
    // the bingos left come to 3 - 0 = 3.
    void Room(std::vector<int> balls, int bingos = 0, int stop = 3) {
        auto data = std::make_shared<RoomStateData>();
        *data->DroppedBalls = std::move(balls);
        data->BingoCount = bingos;
        data->BingoCountToStopRound = stop;
        facade->SendNotice(BingoGameNoticeKey::RoomStateUpdated, data);
    }
    // Reads the texts in the order the view keeps its balls, oldest to newest. A text that is not
    // a number makes std::stoi throw and so fails the test.
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (const auto& ball : view->Balls()) numbers.push_back(std::stoi(ball->Number()->VisibleText()));
        return numbers;
    }
    // The x of slot k, counted from the newest ball's place in steps of one start width. Slot 0 is
    // the start itself.
    float SlotX(int k) const {
        return view->TransformStart()->AnchoredPosition().x +
               static_cast<float>(k) * view->TransformStart()->Size().x;
    }
    // Kept by the fixture because the strip is hidden through the same config it was shown with.
    std::unique_ptr<TestComponentConfig> config;
    std::shared_ptr<BallsBehaviour> view;
};

TEST_F(BallsViewsTest, AFirstRoomStateShowsTheLastFiveAtOnceOldestFarthest) {
    Open(GameAssetConfig::Balls());
    Room({3, 17, 33, 48, 62, 70, 75});
    EXPECT_EQ(Numbers(), (std::vector<int>{33, 48, 62, 70, 75}));
    for (int i = 0; i < 5; ++i) {
        const auto& ball = view->Balls()[static_cast<std::size_t>(i)];
        EXPECT_TRUE(ball->IsShownBall()) << i;
        // Index and slot run opposite ways: 33 at index 0 lies in slot 4, 75 at index 4 in slot 0.
        EXPECT_FLOAT_EQ(ball->Rect()->AnchoredPosition().x, SlotX(4 - i)) << i;
    }
    const auto& first = view->Balls()[0];
    EXPECT_EQ(first->Title()->VisibleText(), "N");
    const auto colour = first->Colored()->GetColor();
    const auto green = Project::UI::TextColorConfig::NumberRangeGreen().Color();
    EXPECT_FLOAT_EQ(colour.g, green.g);
    EXPECT_FLOAT_EQ(colour.r, green.r);
    // The tutorial, then the voice of the newest ball.
    EXPECT_EQ(spy.Keys(),
              (std::vector<std::string>{"TutorialNoticeKey.UpdateCardsTutorial", "AudioNoticeKey.Request"}));
    // Five balls appear at once, yet only 75, the last in the list, is voiced.
    const auto voices = spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].Config, Project::Audio::BallVoiceConfig::Get(75));
}

TEST_F(BallsViewsTest, ANewBallSlidesTheStripNearestFirstAndThePushedOutBallGoes) {
    Open(GameAssetConfig::Balls());
    Room({1, 2, 3, 4, 5});
    Frames(10);
    spy.Clear();
    Room({1, 2, 3, 4, 5, 6});
    // Six for now: the ball pushed out stays in the list until its exit ends, and then five
    // remain.
    ASSERT_EQ(view->Balls().size(), 6u);
    auto newest = view->Balls().back();
    auto oldest = view->Balls().front();
    auto second = view->Balls()[4];
    auto third = view->Balls()[3];
    EXPECT_FALSE(newest->IsShownBall());
    EXPECT_FLOAT_EQ(newest->Rect()->AnchoredPosition().x, SlotX(0));
    engine.Step(0.03);  // the nearest starts after 0.05 s
    EXPECT_FALSE(newest->IsShownBall());
    // 0.06 s in all: past the 0.05 s start of the nearest balls, still short of the third's 0.10
    // s.
    engine.Step(0.03);
    EXPECT_TRUE(newest->IsShownBall());
    EXPECT_GT(second->Rect()->AnchoredPosition().x, SlotX(0));
    EXPECT_FLOAT_EQ(third->Rect()->AnchoredPosition().x, SlotX(1));  // it waits 0.10 s
    Frames(10);
    EXPECT_FLOAT_EQ(second->Rect()->AnchoredPosition().x, SlotX(1));
    EXPECT_FLOAT_EQ(third->Rect()->AnchoredPosition().x, SlotX(2));
    EXPECT_EQ(Numbers(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_FALSE(oldest->Object());  // shrunk, faded and destroyed

    // Known balls: nothing made, moved or voiced; the counter still follows.
    spy.Clear();
    const float at = newest->Rect()->AnchoredPosition().x;
    // The same six balls with one bingo of three made, so the counter goes to 3 - 1 = 2.
    Room({1, 2, 3, 4, 5, 6}, 1, 3);
    Frames(1);
    EXPECT_TRUE(spy.Keys().empty());
    EXPECT_EQ(view->Balls().size(), 5u);
    EXPECT_FLOAT_EQ(newest->Rect()->AnchoredPosition().x, at);
    EXPECT_EQ(view->BingoLeft()->Count(), 2);
}

TEST_F(BallsViewsTest, TheCounterActivatesOnChangesWritesASecondLaterAndHidesAtZero) {
    Open(GameAssetConfig::Balls());
    auto* counter = view->BingoLeft();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->Object()->IsActiveSelf());  // registration set it to 0
    auto animator = counter->Object()->GetComponent<Platform::UI::Animator>();
    auto text = counter->Object()->Find("TxtBingosLeft")->GetComponent<Platform::UI::Text>();
    int activations = 0;
    // From 0 to 3 activates, the repeated 3 does not, and 3 to 2 does again, hence two
    // activations.
    for (int value : {3, 3, 2}) {
        Room({}, 0, value);
        // Read before a frame runs. A trigger still set from the first 3 would be counted again
        // for the second.
        if (animator->GetTrigger("Activate")) ++activations;
        Frames(5);
        if (value == 2) {
            EXPECT_EQ(text->VisibleText(), "3 bingos left") << "the new value waits 1 s";
        }
        // Eleven frames since the notice, which is past the 1 s wait that five frames do not
        // reach.
        Frames(6);
        EXPECT_EQ(text->VisibleText(), std::to_string(value) + " bingos left");
    }
    EXPECT_EQ(activations, 2);
    EXPECT_TRUE(counter->Object()->IsActiveSelf());
    facade->SendNotice(Project::BingoGame::PreRewardsNoticeKey::ShowRoundOver);
    EXPECT_FALSE(counter->Object()->IsActiveSelf());
    EXPECT_EQ(counter->Count(), 0);
}

TEST_F(BallsViewsTest, OnAPhoneTheNewestBallWaitsBigThenTakesSlotOne) {
    Open(GameAssetConfig::BallsMobile());
    auto big = Platform::UI::RectOf(*view->Object()->Find("TransformStartBig"));
    Room({10});
    Frames(10);
    auto first = view->Balls().back();
    // With a single ball on the phone, the newest rests at the big place and takes its size, not
    // slot 0.
    EXPECT_EQ(first->Rect()->AnchoredPosition(), big->AnchoredPosition());
    EXPECT_EQ(first->Rect()->Size(), big->Size());
    Room({10, 20});
    Frames(10);
    // When 20 arrives, 10 leaves the big place for slot 1 and shrinks to the normal size, while 20
    // takes over the big one.
    EXPECT_FLOAT_EQ(first->Rect()->AnchoredPosition().x, SlotX(1));
    EXPECT_EQ(first->Rect()->Size(), view->TransformStart()->Size());
    EXPECT_EQ(view->Balls().back()->Rect()->AnchoredPosition(), big->AnchoredPosition());
}

TEST_F(BallsViewsTest, ANumberWithoutALetterShowsPlainAndHidingTheStripLeavesNoBall) {
    // Counted before the strip opens, so that the last check also covers routines started by
    // opening it.
    const auto routines = engine.RunningRoutineCount();
    Open(GameAssetConfig::Balls());
    // 80 has no letter, but the ball is still made: its title stays empty and a warning is logged.
    Room({80}, 0, 2);
    ASSERT_EQ(view->Balls().size(), 1u);
    EXPECT_EQ(view->Balls()[0]->Title()->VisibleText(), "");
    EXPECT_EQ(view->Balls()[0]->Number()->VisibleText(), "80");
    EXPECT_TRUE(HasLine(Lines(), "Ball 80 is outside 1..75", "W"));
    Hide(*config);
    Frames(5);
    EXPECT_FALSE(Installed<BallsExtension>());
    // The balls must go with the strip, so no element named "Ball" may be left in the scene.
    EXPECT_FALSE(Platform::UI::FindElement(engine, "Ball").object);
    EXPECT_EQ(engine.RunningRoutineCount(), routines);
}

}  // namespace UITest
