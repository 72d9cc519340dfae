/*
 * Runs a scroll list that shows many data elements through a small pool of row views, and checks
 * which data index each view holds and where it sits. The fixture builds the scroll view, counts
 * views created and destroyed through the list's callbacks, and reads the pool back as indexes and
 * coordinates. A test builds the list, initializes it, adds elements and then moves the root or
 * the content. With rows of 100 in a viewport of 500 the pool holds six views, and most expected
 * numbers follow from that.
 */
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace UITest {

using Engine::UI::SceneLayerConfig;
using TestSupport::HasLine;

// One row of a list: remembers the data index it shows.
class Row : public Platform::Component {
public:
    // Stays -1 until SetElementAction first fills the row, so a view that was never filled cannot
    // pass for row 0.
    int index = -1;
};
using List = Engine::UI::ScrollListBehaviour<Row>;

class ScrollListTest : public UIFixture {
protected:
    ScrollListTest() { installUI = false; }

    // A list with a scroll view: the viewport `viewport` long, elements 100 x 100.
    void Build(bool horizontal = false, int perLayer = 1, float viewport = 500) {
        // The viewport length applies along the scroll axis only; the other side is fixed at 400.
        // The callbacks are set before TryShow and before any element is added, since adding
        // elements is what asks for views.
        auto object = Platform::UI::CreateElement(engine, nullptr, "List");
        object->AddComponent<Platform::UI::AnimatedElement>();
        auto viewportObject = Platform::UI::CreateElement(*object, "Viewport");
        Platform::UI::RectOf(*viewportObject)
            ->SetSizeDelta({horizontal ? viewport : 400, horizontal ? 400 : viewport});
        auto content = Platform::UI::CreateElement(*viewportObject, "Content");
        scroll = object->AddComponent<Platform::UI::ScrollRect>();
        scroll->Content = Platform::UI::RectOf(*content);
        scroll->Viewport = Platform::UI::RectOf(*viewportObject);
        list = object->AddComponent<List>();
        list->IsHorizontal = horizontal;
        list->ElementsPerLayer = perLayer;
        list->ElementDistance = 0;
        list->CreateElementAction = [this](int, Platform::SceneObject& parent) {
            ++created;
            auto row = Platform::UI::CreateElement(parent, "Row");
            Platform::UI::RectOf(*row)->SetSizeDelta({100, 100});
            return row->AddComponent<Row>();
        };
        list->DestroyElementAction = [this](const std::shared_ptr<Row>& row) {
            ++destroyed;
            row->Object()->Destroy();
        };
        // The row takes its index before the range check, and the answer tells the list whether
        // that index has data behind it.
        list->SetElementAction = [this](int index, const std::shared_ptr<Row>& row) {
            row->index = index;
            return index < list->ElementsCount();
        };
        list->TryShow();
    }
    void Fill(int count) {
        // InitializeList starts the list afresh and destroys the rows of an earlier fill, so a
        // test can call Fill again with another count.
        list->InitializeList({100, 100});
        for (int i = 0; i < count; ++i) list->AddElement();
        list->ResetScroll();
    }
    std::vector<int> Shown() const {
        std::vector<int> indexes;
        for (const auto& row : list->ListRealElements()) indexes.push_back(row->index);
        return indexes;
    }
    // The rows' coordinates along the axis, in pool order.
    std::vector<float> Along() const {
        std::vector<float> along;
        for (const auto& row : list->ListRealElements()) {
            const auto p = Platform::UI::RectOf(*row->Object())->AnchoredPosition();
            // Rows run towards negative coordinates along the axis, so row 3 without a gap sits at
            // -300.
            along.push_back(list->IsHorizontal ? p.x : p.y);
        }
        return along;
    }

    std::shared_ptr<Platform::UI::ScrollRect> scroll;
    std::shared_ptr<List> list;
    int created = 0;
    int destroyed = 0;
};

TEST_F(ScrollListTest, ThePoolHoldsTheViewportPlusOneLayer) {
    Build();
    struct Case {
        int elements;
        int views;
    };
    // A viewport of 500 holds five rows of 100, and one more layer makes six. Three elements
    // therefore need three views, ten need six and none needs none, while the root length still
    // counts every element, so ten give 1000.
    for (const Case c : {Case{3, 3}, Case{10, 6}, Case{0, 0}}) {
        created = 0;
        list->InitializeList({100, 100});
        EXPECT_EQ(list->MaxRealElementsCount(), 6);
        for (int i = 0; i < c.elements; ++i) list->AddElement();
        EXPECT_EQ(created, c.views) << c.elements;
        EXPECT_EQ(list->RealElementsCount(), c.views);
        EXPECT_FLOAT_EQ(list->RootLength(), 100.0f * static_cast<float>(c.elements));
    }
}

TEST_F(ScrollListTest, ElementsWithoutViewsScrollWithoutRecycling) {
    Build();
    // Without a create callback the elements still count but no view exists, so scrolling must
    // cope with an empty pool.
    list->CreateElementAction = nullptr;
    Fill(20);
    EXPECT_EQ(list->RealElementsCount(), 0);
    list->SetRootPosition(700);
    list->UpdateScroll();
    list->ScrollToEnd();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ScrollListTest, ClearListBeforeInitializeListDoesNothing) {
    Build();
    list->ClearList();
    EXPECT_EQ(destroyed, 0);
    Fill(4);
    list->InitializeList({100, 100});
    EXPECT_EQ(destroyed, 4);
}

TEST_F(ScrollListTest, ScrollToEndShowsTheLastElementAndScrollingBackStopsAtTheStart) {
    Build();
    Fill(3);
    // Three rows take 300 of the 500, so there is nothing to scroll and the end is the same as the
    // start.
    list->ScrollToEnd();  // shorter than the viewport
    EXPECT_FLOAT_EQ(list->RootPosition(), 0);

    Fill(20);
    list->ScrollToEnd();
    // The end lies at 20 * 100 - 500 = 1500. The first pooled index is 20 - 6 = 14, one layer
    // above the visible part.
    EXPECT_FLOAT_EQ(list->RootPosition(), 1500);
    EXPECT_EQ(list->ElementsIndex(), 14);
    EXPECT_EQ(Shown(), (std::vector<int>{14, 15, 16, 17, 18, 19}));
    // Each row sits where its index puts it: the last one ends at the viewport's end.
    EXPECT_EQ(Along(), (std::vector<float>{-1400, -1500, -1600, -1700, -1800, -1900}));

    list->SetRootPosition(-300);  // past the start
    list->UpdateScroll();
    EXPECT_EQ(list->ElementsIndex(), 0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Along(), (std::vector<float>{0, -100, -200, -300, -400, -500}));
    list->ScrollToStart();
    EXPECT_EQ(list->ElementsIndex(), 0);
}

// With a gap between rows, a row scrolled back in sits where AddElement first put it.
TEST_F(ScrollListTest, RowsComeBackToTheirPlacesAcrossAGap) {
    Build();
    // The distance is set before Fill because AddElement uses it to place the rows. Row i sits at
    // -(10 + i * 110): row 0 at -10, row 5 at -560 and row 19 at -2100.
    list->ElementDistance = 10;
    Fill(20);
    const auto placed = Along();
    EXPECT_EQ(placed, (std::vector<float>{-10, -120, -230, -340, -450, -560}));
    list->ScrollToEnd();
    EXPECT_EQ(Shown().back(), 19);
    EXPECT_FLOAT_EQ(Along().back(), -(10 + 19 * 110));
    list->ScrollToStart();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Along(), placed);
}

// Scrolling through the platform's scroll view moves and refills the pooled views only.
TEST_F(ScrollListTest, ALongScrollCreatesAndDestroysNoView) {
    Build();
    Fill(1000);
    ASSERT_EQ(created, 6);
    auto content = scroll->Content.lock();
    // The range ends at 1000 * 100 - 500 = 99500, the furthest the list can scroll. For y = 250
    // the first index is ceil(2.5) - 1 = 2, so the pool covers rows 2 to 7 and reaches past the
    // viewport's end at 750. The upper limit 994 is 1000 - 6.
    for (float y = 0; y <= 99500; y += 250) {
        content->SetAnchoredPosition({0, y});
        // Moving the content changes nothing by itself; the list follows it during the engine's
        // frame, so each move needs a step before the check.
        engine.Step(1.0 / 60);
        // The pool's last layer reaches the viewport's end.
        ASSERT_EQ(list->ElementsIndex(), std::clamp(static_cast<int>(std::ceil(y / 100)) - 1, 0, 994)) << y;
    }
    // Steps of 700 are longer than the whole pool of 600, so every view has to be refilled between
    // two frames. The last step of the loop stops at 100, which is why the content is then set to
    // 0 by hand.
    for (float y = 99500; y >= 0; y -= 700) {
        content->SetAnchoredPosition({0, y});
        engine.Step(1.0 / 60);
    }
    content->SetAnchoredPosition({0, 0});
    engine.Step(1.0 / 60);
    EXPECT_EQ(list->ElementsIndex(), 0);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(created, 6);
    EXPECT_EQ(destroyed, 0);
}

TEST_F(ScrollListTest, AHorizontalListWithSeveralElementsPerLayer) {
    Build(true, 2, 300);
    Fill(20);  // ten columns of two
    // The viewport shows three columns and one more is pooled, so 4 * 2 = 8 views. The length
    // counts columns, not elements: 10 * 100 = 1000, which puts the end at 1000 - 300 = 700 and
    // the first index at 20 - 8 = 12.
    EXPECT_EQ(list->MaxRealElementsCount(), 8);
    EXPECT_EQ(created, 8);
    EXPECT_FLOAT_EQ(list->RootLength(), 1000);
    std::vector<float> cross;
    for (const auto& row : list->ListRealElements())
        cross.push_back(Platform::UI::RectOf(*row->Object())->AnchoredPosition().y);
    // Within a column the second row is offset by +100 across the axis, while the columns
    // themselves advance towards negative x.
    EXPECT_EQ(cross, (std::vector<float>{0, 100, 0, 100, 0, 100, 0, 100}));
    list->ScrollToEnd();
    EXPECT_FLOAT_EQ(list->RootPosition(), 700);
    EXPECT_EQ(list->ElementsIndex(), 12);
    EXPECT_EQ(Shown(), (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(Along(), (std::vector<float>{-600, -600, -700, -700, -800, -800, -900, -900}));
    list->ScrollToStart();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Along(), (std::vector<float>{0, 0, -100, -100, -200, -200, -300, -300}));
}

// Past the loaded data every step of the update asks for a page; a false answer ends it.
TEST_F(ScrollListTest, PagingAsksForMoreDataAtTheEnd) {
    Build();
    Fill(6);
    int pages = 0;
    list->GetDataAction = [&] {
        // Two pages are granted, taking the count from 6 to 12 to 18, and the third request is
        // refused. The first index has then moved from 0 to 2, one layer for each page granted.
        if (++pages > 2) return false;
        for (int i = 0; i < 6; ++i) list->AddElement();
        return true;
    };
    list->SetRootPosition(1000);
    list->UpdateScroll();
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(list->ElementsCount(), 18);
    EXPECT_EQ(list->ElementsIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    // The pool was already full with the first six elements, so the twelve appended ones create no
    // view.
    EXPECT_EQ(created, 6);
}

// A paging callback that answers true without appending must not make the list read a layer
// that does not exist: that update stops there, with a warning.
TEST_F(ScrollListTest, ATrueAnswerWithoutNewElementsEndsTheUpdate) {
    Build();
    // Eight elements with six views allow the first index to reach 8 - 6 = 2 and no further,
    // whatever the callback answers.
    Fill(8);
    list->GetDataAction = [] { return true; };
    list->SetRootPosition(800);
    EXPECT_NO_THROW(list->UpdateScroll());
    EXPECT_EQ(list->ElementsIndex(), 2);
    EXPECT_EQ(Shown(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(HasLine(Lines(), "The scroll list was told that elements were added, but none was", "W"));
}

// Removing an element closes the gap: counts, offsets and views stay as if it had never been added.
TEST_F(ScrollListTest, RemovingAnElementClosesTheGap) {
    Build();
    Fill(3);
    // The list is shorter than its pool here, so one view is no longer needed and is destroyed.
    // The row that was 2 becomes 1 and moves up to -100.
    list->RemoveElement(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(list->ElementsCount(), 2);
    EXPECT_FLOAT_EQ(list->RootLength(), 200);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Along(), (std::vector<float>{0, -100}));

    Fill(20);
    list->ScrollToEnd();
    // The counters are cleared because the fill above already changed them; from here they show
    // only what the removal does.
    destroyed = created = 0;
    // The removed element lies above the pooled rows. The end moves to 19 * 100 - 500 = 1400 and
    // the first index to 19 - 6 = 13, and the six views are kept and renumbered.
    list->RemoveElement(0);
    EXPECT_EQ(destroyed + created, 0);
    EXPECT_EQ(list->ElementsCount(), 19);
    EXPECT_FLOAT_EQ(list->RootLength(), 1900);
    EXPECT_FLOAT_EQ(list->RootPosition(), 1400);
    EXPECT_EQ(list->ElementsIndex(), 13);
    EXPECT_EQ(Shown(), (std::vector<int>{13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(Along(), (std::vector<float>{-1300, -1400, -1500, -1600, -1700, -1800}));
    list->ScrollToStart();
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Along(), (std::vector<float>{0, -100, -200, -300, -400, -500}));
    // Nineteen elements are left, with indexes 0 to 18, so 19 is the first index out of range: it
    // is refused with a warning.
    list->RemoveElement(19);
    EXPECT_TRUE(HasLine(Lines(), "The scroll list has no element 19 to remove", "W"));
}

TEST_F(ScrollListTest, TwoSearchesWithinTheDelayRunOnceWithTheSecondText) {
    Build();
    std::vector<std::string> searches;
    list->SearchAction = [&](const std::string& text) { searches.push_back(text); };
    list->Search("ann");
    // By 0.1 s after the first text nothing has run yet. The second text replaces the waiting one,
    // so the next frames bring a single call with "anna".
    engine.Step(0.05);
    list->Search("anna");
    engine.Step(0.05);
    EXPECT_TRUE(searches.empty());
    Frames(2);
    EXPECT_EQ(searches, std::vector<std::string>{"anna"});
}

}  // namespace UITest
