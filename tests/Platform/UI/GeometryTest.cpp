// Rect geometry: anchors, pivot, size delta and anchored position give the rect and the world
// position; a parent's resize moves anchored and stretched children; screen points in rects.
#include "UITestSupport.h"

namespace GeometryTest {

using namespace Platform;
using namespace Platform::UI;
using UITestSupport::UITest;

class Geometry : public UITest {
protected:
    void SetUp() override {
        // A 400 x 300 parent whose bottom-left corner is at the screen's origin.
        parent = Element(nullptr, "Parent", {400, 300});
        auto rect = RectOf(*parent);
        rect->SetPivot({0, 0});
    }
    std::shared_ptr<SceneObject> parent;
};

TEST_F(Geometry, AnchorsPivotSizeAndPositionGiveTheRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, size, at;
        Scene::Rect world;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {150, 125, 100, 50}},
        {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {160, 105, 100, 50}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {5, 5, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {300, 250, 100, 50}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 300}},
        {"stretched with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {10, 5, 380, 290}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {0, 260, 400, 40}},
    };
    for (const auto& c : cases) {
        auto child = Element(parent.get(), c.what, c.size);
        auto rect = RectOf(*child);
        rect->SetAnchors(c.anchorMin, c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetAnchoredPosition(c.at);
        EXPECT_EQ(rect->WorldRect(), c.world) << c.what;
        const Vector3 pivotWorld = rect->Position();
        EXPECT_FLOAT_EQ(pivotWorld.x, c.world.x + c.pivot.x * c.world.width) << c.what;
        EXPECT_FLOAT_EQ(pivotWorld.y, c.world.y + c.pivot.y * c.world.height) << c.what;
    }
}

TEST_F(Geometry, AParentsResizeMovesAnchoredAndStretchedChildren) {
    auto corner = Element(parent.get(), "Corner", {20, 20});
    RectOf(*corner)->SetAnchors({1, 1}, {1, 1});
    RectOf(*corner)->SetPivot({1, 1});
    auto fill = Element(parent.get(), "Fill", {0, 0});
    RectOf(*fill)->SetAnchors({0, 0}, {1, 1});
    auto inner = Element(fill.get(), "Inner", {0, 0});
    RectOf(*inner)->SetAnchors({0, 0}, {1, 1});
    RectOf(*parent)->SetSizeDelta({600, 500});
    EXPECT_EQ(RectOf(*corner)->WorldRect(), (Scene::Rect{580, 480, 20, 20}));
    EXPECT_EQ(RectOf(*fill)->WorldRect(), (Scene::Rect{0, 0, 600, 500}));
    EXPECT_EQ(RectOf(*inner)->WorldRect(), (Scene::Rect{0, 0, 600, 500}));
    EXPECT_EQ(RectOf(*corner)->AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(Geometry, ScaleRotationAndReparenting) {
    auto child = Element(parent.get(), "Child", {100, 100}, {0, 0});
    auto rect = RectOf(*child);
    RectOf(*parent)->SetLocalScale({2, 2, 1});
    EXPECT_EQ(rect->WorldRect(), (Scene::Rect{300, 200, 200, 200}));
    rect->SetLocalEulerZ(90);
    EXPECT_NEAR(rect->LocalEulerZ(), 90, 1e-3);
    rect->SetLocalEulerZ(-90);
    EXPECT_NEAR(rect->LocalEulerZ(), 270, 1e-3);
    rect->SetLocalEulerZ(0);

    // Keeping the world position (and scale) versus keeping the local placement.
    auto other = Element(nullptr, "Other", {100, 100}, {1000, 0});
    RectOf(*other)->SetPivot({0, 0});
    const Vector3 world = rect->Position();
    ASSERT_TRUE(rect->SetParent(other.get(), true));
    EXPECT_NEAR(rect->Position().x, world.x, 1e-3);
    EXPECT_NEAR(rect->Position().y, world.y, 1e-3);
    EXPECT_NEAR(rect->LossyScale().x, 2, 1e-6);
    ASSERT_TRUE(rect->SetParent(parent.get(), false));
    EXPECT_NEAR(rect->LossyScale().x, 4, 1e-6);
    EXPECT_FALSE(RectOf(*parent)->SetParent(child.get(), true));  // never under its own child
}

// Sizes and world places are kept between reads: every later change of the tree must still show.
TEST_F(Geometry, KeptSizesAndPlacesFollowChangesMadeAfterTheyWereRead) {
    auto fill = Element(parent.get(), "Fill", {-20, -20});
    auto fillRect = RectOf(*fill);
    fillRect->SetAnchors({0, 0}, {1, 1});
    auto leaf = Element(fill.get(), "Leaf", {0, 0});
    auto leafRect = RectOf(*leaf);
    leafRect->SetAnchors({0, 0}, {1, 1});
    EXPECT_EQ(leafRect->WorldRect(), (Scene::Rect{10, 10, 380, 280}));

    RectOf(*parent)->SetSizeDelta({200, 100});  // a grandparent's resize
    EXPECT_EQ(leafRect->WorldRect(), (Scene::Rect{10, 10, 180, 80}));
    RectOf(*parent)->SetAnchoredPosition({50, 0});  // and move
    EXPECT_EQ(leafRect->WorldRect(), (Scene::Rect{60, 10, 180, 80}));

    fillRect->SizeDelta = {0, 0};  // a direct write on the element read next
    EXPECT_EQ(fillRect->Size(), (Vector2{200, 100}));

    auto other = Element(nullptr, "Other", {40, 30});
    RectOf(*other)->SetPivot({0, 0});
    ASSERT_TRUE(fill->SetParent(other.get()));  // a new parent of another size
    EXPECT_EQ(leafRect->WorldRect(), (Scene::Rect{0, 0, 40, 30}));

    // The parent loses its rect transform: the child stands on its own size delta at the top.
    RectOf(*other)->Destroy();
    EXPECT_EQ(fill->GetTransform(), fillRect.get());
    EXPECT_EQ(other->GetTransform(), nullptr);
    EXPECT_EQ(fillRect->ParentRect(), nullptr);
    EXPECT_EQ(fillRect->Size(), (Vector2{0, 0}));
    // A transform added later is found as the object's transform.
    auto plain = other->AddComponent<Scene::Transform>();
    EXPECT_EQ(other->GetTransform(), plain.get());
    EXPECT_EQ(fillRect->ParentTransform(), plain.get());
    EXPECT_EQ(fillRect->ParentRect(), nullptr);
    plain->SetLocalPosition({5, 7, 0});
    EXPECT_NEAR(fillRect->Position().x, 5, 1e-5);
    other->DestroyImmediate();
    EXPECT_EQ(other->GetTransform(), nullptr);
}

TEST_F(Geometry, ScreenPointsInsideAndOutsideARect) {
    auto child = Element(parent.get(), "Child", {100, 50}, {0, 0});  // (150,125)-(250,175)
    auto rect = RectOf(*child);
    struct Case {
        Vector2 screen;
        bool inside;
        Vector2 local;
    };
    for (const Case& c : {Case{{200, 150}, true, {0, 0}}, Case{{150, 125}, true, {-50, -25}},
                          Case{{251, 150}, false, {51, 0}}, Case{{200, 100}, false, {0, -50}}}) {
        Vector2 local;
        ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, c.screen, nullptr, local));
        EXPECT_EQ(local, c.local);
        EXPECT_EQ(RectangleContainsScreenPoint(*rect, c.screen, nullptr), c.inside);
    }
    // Through a camera that does not follow the screen and looks at another place.
    auto cameraObject = engine.CreateObject(std::string(kMainCameraName));
    auto transform = cameraObject->AddComponent<Scene::Transform>();
    auto camera = cameraObject->AddComponent<Camera>();
    camera->FollowScreen = false;
    transform->SetLocalPosition({640 + 100, 360, 0});  // 100 px right of the screen's centre
    EXPECT_TRUE(RectangleContainsScreenPoint(*rect, {100, 150}, camera.get()));
    EXPECT_EQ(camera->WorldToScreenPoint(camera->ScreenToWorldPoint({7, 9})), (Vector2{7, 9}));
    // A rect scaled to nothing cannot take a point.
    rect->SetLocalScale({0, 0, 1});
    Vector2 local;
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*rect, {200, 150}, nullptr, local));
}

}  // namespace GeometryTest
