#pragma once
// The phone's cards component: all four cards at a reduced scale, or two at a larger scale with
// a vertical swipe (or the page button) between the upper pair (slots 0, 1) and the lower pair
// (slots 2, 3); it also shifts the cards sideways while the buy-boosters scene is beside them.
// One page tween at a time (IsPageMoving); the sideways shift runs beside it. Every frame of a
// move copies the cards' place and scale into the kit element's custom start, so the kit's show
// and hide start from the current page.
#include "Project/Settings/API/ProjectSettingsData.h"
#include "Project/UI/Impl/View/Game/CardsViews.h"

namespace Project::UI::Game {

// The player's layout setting, as the game settings store it.
using CardsLayout = Settings::CardsLayout;
enum class CardsPosition : std::int32_t { Game = 0, GameBuyBoosters = 1 };

class CardsMobileBehaviour : public CardsBehaviour,
                             public Platform::UI::IBeginDragHandler,
                             public Platform::UI::IDragHandler {
public:
    static constexpr const char* UpAnimation = "UpAnimation";

    std::function<void()> ClearElementsAction;
    std::function<void()> RequestCardUpdateAction;

    bool IsTop() const { return _isTop; }
    bool IsCanMoveVertically() const { return _isCanMoveVertically; }
    void SetIsCanMoveVertically(bool value) { _isCanMoveVertically = value; }
    bool IsVerticalMovingAllowed() const {
        return _cardsCount >= 3 && _cardsLayout != CardsLayout::FourCards;
    }
    // A page tween runs (the mobile cards mediator waits on it).
    bool IsPageMoving() const { return _currentSequence != nullptr; }
    CardsLayout Layout() const { return _cardsLayout; }

    void SetPanelStateInitial(CardsPosition position, int cardsCount, CardsLayout layout);
    void ShowFourCards(std::function<void()> callback);
    void ShowTwoCards(std::function<void()> callback, double timeout);
    void UpdatePosition(CardsPosition position);
    void MoveVertical();
    void MoveVerticalFake();
    float GetXByPosition(CardsPosition position) const;
    void StartCheckMove(Platform::Scene::Vector2 position);
    void CheckMove(Platform::Scene::Vector2 position);
    void CleanSequence();

    // A swipe is measured from where it was pressed, so one long move turns the page as well.
    void OnBeginDrag(const Platform::UI::PointerEventData& data) override {
        StartCheckMove(data.pressPosition);
    }
    void OnDrag(const Platform::UI::PointerEventData& data) override { CheckMove(data.position); }
    void WireParts(const Platform::UI::PartBinder& parts) override;
    const SceneObjectPtr& CardsRect() const { return _transformCards; }
    const SceneObjectPtr& VerticalButton() const { return _verticalButtonObject; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshKitStart();
    void PinButton(float worldY);
    void FadeSlots(Platform::UI::Sequence& sequence, const std::vector<int>& slots, float alpha,
                   double duration, bool join);

    SceneObjectPtr _transformCards, _verticalButtonObject, _arrowUp, _arrowDown;
    std::shared_ptr<Platform::UI::Button> _verticalButton;
    std::shared_ptr<Platform::UI::Animator> _verticalAnimator;
    double _animMoveHorizontalDuration = 0.3, _animMoveVecticalDuration = 0.4,
           _animMoveVecticalFakeDuration = 0.3, _scaleDuration = 0.4;
    float _animMoveVecticalFakeDistance = 40;
    Platform::Scene::Vector2 _standardPosition{0, 0};
    float _standardScale = 1;
    std::pair<float, float> _horizontalMoveStates{0, 0}, _verticalMoveStates{0, 0};
    float _moveThreshold = 50;

    Platform::Scene::Vector2 _fourCardsPosition, _buttonDefaultPosition;
    float _fourCardsScale = 1;
    Platform::Scene::Vector2 _startDragPosition;
    bool _moveOccured = false, _isTop = true, _isCanMoveVertically = true;
    CardsPosition _currentPosition = CardsPosition::Game;
    Platform::UI::SequencePtr _currentSequence;
    Platform::UI::TweenPtr _horizontal;
    int _cardsCount = 0;
    CardsLayout _cardsLayout = CardsLayout::TwoCards;
    std::uint64_t _buttonListener = 0;
};

}  // namespace Project::UI::Game
