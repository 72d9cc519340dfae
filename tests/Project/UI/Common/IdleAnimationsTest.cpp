/*
 * Drives IdleAnimationsBehaviour in 10 ms frames and checks when its targets are shown, hidden and
 * fired. The fixture owns an engine and a "Panel" host that carries the behaviour; most tests make
 * targets, add them as entries, set the pause range, switch the player on and then step time. A
 * firing is read from the controller's "Activate" trigger, which the tests clear themselves after
 * each look. Later tests cover stopping, a destroyed host, entries that come from a template, and
 * a host that is hidden while the player is on.
 */
#include "Project/UI/Impl/View/Common/IdleAnimationsBehaviour.h"

#include "Engine/Utils/API/RandomUtil.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/UI/Template/Template.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Project::UI::IdleAnimationsBehaviour;

// Seconds per step, so a frame count reads as hundredths of a second: Frames(50) is 0.5 s.
constexpr double kFrame = 0.01;

class IdleAnimationsTest : public ::testing::Test {
protected:
    // Puts the shared random generator in a known state before each test body, so that draws made
    // by an earlier test cannot shift the statistical bounds below.
    void SetUp() override { Engine::Utils::RandomUtil::Reseed(7); }

    struct Target {
        std::shared_ptr<Platform::SceneObject> object;
        std::shared_ptr<Platform::UI::Animator> animator;
    };
    // The object starts hidden, so a later active state must come from the behaviour. The animator
    // sits on a separate child of the host, so hiding the object does not touch it.
    Target MakeTarget(const char* name) {
        auto object = host->CreateChild(name);
        object->SetActive(false);
        auto animator =
            host->CreateChild(std::string(name) + "Controller")->AddComponent<Platform::UI::Animator>();
        animator->AddState({"Idle"});
        return {object, animator};
    }
    // Whether the controller was fired since the last look.
    static bool Fired(const Target& target) {
        const bool fired = target.animator->GetTrigger("Activate");
        // Clearing the trigger makes the next look report only a new firing; two firings between
        // looks count as one.
        target.animator->ResetTrigger("Activate");
        return fired;
    }
    void Frames(int count) { engine.StepFrames(count, kFrame); }

    Platform::GameEngine engine;
    // Members initialise in declaration order, so the engine has to stay above the host and the
    // host above the behaviour.
    std::shared_ptr<Platform::SceneObject> host = engine.CreateObject("Panel");
    std::shared_ptr<IdleAnimationsBehaviour> idle = host->AddComponent<IdleAnimationsBehaviour>();
};

TEST_F(IdleAnimationsTest, AddsOneEntryPerControllerAndNoneWithout) {
    auto a = MakeTarget("A");
    idle->AddAnimation(a.object, a.animator, 1, true);
    // An entry that lacks its object or its animator is dropped, so the list keeps only the one
    // added before.
    idle->AddAnimation(nullptr, a.animator, 2, false);
    idle->AddAnimation(a.object, nullptr, 1, true);
    ASSERT_EQ(idle->ListAnimations.size(), 1u);
    EXPECT_EQ(idle->ListAnimations[0].Duration, 1);
    EXPECT_TRUE(idle->ListAnimations[0].TurnOff);
}

TEST_F(IdleAnimationsTest, ATurnOffEntryShowsHidesAndShowsAgain) {
    auto a = MakeTarget("A");
    idle->AddAnimation(a.object, a.animator, 1, true);
    // Equal bounds fix the pause at 2 s, which makes the timeline known: shown from 0 to 1 s,
    // hidden until about 3 s, then shown for another second.
    idle->AnimRandomDelay = {2, 2};
    idle->SetAnimationsActive(true);
    EXPECT_TRUE(a.object->IsActiveSelf());  // the first one starts at once
    EXPECT_TRUE(Fired(a));
    Frames(50);
    EXPECT_TRUE(a.object->IsActiveSelf());
    Frames(60);  // 1.1 s: the duration is over
    EXPECT_FALSE(a.object->IsActiveSelf());
    // The look at the start cleared the trigger, so this proves that hiding does not fire the
    // controller.
    EXPECT_FALSE(Fired(a));
    Frames(200);  // 3.1 s: after the pause
    EXPECT_TRUE(a.object->IsActiveSelf());
    EXPECT_TRUE(Fired(a));
    // 4.1 s: the second showing, begun at about 3 s, has ended too.
    Frames(100);
    EXPECT_FALSE(a.object->IsActiveSelf());
}

TEST_F(IdleAnimationsTest, AnEntryWithoutTurnOffStaysShown) {
    auto a = MakeTarget("A");
    idle->AddAnimation(a.object, a.animator, 0.5f, false);
    idle->AnimRandomDelay = {1, 1};
    idle->SetAnimationsActive(true);
    // 1 s lies inside the pause that runs from about 0.5 s to 1.5 s, where an entry with turn-off
    // would be hidden.
    Frames(100);
    EXPECT_TRUE(a.object->IsActiveSelf());
}

TEST_F(IdleAnimationsTest, PicksUniformlyAndPausesWithinTheRange) {
    auto a = MakeTarget("A");
    auto b = MakeTarget("B");
    // With a duration of 0 the time between two firings is just the pause and a frame, so the gaps
    // measure the pause itself.
    idle->AddAnimation(a.object, a.animator, 0, false);
    idle->AddAnimation(b.object, b.animator, 0, false);
    idle->AnimRandomDelay = {0.5f, 1.0f};
    idle->SetAnimationsActive(true);
    std::map<char, int> picks;
    std::vector<double> gaps;
    double last = 0;
    // The first pick fires at switch-on, before any frame. It counts as a pick but gives no gap;
    // `last` = 0 stands for its time.
    if (Fired(a)) ++picks['a'];
    if (Fired(b)) ++picks['b'];
    // 40000 frames are 400 s, which at a mean gap of 0.76 s makes about 526 gaps.
    for (int frame = 1; frame <= 40000; ++frame) {
        Frames(1);
        const bool fa = Fired(a), fb = Fired(b);
        ASSERT_FALSE(fa && fb);  // one pick at a time
        if (!fa && !fb) continue;
        ++picks[fa ? 'a' : 'b'];
        gaps.push_back(frame * kFrame - last);
        last = frame * kFrame;
    }
    ASSERT_GT(gaps.size(), 400u);
    const auto total = static_cast<double>(picks['a'] + picks['b']);
    // With about 526 picks the share's standard deviation is near 0.022, so 0.08 leaves more than
    // three of them on either side.
    EXPECT_NEAR(picks['a'] / total, 0.5, 0.08);
    double shortest = 10, longest = 0, sum = 0;
    for (double gap : gaps) {
        shortest = std::min(shortest, gap);
        longest = std::max(longest, gap);
        sum += gap;
    }
    // The pause, plus the zero duration's one frame (and one frame of rounding).
    EXPECT_GE(shortest, 0.5);
    EXPECT_LE(longest, 1.0 + 3 * kFrame);
    // This and the next check demand that the range is spanned as well as respected: a constant
    // pause of 0.75 s would pass the other bounds and fail here.
    EXPECT_LT(shortest, 0.55);
    EXPECT_GT(longest, 0.95);
    EXPECT_NEAR(sum / static_cast<double>(gaps.size()), 0.75 + kFrame, 0.05);
}

TEST_F(IdleAnimationsTest, ZeroWaitsEachTakeAFrame) {
    auto a = MakeTarget("A");
    idle->AddAnimation(a.object, a.animator, 0, true);
    // Both waits are 0, yet the loop gives up a frame for each. A cycle therefore takes two
    // frames, and a single step cannot spin forever.
    idle->AnimRandomDelay = {0, 0};
    idle->SetAnimationsActive(true);
    EXPECT_TRUE(Fired(a));
    EXPECT_TRUE(a.object->IsActiveSelf());
    Frames(1);  // the duration of 0 ends here; the pause of 0 starts
    EXPECT_FALSE(Fired(a));
    EXPECT_FALSE(a.object->IsActiveSelf());
    Frames(1);
    EXPECT_TRUE(Fired(a));
    EXPECT_TRUE(a.object->IsActiveSelf());
}

TEST_F(IdleAnimationsTest, EntriesAddedWhileRunningTakePart) {
    auto a = MakeTarget("A");
    auto b = MakeTarget("B");
    idle->AddAnimation(a.object, a.animator, 0, false);
    idle->AnimRandomDelay = {0.1f, 0.1f};
    idle->SetAnimationsActive(true);
    // Added after the loop has started, so B can be picked only if the list is read afresh for
    // each pick.
    idle->AddAnimation(b.object, b.animator, 0, false);
    int fired = 0;
    for (int i = 0; i < 500; ++i) {
        Frames(1);
        fired += Fired(b) ? 1 : 0;
    }
    // 500 frames are 5 s; at roughly 0.11 s a cycle that is about 45 picks, around half of them
    // B's, so 5 leaves a wide margin.
    EXPECT_GT(fired, 5);
}

TEST_F(IdleAnimationsTest, StopsWhenSwitchedOffOrDestroyedAndEndsOnAnEmptyList) {
    auto a = MakeTarget("A");
    idle->AddAnimation(a.object, a.animator, 0, false);
    idle->AnimRandomDelay = {0.1f, 0.1f};
    idle->SetAnimationsActive(true);
    idle->SetAnimationsActive(true);  // a second start does nothing
    EXPECT_TRUE(idle->IsRunning());
    // A second loop beside the first would show up here as 2.
    EXPECT_EQ(engine.RunningRoutineCount(), 1u);
    idle->SetAnimationsActive(false);
    EXPECT_FALSE(idle->IsRunning());
    // Called only to clear the trigger that the start left set; otherwise the check after the
    // frames would see that old firing.
    Fired(a);
    Frames(100);
    EXPECT_FALSE(Fired(a));

    idle->SetAnimationsActive(true);
    EXPECT_TRUE(idle->IsRunning());
    // The engine outlives the host, so the routine has to end with the object and not with the
    // engine.
    host->Destroy();
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);

    auto other = engine.CreateObject("Empty")->AddComponent<IdleAnimationsBehaviour>();
    // With nothing to pick the loop ends at once: IsRunning() tells of the loop, not of the
    // switch.
    other->SetAnimationsActive(true);
    EXPECT_FALSE(other->IsRunning());
}

TEST_F(IdleAnimationsTest, TheTemplateGivesTheEntriesAndThePauses) {
    // "animation0" names no animator and so takes the one on its own target, while "animation1"
    // points to "Icon" because "Shine" has none. A missing turnOff reads as false.
    constexpr const char* kPanel = R"({ "name": "Panel",
      "behaviours": [{ "class": "IdleAnimationsBehaviour",
                       "parts": { "delayMin": "4", "delayMax": "8",
                                  "animation0": "Glow", "animation0.duration": "1", "animation0.turnOff": "true",
                                  "animation1": "Shine", "animation1.animator": "Icon", "animation1.duration": "0.5" } }],
      "children": [ { "name": "Glow", "animator": { "default": "Idle", "states": [{ "name": "Idle" }] } },
                    { "name": "Shine" },
                    { "name": "Icon", "animator": { "default": "Idle", "states": [{ "name": "Idle" }] } } ] })";
    ASSERT_TRUE(Platform::UI::TemplateRegistry::Shared().RegisterJson("Tests/IdlePanel", kPanel));
    auto panel = Platform::UI::TemplateRegistry::Shared().Instantiate(engine, "Tests/IdlePanel", nullptr);
    auto view = panel->GetComponent<IdleAnimationsBehaviour>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->AnimRandomDelay.x, 4);
    EXPECT_FLOAT_EQ(view->AnimRandomDelay.y, 8);
    ASSERT_EQ(view->ListAnimations.size(), 2u);
    EXPECT_EQ(view->ListAnimations[0].TargetObject->Name(), "Glow");
    EXPECT_EQ(view->ListAnimations[0].TargetAnimator,
              panel->Find("Glow")->GetComponent<Platform::UI::Animator>());
    EXPECT_TRUE(view->ListAnimations[0].TurnOff);
    EXPECT_EQ(view->ListAnimations[1].TargetObject->Name(), "Shine");
    EXPECT_EQ(view->ListAnimations[1].TargetAnimator,
              panel->Find("Icon")->GetComponent<Platform::UI::Animator>());
    EXPECT_FLOAT_EQ(view->ListAnimations[1].Duration, 0.5f);
    EXPECT_FALSE(view->ListAnimations[1].TurnOff);
}

// A view switches its player on while still hidden: nothing starts (and nothing complains) until
// the view shows; hiding stops the loop, showing again resumes it, and switched off it stays off.
TEST_F(IdleAnimationsTest, SwitchedOnWhileHiddenItPlaysWhenShown) {
    auto a = MakeTarget("A");
    idle->AddAnimation(a.object, a.animator, 0.5f, true);
    idle->AnimRandomDelay = {1, 1};
    host->SetActive(false);
    idle->SetAnimationsActive(true);
    Frames(10);
    EXPECT_FALSE(idle->IsRunning());
    EXPECT_FALSE(Fired(a));
    host->SetActive(true);
    // Showing the host starts the loop straight away, with no frame stepped in between.
    EXPECT_TRUE(idle->IsRunning());
    EXPECT_TRUE(Fired(a));
    host->SetActive(false);
    EXPECT_FALSE(idle->IsRunning());
    host->SetActive(true);
    EXPECT_TRUE(idle->IsRunning());
    // Switched off while shown, so the hide and show that follow must find the switch off and
    // leave the loop stopped.
    idle->SetAnimationsActive(false);
    host->SetActive(false);
    host->SetActive(true);
    EXPECT_FALSE(idle->IsRunning());
}

}  // namespace
