/*
 * Drives the tutorial hints laid over the lobby and the round. The two round commands read the
 * cards and dropped balls from the room state, ask for a cell's placement with a query that is
 * filled during the send, and report it as an UpdateTutorialStep notice. The mediator turns such
 * notices into calls on the view, which just switches and moves its scene objects. Commands and
 * mediator share the grid of marked cells: a command marks the cell the arrow is meant for, and a
 * tap on a marked cell clears the mark and asks for the next arrow.
 */
#include "Project/UI/Impl/View/Game/TutorialViews.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/Settings/API/ProjectSettingsProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Game/BingoConfig.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

namespace Project::UI::Game {

using BingoGame::BingoGameNoticeKey;
using BingoGame::CellSelectedState;
using BingoGame::RoomStateProxy;
using Engine::UI::UINoticeKey;
using Project::UI::ProjectUINoticeKey;

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<TutorialBehaviour>(TutorialBehaviour::ClassName);
    behaviours.Register<TutorialStepBehaviour>(TutorialStepBehaviour::ClassName);
    return true;
}();

const Engine::UI::UIComponentConfigBase* OverlayConfig(const Quillon::Patterns::Communicator& command) {
    bool mobile = false;
    if (command.HasProxy<Engine::UI::SceneProxy>())
        if (auto scenes = command.GetProxy<Engine::UI::SceneProxy>()) mobile = scenes->IsMobileScreenType();
    return mobile ? &UIComponentConfig::TutorialMobile() : &UIComponentConfig::Tutorial();
}

std::shared_ptr<RoomStateProxy> RoundModel(const Quillon::Patterns::Communicator& command) {
    return command.HasProxy<RoomStateProxy>() ? command.GetProxy<RoomStateProxy>() : nullptr;
}

std::shared_ptr<TutorialProxy> Marks(const Quillon::Patterns::Communicator& command) {
    return command.HasProxy<TutorialProxy>() ? command.GetProxy<TutorialProxy>() : nullptr;
}

// Open means drawn but not daubed; both round commands pass over any other cell.
bool IsOpen(const BingoGame::CellData& cell, const RoomStateProxy& model) {
    return cell.Selected == CellSelectedState::None && model.IsBallWasDropped(cell.Value);
}

// Where the cards mediator shows the cell; unset when it is not on screen.
std::optional<Utils::TransformData> CellPlacement(Quillon::Patterns::NoticeDispatcher& command,
                                                  std::int64_t cardId, std::int32_t cellId) {
    auto query = std::make_shared<TransformDataNotice>(cardId, cellId);
    command.SendNotice(TutorialNoticeKey::GetCellTransformData, query);
    return query->TargetTransformData();
}

}  // namespace

// ---- the overlay ----

void TutorialStepBehaviour::SetActive(bool active) {
    Object()->SetActive(active);
}

void TutorialBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _stepsRoot = parts.Object("steps");
    _stepCellArrow = parts.Object("stepCellArrow");
    _stepBingo = parts.Object("stepBingo");
}

void TutorialBehaviour::Awake() {
    VeltraUIComponentBehaviour::Awake();
    // The steps' own behaviours are made after this view's parts are wired.
    _steps.clear();
    // A child without a step behaviour is stored as null rather than left out, so an entry's index
    // stays the child's position; dropping it would shift every later step code.
    if (_stepsRoot)
        for (const auto& child : _stepsRoot->Children())
            _steps.push_back(child->GetComponent<TutorialStepBehaviour>());
}

void TutorialBehaviour::HideSteps() {
    for (const auto& step : _steps)
        if (step) step->SetActive(false);
    if (_stepCellArrow) _stepCellArrow->SetActive(false);
    if (_stepBingo) _stepBingo->SetActive(false);
}

// The code doubles as the index into the steps: Lobby is 0, Booster is 3. The range check turns
// away HideAll (-1) and codes past the template's children; with three children, Booster fails
// because 3 >= 3.
void TutorialBehaviour::SetActiveSimpleStep(TutorialStepCode step, bool active) {
    const auto index = static_cast<std::int32_t>(step);
    if (index < 0 || index >= static_cast<std::int32_t>(_steps.size()) ||
        !_steps[static_cast<std::size_t>(index)])
        return;
    _steps[static_cast<std::size_t>(index)]->SetActive(active);
}

void TutorialBehaviour::UpdateCellStep(bool active, Platform::Scene::Vector3 position) {
    if (!_stepCellArrow) return;
    if (auto rect = Platform::UI::RectOf(*_stepCellArrow)) rect->SetPosition(position);
    _stepCellArrow->SetActive(active);
}

void TutorialBehaviour::UpdateBingoStep(bool active, Platform::Scene::Vector3 position) {
    if (_stepBingo) {
        _stepBingo->SetActive(active);
        if (auto rect = Platform::UI::RectOf(*_stepBingo)) {
            // The pointer's z is read back before the move: sent to (10, 20, 5) while at depth 2,
            // it lands on (10, 20, 2). The cell arrow takes the whole position instead.
            const float depth = rect->Position().z;
            rect->SetPosition({position.x, position.y, depth});
        }
    }
    if (!active && _stepCellArrow) _stepCellArrow->SetActive(false);
}

// ---- the mediator ----

template <class TBehaviour>
void TutorialMediator<TBehaviour>::Handlers(Quillon::Patterns::HandlerTable& table) {
    Engine::UI::UIComponentMediator<TBehaviour>::Handlers(table);
    table.Add(UINoticeKey::HideScene, &TutorialMediator::OnSceneHidden)
        .Add(TutorialNoticeKey::UpdateTutorialStep, &TutorialMediator::OnTutorialStepUpdated)
        .Add(BingoGameNoticeKey::CellClicked, &TutorialMediator::OnCellClicked)
        .Add(BingoGameNoticeKey::CheckBingoLines, &TutorialMediator::OnCheckBingoLines)
        .Add(BingoGameNoticeKey::BingoClicked, &TutorialMediator::OnBingoClicked);
}

template <class TBehaviour>
void TutorialMediator<TBehaviour>::OnRegister() {
    Engine::UI::UIComponentMediator<TBehaviour>::OnRegister();
    if (auto* view = this->Behaviour()) {
        // The overlay shares its layer with the popups' shade and often comes after it (the
        // first lobby opens its bonus popups first): as the layer's first child it stays under
        // the shade, so a popup dims the hints as it dims the screen.
        if (view->Object()) view->Object()->SetAsFirstSibling();
        // All parts are switched off first, so Lobby is the one hint left on when Show runs,
        // whatever the template had active.
        view->HideSteps();
        view->SetActiveSimpleStep(TutorialStepCode::Lobby, true);
    }
    this->Show();
}

template <class TBehaviour>
void TutorialMediator<TBehaviour>::OnSceneHidden(const Engine::UI::SceneConfigBase* const&) {
    // The marks go with the hints; a stale one would let a later tap pass for a tap on the arrow's
    // cell.
    if (auto marks = Marks(*this)) marks->Reset();
    this->SendNotice(TutorialNoticeKey::UpdateTutorialStep, TutorialStepNotice(TutorialStepCode::HideAll));
}

template <class TBehaviour>
void TutorialMediator<TBehaviour>::OnTutorialStepUpdated(const TutorialStepNotice& notice) {
    auto* view = this->Behaviour();
    if (!view) return;
    switch (notice.StepCode) {
        case TutorialStepCode::HideAll:
            view->HideSteps();
            break;
        case TutorialStepCode::Lobby:
        case TutorialStepCode::ChooseCards:
        case TutorialStepCode::Booster:
            view->SetActiveSimpleStep(notice.StepCode, notice.Show);
            break;
        case TutorialStepCode::Cell:
            view->UpdateCellStep(notice.Show, notice.Position);
            break;
        case TutorialStepCode::Bingo:
            view->UpdateBingoStep(notice.Show, notice.Position);
            break;
        default:  // the tooltip marks are the cards' own
            break;
    }
}

template <class TBehaviour>
void TutorialMediator<TBehaviour>::OnCellClicked(const GameUI::UpdateCellNotice& notice) {
    auto marks = Marks(*this);
    if (!marks || !marks->IsCellMarked(notice.CardIndex(), notice.CellId())) return;
    // Cleared before the notice, because the command it triggers sets the next mark, which a later
    // clear could wipe. That command passes over the tapped cell only if the room state already
    // has it as selected.
    marks->SetCellMark(notice.CardIndex(), notice.CellId(), false);
    this->SendNotice(TutorialNoticeKey::ShowTutorialArrow);
}

template <class TBehaviour>
void TutorialMediator<TBehaviour>::OnCheckBingoLines(
    const std::shared_ptr<BingoGame::CheckBingoNotice>& check) {
    // A check without a bingo leaves the pointer as it is; it does not hide it.
    if (check && check->IsBingo) UpdateBingoState(check->CardId(), true);
}

template <class TBehaviour>
void TutorialMediator<TBehaviour>::OnBingoClicked(const std::shared_ptr<BingoGame::CheckBingoNotice>& check) {
    if (check) UpdateBingoState(check->CardId(), false);
}

// Asks for the card's placement for showing and hiding alike, then goes through the step notice,
// which OnTutorialStepUpdated applies to the view. Without a placement nothing is sent and the
// pointer keeps its state.
template <class TBehaviour>
void TutorialMediator<TBehaviour>::UpdateBingoState(std::int64_t cardId, bool show) {
    auto query = std::make_shared<TransformDataNotice>(cardId);
    this->SendNotice(TutorialNoticeKey::GetCardTransformData, query);
    if (!query->TargetTransformData()) return;
    this->SendNotice(
        TutorialNoticeKey::UpdateTutorialStep,
        TutorialStepNotice(show, TutorialStepCode::Bingo, query->TargetTransformData()->Position));
}

// The member definitions live in this source file, so a behaviour type used with the mediator
// needs its instantiation here or the link fails.
template class TutorialMediator<TutorialBehaviour>;

// ---- the commands ----

void UpdateCardsTutorialCommand::Execute() {
    auto model = RoundModel(*this);
    if (!model) return;
    const auto balls = model->DroppedBalls();
    // back() on an empty list is undefined, so a round without balls stops here.
    if (!balls || balls->empty()) return;
    const std::int32_t last = balls->back();
    auto marks = Marks(*this);
    int cardIndex = -1;
    for (const auto& [id, card] : model->Cards()) {
        // Counted before the skips, so it stays the position among all cards: with a bingo on card
        // 0, the next card still uses row 1 of the marks. OnCellClicked looks marks up by the
        // notice's card index, which must count the same way.
        ++cardIndex;
        if (card.Bingo > 0) continue;
        // Sent before the cell check, so a card without cell data still gets its column lit.
        SendNotice(TutorialNoticeKey::ShowTutorialLine,
                   TutorialShowLineNotice(id, BingoConfig::GetIndex(last)));
        if (!card.Cells) continue;
        for (std::size_t j = 0; j < card.Cells->size(); ++j) {
            const auto& cell = (*card.Cells)[j];
            if (!IsOpen(cell, *model)) continue;
            const auto cellId = static_cast<std::int32_t>(j);
            // Tested before the mark is set further down: the last ball's cell gets its tooltip on
            // the pass that first marks it, and none on later passes while the mark stands.
            // Without the proxy every open cell gets one.
            if (!marks || !marks->IsCellMarked(cardIndex, cellId))
                SendNotice(TutorialNoticeKey::ShowCellTooltipHelp,
                           TutorialStepNotice(true, TutorialStepCode::CellTooltipHelp, id, cellId));
            if (cell.Value != last) continue;
            // A cell that is not on screen gets no mark here, unlike in the command below.
            const auto placement = CellPlacement(*this, id, cellId);
            if (!placement) continue;
            if (marks) marks->SetCellMark(cardIndex, cellId, true);
            SendNotice(TutorialNoticeKey::UpdateTutorialStep,
                       TutorialStepNotice(true, TutorialStepCode::Cell, placement->Position));
        }
    }
}

void ShowTutorialArrowAfterClickCommand::Execute() {
    auto model = RoundModel(*this);
    if (!model) return;
    int cardIndex = -1;
    for (const auto& [id, card] : model->Cards()) {
        ++cardIndex;
        if (card.Bingo > 0 || !card.Cells) continue;
        for (std::size_t j = 0; j < card.Cells->size(); ++j) {
            if (!IsOpen((*card.Cells)[j], *model)) continue;
            const auto cellId = static_cast<std::int32_t>(j);
            // Marked even when it is not on screen: the arrow then stays where it was.
            if (auto marks = Marks(*this)) marks->SetCellMark(cardIndex, cellId, true);
            if (const auto placement = CellPlacement(*this, id, cellId))
                SendNotice(TutorialNoticeKey::UpdateTutorialStep,
                           TutorialStepNotice(true, TutorialStepCode::Cell, placement->Position));
            // Ends the whole search, not just this card, so a run marks at most one cell, and the
            // hide below is reached only when no card without a bingo has an open cell.
            return;
        }
    }
    // The position stays at its zero default; the arrow is moved there as well, but the same call
    // switches it off.
    SendNotice(TutorialNoticeKey::UpdateTutorialStep, TutorialStepNotice(false, TutorialStepCode::Cell));
}

void ShowTutorialCommand::Execute() {
    SendNotice(UINoticeKey::ShowUIComponent, Engine::UI::UIComponentNotice{OverlayConfig(*this), nullptr});
    SendNotice(Engine::Analytics::AnalyticsNoticeKey::TutorialBegin);
    Unbind();
}

void HideTutorialCommand::Execute() {
    // The two notices differ in payload: showing wraps the config in a UIComponentNotice, hiding
    // passes the bare config pointer.
    SendNotice(UINoticeKey::HideUIComponent, OverlayConfig(*this));
    SendNotice(Engine::Analytics::AnalyticsNoticeKey::TutorialComplete);
    Unbind();
}

}  // namespace Project::UI::Game
