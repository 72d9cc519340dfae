/*
 * Checks the cards view on its own: card slots, puzzle and star flights, the chest, the round-end
 * texts, taps and the score sequence. The view does not destroy the elements it is done with but
 * passes them to a callback, and it reports the end of a sequence through another; the fixture
 * records both. Tests start an animation, step a set number of frames and compare the scene just
 * before and just after a turning point. A second fixture builds on the first for scores, and the
 * number format is tested without a scene.
 */
#include "Engine/UI/UITestSupport.h"
#include "Platform/UI/Input/Input.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/UI/Impl/View/Game/CardsViews.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace UITest {

using Engine::UI::SceneLayerConfig;
using namespace Project::UI::Game;
using TestSupport::HasLine;

class CardsViewsTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        auto object = Make("Game/Cards", SceneLayerConfig::Primary().Container().get());
        view = object->GetComponent<CardsBehaviour>();
        ASSERT_TRUE(view);
        view->TryShow();
        Frames(3);
        // Stands in for the owner of the elements. The name is noted before Destroy, and the order
        // of the list is the order in which the view gave the elements up.
        view->DestroyElementAction = [this](const SceneObjectPtr& element) {
            disposed.push_back(element->Name());
            element->Destroy();
        };
        // A counter rather than a flag, so a sequence that reported its end twice would be
        // noticed.
        view->AnimationFinishedAction = [this] { ++finished; };
    }
    SceneObjectPtr Make(const std::string& name, Platform::SceneObject* parent) {
        return Platform::UI::TemplateRegistry::Shared().Instantiate(engine, name, parent);
    }
    // The index must be a valid slot, because CreateCard answers null otherwise and the result is
    // used at once. The template function is set here so that it is in place before a test calls
    // Initialize, and it resolves the cell template.
    std::shared_ptr<CardBehaviour> Card(int index, bool single = false) {
        auto card =
            view->CreateCard(Platform::UI::TemplateRegistry::Shared().Find("Game/Card/Card"), index, single);
        card->TryGetTemplateFunc =
            [](const Engine::Assets::AssetConfigBase* asset) -> Engine::UI::ViewTemplate {
            return Platform::UI::TemplateRegistry::Shared().Find(asset->Name == "Cell" ? "Game/Card/Cell/Cell"
                                                                                       : "");
        };
        return card;
    }
    std::shared_ptr<CardsBehaviour> view;
    std::vector<std::string> disposed;
    int finished = 0;
};

TEST_F(CardsViewsTest, CardsTakeTheirSlotsAndAreFoundAtAnyDepth) {
    auto second = Card(1);
    auto single = Card(2, true);
    EXPECT_EQ(view->GetCardPositionerNumber(*second), 1);
    // A single card goes to slot 4 whatever index it was given, here 2.
    EXPECT_EQ(view->GetCardPositionerNumber(*single), 4);
    // A card nested deeper in a slot is still found; one outside every slot is not.
    auto holder = Platform::UI::CreateElement(*view->Positioners()[3], "Holder");
    auto nested = Platform::UI::Instantiate(
        engine, Platform::UI::TemplateRegistry::Shared().Find("Game/Card/Card"), holder.get());
    EXPECT_EQ(view->GetCardPositionerNumber(*nested->GetComponent<CardBehaviour>()), 3);
    auto outside = Make("Game/Card/Card", view->Object());
    EXPECT_EQ(view->GetCardPositionerNumber(*outside->GetComponent<CardBehaviour>()), -1);
    EXPECT_EQ(view->CreateCard(Platform::UI::TemplateRegistry::Shared().Find("Game/Card/Card"), 7, false),
              nullptr);
}

TEST_F(CardsViewsTest, PuzzleCutsAndFlightsLandOnTheCard) {
    // Items count from 1, left to right in rows of six, with the four rows running from the top
    // while y is measured from the bottom. Item 7 has index 6, so column 0 and row 1, which gives
    // x = 0 and y = 1 - 2/4 = 0.5. Item 24 has index 23, so column 5 and row 3, which gives x =
    // 5/6 and y = 0.
    const struct {
        int item;
        float x, y;
    } rows[] = {{1, 0, 0.75f}, {7, 0, 0.5f}, {24, 5.0f / 6, 0}, {6, 5.0f / 6, 0.75f}};
    for (const auto& row : rows) {
        auto cut = CardsBehaviour::PuzzleCut(row.item);
        ASSERT_TRUE(cut) << row.item;
        EXPECT_FLOAT_EQ(cut->x, row.x) << row.item;
        EXPECT_FLOAT_EQ(cut->y, row.y) << row.item;
        EXPECT_FLOAT_EQ(cut->width, 1.0f / 6) << row.item;
        EXPECT_FLOAT_EQ(cut->height, 0.25f) << row.item;
    }
    // One below and one above the range 1 to 24, and a negative number: each gives an empty result
    // instead of a cut.
    for (int outside : {0, 25, -3}) EXPECT_FALSE(CardsBehaviour::PuzzleCut(outside)) << outside;

    auto card = Card(2);
    auto puzzle = view->Object()->Find("PuzzleItem");
    view->ShowShadowPuzzlePanel(card, 2, 25, nullptr);
    // An item outside the picture is refused before anything is shown, and a warning is logged.
    EXPECT_FALSE(puzzle->IsActiveSelf());
    EXPECT_TRUE(HasLine(Lines(), "Puzzle item 25 is outside", "W"));
    view->ShowShadowPuzzlePanel(card, 2, 7, nullptr);
    EXPECT_TRUE(puzzle->IsActiveSelf());
    auto shadow = card->Object()->Find("ShadowPuzzle");
    // Seven frames stop short of the landing and two more pass it. The card's shadow appears only
    // on landing, when the flying piece hides.
    Frames(7);
    EXPECT_FALSE(shadow->IsActiveSelf());
    EXPECT_NEAR(Platform::UI::RectOf(*puzzle)->LocalScale.x, 0.58f, 0.02f);  // in-expo: still large late
    Frames(2);
    EXPECT_TRUE(shadow->IsActiveSelf());
    EXPECT_FALSE(puzzle->IsActiveSelf());
    EXPECT_EQ(Platform::UI::RectOf(*puzzle)->AnchoredPosition(),
              Platform::UI::RectOf(*view->Positioners()[2])->AnchoredPosition());

    view->ShowShadowStar(card, 2);
    Frames(9);
    EXPECT_TRUE(card->Object()->Find("ShadowStar")->IsActiveSelf());
}

// Three horseshoes are offered with 8 of 10 already collected, so the first two bring the count to
// 9 and 10 and the third has no place left.
TEST_F(CardsViewsTest, TheChestTakesHorseshoesUpToTenAndThenHandsItselfBack) {
    auto chestObject = Make("Game/BingoChestGame", SceneLayerConfig::AnimationsPrimary().Container().get());
    auto chest = chestObject->GetComponent<BingoChestGameBehaviour>();
    view->SetBingoChestBehaviour(chest);
    std::vector<SceneObjectPtr> shoes;
    for (int i = 0; i < 3; ++i)
        shoes.push_back(
            Platform::UI::CreateElement(*view->Positioners()[static_cast<std::size_t>(i)], "Shoe"));
    auto fill = Platform::UI::RectOf(*chestObject->Find("ProgressBar/Fill"));
    // The full width has to be read before the animation starts, because the animation resizes the
    // fill.
    const float full = fill->Size().x;
    view->AnimateBingoChest(shoes, 8);
    auto caption = chestObject->Find("ProgressBar/Caption")->GetComponent<Platform::UI::Text>();
    EXPECT_EQ(caption->VisibleText(), "8/10");
    Frames(9);  // the start pause and the first flight
    EXPECT_EQ(caption->VisibleText(), "9/10");
    EXPECT_FLOAT_EQ(fill->Size().x, 0.9f * full) << "the common progress bar fills nine tenths";
    EXPECT_FALSE(shoes[0]->IsActiveSelf());
    // A used horseshoe has been moved out of its slot to the animation layer and hidden there.
    EXPECT_EQ(shoes[0]->Parent(), SceneLayerConfig::AnimationsPrimary().Container().get());
    Frames(5);
    EXPECT_EQ(caption->VisibleText(), "10/10");
    // Reaching 10/10 is not the end yet: the chest is handed back and the finish reported some
    // frames later.
    EXPECT_EQ(finished, 0);
    Frames(6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(disposed, (std::vector<std::string>{"BingoChestGame"}));
    EXPECT_TRUE(shoes[2]->IsActiveSelf());
    // The surplus horseshoe was never taken: it is still visible and still a child of its slot.
    EXPECT_EQ(shoes[2]->Parent(), view->Positioners()[2].get());
    // Runs well past the end to show that the finish is reported once.
    Frames(20);
    EXPECT_EQ(finished, 1);
}

TEST_F(CardsViewsTest, TheJackpotRisesHoldsFallsAndEndsAtThreeAndAHalfSeconds) {
    auto jackpot = Make("Game/JackpotText", view->Object());
    auto rect = Platform::UI::RectOf(*jackpot);
    view->ShowJackpotAnimation(jackpot->GetComponent<JackpotTextBehaviour>());
    // The scale is set to zero within the call, so the text cannot flash at full size before the
    // first frame.
    EXPECT_FLOAT_EQ(rect->LocalScale.x, 0.0f);
    Frames(5);
    // Half of the rise on a cubic curve is 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_NEAR(rect->LocalScale.x, 0.125f, 0.01f);  // in-cubic at half the rise
    Frames(5);
    EXPECT_NEAR(rect->LocalScale.x, 1.0f, 1e-4);
    Frames(15);
    EXPECT_NEAR(rect->LocalScale.x, 1.0f, 1e-4);
    Frames(5);
    // An out-cubic is 1 - 0.125 = 0.875 of the way at its half, so a scale falling from 1 has
    // 0.125 left.
    EXPECT_NEAR(rect->LocalScale.x, 0.125f, 0.01f);  // out-cubic at half the fall
    // This makes 34 frames since the start and the next step makes 36, which brackets the end at
    // 3.5 s with frames of a tenth of a second.
    Frames(4);
    EXPECT_EQ(finished, 0);
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(disposed, (std::vector<std::string>{"JackpotText"}));
}

TEST_F(CardsViewsTest, TextsGoToTheDelayedDisposal) {
    auto top = Make("Game/TopText", view->Object());
    int completed = 0;
    view->SetTopText("roundOver", 1.5, [&] { ++completed; });  // none stored: nothing happens
    Frames(20);
    EXPECT_EQ(completed, 0);
    view->SetTopTextBehaviour(top->GetComponent<TopTextBehaviour>());
    view->SetTopText("roundOver", 1.5, [&] { ++completed; });
    // The delay is 1.5 s, so the callback is still pending after 14 frames and has run after 16.
    Frames(14);
    EXPECT_EQ(completed, 0);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(disposed, (std::vector<std::string>{"TopText"}));

    auto popup = Make("Game/PopupText", view->Object());
    auto behaviour = popup->GetComponent<PopupTextBehaviour>();
    view->AnimatePopupText(behaviour, "bingosLeft", "AMOUNT", "2");
    // The value replaces the AMOUNT placeholder inside the translated term.
    EXPECT_EQ(behaviour->Text->VisibleText(), "2 bingos left");
    Frames(16);
    EXPECT_EQ(disposed.back(), "PopupText");
}

TEST_F(CardsViewsTest, ANewRoundEndSequenceKillsTheOldOneAndDestroyingTheViewKillsTheLast) {
    auto first = Make("Game/JackpotText", view->Object());
    view->ShowJackpotAnimation(first->GetComponent<JackpotTextBehaviour>());
    Frames(5);
    // The second text starts while the first is still rising, half a second in.
    auto second = Make("Game/JackpotText", view->Object());
    view->ShowJackpotAnimation(second->GetComponent<JackpotTextBehaviour>());
    Frames(40);
    // Forty frames would have been enough for both sequences, so a count of one means the first
    // was killed. A killed sequence neither reports its end nor hands its text back.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(disposed.size(), 1u);
    auto third = Make("Game/JackpotText", view->Object());
    view->ShowJackpotAnimation(third->GetComponent<JackpotTextBehaviour>());
    Frames(5);
    view->Object()->Destroy();
    Frames(40);
    // The count is still the one from the second text: the third sequence died with the view and
    // its callback did not run.
    EXPECT_EQ(finished, 1);
}

TEST_F(CardsViewsTest, ATapOnACellReachesTheContainerAndTheBingoButtonKeepsItsClick) {
    auto card = Card(0);
    Project::BingoGame::CardData data;
    // The cells must exist before Initialize, as the test later taps the one at index 6.
    data.Cells = std::make_shared<std::vector<Project::BingoGame::CellData>>(25);
    card->Initialize(data);
    card->SetBingoButtonActivity(true);
    int bingo = 0;
    card->ClickBingoAction = [&] { ++bingo; };
    std::vector<Platform::UI::PointerEventData> taps;
    view->PointerClickAction = [&](const Platform::UI::PointerEventData& tap) { taps.push_back(tap); };
    Frames(2);
    auto& input = Platform::UI::InputSystem::Of(engine);
    // Presses and releases at the middle of the object with a frame after each, so the input
    // system handles them as separate events. Returns the point so that the tap can be compared
    // with it.
    auto click = [&](const Platform::SceneObject& object) {
        const auto at = Platform::UI::RectOf(object)->WorldRect().Center();
        input.PointerDown(at, Platform::UI::MouseButton::Left);
        Frames(1);
        input.PointerUp(at, Platform::UI::MouseButton::Left);
        Frames(1);
        return at;
    };
    const auto at = click(*card->GetCell(6)->Object());
    // The cell does not keep the tap, so it travels up to the container, which sees the same point
    // for press and release.
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].position, at);
    EXPECT_EQ(taps[0].pressPosition, at);
    click(*card->BingoButton()->Object());
    EXPECT_EQ(bingo, 1);
    // Still one: the button consumed its own click and the container heard nothing of it.
    EXPECT_EQ(taps.size(), 1u);
}

}  // namespace UITest

namespace UITest {

// Adds a maker for score texts. The tests inherit the recording callbacks, so the lists and
// counters must be reset between rows of a table.
class CardsScoresTest : public CardsViewsTest {
protected:
    std::shared_ptr<ScoreTextBehaviour> Score(const std::string& name) {
        auto object = Make("Game/" + name, view->Object());
        return object->GetComponent<ScoreTextBehaviour>();
    }
};

TEST_F(CardsScoresTest, ScoresRevealInOrderMoveIntoTheTotalAndCountUp) {
    // The totals follow from the rows. A round without misses adds 100, so 1200 gives 1300; double
    // XP doubles both parts, 2400 + 200 = 2600. The third row gives 2 * 12840 = 25680, with the id
    // -1 standing for the ruby score.
    const struct {
        const char* name;
        bool doubleXp, noMisses;
        std::map<std::int64_t, int> scores;
        long long total;
        const char* noMissesEnd;
    } rows[] = {
        {"no misses", false, true, {{5, 1200}}, 1300, "100"},
        {"no misses, double", true, true, {{5, 1200}}, 2 * 1200 + 200, "200"},
        {"ruby and two cards, double",
         true,
         false,
         {{-1, 40}, {5, 12500}, {9, 300}},
         2 * (40 + 12500 + 300),
         ""},
    };
    // By the last check the rows hand back 3, 4 and 5 elements. The third, for example, gives
    // three scores, no no-misses text, the total and the double XP icon.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        disposed.clear();
        finished = 0;
        std::map<std::int64_t, std::shared_ptr<ScoreTextBehaviour>> elements;
        // The reveal order follows the map, which is sorted by id, so in the third row -1 gets 0,
        // 5 gets 1 and 9 gets 2.
        std::map<std::int64_t, int> order;
        int n = 0;
        for (const auto& [id, score] : row.scores) {
            elements[id] = Score("ScoreText");
            order[id] = n++;
        }
        auto ruby = elements.count(-1) ? elements[-1] : nullptr;
        // The ruby text gets a place of its own up front, since the check below expects the view
        // to leave it there.
        if (ruby) Platform::UI::RectOf(*ruby->Transform)->SetPosition({900, 100, 0});
        auto total = Score("ScoreTextTotal");
        auto noMisses = Score("ScoreText");
        view->SetTotalScoreBehaviour(total);
        view->SetNoMissesBehaviour(noMisses);
        auto icon = Platform::UI::CreateElement(*view->Object(), "DoubleXpFly");
        Platform::UI::CreateElement(*icon, "Sprite")->AddComponent<Platform::UI::Image>();
        // A copy is needed because AnimateScores doubles the values in place when double XP is on,
        // while the row must keep the original numbers for the comparison.
        auto scores = row.scores;
        view->AnimateScores(row.doubleXp, row.noMisses, row.scores.size() == 1, elements, scores, order,
                            icon);
        if (ruby) {
            EXPECT_EQ(Platform::UI::RectOf(*ruby->Transform)->Position().x, 900.0f);  // kept where it was
        }
        if (elements.count(5)) {
            EXPECT_EQ(elements[5]->Text->VisibleText(), CardsBehaviour::FormatScore(row.scores.at(5)));
        }
        if (row.doubleXp) {
            for (const auto& [id, score] : row.scores) EXPECT_EQ(scores[id], 2 * score) << id;
        }
        std::string noMissesShown;
        long long highest = 0;
        // The texts are sampled after each frame because they are given up before or at the end of
        // the sequence, when their final value could no longer be read. The loop stops at the
        // finish, and 120 frames is the limit if it never comes.
        for (int frame = 0; frame < 120 && !finished; ++frame) {
            Frames(1);
            if (noMisses->Object()) noMissesShown = noMisses->Text->VisibleText();
            if (total->Object()) {
                std::string digits;
                // The shown total is grouped with commas, which must go before the text can be
                // read as a number.
                for (char c : total->Text->VisibleText())
                    if (c != ',') digits += c;
                highest = std::max(highest, std::stoll(digits));
            }
        }
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(highest, row.total);
        if (row.noMisses) {
            EXPECT_EQ(noMissesShown, row.noMissesEnd);
        }
        // Every score, the no-misses text and the total went back to the mediator.
        EXPECT_EQ(disposed.size(),
                  row.scores.size() + (row.noMisses ? 1u : 0u) + 1u + (row.doubleXp ? 1u : 0u));
    }
}

TEST(CardsScoreFormatTest, ThousandsAreGroupedWithCommas) {
    // The cases cover zero, the last value without a comma, one and two commas, and a negative
    // number, whose sign does not count as a digit in the grouping.
    const struct {
        long long value;
        const char* text;
    } rows[] = {{0, "0"}, {999, "999"}, {12500, "12,500"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (const auto& row : rows) EXPECT_EQ(CardsBehaviour::FormatScore(row.value), row.text) << row.value;
}

}  // namespace UITest
