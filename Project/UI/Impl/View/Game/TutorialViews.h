#pragma once
// The game tutorial of a player who has never won a bingo: a hint in the lobby and on the
// choose-cards screen, and in the round an arrow at the cell of the last called number, tooltip
// marks on every drawn undaubed cell, the last number's column lit on each card without a bingo,
// a hint at the boosters and a pointer at a card whose bingo can be claimed.
//
// The overlay is the component Tutorial (TutorialMobile on the phone screen types) on the layer
// PrimaryOver. ShowTutorialCommand shows it and reports TutorialBegin; HideTutorialCommand hides
// it for good and reports TutorialComplete; each runs once a run (it unbinds itself). While the
// overlay is shown, its extension holds the TutorialProxy (the marked cells) and binds the two
// round commands, so other views learn whether the tutorial runs by asking for the proxy:
//
//     UpdateCardsTutorial       -> column lights, tooltip marks, the arrow to the last ball
//     ShowTutorialArrow         -> the arrow to the first drawn undaubed cell, or hidden
//
// The game UI's scene-shown step sends ShowTutorial, the hint steps and HideTutorial.
//
// Template "Components/Tutorial" (and "TutorialMobile"): behaviour "TutorialBehaviour" with the
// parts "steps" (its children, in step-code order from 0, each with "TutorialStepBehaviour"),
// "stepCellArrow" and "stepBingo". Nothing in it is a hit target: taps pass through the overlay.
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Framework/Patterns/Command.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"

#include <memory>
#include <vector>

namespace Engine::UI {
class SceneConfigBase;
}

namespace Project::UI::Game {

// One step of the overlay; shows or hides its object.
class TutorialStepBehaviour : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "TutorialStepBehaviour";
    void SetActive(bool active);
};

class TutorialBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "TutorialBehaviour";

    // Every step, then the arrow and the pointer, hidden.
    void HideSteps();
    // A step code without an entry does nothing.
    void SetActiveSimpleStep(TutorialStepCode step, bool active);
    void UpdateCellStep(bool active, Platform::Scene::Vector3 position);
    // Keeps the pointer's own depth; hiding it also hides the arrow.
    void UpdateBingoStep(bool active, Platform::Scene::Vector3 position);

    // Read by tests.
    const std::vector<std::shared_ptr<TutorialStepBehaviour>>& Steps() const { return _steps; }
    const std::shared_ptr<Platform::SceneObject>& CellArrow() const { return _stepCellArrow; }
    const std::shared_ptr<Platform::SceneObject>& BingoPointer() const { return _stepBingo; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Platform::SceneObject> _stepsRoot;
    std::vector<std::shared_ptr<TutorialStepBehaviour>> _steps;
    std::shared_ptr<Platform::SceneObject> _stepCellArrow;
    std::shared_ptr<Platform::SceneObject> _stepBingo;
};

template <class TBehaviour>
class TutorialMediator : public Engine::UI::UIComponentMediator<TBehaviour> {
public:
    TutorialMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : Engine::UI::UIComponentMediator<TBehaviour>(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;

private:
    void OnSceneHidden(const Engine::UI::SceneConfigBase* const& scene);
    void OnTutorialStepUpdated(const TutorialStepNotice& notice);
    void OnCellClicked(const GameUI::UpdateCellNotice& notice);
    void OnCheckBingoLines(const std::shared_ptr<BingoGame::CheckBingoNotice>& check);
    void OnBingoClicked(const std::shared_ptr<BingoGame::CheckBingoNotice>& check);
    void UpdateBingoState(std::int64_t cardId, bool show);
};

// New ball, cards created, cards moved: the column of the last ball lit on every card without a
// bingo, tooltips on its drawn undaubed unmarked cells, and the arrow to the last ball's cell
// (the last such card's when several hold it).
class UpdateCardsTutorialCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// After the player tapped the arrow's cell: the arrow moves to the first drawn undaubed cell of
// the cards without a bingo, or hides when there is none.
class ShowTutorialArrowAfterClickCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ShowTutorialCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class HideTutorialCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

template <class TBehaviour>
class TutorialExtension : public Engine::UI::UIComponentExtension<TutorialMediator<TBehaviour>> {
public:
    using Engine::UI::UIComponentExtension<TutorialMediator<TBehaviour>>::UIComponentExtension;

protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override {
        Engine::UI::UIComponentExtension<TutorialMediator<TBehaviour>>::BindCommands(table);
        table.BindCommand<ShowTutorialArrowAfterClickCommand>(TutorialNoticeKey::ShowTutorialArrow)
            .BindCommand<UpdateCardsTutorialCommand>(TutorialNoticeKey::UpdateCardsTutorial)
            .AddProxy<TutorialProxy>();
    }
};

}  // namespace Project::UI::Game
