#pragma once
// The game screen's tutorial vocabulary: its notice keys and step codes, the step and line
// payloads, the placement query that the cards mediator answers in place, and the tutorial's
// grid of marked cells (4 cards by 25 cells).
//
//     auto query = std::make_shared<TransformDataNotice>(cardId, cellId);
//     SendNotice(TutorialNoticeKey::GetCellTransformData, query);
//     if (query->TargetTransformData()) ...   // unset: not on screen
//
// The proxy guards its grid: an index outside 0..3 or 0..24 sets nothing and reads false.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Patterns/Proxy.h"
#include "Platform/Scene/Transform.h"
#include "Project/Utils/API/TransformData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Project::UI::Game {

enum class TutorialNoticeKey : std::int32_t {
    UpdateTutorialStep = 0,    // TutorialStepNotice
    UpdateCardsTutorial = 1,   // none
    ShowTutorialArrow = 2,     // none
    ShowTutorialLine = 3,      // TutorialShowLineNotice
    ShowCellTooltipHelp = 4,   // TutorialStepNotice
    GetCardTransformData = 5,  // shared_ptr<TransformDataNotice>, answered in place
    GetCellTransformData = 6,  // shared_ptr<TransformDataNotice>, answered in place
};
BOOST_DESCRIBE_ENUM(TutorialNoticeKey, UpdateTutorialStep, UpdateCardsTutorial, ShowTutorialArrow,
                    ShowTutorialLine, ShowCellTooltipHelp, GetCardTransformData, GetCellTransformData)

enum class TutorialStepCode : std::int32_t {
    HideAll = -1,
    Lobby = 0,
    ChooseCards = 1,
    Cell = 2,
    Booster = 3,
    Bingo = 4,
    CellTooltipHelp = 5,
};
BOOST_DESCRIBE_ENUM(TutorialStepCode, HideAll, Lobby, ChooseCards, Cell, Booster, Bingo, CellTooltipHelp)

struct TutorialStepNotice {
    bool Show = false;
    TutorialStepCode StepCode = TutorialStepCode::HideAll;
    std::int32_t SubStepIndex = 0;
    Platform::Scene::Vector3 Position{};
    std::int64_t CardId = 0;
    std::int32_t CellId = 0;

    TutorialStepNotice() = default;
    explicit TutorialStepNotice(TutorialStepCode step) : StepCode(step) {}
    TutorialStepNotice(bool show, TutorialStepCode step) : Show(show), StepCode(step) {}
    TutorialStepNotice(bool show, TutorialStepCode step, Platform::Scene::Vector3 position)
        : Show(show), StepCode(step), Position(position) {}
    TutorialStepNotice(bool show, TutorialStepCode step, std::int32_t subStep,
                       Platform::Scene::Vector3 position)
        : Show(show), StepCode(step), SubStepIndex(subStep), Position(position) {}
    TutorialStepNotice(bool show, TutorialStepCode step, std::int64_t cardId, std::int32_t cellId)
        : Show(show), StepCode(step), CardId(cardId), CellId(cellId) {}
    TutorialStepNotice(bool show, TutorialStepCode step, std::int32_t subStep,
                       Platform::Scene::Vector3 position, std::int64_t cardId, std::int32_t cellId)
        : Show(show),
          StepCode(step),
          SubStepIndex(subStep),
          Position(position),
          CardId(cardId),
          CellId(cellId) {}

    friend bool operator==(const TutorialStepNotice&, const TutorialStepNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(TutorialStepNotice, (), (Show, StepCode, SubStepIndex, Position, CardId, CellId))

struct TutorialShowLineNotice {
    std::int64_t CardId = 0;
    std::int32_t BingoLineIndex = 0;  // the column 0..4, B I N G O

    TutorialShowLineNotice() = default;
    TutorialShowLineNotice(std::int64_t cardId, std::int32_t line) : CardId(cardId), BingoLineIndex(line) {}
    friend bool operator==(const TutorialShowLineNotice&, const TutorialShowLineNotice&) = default;
};
BOOST_DESCRIBE_STRUCT(TutorialShowLineNotice, (), (CardId, BingoLineIndex))

// Shared so the handler fills it during the send; only the target changes after construction.
class TransformDataNotice {
public:
    explicit TransformDataNotice(std::int64_t cardId) : _cardId(cardId) {}
    TransformDataNotice(std::int64_t cardId, std::int32_t cellId) : _cardId(cardId), _cellId(cellId) {}
    TransformDataNotice(std::int64_t cardId, std::int32_t cellId, Utils::TransformData target)
        : _cardId(cardId), _cellId(cellId), _target(target) {}

    std::int64_t CardId() const { return _cardId; }
    std::int32_t CellId() const { return _cellId; }
    const std::optional<Utils::TransformData>& TargetTransformData() const { return _target; }
    void SetTargetTransformData(std::optional<Utils::TransformData> target) { _target = target; }

private:
    std::int64_t _cardId = 0;
    std::int32_t _cellId = 0;
    std::optional<Utils::TransformData> _target;
};
using TransformDataNoticePtr = std::shared_ptr<TransformDataNotice>;

using TutorialMarks = std::array<std::array<bool, 25>, 4>;

// Registered exactly while the tutorial overlay is shown.
class TutorialProxy : public Quillon::Patterns::Proxy<TutorialMarks> {
public:
    static constexpr int kCards = 4;
    static constexpr int kCells = 25;

    void Reset() { Data = TutorialMarks{}; }
    // Outside the grid: a warning, nothing set.
    void SetCellMark(int cardIndex, int cellIndex, bool mark);
    // False outside the grid.
    bool IsCellMarked(int cardIndex, int cellIndex) const;

protected:
    void OnRegister() override {
        Proxy::OnRegister();
        Reset();
    }

private:
    static bool Inside(int cardIndex, int cellIndex) {
        return cardIndex >= 0 && cardIndex < kCards && cellIndex >= 0 && cellIndex < kCells;
    }
};

ENGINE_TRACKED(TutorialStepNotice)
ENGINE_TRACKED(TutorialShowLineNotice)

}  // namespace Project::UI::Game
