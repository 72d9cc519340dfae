/*
 * Drives the phone cards view directly, without a mediator, through its page, drag and shift
 * calls. The view reports back through callbacks that add a word to one shared list, so a test can
 * check both which calls came and their order. Moves start inside the call and progress only as
 * Frames steps the engine, which lets a test look at the state at the start, midway and at rest.
 * Most tests begin from a settled two-card page with an empty list.
 */
#include "Engine/UI/UITestSupport.h"
#include "Project/UI/Impl/View/Game/CardsMobileViews.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::SceneLayerConfig;
using namespace Project::UI::Game;

// A phone page of four cards: the lower pair sits 310 units below the upper one.
class CardsMobileViewsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto object = Platform::UI::TemplateRegistry::Shared().Instantiate(
            engine, "Game/CardsMobile", SceneLayerConfig::Primary().Container().get());
        view = object->GetComponent<CardsMobileBehaviour>();
        ASSERT_TRUE(view);
        view->TryShow();
        Frames(3);
        // A move calls the first hook when it starts and the second when it has ended, so a single
        // page turn reads "clear", "update".
        view->ClearElementsAction = [this] { events.push_back("clear"); };
        view->RequestCardUpdateAction = [this] { events.push_back("update"); };
        rect = Platform::UI::RectOf(*view->CardsRect());
    }
    // Leaves the view at rest on the upper pair. Six frames let the move finish, and the list is
    // cleared afterwards so that "two" does not show up in a test's own events.
    void TwoCardPage(int cards = 4) {
        view->SetPanelStateInitial(CardsPosition::Game, cards, CardsLayout::TwoCards);
        view->ShowTwoCards([this] { events.push_back("two"); }, 0);
        Frames(6);
        events.clear();
    }
    // The press point stays at y 600 and x never changes, so the drag distance is y - 600,
    // straight up or down.
    static Platform::UI::PointerEventData At(float y) {
        Platform::UI::PointerEventData data;
        data.position = {360, y};
        data.pressPosition = {360, 600};
        return data;
    }
    // Sends two drag steps, for example 660 and 720 for a dy of 120, so a page turn that repeated
    // within one drag would show. No end of drag is sent, so a later OnDrag still belongs to this
    // drag.
    void Drag(float dy) {
        view->OnBeginDrag(At(600));
        view->OnDrag(At(600 + dy / 2));
        view->OnDrag(At(600 + dy));
    }
    std::shared_ptr<CardsMobileBehaviour> view;
    std::shared_ptr<Platform::Scene::RectTransform> rect;
    std::vector<std::string> events;
};

TEST_F(CardsMobileViewsTest, TheFourCardPageComesFirstThenTwoCardsAtFullScale) {
    view->SetPanelStateInitial(CardsPosition::Game, 3, CardsLayout::TwoCards);
    EXPECT_FLOAT_EQ(rect->LocalScale.x, 0.55f);
    EXPECT_FALSE(view->VerticalButton()->IsActiveSelf());
    EXPECT_EQ(view->UiElement()->CustomStartScale.x, 0.55f);
    view->ShowTwoCards([this] { events.push_back("two"); }, 0);
    EXPECT_TRUE(view->IsPageMoving());
    Frames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"two"}));
    EXPECT_FLOAT_EQ(rect->LocalScale.x, 1.0f);
    // The pairs lie 310 apart, so the page rests half of that from the middle: -155 with the upper
    // pair in view, 155 with the lower.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -155.0f);
    EXPECT_FLOAT_EQ(view->UiElement()->CustomStartScale.x, 1.0f);  // followed every frame
    EXPECT_TRUE(view->VerticalButton()->IsActiveSelf());
    EXPECT_FALSE(view->IsPageMoving());
    EXPECT_FLOAT_EQ(view->GetXByPosition(CardsPosition::Game), 0.0f);
    EXPECT_FLOAT_EQ(view->GetXByPosition(CardsPosition::GameBuyBoosters), -150.0f);
}

TEST_F(CardsMobileViewsTest, SwipesTurnThePageOncePerDragAndBounceTowardsAPairInView) {
    TwoCardPage();
    Drag(120);
    EXPECT_EQ(events, (std::vector<std::string>{"clear"}));
    // No frame has run yet: IsTop changes when the move starts, not when it arrives.
    EXPECT_FALSE(view->IsTop());
    Frames(6);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 155.0f);  // the lower pair in view
    EXPECT_EQ(events, (std::vector<std::string>{"clear", "update"}));
    view->OnDrag(At(900));  // the same drag: nothing more
    EXPECT_FALSE(view->IsPageMoving());

    events.clear();
    Drag(120);  // a new swipe up bounces
    EXPECT_TRUE(view->IsPageMoving());
    Frames(2);
    // The page is already on the lower pair, so the swipe pushes it beyond 155 and lets it fall
    // back. A bounce still sends "clear" and "update" like a real turn.
    EXPECT_GT(rect->AnchoredPosition().y, 155.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 155.0f);
    EXPECT_FALSE(view->IsTop());
    EXPECT_EQ(events, (std::vector<std::string>{"clear", "update"}));

    // The page button turns back.
    view->VerticalButton()->GetComponent<Platform::UI::Button>()->Click();
    Frames(6);
    EXPECT_TRUE(view->IsTop());
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -155.0f);
}

TEST_F(CardsMobileViewsTest, NothingMovesWithTwoCardsOrTheFourCardLayout) {
    // Two cards fill the upper pair alone, so there is no second page to turn to.
    TwoCardPage(2);
    Drag(120);
    EXPECT_FALSE(view->IsPageMoving());
    EXPECT_TRUE(events.empty());
    TwoCardPage(4);
    view->ShowFourCards([this] { events.push_back("four"); });
    Frames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"four"}));
    events.clear();
    Drag(-120);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(rect->LocalScale.x, 0.55f);
}

TEST_F(CardsMobileViewsTest, ShowTwoCardsDuringAVerticalMoveOnlyChangesTheLayout) {
    TwoCardPage();
    Drag(120);
    bool called = false;
    // No frame has run since the drag, so both layout calls arrive while the vertical move is
    // under way.
    view->ShowFourCards([&] { called = true; });
    EXPECT_EQ(view->Layout(), CardsLayout::FourCards);
    view->ShowTwoCards([&] { called = true; }, 0);
    EXPECT_EQ(view->Layout(), CardsLayout::TwoCards);
    Frames(10);
    // Ten frames are more than the move needs, yet neither callback ran. A caller must not wait on
    // a callback passed in during a vertical move.
    EXPECT_FALSE(called);
    EXPECT_FALSE(view->IsCanMoveVertically());
}

TEST_F(CardsMobileViewsTest, TheSidewaysShiftRunsBesideAPageMoveAndAsksForAnUpdate) {
    TwoCardPage();
    Drag(120);
    view->UpdatePosition(CardsPosition::GameBuyBoosters);
    Frames(6);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -150.0f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 155.0f);
    // The page move and the shift each send their own pair. Both start before the first frame, so
    // the two clears come together, ahead of the updates.
    EXPECT_EQ(events, (std::vector<std::string>{"clear", "clear", "update", "update"}));
    EXPECT_FLOAT_EQ(view->UiElement()->CustomStartPosition.x, -150.0f);
}

}  // namespace UITest
