// The game tutorial over the game's UI on its packaged overlay: shown once at the first lobby of
// a player without a bingo and hidden for good once there is one, the arrow and tooltips that
// follow the balls and taps, the bingo pointer, and a scene change clearing every mark.
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Game/TutorialViews.h"
#include "Project/UI/ProjectUITestWorld.h"
#include "Project/Users/API/IProjectPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <gtest/gtest.h>

namespace TutorialTest {

using namespace Project::BingoGame;
using namespace Project::UI::Game;
using namespace ProjectUITest;
using Platform::Scene::Vector3;

using Overlay = TutorialExtension<TutorialBehaviour>;

// Carries one scene change from the fixture to TutorialSceneRules, which decides whether the
// tutorial is shown, moved to another step or hidden. Either pointer may be null: a null previous
// scene counts as a start of the game, and a null shown scene makes the rules do nothing.
struct SceneChange {
    const Engine::UI::SceneConfigBase* previous = nullptr;
    const Engine::UI::SceneConfigBase* shown = nullptr;
};
// The game's scene-shown step, as far as the tutorial goes (the real step also sends the lobby's
// other chores, which these cases do not need).
void TutorialSceneRules(Quillon::Patterns::NoticeDispatcher& step,
                        const Engine::UI::SceneConfigBase* previous,
                        const Engine::UI::SceneConfigBase* shown) {
    if (!shown || !step.HasProxy<Engine::Users::IPlayerProxy>()) return;
    const bool lobby = shown->Name() == "Lobby";
    // Other scenes, the game itself included, leave the tutorial as it is; just the lobby and the
    // card choice move it.
    if (!lobby && shown->Name() != "ChooseCards") return;
    // The player is registered under the engine's interface and asked for here as the project's,
    // which has the bingo count.
    auto player = step.GetProxy<Engine::Users::IPlayerProxy, Project::Users::IProjectPlayerProxy>();
    if (!player) return;
    const std::int32_t bingos = player->GetBingoCount();
    // A lobby counts as the first one after the preloader or with no scene before it. Coming back
    // from the game or the card choice does not.
    const bool firstLobby = lobby && (!previous || previous->Name() == "Preloader");
    // Stays false if the settings are not registered or not found, so the tutorial is off unless
    // they turn it on.
    bool enabled = false;
    if (step.HasProxy<Project::Settings::ProjectSettingsProxy>())
        if (auto settings = step.GetProxy<Project::Settings::ProjectSettingsProxy>())
            enabled = settings->TutorialEnabled();
    // Has to come before the proxy check below. At the first lobby there is no TutorialProxy yet;
    // showing the tutorial brings it in, and the same pass can then go on to send the lobby step.
    if (firstLobby && enabled && bingos == 0) step.SendNotice(Project::UI::ProjectUINoticeKey::ShowTutorial);
    // Without a tutorial there is no step to update and none to hide, so a player who has finished
    // it does not cause a second HideTutorial.
    if (!step.HasProxy<TutorialProxy>()) return;
    if (bingos <= 0)
        step.SendNotice(
            TutorialNoticeKey::UpdateTutorialStep,
            TutorialStepNotice(true, lobby ? TutorialStepCode::Lobby : TutorialStepCode::ChooseCards));
    else
        step.SendNotice(Project::UI::ProjectUINoticeKey::HideTutorial);
}

// Lets the rules run as a command: the command is itself the dispatcher that they look up proxies
// and send notices through.
class SceneStep : public Quillon::Patterns::CustomCommand<SceneChange> {
public:
    void Execute(const SceneChange& change) override {
        TutorialSceneRules(*this, change.previous, change.shown);
    }
};
// A key of the test's own, so that sending it triggers this step and none of the game's notices.
const Quillon::NoticeKey kSceneStep("TutorialTest.SceneStep");

// The cards mediator's placement answers: card c's cell j at (100 c + j, 10 c); card 3 is off screen.
class CellPlacement : public Quillon::Patterns::CustomCommand<TransformDataNoticePtr> {
public:
    // The answer is written into the query object itself. Returning early leaves it without a
    // target, which is how the tutorial learns that a card is not on screen.
    void Execute(const TransformDataNoticePtr& query) override {
        if (query->CardId() == 3) return;
        Project::Utils::TransformData placement;
        // Card 2's cell 20 lands at (220, 20) and card 1's cell 2 at (102, 10), so a position in a
        // check tells both the card and the cell.
        placement.Position = {static_cast<float>(100 * query->CardId() + query->CellId()),
                              static_cast<float>(10 * query->CardId()), 0};
        query->SetTargetTransformData(placement);
    }
};
// The round's line check: card 2 has a bingo.
class LineCheck : public Quillon::Patterns::CustomCommand<std::shared_ptr<CheckBingoNotice>> {
public:
    // Fills in the shared notice, so the result is visible to whoever else holds it. It writes
    // false as well as true, and card 1 is used for the false case.
    void Execute(const std::shared_ptr<CheckBingoNotice>& check) override {
        check->IsBingo = check->CardId() == 2;
    }
};

// The fixture joins the real show and hide commands with the small commands above, which answer
// for the cards and the round. A case changes the player, the settings or the model, then plays a
// scene change or sends a notice, and reads the overlay, the marks and the spy. The proxies have
// to be registered before the first scene change, since the rules read them.
class Tutorial : public World {
protected:
    void SetUp() override {
        World::SetUp();
        model = std::make_shared<RoomStateProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<RoomStateProxy>(), model);
        player = std::make_shared<Project::Users::ProjectPlayerProxy>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        settings = std::make_shared<Project::Settings::ProjectSettingsProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::Settings::ProjectSettingsProxy>(), settings);
        // On for all the cases by default; the one about the setting turns it off itself.
        settings->SetTutorialEnabled(true);
        facade->BindCommand<SceneStep>(kSceneStep);
        facade->BindCommand<ShowTutorialCommand>(Project::UI::ProjectUINoticeKey::ShowTutorial);
        facade->BindCommand<HideTutorialCommand>(Project::UI::ProjectUINoticeKey::HideTutorial);
        // The same command answers for cells and for whole cards. A card query is answered as cell
        // 0, which puts card 2 at (200, 20).
        facade->BindCommand<CellPlacement>(TutorialNoticeKey::GetCellTransformData);
        facade->BindCommand<CellPlacement>(TutorialNoticeKey::GetCardTransformData);
        facade->BindCommand<LineCheck>(BingoGameNoticeKey::CheckBingoLines);
        spy.BindSimple(*facade, Engine::Analytics::AnalyticsNoticeKey::TutorialBegin);
        spy.BindSimple(*facade, Engine::Analytics::AnalyticsNoticeKey::TutorialComplete);
        spy.Bind<TutorialShowLineNotice>(*facade, TutorialNoticeKey::ShowTutorialLine);
        spy.Bind<TutorialStepNotice>(*facade, TutorialNoticeKey::ShowCellTooltipHelp);
    }
    // Takes references, so neither scene is null here. The frames give the overlay time to appear
    // or to go before the case looks.
    void Scene(const Engine::UI::SceneConfigBase& previous, const Engine::UI::SceneConfigBase& shown) {
        facade->SendNotice(kSceneStep, SceneChange{&previous, &shown});
        Frames(4);
    }
    void FirstLobby() { Scene(SceneConfig::ScenePreloader(), SceneConfig::SceneLobby()); }
    // Looked up afresh on each call and null while no object of that name exists. The scene owns
    // the view, so the pointer must not be kept past a hide. The phone's overlay has another name
    // and is not found by this.
    TutorialBehaviour* View() const {
        auto found = Platform::UI::FindByName(engine, "Tutorial");
        return found ? found->GetComponent<TutorialBehaviour>().get() : nullptr;
    }
    // The step's code is its index in the list of steps; at() throws if the overlay has fewer.
    bool StepShown(TutorialStepCode step) const {
        return View()->Steps().at(static_cast<std::size_t>(step))->Object()->IsActiveSelf();
    }
    std::shared_ptr<TutorialProxy> Marks() const {
        return facade->RetrieveProxy<TutorialProxy>(Quillon::TypeKey::Of<TutorialProxy>());
    }
    // Compares the printed names of the recorded keys, which works for notices with no payload
    // too.
    int Count(const char* key) const {
        int n = 0;
        for (const auto& k : spy.Keys()) n += k == key;
        return n;
    }
    // A card whose cell i holds i + 1 (the free centre 0).
    void HoldCard(std::int64_t id, std::int32_t bingo = 0) {
        CardData card;
        card.Id = id;
        card.Bingo = bingo;
        card.Cells = std::make_shared<std::vector<CellData>>(25);
        // Cell 2 thus holds 3 and cell 19 holds 20, the values that the rounds below draw.
        for (std::int32_t i = 0; i < 25; ++i) (*card.Cells)[static_cast<std::size_t>(i)].Value = i + 1;
        (*card.Cells)[12].Value = 0;
        model->SetCard(id, card);
    }
    // Adds to the model's list without sending a notice; the tutorial looks at the balls when
    // UpdateCardsTutorial is sent.
    void Draw(std::initializer_list<std::int32_t> balls) {
        for (auto ball : balls) model->DroppedBalls()->push_back(ball);
    }
    Vector3 ArrowAt() const { return Platform::UI::RectOf(*View()->CellArrow())->Position(); }

    std::shared_ptr<RoomStateProxy> model;
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player;
    std::shared_ptr<Project::Settings::ProjectSettingsProxy> settings;
};

// Follows one player from the first lobby to the first bingo, so each step depends on the one
// before it.
TEST_F(Tutorial, TheFirstLobbyWithoutABingoShowsItOnceAndTheFirstBingoEndsItForGood) {
    FirstLobby();
    ASSERT_TRUE(IsShown(UIComponentConfig::Tutorial()));
    ASSERT_TRUE(View());
    EXPECT_TRUE(StepShown(TutorialStepCode::Lobby));
    EXPECT_FALSE(StepShown(TutorialStepCode::ChooseCards));
    EXPECT_FALSE(View()->CellArrow()->IsActiveSelf());
    EXPECT_EQ(Count("AnalyticsNoticeKey.TutorialBegin"), 1);
    // The true argument takes in inactive children as well. Most of the overlay is hidden at this
    // point, and a step shown later must not catch taps either.
    for (const auto& graphic : View()->Object()->GetComponentsInChildren<Platform::UI::Graphic>(true))
        EXPECT_FALSE(graphic->RaycastTarget()) << graphic->Object()->Path() << ": taps must pass through";

    Scene(SceneConfig::SceneLobby(), SceneConfig::SceneChooseCards());
    EXPECT_TRUE(StepShown(TutorialStepCode::ChooseCards));
    // The bingo count is still 0 and the setting still on, so the rules do ask for the tutorial
    // again; the show command has to see that it is already there.
    FirstLobby();  // a lobby after the preloader again: the tutorial is not shown twice
    EXPECT_EQ(Count("AnalyticsNoticeKey.TutorialBegin"), 1);

    player->SetBingoCount(1);
    Scene(SceneConfig::SceneGame(), SceneConfig::SceneLobby());
    EXPECT_FALSE(IsShown(UIComponentConfig::Tutorial()));
    EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<TutorialProxy>()));
    // The bingo count is still 1, but the proxy went with the tutorial, so the rules stop before
    // sending another HideTutorial and the completion stays counted once.
    Scene(SceneConfig::SceneGame(), SceneConfig::SceneLobby());
    EXPECT_EQ(Count("AnalyticsNoticeKey.TutorialComplete"), 1);
}

class TutorialOnThePhone : public Tutorial {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp, which builds the world for this screen type.
        screenType = Engine::UI::ScreenType::PortraitMobile;
        Tutorial::SetUp();
    }
};

TEST_F(TutorialOnThePhone, ThePhoneShowsTheMobileOverlay) {
    FirstLobby();
    auto overlay = Platform::UI::FindByName(engine, "TutorialMobile");
    ASSERT_TRUE(overlay && overlay->IsActiveInHierarchy());
    // The desktop overlay must not exist at all, not just be hidden.
    EXPECT_FALSE(Platform::UI::FindByName(engine, "Tutorial"));
    auto view = overlay->GetComponent<TutorialBehaviour>();
    ASSERT_EQ(view->Steps().size(), 5u);
    EXPECT_TRUE(view->Steps()[0]->Object()->IsActiveSelf());
}

// The first lobby opens its popups (and their shade) before the tutorial: the overlay still goes
// under the shade, so a popup dims its hints with the rest of the screen.
TEST_F(TutorialOnThePhone, TheOverlayStaysUnderAShadeShownBeforeIt) {
    facade->SendNotice(Engine::UI::UINoticeKey::ShowShadedScreen, false);
    Frames(4);
    auto shade = Platform::UI::FindByName(engine, "ShadedScreen");
    ASSERT_TRUE(shade);
    FirstLobby();
    auto overlay = Platform::UI::FindByName(engine, "TutorialMobile");
    ASSERT_TRUE(overlay);
    // Sibling indexes can be compared only under one parent, so this has to hold before the next
    // check means anything; the lower index lies underneath.
    ASSERT_EQ(overlay->Parent(), shade->Parent()) << "one layer";
    EXPECT_LT(overlay->SiblingIndex(), shade->SiblingIndex());
}

// Each half breaks one condition and keeps the other: first the setting is off with no bingo, then
// it is on with two bingos.
TEST_F(Tutorial, NothingHappensWithTheSettingOffOrABingoAlready) {
    settings->SetTutorialEnabled(false);
    FirstLobby();
    EXPECT_FALSE(IsShown(UIComponentConfig::Tutorial()));
    settings->SetTutorialEnabled(true);
    player->SetBingoCount(2);
    FirstLobby();
    EXPECT_FALSE(IsShown(UIComponentConfig::Tutorial()));
    EXPECT_EQ(Count("AnalyticsNoticeKey.TutorialBegin"), 0);
}

// Cards 1, 2 and 3 hold 47 at cell 20 (card 3 is off screen); card 5 has a bingo. Drawn: 3, 20, 47;
// card 2's cell 2 (3) is daubed.
class TutorialRound : public Tutorial {
protected:
    // The overlay is opened first, while the player has no cards, and the cards and balls are set
    // up behind it. The final Clear drops what the first lobby sent, so a case sees just the
    // notices of its own updates.
    void SetUp() override {
        Tutorial::SetUp();
        FirstLobby();
        for (std::int64_t id : {1, 2, 3, 5}) HoldCard(id, id == 5 ? 1 : 0);
        // Overwrites the 21 that HoldCard put there, so the same number waits on each of the four
        // cards.
        for (std::int64_t id : {1, 2, 3, 5}) Cell(id, 20).Value = 47;
        Cell(2, 2).Selected = CellSelectedState::Right;
        // The order counts: 47 is the last ball, and it is the one whose column and cells the
        // tutorial points at.
        Draw({3, 20, 47});
        spy.Clear();
    }
    // Gives a reference into the model's data, so assigning to it changes the card that the
    // tutorial reads.
    CellData& Cell(std::int64_t cardId, std::size_t position) {
        return (*(*model->GetData()->Cards)[cardId].Cells)[position];
    }
    // Keeps the order of sending, so the expected lists also check that cards and cells are
    // visited in ascending order.
    std::vector<std::pair<std::int64_t, std::int32_t>> Tooltips() const {
        std::vector<std::pair<std::int64_t, std::int32_t>> cells;
        for (const auto& step : spy.On<TutorialStepNotice>(TutorialNoticeKey::ShowCellTooltipHelp))
            cells.emplace_back(step.CardId, step.CellId);
        return cells;
    }
};

// Card 5 appears in none of the lists, as its bingo takes it out of the tutorial.
TEST_F(TutorialRound, ABallLightsItsColumnMarksOpenCellsAndMovesTheArrowToIt) {
    facade->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
    EXPECT_EQ(spy.On<TutorialShowLineNotice>(TutorialNoticeKey::ShowTutorialLine),
              (std::vector<TutorialShowLineNotice>{{1, 3}, {2, 3}, {3, 3}}))
        << "column G on every card without a bingo";
    using Cells = std::vector<std::pair<std::int64_t, std::int32_t>>;
    // The drawn 3, 20 and 47 lie in cells 2, 19 and 20. Card 2 lacks its cell 2 because that one
    // is daubed, while card 3 gets its tooltips although it is off screen.
    EXPECT_EQ(Tooltips(), (Cells{{1, 2}, {1, 19}, {1, 20}, {2, 19}, {2, 20}, {3, 2}, {3, 19}, {3, 20}}));
    EXPECT_TRUE(View()->CellArrow()->IsActiveSelf());
    // Card 1 would give (120, 10), and card 3 gets no placement, so card 2 is the last that can
    // take the arrow.
    EXPECT_EQ(ArrowAt(), (Vector3{220, 20, 0})) << "the last card on screen holding 47";
    // Marks go by the card's place among the held cards, not by its id: 0 is card 1, 1 is card 2
    // and 2 is card 3.
    EXPECT_TRUE(Marks()->IsCellMarked(0, 20));
    EXPECT_TRUE(Marks()->IsCellMarked(1, 20));
    EXPECT_FALSE(Marks()->IsCellMarked(2, 20)) << "not on screen, not marked";

    spy.Clear();
    facade->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
    // Cell 20 of cards 1 and 2 was marked by the first update and drops out of the second. Card
    // 3's was not marked, so its tooltip is sent again.
    EXPECT_EQ(Tooltips(), (Cells{{1, 2}, {1, 19}, {2, 19}, {3, 2}, {3, 19}, {3, 20}}))
        << "marked cells keep theirs";
}

TEST_F(TutorialRound, TappingTheArrowsCellMovesItToTheFirstOpenCellOrHidesIt) {
    facade->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
    // Sends the tap alone and leaves the cell's state in the model as it is, so a case that needs
    // a daub has to set it itself.
    const auto tap = [&](std::int32_t index, std::int64_t card, std::int32_t cell) {
        facade->SendNotice(BingoGameNoticeKey::CellClicked,
                           Project::GameUI::UpdateCellNotice(index, card, cell, {}, 0));
    };
    tap(0, 1, 19);  // not marked: nothing
    EXPECT_EQ(ArrowAt(), (Vector3{220, 20, 0}));
    // Takes away the mark on card 2 and makes the tutorial look for another cell from the first
    // card on. Card 1's cell 2 comes before its cell 20, so the arrow goes there.
    tap(1, 2, 20);
    EXPECT_FALSE(Marks()->IsCellMarked(1, 20));
    EXPECT_EQ(ArrowAt(), (Vector3{102, 10, 0})) << "card 1's cell 2 (3) is the first open one";
    EXPECT_TRUE(Marks()->IsCellMarked(0, 2));

    // Daubs the drawn cells of the three cards in play. Card 5 still has open ones, but its bingo
    // keeps it out of the search, so the next tap finds no cell.
    for (std::int64_t id : {1, 2, 3})
        for (std::size_t j : {2, 19, 20}) Cell(id, j).Selected = CellSelectedState::Right;
    tap(0, 1, 2);
    EXPECT_FALSE(View()->CellArrow()->IsActiveSelf()) << "no drawn undaubed cell is left";
}

TEST_F(TutorialRound, TheBingoPointerShowsOverACompleteLineAndGoesWithItsTap) {
    facade->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
    auto pointer = View()->BingoPointer();
    // Read beforehand because the pointer is expected to take just x and y from the card's
    // placement and to keep its own depth.
    const float depth = Platform::UI::RectOf(*pointer)->Position().z;
    // Card 1 comes first to show that a check without a bingo leaves the pointer hidden.
    facade->SendNotice(BingoGameNoticeKey::CheckBingoLines,
                       std::make_shared<CheckBingoNotice>(1, BingoType::Default));
    EXPECT_FALSE(pointer->IsActiveSelf());
    facade->SendNotice(BingoGameNoticeKey::CheckBingoLines,
                       std::make_shared<CheckBingoNotice>(2, BingoType::Default));
    ASSERT_TRUE(pointer->IsActiveSelf());
    EXPECT_EQ(Platform::UI::RectOf(*pointer)->Position(), (Vector3{200, 20, depth}));
    facade->SendNotice(BingoGameNoticeKey::BingoClicked,
                       std::make_shared<CheckBingoNotice>(2, BingoType::Default));
    EXPECT_FALSE(pointer->IsActiveSelf());
    EXPECT_FALSE(View()->CellArrow()->IsActiveSelf()) << "the pointer takes the arrow with it";
}

TEST_F(TutorialRound, HidingASceneClearsEveryMarkAndEveryStep) {
    facade->SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
    facade->SendNotice(TutorialNoticeKey::UpdateTutorialStep,
                       TutorialStepNotice(true, TutorialStepCode::Booster));
    // Without a step and an arrow on screen, the checks after the scene change would pass on an
    // overlay that had nothing to clear.
    ASSERT_TRUE(StepShown(TutorialStepCode::Booster));
    // The cast gives the null the pointer type that the notice carries; a bare nullptr would be a
    // payload of another type. No scene is named, and the clearing has to work all the same.
    facade->SendNotice(UINoticeKey::HideScene, static_cast<const Engine::UI::SceneConfigBase*>(nullptr));
    // Goes over the four held cards by their place and over all 25 cells, so a mark left anywhere
    // on them is found.
    for (int card = 0; card < 4; ++card)
        for (int cell = 0; cell < 25; ++cell) EXPECT_FALSE(Marks()->IsCellMarked(card, cell));
    for (const auto& step : View()->Steps()) EXPECT_FALSE(step->Object()->IsActiveSelf());
    EXPECT_FALSE(View()->CellArrow()->IsActiveSelf());
    EXPECT_FALSE(View()->BingoPointer()->IsActiveSelf());
}

}  // namespace TutorialTest
