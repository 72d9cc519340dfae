// The tween engine on the virtual clock: sequences, eases, kills, time scales, loops and the
// special kinds.
#include "UITestSupport.h"

#include "Platform/Scene/Tween.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cmath>

namespace TweenTest {

using namespace Platform;
using namespace Platform::UI;
using UITestSupport::UITest;

// gtest builds a new fixture object for each test, so the inherited engine, its clock and its
// frame count start afresh every time. A count such as ActiveCount() therefore covers just the
// tweens made in the running test.
class Tweening : public UITest {
protected:
    // This method shares its name with the `Tweens::` scope used below for the factory functions.
    // The two do not clash, because name lookup before `::` passes over functions: `Tweens()` is
    // the manager of this engine, `Tweens::To` a factory.
    TweenManager& Tweens() { return TweenManager::Of(engine); }
    // One frame of the given length, unlike the inherited Frames(), which runs a count of 1/64 s
    // frames. The steps used here are mostly binary fractions, so their sums land exactly on the
    // boundaries being tested.
    void Step(double dt) { engine.Step(dt); }
};

// Append puts an item at the end of the sequence, Join starts one together with the item appended
// last, and InsertCallback takes an absolute time. The move thus fills 0 to 0.5, the scale 0 to
// 0.25, and the interval 0.5 to 0.75.
TEST_F(Tweening, ASequenceRunsItsCallbacksInOrderInTheExpectedFrames) {
    auto object = Element(nullptr, "Box", {10, 10});
    auto rect = RectOf(*object);
    std::vector<std::string> log;
    // The frame number is read when the callback runs, not when it is made. `what` is held by copy
    // because the argument is gone by then, while `log` is held by reference and must outlive the
    // tweens.
    const auto at = [&](std::string what) {
        return [&log, what, this] { log.push_back(what + "@" + std::to_string(engine.FrameCount())); };
    };
    auto seq = Tweens().Sequence();
    auto move = Tweens::AnchorMoveTo(*rect, {100, 0}, 0.5);
    move->SetEase(Ease::Linear).OnComplete(at("move"));
    auto scale = Tweens::ScaleTo(*rect, {2, 2, 1}, 0.25);
    scale->OnComplete(at("scale"));
    seq->AppendCallback(at("begin"))
        .Append(move)
        .Join(scale)
        .AppendInterval(0.25)
        .AppendCallback(at("after interval"))
        .InsertCallback(0.25, at("quarter"));
    seq->OnStart(at("start")).OnComplete(at("complete"));
    // The joined scale adds nothing to the length, as it ends before the move does: 0.5 for the
    // move plus 0.25 for the interval.
    EXPECT_DOUBLE_EQ(seq->Duration(), 0.75);
    // The sequence is over at frame 6 (6 * 0.125 = 0.75). The two further frames would show up in
    // the log if a callback ran again after the end.
    for (int i = 0; i < 8; ++i) Step(0.125);  // frames 1..8 at 0.125 .. 1.0
    // "scale" and "quarter" both fall at 0.25, which is frame 2, so the log also fixes their order
    // within one frame. The same holds for "start" before "begin" and for the last callback before
    // "complete".
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "begin@1", "scale@2", "quarter@2", "move@4",
                                             "after interval@6", "complete@6"}));
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// The delay shifts the outer sequence as a whole: OnPlay and the callback at its time 0 wait for
// 0.25, which is frame 2. The inner sequence then needs 0.25 more, so its callback, the outer end
// and the completion all share frame 4.
TEST_F(Tweening, NestedSequencesWithADelayForTheWhole) {
    std::vector<std::string> log;
    const auto mark = [&](std::string what) {
        return [&log, what, this] { log.push_back(what + "@" + std::to_string(engine.FrameCount())); };
    };
    auto inner = Tweens().Sequence();
    inner->AppendInterval(0.25).AppendCallback(mark("inner"));
    auto outer = Tweens().Sequence();
    outer->AppendCallback(mark("outer start")).Append(inner).AppendCallback(mark("outer end"));
    outer->SetDelay(0.25).OnPlay(mark("play")).OnComplete(mark("complete"));
    for (int i = 0; i < 6; ++i) Step(0.125);
    EXPECT_EQ(log,
              (std::vector<std::string>{"play@2", "outer start@2", "inner@4", "outer end@4", "complete@4"}));
    // Either state will do for the nested sequence once its parent has ended: no longer active, or
    // still active but complete. What must not remain is an inner sequence that is still running.
    EXPECT_FALSE(inner->IsActive() && !inner->IsComplete());
}

TEST(Eases, EachEaseAtZeroHalfAndOne) {
    using Scene::Ease;
    // `half` is the eased value at t = 0.5. The quadratic and cubic rows are 0.5 squared and
    // cubed, and an Out row is one minus its In row, as in 1 - 0.125 = 0.875. The InOut rows meet
    // in the middle at 0.5.
    struct Case {
        Ease ease;
        float half;
    };
    const Case cases[] = {{Ease::Linear, 0.5f},
                          {Ease::InQuad, 0.25f},
                          {Ease::OutQuad, 0.75f},
                          {Ease::InOutQuad, 0.5f},
                          {Ease::InCubic, 0.125f},
                          {Ease::OutCubic, 0.875f},
                          {Ease::InOutCubic, 0.5f},
                          {Ease::InExpo, 0.03125f},
                          {Ease::OutExpo, 0.96875f},
                          {Ease::InOutExpo, 0.5f},
                          {Ease::InCirc, 1 - std::sqrt(0.75f)},
                          {Ease::OutCirc, std::sqrt(0.75f)},
                          {Ease::InOutCirc, 0.5f},
                          {Ease::InBack, -0.0876975f},  // dips below the start before it goes
                          {Ease::OutBack, 1.0876975f},  // overshoots the end before it settles
                          {Ease::InOutBack, 0.5f}};
    for (const auto& c : cases) {
        // The end points are held to float precision, so an ease cannot merely come close. The
        // plain exponential 2^(10(t-1)) gives about 0.001 at t = 0 and would fail here.
        EXPECT_FLOAT_EQ(Scene::Evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
        EXPECT_NEAR(Scene::Evaluate(c.ease, 0.5f), c.half, 1e-5) << static_cast<int>(c.ease);
        EXPECT_FLOAT_EQ(Scene::Evaluate(c.ease, 1), 1) << static_cast<int>(c.ease);
    }
    EXPECT_EQ(Scene::kDefaultEase, Ease::OutQuad);
    // The optional third argument sets how far a Back ease overshoots. For InBack a larger value
    // means a deeper dip, hence the smaller result at 0.2.
    EXPECT_LT(Scene::Evaluate(Ease::InBack, 0.2f, 3), Scene::Evaluate(Ease::InBack, 0.2f));  // more overshoot
    // A key is its time, its value and two tangents. With flat tangents the curve is symmetric
    // between two keys, so halfway from 0 to 1 it gives 0.5. Time 2 lies past the last key and
    // gives that key's value, 0.
    const auto curve = Scene::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
}

TEST_F(Tweening, CustomEasesAndCurvesShapeATween) {
    float value = 0;
    auto tween = Tweens::To(
        engine, [&] { return value; }, [&](float v) { value = v; }, 10, 1);
    tween->SetEase([](float t) { return t * t * t; });
    Step(0.5);
    // The ease maps 0.5 to 0.125, and the span from 0 to 10 makes that 1.25.
    EXPECT_FLOAT_EQ(value, 1.25f);
    auto curved = Tweens::To(
        engine, [] { return 0.0f; }, [&](float v) { value = v; }, 10, 1);
    curved->SetEase(Scene::AnimationCurve::Linear(0, 0, 1, 2));  // twice as far
    // Both tweens write `value`, so the first has to go before the next step. Otherwise the result
    // would depend on which of them is updated last.
    tween->Kill();
    Step(0.25);
    // The curve runs from 0 to 2 over the unit of time, so a quarter of the way in it gives 0.5,
    // and 0.5 of the span of 10 is 5. An ease may thus return more than 1 and carry a tween past
    // its end value.
    EXPECT_FLOAT_EQ(value, 5);
    int count = 0;
    Tweens::ToInt(
        engine, [] { return 0; }, [&](int v) { count = v; }, 7, 1)
        ->SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_EQ(count, 4);  // 3.5 rounds away from zero
}

// Kill(false) leaves the target where it stands and skips OnComplete. KillTarget with true first
// puts its tweens at their end values and does call OnComplete.
TEST_F(Tweening, KillWithAndWithoutCompletingAndByTarget) {
    auto a = Panel(nullptr, "A", {10, 10}), b = Panel(nullptr, "B", {10, 10});
    auto imageA = a->GetComponent<Image>(), imageB = b->GetComponent<Image>();
    int completed = 0;
    auto fadeA = Tweens::FadeTo(*imageA, 0, 1);
    fadeA->OnComplete([&] { ++completed; });
    auto fadeB = Tweens::FadeTo(*imageB, 0, 1);
    fadeB->OnComplete([&] { ++completed; });
    auto moveB = Tweens::AnchorMoveTo(*RectOf(*b), {5, 5}, 1);
    Step(0.25);
    // The alpha is recorded instead of computed, because the fade runs on the default ease and the
    // test is about it staying put.
    const float where = imageA->Alpha();
    fadeA->Kill(false);
    Step(0.25);
    EXPECT_FLOAT_EQ(imageA->Alpha(), where);
    EXPECT_EQ(completed, 0);
    // The target is the scene object, and the tweens of its components count as its own: the fade
    // on B's image and the move on B's rect make 2. A's fade was killed earlier and B's fade is
    // the one with a callback left, so `completed` ends at 1.
    EXPECT_EQ(Tweens().KillTarget(*b, true), 2);
    EXPECT_FLOAT_EQ(imageB->Alpha(), 0);
    EXPECT_EQ(RectOf(*b)->AnchoredPosition(), (Vector2{5, 5}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(moveB->IsActive());
}

TEST_F(Tweening, GameTimeScaleHoldsAndSpeedsTweensAndASequenceHasItsOwn) {
    float value = 0;
    Tweens::To(
        engine, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
        ->SetEase(Ease::Linear);
    engine.SetTimeScale(0);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0);
    engine.SetTimeScale(2);
    Step(0.25);
    // The step at scale 0 added nothing, and 0.25 s at scale 2 counts as 0.5 of the one-second
    // tween.
    EXPECT_FLOAT_EQ(value, 0.5f);
    engine.SetTimeScale(1);

    float inner = 0;
    auto seq = Tweens().Sequence();
    seq->Append(Tweens::To(
        engine, [&] { return inner; }, [&](float v) { inner = v; }, 1, 1));
    // Pausing before the first step keeps the tween inside at its start value. The pause belongs
    // to the sequence, as the engine's own time scale is back at 1.
    seq->Pause();
    Step(0.25);
    EXPECT_FLOAT_EQ(inner, 0);
    seq->Play();
    seq->SetTimeScale(2);
    Step(0.125);  // 0.25 of the sequence
    seq->SetTimeScale(0.5);
    Step(0.5);  // 0.25 more
    // 0.125 * 2 + 0.5 * 0.5 = 0.5 of the sequence's time has passed. The inner tween sets no ease,
    // so it follows the default OutQuad and stands at 0.75.
    EXPECT_NEAR(inner, Scene::Evaluate(Ease::OutQuad, 0.5f), 1e-6);
}

// The loop count is in passes, not round trips: two Yoyo passes of 0.5 s are one way out and one
// way back, 1 s in all. OnComplete runs once at the very end, not at the turn.
TEST_F(Tweening, ABackAndForthLoopEndsWhereItBeganAndRestartLoopsJumpBack) {
    auto object = Element(nullptr, "Box", {10, 10}, {0, 0});
    auto rect = RectOf(*object);
    int completed = 0;
    Tweens::AnchorMoveTo(*rect, {100, 0}, 0.5)->SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    Step(0.5);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 100);
    Step(0.25);
    EXPECT_GT(rect->AnchoredPosition().x, 0);
    Step(0.25);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
    EXPECT_EQ(completed, 1);

    float value = 0;
    auto restart = Tweens::To(
        engine, [&] { return value; }, [&](float v) { value = v; }, 1, 0.5);
    restart->SetEase(Ease::Linear).SetLoops(3);
    Step(0.625);
    // 0.625 s is one whole pass plus 0.125 s of the second, a quarter of the way from 0 to 1. The
    // time left over at the boundary is carried into the next pass, and that pass starts from the
    // first start value, not from what the getter would now return.
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The total of 1.625 s overshoots the three passes (1.5 s), and the value rests at the end of
    // the last one.
    Step(1);
    EXPECT_FLOAT_EQ(value, 1);
    EXPECT_TRUE(restart->IsComplete());
}

// A stands at 0, B at 1 and C at 2 on the sequence's own timeline. The second pass runs that
// timeline backwards, so position is 4 minus the elapsed time: at 2.5 s it is 1.5 and at 3.5 s it
// is 0.5.
TEST_F(Tweening, ABackAndForthSequenceRunsItsCallbacksAgainOnTheWayBack) {
    float value = 0;
    std::string calls;
    auto seq = TweenManager::Of(engine).Sequence();
    seq->AppendCallback([&] { calls += "A"; })
        .Append(Tweens::To(
            engine, [&] { return value; }, [&](float v) { value = v; }, 1, 1))
        .AppendCallback([&] { calls += "B"; })
        .AppendInterval(1)
        .AppendCallback([&] { calls += "C"; });
    seq->SetLoops(2, LoopType::Yoyo);
    Step(0.5);
    EXPECT_EQ(calls, "A");
    Step(1.5);  // the far end
    // Landing exactly on the turning point runs C once. Its second run belongs to the way back and
    // comes with the next step.
    EXPECT_EQ(calls, "ABC");
    Step(0.5);  // on the way back, past C
    EXPECT_EQ(calls, "ABCC");
    Step(1);  // back past B
    EXPECT_EQ(calls, "ABCCB");
    Step(0.5);  // at the start: done
    EXPECT_EQ(calls, "ABCCBA");
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(Tweening, AFadeHeldAsARoutineRunsOnTheTweenEngine) {
    auto object = Element(nullptr, "Panel", {10, 10}, {0, 0});
    auto group = object->AddComponent<CanvasGroup>();
    auto host = object->AddComponent<Image>();
    const auto before = Tweens().ActiveCount();
    // The arguments after the group are the target alpha, the duration and the delay: to 0 over 1
    // s, after 0.5 s. The tween is registered by the time StartRoutine returns, as the count
    // checked before any step shows.
    auto fade = host->StartRoutine(Scene::FadeAlpha(group, 0, 1, 0.5, Ease::Linear));
    EXPECT_EQ(Tweens().ActiveCount(), before + 1);
    Step(0.5);  // the delay
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    engine.SetTimeScale(0);  // game time held: so is the fade
    Step(0.5);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    engine.SetTimeScale(1);
    Step(0.5);
    // Half of the one-second fade: the 0.5 s spent at time scale 0 did not count.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // Stopping the routine stops the fade where it is.
    host->StopRoutine(fade);
    Step(0.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_EQ(Tweens().ActiveCount(), before);

    // A fade that ends ends its routine; one whose group goes ends quietly.
    auto done = host->StartRoutine(Scene::FadeAlpha(group, 1, 0.2, 0));
    Step(0.3);
    Step(0.1);
    // 0.3 s outlasts the 0.2 s fade, so the alpha is at its target of 1. The further frame comes
    // before the check that the routine itself has ended.
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FALSE(done.IsRunning());
    auto gone = host->StartRoutine(Scene::FadeAlpha(group, 0, 1, 0));
    // The group goes while its fade is pending, but the image hosting the routine lives on. The
    // routine has to end by itself, without its host being stopped.
    group->Destroy();
    Step(0.1);
    Step(0.1);
    EXPECT_FALSE(gone.IsRunning());
}

// The kinds are run one after another on the same rect, each to its end before the next starts.
// Every part therefore relies on the position, scale or angle that the one before it left or that
// is set just above it.
TEST_F(Tweening, PathJumpPunchAndRotation) {
    auto object = Element(nullptr, "Box", {10, 10}, {0, 0});
    auto rect = RectOf(*object);
    const std::vector<Vector3> points{{100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    Tweens::PathTo(*rect, points, 1, 20)->SetEase(Ease::Linear);
    // Each point lies on the sampled path: the path passes it within a frame's step.
    std::vector<float> nearest(points.size(), 1e9f);
    // 64 steps of 1/64 s add up to exactly 1 s, so the path is finished after the loop and the
    // last point can be compared exactly.
    for (int i = 0; i < 64; ++i) {
        Step(1.0 / 64);
        const Vector3 p = rect->GetLocalPosition();
        for (std::size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], std::hypot(p.x - points[k].x, p.y - points[k].y));
    }
    for (float d : nearest) EXPECT_LT(d, 3.0f);  // steps of about 5 px along a 300 px path
    EXPECT_EQ(rect->GetLocalPosition(), (Vector3{0, 100, 0}));

    rect->SetAnchoredPosition({0, 0});
    // The jump starts and ends at the origin, so y shows the hop alone. Two hops in 1 s take 0.5 s
    // each, and the first reaches its height of 50 after 0.25 s.
    auto jump = Tweens::JumpTo(*rect, {0, 0, 0}, 50, 2, 1);
    Step(0.25);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 50);  // the top of the first hop
    Step(0.75);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 0}));

    Tweens::PunchScale(*rect, {0.5f, 0.5f, 0}, 1, 4, 0.5f);
    Step(0.125);
    EXPECT_GT(rect->LocalScale.x, 1);
    Step(0.875);
    // The punch is an offset that dies away: the scale must return to exactly 1, or repeated
    // punches would slowly change the element's size.
    EXPECT_EQ(rect->LocalScale, (Vector3{1, 1, 1}));

    rect->SetLocalEulerZ(350);
    Tweens::RotateTo(*rect, 10, 1)->SetEase(Ease::Linear);
    Step(0.5);
    // From 350 to 10 the short way is +20 degrees, so halfway is 360, read as 0. The long way down
    // would be at 180 here.
    EXPECT_NEAR(rect->LocalEulerZ(), 0, 1e-3);  // the short way, through 360
    Step(0.5);
    EXPECT_NEAR(rect->LocalEulerZ(), 10, 1e-3);
    // RotateBy adds its full amount, with no short way taken: 10 + 765 = 775, which is 55 after
    // two whole turns.
    Tweens::RotateBy(*rect, 720 + 45, 1);
    Step(1);
    EXPECT_NEAR(rect->LocalEulerZ(), 55, 1e-3);
}

// The tree fade reaches the root's own image and the label two levels down, but leaves an inactive
// child at full alpha.
TEST_F(Tweening, FadesOfATreeAndColours) {
    auto root = Panel(nullptr, "Root", {10, 10});
    auto child = Panel(root.get(), "Child", {10, 10});
    auto text = Element(child.get(), "Label", {10, 10})->AddComponent<Text>();
    auto hidden = Panel(root.get(), "Hidden", {10, 10});
    hidden->SetActive(false);
    Tweens::FadeTreeTo(*root, 0, 0.5);
    // This tween runs at the same time as the tree fade on the child's image. The check below
    // looks at green, a channel the fade has no part in, and not at the alpha that both could
    // write.
    Tweens::ColorTo(*child->GetComponent<Image>(), {1, 0, 0, 1}, 0.5);
    Step(0.5);
    EXPECT_FLOAT_EQ(root->GetComponent<Image>()->Alpha(), 0);
    EXPECT_FLOAT_EQ(text->Alpha(), 0);
    EXPECT_FLOAT_EQ(hidden->GetComponent<Image>()->Alpha(), 1);
    EXPECT_FLOAT_EQ(child->GetComponent<Image>()->GetColor().g, 0);
}

}  // namespace TweenTest
