// Pointer routing through the hit test, enter and exit, drags of a scroll view, the event system
// switch, and polling.
#include "UITestSupport.h"

namespace InputTest {

using namespace Platform;
using namespace Platform::UI;
using UITestSupport::UITest;

// Writes one character per event into a single string, so a test checks the order and the number
// of events in one comparison; a full visit with a click reads "(duc)".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    std::string log;
    void OnPointerDown(const PointerEventData&) override { log += "d"; }
    void OnPointerUp(const PointerEventData&) override { log += "u"; }
    void OnPointerClick(const PointerEventData&) override { log += "c"; }
    void OnPointerEnter(const PointerEventData&) override { log += "("; }
    void OnPointerExit(const PointerEventData&) override { log += ")"; }
};

class Pointer : public UITest {};

TEST_F(Pointer, TheTopmostHitTargetGetsTheClick) {
    // Back covers 0 to 200 on both axes and Front 75 to 125, so the first click lies on both and
    // the second, at (20, 20), on Back alone.
    auto back = Panel(nullptr, "Back", {200, 200}, {100, 100});
    auto front = Panel(nullptr, "Front", {50, 50}, {100, 100});
    auto backRec = back->AddComponent<Recorder>(), frontRec = front->AddComponent<Recorder>();
    Click({100, 100});
    Click({20, 20});
    EXPECT_EQ(frontRec->log, "(duc)");
    // Back hears nothing of the first click, since Front is its sibling and not its child. Its log
    // stays open because the pointer is still on it.
    EXPECT_EQ(backRec->log, "(duc");

    // A higher sorting order covers a later sibling.
    back->AddComponent<Canvas>()->SetSortingOrder(1);
    EXPECT_EQ(Input().HitTest({100, 100}), back);
    // With equal sorting orders the later sibling is on top again.
    back->GetComponent<Canvas>()->SetSortingOrder(0);
    EXPECT_EQ(Input().HitTest({100, 100}), front);
    // A child of a handler-less hit target passes the event to the nearest handling ancestor.
    auto label = Panel(front.get(), "Label", {10, 10});
    // The hit test names the label itself; finding a handler is a separate step that climbs from
    // there to Front.
    EXPECT_EQ(Input().HitTest({100, 100}), label);
    frontRec->log.clear();
    Click({100, 100});
    EXPECT_EQ(frontRec->log, "(duc");  // entered again: the pointer was over Back
    // A graphic that is no hit target, and an inactive one, are passed through.
    label->GetComponent<Image>()->SetRaycastTarget(false);
    front->SetActive(false);
    EXPECT_EQ(Input().HitTest({100, 100}), back);
}

TEST_F(Pointer, ABlockingCanvasGroupCoversWhatLiesUnderIt) {
    auto button = Panel(nullptr, "Button", {100, 100}, {100, 100});
    auto buttonRec = button->AddComponent<Recorder>();
    auto overlay = Element(nullptr, "Overlay", {400, 400}, {100, 100});
    auto group = overlay->AddComponent<CanvasGroup>();
    // The group has no graphic of its own, so this child is what the pointer actually hits.
    Panel(overlay.get(), "Shade", {400, 400});
    Click({100, 100});
    // The shade has no handler and neither do its ancestors, so the click is lost and does not
    // fall through to the button.
    EXPECT_EQ(buttonRec->log, "");
    group->SetBlocksRaycasts(false);
    Click({100, 100});
    EXPECT_EQ(buttonRec->log, "(duc");
    // A mask clips its subtree's hits to its rect.
    auto mask = Element(nullptr, "Mask", {10, 10}, {300, 300});
    mask->AddComponent<Mask>();
    // Big reaches from 100 to 500 on both axes, so unclipped its corner would touch the point
    // (100, 100) tested next; the mask leaves it 295 to 305.
    Panel(mask.get(), "Big", {400, 400});
    EXPECT_EQ(Input().HitTest({100, 100}), button);
    EXPECT_EQ(Input().HitTest({300, 300})->Name(), "Big");
}

TEST_F(Pointer, EnterAndExitComeInPairs) {
    auto a = Panel(nullptr, "A", {100, 100}, {100, 100});
    auto b = Panel(nullptr, "B", {100, 100}, {300, 100});
    auto ra = a->AddComponent<Recorder>(), rb = b->AddComponent<Recorder>();
    // Into A, a move within A that must not enter again, over to B, off both, and back into A.
    for (Vector2 at :
         {Vector2{100, 100}, Vector2{110, 100}, Vector2{300, 100}, Vector2{600, 600}, Vector2{90, 90}}) {
        Input().PointerMove(at);
        Frames(1);
    }
    EXPECT_EQ(ra->log, "()(");
    EXPECT_EQ(rb->log, "()");
    // The hovered element vanishes while its enter is still open; B must get its enter all the
    // same.
    a->Destroy();
    Input().PointerMove({300, 100});
    Frames(1);
    EXPECT_EQ(rb->log, "()(");
}

TEST_F(Pointer, ADragMovesAScrollViewsContentAndRaisesValueChangedOnceAFrame) {
    auto view = Panel(nullptr, "Scroll", {200, 200}, {300, 300});
    auto content = Element(view.get(), "Content", {200, 1000});
    auto rect = RectOf(*content);
    // Pinned by its top-left corner to that of the view, so a growing y moves the content up and
    // shows what is further down.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    auto scroll = view->AddComponent<ScrollRect>();
    scroll->Content = rect;
    scroll->Horizontal = false;
    // Runs before the listener is added, so a change raised by the first layout would not be
    // counted.
    Frames(1);
    int changes = 0;
    scroll->ValueChanged.Add([&](Vector2) { ++changes; });
    Input().PointerMove({300, 300});
    Input().PointerDown({300, 300});
    Frames(1);
    // Two moves in one frame: one value-changed.
    Input().PointerMove({300, 330});
    Input().PointerMove({305, 360});
    Frames(1);
    // The pointer rose from 300 to 360, so y is 60; the 5 pixels sideways are dropped because
    // horizontal scrolling is off.
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 60}));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(scroll->IsDragging());
    Input().PointerUp({305, 360});
    // Two frames without movement after the release must raise no further change.
    Frames(2);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(scroll->IsDragging());
    // Moved by code: once as well.
    scroll->SetNormalizedPosition({0, 0});
    Frames(1);
    EXPECT_EQ(changes, 2);
    // A normalized y of 0 is the bottom: 1000 units of content less the 200 in view leave 800 to
    // scroll.
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, 800}));
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0);
}

TEST_F(Pointer, WithTheEventSystemOffNothingArrivesButPollingWorks) {
    // Lies under the pointer, so with the event system on it would be hit; the empty log at the
    // end relies on that.
    auto a = Panel(nullptr, "A", {100, 100}, {100, 100});
    auto rec = a->AddComponent<Recorder>();
    Input().SetEventSystemEnabled(false);
    Input().PointerMove({100, 100});
    Input().PointerDown({100, 100});
    Input().KeyDown(KeyCode::LeftControl);
    Input().KeyDown(KeyCode::BackQuote);
    Frames(1);
    EXPECT_TRUE(Input().GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input().GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(Input().GetKey(KeyCode::LeftControl) && Input().GetKeyDown(KeyCode::BackQuote));
    // The pressed-down flags last for one frame, while the held state stays until the release.
    Frames(1);
    EXPECT_FALSE(Input().GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input().GetMouseButton(MouseButton::Left));
    EXPECT_FALSE(Input().GetKeyDown(KeyCode::BackQuote));
    EXPECT_TRUE(Input().GetKey(KeyCode::BackQuote));
    Input().PointerUp({100, 100});
    Frames(1);
    EXPECT_TRUE(Input().GetMouseButtonUp(MouseButton::Left));
    EXPECT_EQ(rec->log, "");
    EXPECT_EQ(KeyCodeFromName("Escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("ctrl"), KeyCode::LeftControl);
    // An unknown name gives an empty result and not some default key.
    EXPECT_EQ(KeyCodeFromName("hyper"), std::nullopt);
}

}  // namespace InputTest
