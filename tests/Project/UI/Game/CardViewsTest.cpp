/*
 * Tests the card and cell views of the bingo screen on their shipped templates, along with the
 * number table and tutorial records that belong to them. The fixture instantiates a card or a
 * single cell under a common root and gives it a template lookup; a test then pushes card data or
 * states in and reads marks, texts and callbacks back. Lookup and callbacks are set before
 * Initialize, because that call may already create cells or a badge. Timed effects advance only
 * with the engine's frames, so tests run frames before they check timing or count children.
 */
#include "Framework/Quillon.h"
#include "GameViewsTestSupport.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Dump/Dump.h"
#include "Project/UI/Impl/View/Game/BingoConfig.h"
#include "Project/UI/Impl/View/Game/CardViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

namespace GameViewsTest {

using Project::BingoGame::BoosterType;
using Project::BingoGame::CardData;
using Project::BingoGame::CellData;
using Project::BingoGame::CellSelectedState;
using Project::GameUI::ShowCellXpData;
using namespace Project::UI::Game;
using Project::UI::TextColorConfig;
using TestSupport::HasLine;

TEST(BingoConfigTest, LettersNumbersAndColours) {
    EXPECT_EQ(BingoConfig::Rows(), 5);
    for (int number : {0, 76, -1}) {
        EXPECT_EQ(BingoConfig::Get(number), nullptr) << number;
        EXPECT_EQ(BingoConfig::GetIndex(number), -1) << number;
    }
    // Each letter covers 15 numbers, so the index is (number - 1) / 15 in whole numbers: 45 gives
    // 44 / 15 = 2, the N column, and 46 gives 45 / 15 = 3, the G column. The rows test both sides
    // of such borders.
    const struct {
        int number;
        char16_t letter;
        int index;
    } rows[] = {{1, u'B', 0}, {15, u'B', 0}, {16, u'I', 1}, {45, u'N', 2}, {46, u'G', 3}, {75, u'O', 4}};
    for (const auto& row : rows) {
        ASSERT_NE(BingoConfig::Get(row.number), nullptr) << row.number;
        EXPECT_EQ(BingoConfig::Get(row.number)->Letter(), row.letter) << row.number;
        EXPECT_EQ(BingoConfig::GetIndex(row.number), row.index) << row.number;
    }
    const TextColorConfig* colours[] = {
        &TextColorConfig::NumberRangeRed(), &TextColorConfig::NumberRangeOrange(),
        &TextColorConfig::NumberRangeGreen(), &TextColorConfig::NumberRangeBlue(),
        &TextColorConfig::NumberRangePurple()};
    // Compares addresses, so each column must use the shared colour entry itself and not an equal
    // copy.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(&BingoConfig::List()[static_cast<std::size_t>(i)]->Color(), colours[i]);
}

// A facade type of its own gives the test a core to create and remove without touching another
// facade's core.
class TutorialFacade : public Quillon::Patterns::Facade {};

TEST(TutorialNoticesTest, StepRecordsQueriesAndTheMarkGrid) {
    const TutorialStepNotice step(TutorialStepCode::Bingo);
    EXPECT_FALSE(step.Show);
    EXPECT_EQ(step.Position, (Platform::Scene::Vector3{}));
    EXPECT_EQ(TutorialStepNotice(true, TutorialStepCode::Cell, 7, 3).CardId, 7);

    auto facade = Quillon::Patterns::Facade::NewCore<TutorialFacade>();
    auto query = std::make_shared<TransformDataNotice>(5, 3);
    // The query is a shared object that a listener would fill in. Nobody listens here, so the
    // caller must be ready to find it empty after the send returns.
    facade->SendNotice(TutorialNoticeKey::GetCellTransformData, query);
    EXPECT_FALSE(query->TargetTransformData());

    auto proxy = std::make_shared<TutorialProxy>();
    facade->RegisterProxy(Quillon::TypeKey::Of<TutorialProxy>(), proxy);
    // Card 3, cell 24 is the last place of the grid of 4 cards by 25 cells, so a grid one too
    // small would show here.
    proxy->SetCellMark(3, 24, true);
    EXPECT_TRUE(proxy->IsCellMarked(3, 24));
    proxy->Reset();
    for (int card = 0; card < 4; ++card)
        for (int cell = 0; cell < 25; ++cell) EXPECT_FALSE(proxy->IsCellMarked(card, cell));
    // Outside the grid nothing is set and nothing is marked.
    for (auto [card, cell] : {std::pair{4, 0}, {-1, 0}, {0, 25}, {0, -1}}) {
        proxy->SetCellMark(card, cell, true);
        EXPECT_FALSE(proxy->IsCellMarked(card, cell));
    }
    Quillon::Patterns::Facade::RemoveCore<TutorialFacade>();
}

class CardViewsTest : public GameViewsFixture {
protected:
    // Builds a card with 25 cells in row order and no marks. Each call makes its own cell vector,
    // so changing one card's cells leaves another's alone.
    static CardData Card(std::int64_t id = 11, int bingo = 0) {
        CardData card;
        card.Id = id;
        card.Bingo = bingo;
        card.Cells = std::make_shared<std::vector<CellData>>();
        for (int i = 0; i < 25; ++i) {
            CellData cell;
            // The column gives the range and the row the place in it: cell 7 is column 2, row 1,
            // so 2 * 15 + 1 + 1 = 32. Cell 12 is the free centre and gets 0.
            cell.Value = i == 12 ? 0 : (i % 5) * 15 + i / 5 + 1;
            card.Cells->push_back(cell);
        }
        return card;
    }
    // Returns a reference that the card member keeps alive; a second call replaces that member,
    // and PlaceShown then reads the new card.
    CardBehaviour& Make(const CardData& data) {
        auto object = Platform::UI::Instantiate(
            engine, Platform::UI::TemplateRegistry::Shared().Find("Game/Card/Card"), root.get());
        EXPECT_TRUE(object);
        card = object->GetComponent<CardBehaviour>();
        EXPECT_TRUE(card);
        card->TryGetTemplateFunc = lookup;
        card->ClickCellAction = [this](int index) { clicked.push_back(index); };
        card->PlayBingoSoundAction = [this] { ++bingoSounds; };
        card->Initialize(data);
        return *card;
    }
    // The local pointers end with this call; the cell lives on because its object hangs under the
    // root. It carries number 7, so it is not the free centre.
    CellBehaviour& MakeCell() {
        auto object = Platform::UI::Instantiate(
            engine, Platform::UI::TemplateRegistry::Shared().Find("Game/Card/Cell/Cell"), root.get());
        auto cell = object->GetComponent<CellBehaviour>();
        cell->TryGetTemplateFunc = lookup;
        CellData data;
        data.Value = 7;
        cell->Initialize(data);
        return *cell;
    }
    // Names the hidden state in words, so a hidden text cannot be mistaken for one that is shown
    // but empty.
    std::string PlaceShown() const {
        auto badge = card->BingoUi()->GetComponent<BingoBehaviour>();
        if (!badge->PlaceText()->Object()->IsActiveSelf()) return "(hidden)";
        return badge->PlaceText()->VisibleText();
    }
    std::shared_ptr<CardBehaviour> card;
    std::vector<int> clicked;
    int bingoSounds = 0;
};

TEST_F(CardViewsTest, InitializeLaysOutTwentyFiveCellsFiveToARowTakingTheCellTemplateOnce) {
    auto& view = Make(Card());
    Frames(1);
    ASSERT_EQ(view.CellCount(), 25u);
    // One lookup serves all 25 cells, so the template is fetched once per card and then
    // instantiated again and again.
    EXPECT_EQ(asked["Cell"], 1);
    auto at = [&](int i) { return Platform::UI::RectOf(*view.GetCell(i)->Object())->Position(); };
    EXPECT_LT(at(0).x, at(1).x);
    // Cells 0 and 4 share a row and cells 0 and 5 a column, which together fix five to a row.
    EXPECT_FLOAT_EQ(at(0).y, at(4).y);
    EXPECT_GT(at(0).y, at(5).y);  // top row first
    EXPECT_FLOAT_EQ(at(0).x, at(5).x);
    EXPECT_FLOAT_EQ(at(1).x - at(0).x, 46.0f);
    EXPECT_EQ(view.GetCell(25), nullptr);
    EXPECT_EQ(view.GetCell(-1), nullptr);
    // The free centre hides its number; the others show theirs.
    EXPECT_FALSE(view.GetCell(12)->NumberText()->Object()->IsActiveSelf());
    EXPECT_EQ(view.GetCell(0)->NumberText()->VisibleText(), "1");
    EXPECT_TRUE(view.GetCell(0)->NumberText()->Object()->IsActiveSelf());
    EXPECT_EQ(view.BingoUi(), nullptr);
}

TEST_F(CardViewsTest, ACardCreatedWithABingoShowsOnlyTheBadgeAndNoCellsLater) {
    auto data = Card(11, 1);
    data.Place = 2;
    auto& view = Make(data);
    Frames(1);
    EXPECT_EQ(view.CellCount(), 0u);
    ASSERT_TRUE(view.BingoUi());
    EXPECT_TRUE(view.BingoUi()->IsActiveSelf());
    EXPECT_EQ(PlaceShown(), "2nd place");
    EXPECT_TRUE(HasLine(Lines(), "has no items", "W"));  // no award items: the plain badge
    EXPECT_EQ(view.BingoUi()->Name(), "Bingo");

    // Dropping the bingo hides the badge but does not build the cells that were left out at
    // creation, so this card stays empty.
    view.UpdateCard(Card(11, 0));
    EXPECT_FALSE(view.BingoUi()->IsActiveSelf());
    EXPECT_EQ(view.State(), CardState::Default);
    EXPECT_EQ(view.CellCount(), 0u);
    // Taps on a card without cells go nowhere.
    view.OnClickCell(0);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(CardViewsTest, BadgeSoundsOnceKeepsTheFirstPlaceAndIsReusedWhateverTheRuby) {
    auto& view = Make(Card());
    auto won = Card(11, 1);
    won.Place = 1;
    won.Award.Items = std::make_shared<Project::BingoGame::BoosterAmounts>();
    view.UpdateCard(won);
    // The bingo is still on, so the second update changes neither the badge's place nor the sound
    // count.
    won.Place = 3;
    view.UpdateCard(won);
    Frames(1);
    EXPECT_EQ(bingoSounds, 1);
    EXPECT_EQ(PlaceShown(), "1st place");
    auto badge = view.BingoUi();
    EXPECT_EQ(badge->Name(), "Bingo");
    // Back to the cells and a bingo again, now with a ruby: the same badge shows again.
    view.UpdateCard(Card());
    won.Award.Items->try_emplace(BoosterType::Ruby, 1);
    view.UpdateCard(won);
    // The kind of badge is settled when it is first made. A ruby that comes later does not swap
    // it, so the plain badge remains.
    EXPECT_EQ(view.BingoUi(), badge);
    EXPECT_EQ(bingoSounds, 2);
}

TEST_F(CardViewsTest, ARubyAwardTakesTheRubyBadge) {
    auto won = Card(11, 1);
    won.Award.Items = std::make_shared<Project::BingoGame::BoosterAmounts>();
    // The ruby is in the award when the card is created, so here it does decide which badge is
    // made.
    won.Award.Items->try_emplace(BoosterType::Ruby, 1);
    auto& view = Make(won);
    ASSERT_TRUE(view.BingoUi());
    EXPECT_EQ(view.BingoUi()->Name(), "BingoRuby");
}

TEST_F(CardViewsTest, SetPlaceChoosesItsTerm) {
    auto& view = Make(Card(11, 1));
    auto badge = view.BingoUi()->GetComponent<BingoBehaviour>();
    // Place 0 hides the text. 1, 2 and 3 have words of their own, and the other values tested, -1
    // included, take the "th" form.
    const struct {
        int place;
        const char* shown;
    } rows[] = {{0, "(hidden)"},  {1, "1st place"},   {2, "2nd place"},  {3, "3rd place"},
                {4, "4th place"}, {-1, "-1th place"}, {12, "12th place"}};
    for (const auto& row : rows) {
        badge->SetPlace(row.place);
        EXPECT_EQ(PlaceShown(), row.shown) << row.place;
    }
}

TEST_F(CardViewsTest, DaubStatesSetTheMarkTheNumberAndTheTapGate) {
    auto& cell = MakeCell();
    cell.SetTooltipHelp(true);
    ASSERT_TRUE(cell.TooltipHelp());
    // The order is part of the test: None and Wrong each follow a Right, so they have to remove
    // its mark, bring the number back and open the cell again.
    const struct {
        CellSelectedState state;
        bool daub, number, open;
    } rows[] = {{CellSelectedState::Right, true, false, false},
                {CellSelectedState::None, false, true, true},
                {CellSelectedState::Right, true, false, false},
                {CellSelectedState::Wrong, false, true, true}};
    for (const auto& row : rows) {
        cell.SetDaubState(row.state);
        const int state = static_cast<int>(row.state);
        EXPECT_EQ(cell.Daub() != nullptr, row.daub) << state;
        EXPECT_EQ(cell.NumberText()->Object()->IsActiveSelf(), row.number) << state;
        EXPECT_EQ(cell.Interactable(), row.open) << state;
    }
    EXPECT_EQ(cell.TooltipHelp(), nullptr);  // a right daub removed it
    // A repeated Right makes no second mark.
    cell.SetDaubState(CellSelectedState::Right);
    auto mark = cell.Daub();
    cell.SetDaubState(CellSelectedState::Right);
    EXPECT_EQ(cell.Daub(), mark);
    Frames(1);
    // Counted after a frame, so marks removed earlier have left the tree and only the current one
    // remains.
    EXPECT_EQ(cell.Object()->Find("Foreground")->ChildCount(), 1u);
}

TEST_F(CardViewsTest, BoosterMarksAreMadeOnceEachAndNoneRemovesAllSix) {
    auto& cell = MakeCell();
    const BoosterType kinds[] = {BoosterType::GiftBox,  BoosterType::InstantWin, BoosterType::DoublePayout,
                                 BoosterType::DoubleXp, BoosterType::StarXp,     BoosterType::Ruby};
    for (auto kind : kinds) {
        cell.SetBooster(kind);
        // The second call for the same kind must find the mark already there; six kinds set twice
        // still give 6 children.
        cell.SetBooster(kind);
    }
    Frames(1);
    auto marks = cell.Object()->Find("BackgroundMarks");
    EXPECT_EQ(marks->ChildCount(), 6u);
    for (auto kind : kinds) EXPECT_TRUE(cell.BoosterMark(kind)) << static_cast<int>(kind);
    // These kinds have no mark on a cell, so setting them neither adds one nor clears the six
    // already there.
    for (auto kind :
         {BoosterType::SingleDaub, BoosterType::ColumnDaub, BoosterType::Chest, BoosterType::Jackpot})
        cell.SetBooster(kind);
    Frames(1);
    EXPECT_EQ(marks->ChildCount(), 6u);
    cell.SetBooster(BoosterType::None);
    Frames(1);
    EXPECT_EQ(marks->ChildCount(), 0u);
    for (auto kind : kinds) EXPECT_FALSE(cell.BoosterMark(kind));
}

TEST_F(CardViewsTest, AWrongDaubShowsForTwoSecondsAndASecondTapNeitherAddsNorProlongs) {
    auto& cell = MakeCell();
    cell.ShowWrongDaub();
    auto mark = cell.WrongDaubMark();
    ASSERT_TRUE(mark);
    Frames(10);  // 1 s
    // A frame here is 0.1 s. The mark is still there 1.9 s after the first tap and gone at 2.1 s;
    // had this second tap restarted the time, it would last until 3 s.
    cell.ShowWrongDaub();
    EXPECT_EQ(cell.WrongDaubMark(), mark);
    Frames(9);
    EXPECT_TRUE(cell.WrongDaubMark());
    Frames(2);
    EXPECT_EQ(cell.WrongDaubMark(), nullptr);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);

    // The round-end form fades in and stays.
    cell.CreateWrongDaub(true);
    auto image = cell.WrongDaubMark()->GetComponent<Platform::UI::Image>();
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    Frames(50);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    EXPECT_TRUE(cell.WrongDaubMark());
    cell.DestroyWrongDaub();
    EXPECT_EQ(cell.WrongDaubMark(), nullptr);
}

TEST_F(CardViewsTest, ExperienceTexts) {
    EXPECT_EQ(CellBehaviour::GetXpText(25), "+25XP");
    EXPECT_EQ(CellBehaviour::GetXpText(0), "0XP");
    EXPECT_EQ(CellBehaviour::GetXpText(-5), "-5XP");
    // The plain amount fills the first line and a bonus goes on a line below it. A multi-daub
    // bonus names the card, 25 for the second and 50 for the third, and a star bonus has no card.
    // Without any amount the text is empty.
    auto xp = [](int plain, int multi, int star) {
        ShowCellXpData data;
        data.Xp = plain;
        data.MultiDaubXp = multi;
        data.StarXp = star;
        return CellBehaviour::XpText(data);
    };
    EXPECT_EQ(xp(10, 50, 0), "+10XP\n+50XP 3rd card");
    EXPECT_EQ(xp(10, 25, 0), "+10XP\n+25XP 2nd card");
    EXPECT_EQ(xp(0, 75, 0), "\n+75XP 3th card");  // "places" with 3
    EXPECT_EQ(xp(0, 10, 0), "\n+10XP 0th card");  // "places" with 0
    EXPECT_EQ(xp(5, 0, 7), "+5XP\n+7XP");
    EXPECT_EQ(xp(0, 0, 0), "");
}

TEST_F(CardViewsTest, AnExperiencePopUpLivesOneAndAHalfSecondsEvenWhenEmpty) {
    auto& cell = MakeCell();
    ShowCellXpData data;
    data.Xp = 10;
    data.MultiDaubXp = 50;
    cell.ShowXp(data);
    // Data without any amount still makes a pop-up, so the number of pop-ups follows the calls and
    // not the text.
    cell.ShowXp(ShowCellXpData{});
    auto foreground = cell.Object()->Find("Foreground");
    ASSERT_EQ(foreground->ChildCount(), 2u);
    EXPECT_EQ(foreground->GetChild(0)->Find("TxtXp")->GetComponent<Platform::UI::Text>()->VisibleText(),
              "+10XP\n+50XP 3rd card");
    // 14 frames are 1.4 s, just short of the 1.5 s a pop-up lives; two more make 1.6 s and both
    // are gone.
    Frames(14);
    EXPECT_EQ(cell.XpPopupCount(), 2u);
    Frames(2);
    EXPECT_EQ(cell.XpPopupCount(), 0u);
    EXPECT_EQ(foreground->ChildCount(), 0u);
}

TEST_F(CardViewsTest, TheBingoButtonSwitchesClicksAndItsAnimator) {
    auto& view = Make(Card());
    int bingoClicks = 0;
    view.ClickBingoAction = [&] { ++bingoClicks; };
    auto animator = view.BingoButton()->Object()->GetComponent<Platform::UI::Animator>();
    // The animator reaches its state only when a frame runs, so each check of the state follows
    // one.
    Frames(1);
    EXPECT_FALSE(view.BingoButton()->Interactable());
    EXPECT_EQ(animator->CurrentState(), "Dark");
    view.SetBingoButtonActivity(true);
    Frames(1);
    EXPECT_TRUE(view.BingoButton()->Interactable());
    EXPECT_EQ(animator->CurrentState(), "Lit");
    const auto dump = Platform::UI::DumpTree(engine, view.BingoButton()->Object());
    EXPECT_NE(dump.find("Lit"), std::string::npos) << dump;
    const auto lit = view.BingoButton()->Object()->Find("LitFace");
    ASSERT_TRUE(lit);
    EXPECT_TRUE(lit->IsActiveSelf()) << "the gold face shows while lit";
    view.BingoButton()->Click();
    EXPECT_EQ(bingoClicks, 1);
    view.SetBingoButtonActivity(false);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Dark");
    EXPECT_FALSE(view.BingoButton()->Interactable());
    EXPECT_FALSE(lit->IsActiveSelf());
}

TEST_F(CardViewsTest, OnlyAnOpenExistingCellPassesItsTap) {
    auto data = Card();
    (*data.Cells)[3].Selected = CellSelectedState::Right;
    auto& view = Make(data);
    // Of the five, 3 is closed by its right daub and 25 and -1 do not exist, so only 0 and 24 get
    // through, the first and last cells.
    for (int index : {0, 3, 25, -1, 24}) view.OnClickCell(index);
    EXPECT_EQ(clicked, (std::vector<int>{0, 24}));
}

TEST_F(CardViewsTest, UpdatesTouchOnlyTheCellsTheDataHolds) {
    auto& view = Make(Card());
    auto shorter = Card();
    // With 10 cells of data for 25 shown, cells 0 to 9 are updated and 10 to 24 keep their state,
    // with a warning in the log.
    shorter.Cells->resize(10);
    (*shorter.Cells)[2].Selected = CellSelectedState::Right;
    view.UpdateCard(shorter);
    EXPECT_TRUE(view.GetCell(2)->Daub());
    EXPECT_TRUE(view.GetCell(20)->Interactable());
    EXPECT_TRUE(HasLine(Lines(), "holds 10 cells for 25 shown", "W"));
    shorter.Cells = nullptr;
    view.UpdateCard(shorter);  // no cells at all: nothing breaks
    EXPECT_TRUE(view.GetCell(2)->Daub());
}

TEST_F(CardViewsTest, TutorialHighlightsLeaveExactlyOneColumnLit) {
    auto& view = Make(Card());
    ASSERT_EQ(view.TutorLightRows().size(), 5u);
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < 5; ++i)
            if (view.TutorLightRows()[static_cast<std::size_t>(i)]->IsActiveSelf()) on.push_back(i);
        return on;
    };
    EXPECT_TRUE(lit().empty());
    view.ShowTutorialLightLine(2);
    // Lighting column 4 has to put out column 2, since one column at most may be lit.
    view.ShowTutorialLightLine(4);
    EXPECT_EQ(lit(), (std::vector<int>{4}));
    // An index outside 0 to 4 lights nothing, and it also puts out the column that was lit before.
    for (int outside : {-1, 5}) {
        view.ShowTutorialLightLine(outside);
        EXPECT_TRUE(lit().empty()) << outside;
    }
    EXPECT_TRUE(HasLine(Lines(), "Tutorial column -1", "W"));
}

TEST_F(CardViewsTest, ABoosterFliesOutCubicToItsTargetAndCallsBackOnce) {
    auto& cell = MakeCell();
    auto element = Platform::UI::CreateElement(*root, "Fly");
    auto rect = Platform::UI::RectOf(*element);
    rect->SetSize({40, 40});
    element->AddComponent<Platform::UI::Image>();
    const Platform::Scene::Vector3 target{1000, 600, 0};
    int calls = 0;
    cell.UseBooster(element, BoosterType::GiftBox, target, [&] { ++calls; });
    EXPECT_EQ(rect->Position(), Platform::UI::RectOf(*cell.Object())->Position());
    engine.Step(0.2);  // the lift ends at 1.2 times the scale
    EXPECT_NEAR(rect->LocalScale.x, 1.2f, 1e-4);
    // The flight takes 0.5 s after the 0.2 s lift. Half way through, out-cubic gives 1 - (1 -
    // 0.5)^3 = 0.875 of the distance, where a linear flight would be at 0.5.
    engine.Step(0.25);  // half the flight: out-cubic is past 80 % of the way
    const auto start = Platform::UI::RectOf(*cell.Object())->Position();
    // The share of the way covered along x, from the cell to the target.
    const float done = (rect->Position().x - start.x) / (target.x - start.x);
    EXPECT_NEAR(done, 0.875f, 0.02f);
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(rect->Position().x, target.x, 1e-3);
    EXPECT_NEAR(rect->LocalScale.x, 1.0f, 1e-4);

    // A star fades where it is instead of flying.
    auto star = Platform::UI::CreateElement(*root, "Star");
    auto image = star->AddComponent<Platform::UI::Image>();
    // The same target is passed, but a star fades to nothing without moving. The callback still
    // has to come, or the caller would wait for it forever.
    cell.UseBooster(star, BoosterType::StarXp, target, [&] { ++calls; });
    const auto at = Platform::UI::RectOf(*star)->Position();
    Frames(8);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    EXPECT_EQ(Platform::UI::RectOf(*star)->Position(), at);
}

TEST_F(CardViewsTest, AMissingTemplateCreatesNothing) {
    // These names fail in the lookup given to the views. MakeCell takes its own cell straight from
    // the registry, so it still works; what fails is the daub mark, and later all the cells of the
    // card.
    missing = {"CellDaub", "Cell"};
    auto& cell = MakeCell();
    cell.SetDaubState(CellSelectedState::Right);
    EXPECT_EQ(cell.Daub(), nullptr);
    EXPECT_TRUE(HasLine(Lines(), "No template \"CellDaub\"", "W"));
    auto& view = Make(Card());
    EXPECT_EQ(view.CellCount(), 0u);
}

TEST_F(CardViewsTest, DestroyingACardLeavesNoCellMarkPopUpRoutineOrTween) {
    auto& view = Make(Card());
    // Gives each cell a mark, a timed wrong daub and a pop-up, so the card is destroyed while many
    // routines are still running.
    for (int i = 0; i < 25; ++i) {
        auto* cell = view.GetCell(i);
        cell->SetBooster(BoosterType::GiftBox);
        cell->ShowWrongDaub();
        cell->ShowXp(ShowCellXpData{});
    }
    view.GetCell(0)->CreateWrongDaub(true);
    auto element = Platform::UI::CreateElement(*root, "Fly");
    // The flight starts from a cell but moves an element under the root, so its tween has to be
    // stopped with the cell although the element itself stays.
    view.GetCell(1)->UseBooster(element, BoosterType::GiftBox, {0, 0, 0}, [] {});
    Frames(1);
    EXPECT_GT(engine.RunningRoutineCount(), 0u);
    view.Object()->Destroy();
    Frames(1);
    EXPECT_EQ(root->ChildCount(), 1u);  // only the flying element, which the mediator owns
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
    EXPECT_EQ(Platform::UI::TweenManager::Of(engine).ActiveCount(), 0u);
}

}  // namespace GameViewsTest

namespace GameViewsTest {

// Every game-screen template the views take parses and carries the view its users look for.
TEST(GameTemplatesTest, EveryTemplateOfTheCardAndGameTablesIsShipped) {
    auto& templates = Platform::UI::TemplateRegistry::Shared();
    std::vector<const Engine::Assets::AssetConfigBase*> assets;
    for (auto* entry : Project::Assets::CardAssetConfig::GetEntries()) assets.push_back(entry);
    for (auto* entry : Project::Assets::CellAssetConfig::GetEntries()) assets.push_back(entry);
    // These six panels are left out by name; the other entries of the game table are checked along
    // with the card and cell tables.
    const std::set<std::string> others{"BoostersPanel",      "BoostersPanelMobile", "HistoryPanel",
                                       "HistoryPanelMobile", "BuyBoosters",         "BuyBoostersMobile"};
    for (auto* entry : Project::Assets::GameAssetConfig::GetEntries())
        if (!others.count(entry->Name)) assets.push_back(entry);
    // An expectation instead of an assertion lets the loop go on, so one run names each template
    // that is missing.
    for (const auto* asset : assets)
        EXPECT_TRUE(templates.Find(PackagedPath(*asset))) << PackagedPath(*asset);
}

}  // namespace GameViewsTest
