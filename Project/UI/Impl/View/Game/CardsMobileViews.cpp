/*
 * Moves the phone's card panel between a view of all four cards, a zoomed pair on an upper or
 * lower page, and a sideways place for the booster scene. Curves among the wired parts supply
 * distances and durations, Awake keeps the scene's own placement as the four-card state, and
 * SetPanelStateInitial chooses the start from these. Zooms and page moves share _currentSequence,
 * and a new one is refused while it is set; the sideways shift has its own tween and can run
 * beside a page move. A drag begins with StartCheckMove and is then judged by CheckMove, which
 * turns the page or bounces it.
 */
#include "Project/UI/Impl/View/Game/CardsMobileViews.h"

#include "Platform/UI/Core/UI.h"

namespace Project::UI::Game {

namespace Tweens = Platform::UI::Tweens;
using Platform::Scene::Ease;
using Platform::Scene::Vector2;

namespace {
// The initializer exists for its side effect: it registers the behaviour under its name during
// static initialization. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<CardsMobileBehaviour>("CardsMobileBehaviour");
    return true;
}();

// Moves one axis of the anchored position, leaving the other to whatever else moves it.
Platform::UI::TweenPtr AnchorMoveAxis(Platform::SceneObject& object, bool vertical, float to,
                                      double duration) {
    // Held weakly so the tween neither keeps the rectangle alive nor touches it after it is gone;
    // the getter then yields 0 and the setter does nothing.
    std::weak_ptr<Platform::Scene::RectTransform> weak = Platform::UI::RectOf(object);
    auto tween = Tweens::To(
        object.GetEngine(),
        [weak, vertical] {
            auto rect = weak.lock();
            return rect ? (vertical ? rect->AnchoredPosition().y : rect->AnchoredPosition().x) : 0.0f;
        },
        [weak, vertical](float value) {
            auto rect = weak.lock();
            if (!rect) return;
            // The position is read afresh on each step and only one coordinate replaced. A page
            // move and a sideways shift can therefore run together without undoing each other.
            auto at = rect->AnchoredPosition();
            (vertical ? at.y : at.x) = value;
            rect->SetAnchoredPosition(at);
        },
        to, duration);
    tween->SetTarget(object.shared_from_this());
    return tween;
}

// Reads one key's value as a plain setting. The fallback covers both a missing curve and one with
// too few keys: asking for key 1 of a one-key curve returns the fallback.
float CurveValue(const std::optional<Platform::Scene::AnimationCurve>& curve, std::size_t key,
                 float fallback) {
    if (!curve || curve->Keys().size() <= key) return fallback;
    return curve->Keys()[key].value;
}
}  // namespace

// Most members pass their present value as the fallback, so a missing curve leaves the default in
// place. The two move-state pairs fall back to 0 instead.
void CardsMobileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    CardsBehaviour::WireParts(parts);
    _transformCards = parts.Object("Cards");
    _verticalButtonObject = parts.Object("VerticalButton");
    _verticalButton = parts.Get<Platform::UI::Button>("VerticalButton");
    _verticalAnimator = parts.Get<Platform::UI::Animator>("VerticalButton");
    _arrowUp = parts.Object("ArrowUp");
    _arrowDown = parts.Object("ArrowDown");
    _animMoveHorizontalDuration = CurveDuration(parts.Curve("MoveHorizontal"), _animMoveHorizontalDuration);
    _animMoveVecticalDuration = CurveDuration(parts.Curve("MoveVertical"), _animMoveVecticalDuration);
    _animMoveVecticalFakeDuration =
        CurveDuration(parts.Curve("MoveVerticalFake"), _animMoveVecticalFakeDuration);
    _scaleDuration = CurveDuration(parts.Curve("PageScale"), _scaleDuration);
    _animMoveVecticalFakeDistance = CurveValue(parts.Curve("FakeDistance"), 0, _animMoveVecticalFakeDistance);
    _standardScale = CurveValue(parts.Curve("StandardScale"), 0, _standardScale);
    _standardPosition.y = CurveValue(parts.Curve("StandardY"), 0, _standardPosition.y);
    const auto horizontal = parts.Curve("HorizontalMoveStates");
    _horizontalMoveStates = {CurveValue(horizontal, 0, 0), CurveValue(horizontal, 1, 0)};
    const auto vertical = parts.Curve("VerticalMoveStates");
    // The first value is the height of the upper page and the second that of the lower one.
    _verticalMoveStates = {CurveValue(vertical, 0, 0), CurveValue(vertical, 1, 0)};
    _moveThreshold = CurveValue(parts.Curve("MoveThreshold"), 0, _moveThreshold);
}

// Records the placement found in the scene as the four-card state, so it has to run before
// anything moves the panel. SetPanelStateInitial and ShowFourCards both return to these values.
// Only the x scale is kept, and it is later applied to both x and y.
void CardsMobileBehaviour::Awake() {
    CardsBehaviour::Awake();
    if (_transformCards) {
        auto rect = Platform::UI::RectOf(*_transformCards);
        _fourCardsPosition = rect->AnchoredPosition();
        _fourCardsScale = rect->LocalScale.x;
    }
    if (_verticalButtonObject) {
        _buttonDefaultPosition = Platform::UI::RectOf(*_verticalButtonObject)->AnchoredPosition();
        // Stays hidden until ShowTwoCards completes and finds vertical moves allowed.
        _verticalButtonObject->SetActive(false);
    }
    // The page button turns the page (no other control calls MoveVertical).
    if (_verticalButton) _buttonListener = _verticalButton->AddClickListener([this] { MoveVertical(); });
}

// The pair is stored with the booster scene first and the normal game second. The final return
// only serves a value outside the two enumerators.
float CardsMobileBehaviour::GetXByPosition(CardsPosition position) const {
    switch (position) {
        case CardsPosition::Game:
            return _horizontalMoveStates.second;
        case CardsPosition::GameBuyBoosters:
            return _horizontalMoveStates.first;
    }
    return 0;
}

// Copies the panel's present position and scale into the UI element's custom start, so that a show
// by the kit begins where the panel is. The tweens call it on each update to keep that start in
// step with the movement.
void CardsMobileBehaviour::RefreshKitStart() {
    const auto& element = UiElement();
    if (!element || !_transformCards) return;
    auto rect = Platform::UI::RectOf(*_transformCards);
    element->UseCustomStartPosition = true;
    element->CustomStartPosition = rect->AnchoredPosition();
    element->UseCustomStartScale = true;
    element->CustomStartScale = rect->LocalScale;
}

// Places the panel at once, without a tween. More than two cards start in the four-card state even
// if the layout is TwoCards; the mediator asks for the zoom once the cards are created. Two cards
// or fewer start at the standard scale straight away.
void CardsMobileBehaviour::SetPanelStateInitial(CardsPosition position, int cardsCount, CardsLayout layout) {
    _currentPosition = position;
    _cardsCount = cardsCount;
    _cardsLayout = layout;
    const float x = GetXByPosition(position);
    // Both resting places share the same x, so zooming in or out does not shift the panel to the
    // other scene's column.
    _standardPosition.x = x;
    _fourCardsPosition.x = x;
    if (_transformCards) {
        auto rect = Platform::UI::RectOf(*_transformCards);
        if (cardsCount > 2) {
            rect->SetAnchoredPosition({x, _fourCardsPosition.y});
            rect->SetLocalScale({_fourCardsScale, _fourCardsScale, 1});
        } else {
            rect->SetAnchoredPosition({x, _standardPosition.y});
            rect->SetLocalScale({_standardScale, _standardScale, 1});
        }
    }
    _isCanMoveVertically = IsVerticalMovingAllowed();
    RefreshKitStart();
}

// Slots without an object or a CanvasGroup are skipped. With join, the fades run beside the tween
// added last, and so wait for any interval before it; without join they start at time 0 of the
// sequence.
void CardsMobileBehaviour::FadeSlots(Platform::UI::Sequence& sequence, const std::vector<int>& slots,
                                     float alpha, double duration, bool join) {
    for (int slot : slots) {
        auto object = SlotObject(slot);
        auto group = object ? object->GetComponent<Platform::UI::CanvasGroup>() : nullptr;
        if (!group) continue;
        auto fade = Tweens::FadeTo(*group, alpha, duration);
        if (join)
            sequence.Join(fade);
        else
            sequence.Insert(0, fade);
    }
}

// The layout is stored and paging switched off even when the zoom itself is refused. On such an
// early return the callback is not run, so a caller that depends on it must first wait for the
// running move, as the mediator's scaling step does.
void CardsMobileBehaviour::ShowFourCards(std::function<void()> callback) {
    _cardsLayout = CardsLayout::FourCards;
    if (_verticalButtonObject) _verticalButtonObject->SetActive(false);
    _isCanMoveVertically = false;
    if (_currentSequence || !_transformCards || !GetEngine()) return;
    _fourCardsPosition.x = GetXByPosition(_currentPosition);
    auto rect = Platform::UI::RectOf(*_transformCards);
    _currentSequence = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    auto move = Tweens::AnchorMoveTo(*rect, _fourCardsPosition, _scaleDuration);
    move->SetEase(Ease::OutCubic);
    auto scale = Tweens::ScaleTo(*rect, {_fourCardsScale, _fourCardsScale, 1}, _scaleDuration);
    scale->SetEase(Ease::OutCubic);
    _currentSequence->Append(move).Join(scale);
    // All four slots go to full alpha because a page move or the two-card zoom may have faded a
    // pair out.
    FadeSlots(*_currentSequence, {0, 1, 2, 3}, 1.0f, _scaleDuration, false);
    _currentSequence->OnUpdate([this] { RefreshKitStart(); });
    _currentSequence->OnComplete([this, callback = std::move(callback)] {
        // The next two-card view starts from the upper page, whichever page was showing before.
        // The button returns to its place from Awake because page moves rewrite its position.
        _isTop = true;
        if (_verticalButtonObject)
            Platform::UI::RectOf(*_verticalButtonObject)->SetAnchoredPosition(_buttonDefaultPosition);
        _isCanMoveVertically = false;
        // The callback runs while _currentSequence is still set, so a zoom or page move requested
        // from inside it would be refused.
        if (callback) callback();
        CleanSequence();
    });
}

// Paging is off from the call until the zoom completes, the waiting time included. A timeout of
// 1.4 puts the completion at 1.4 plus _scaleDuration; a timeout of 0 starts the zoom at once. As
// with ShowFourCards, a refused request does not run the callback.
void CardsMobileBehaviour::ShowTwoCards(std::function<void()> callback, double timeout) {
    _cardsLayout = CardsLayout::TwoCards;
    _isCanMoveVertically = false;
    if (_currentSequence || !_transformCards || !GetEngine()) return;
    _standardPosition.x = GetXByPosition(_currentPosition);
    auto rect = Platform::UI::RectOf(*_transformCards);
    _currentSequence = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    _currentSequence->AppendInterval(timeout);
    auto move = Tweens::AnchorMoveTo(*rect, _standardPosition, _scaleDuration);
    move->SetEase(Ease::InCubic);
    auto scale = Tweens::ScaleTo(*rect, {_standardScale, _standardScale, 1}, _scaleDuration);
    scale->SetEase(Ease::InCubic);
    _currentSequence->Append(move).Join(scale);
    // Joined to the scale tween, so slots 2 and 3 stay visible through the interval and fade only
    // while the panel zooms in.
    FadeSlots(*_currentSequence, {2, 3}, 0.0f, _scaleDuration, true);
    _currentSequence->OnUpdate([this] { RefreshKitStart(); });
    _currentSequence->OnComplete([this, callback = std::move(callback)] {
        // The button's visibility follows the same result as the paging flag, so it does not
        // appear when a press would be ignored.
        _isCanMoveVertically = IsVerticalMovingAllowed();
        if (_verticalButtonObject) _verticalButtonObject->SetActive(_isCanMoveVertically);
        if (callback) callback();
        CleanSequence();
    });
}

// The position is stored even without a cards object, and later zooms take their x from it. Unlike
// the vertical moves, the shift does not check _currentSequence.
void CardsMobileBehaviour::UpdatePosition(CardsPosition position) {
    _currentPosition = position;
    if (ClearElementsAction) ClearElementsAction();
    if (!_transformCards) return;
    auto rect = Platform::UI::RectOf(*_transformCards);
    // The earlier shift is stopped first, so that two tweens do not pull x towards different
    // places when scenes change quickly.
    if (_horizontal) _horizontal->Kill(false);
    _horizontal =
        AnchorMoveAxis(*_transformCards, false, GetXByPosition(position), _animMoveHorizontalDuration);
    _horizontal->SetEase(Ease::InOutCubic);
    _horizontal->OnUpdate([this] { RefreshKitStart(); });
    _horizontal->OnComplete([this] {
        _horizontal = nullptr;
        if (RequestCardUpdateAction) RequestCardUpdateAction();
    });
}

// Sets only the world height and keeps the other coordinates. Called on each update of a page
// move, it holds the button still on screen while the panel slides.
void CardsMobileBehaviour::PinButton(float worldY) {
    if (!_verticalButtonObject) return;
    auto rect = Platform::UI::RectOf(*_verticalButtonObject);
    auto at = rect->Position();
    at.y = worldY;
    rect->SetPosition(at);
}

// Turns to the other page. _isTop flips before the targets are chosen, so the rest of the method
// reads it as the page being moved to. Leaving the upper page makes it false: the panel heads for
// the second move state, slots 0 and 1 fade to 0, and slots 2 and 3 fade to 1.
void CardsMobileBehaviour::MoveVertical() {
    if (!_isCanMoveVertically || _currentSequence || !_transformCards || !GetEngine()) return;
    if (ClearElementsAction) ClearElementsAction();
    // Taken before the panel starts to move, since this is the height the button is pinned to.
    const float buttonY =
        _verticalButtonObject ? Platform::UI::RectOf(*_verticalButtonObject)->Position().y : 0;
    _isTop = !_isTop;
    if (_verticalAnimator) _verticalAnimator->SetBool(UpAnimation, !_isTop);
    if (_arrowDown) _arrowDown->SetActive(_isTop);
    if (_arrowUp) _arrowUp->SetActive(!_isTop);
    auto rect = Platform::UI::RectOf(*_transformCards);
    _currentSequence = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    const float y = _isTop ? _verticalMoveStates.first : _verticalMoveStates.second;
    auto move = AnchorMoveAxis(*_transformCards, true, y, _animMoveVecticalDuration);
    move->SetEase(Ease::OutCubic);
    _currentSequence->Append(move);
    // The fades start with the slide but last half as long, so the new pair is fully visible by
    // the middle of the move.
    const double half = _animMoveVecticalDuration / 2;
    for (int slot : {0, 1, 2, 3}) {
        auto object = SlotObject(slot);
        auto group = object ? object->GetComponent<Platform::UI::CanvasGroup>() : nullptr;
        if (!group) continue;
        const bool upper = slot < 2;
        auto fade = Tweens::FadeTo(*group, upper == _isTop ? 1.0f : 0.0f, half);
        fade->SetEase(Ease::Linear);
        _currentSequence->Insert(0, fade);
    }
    _currentSequence->OnUpdate([this, buttonY] {
        RefreshKitStart();
        PinButton(buttonY);
    });
    _currentSequence->OnComplete([this] {
        if (RequestCardUpdateAction) RequestCardUpdateAction();
        CleanSequence();
    });
}

// Shows that there is no page further that way: the panel goes a little off its page and returns,
// with _isTop unchanged. For a top page at 100 and a distance of 30 it travels to 70 and back to
// 100, each leg taking half the duration.
void CardsMobileBehaviour::MoveVerticalFake() {
    if (!_isCanMoveVertically || _currentSequence || !_transformCards || !GetEngine()) return;
    if (ClearElementsAction) ClearElementsAction();
    const float buttonY =
        _verticalButtonObject ? Platform::UI::RectOf(*_verticalButtonObject)->Position().y : 0;
    auto rect = Platform::UI::RectOf(*_transformCards);
    const float page = _isTop ? _verticalMoveStates.first : _verticalMoveStates.second;
    const float away = _isTop ? page - _animMoveVecticalFakeDistance : page + _animMoveVecticalFakeDistance;
    _currentSequence = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    auto out = AnchorMoveAxis(*_transformCards, true, away, _animMoveVecticalFakeDuration / 2);
    out->SetEase(Ease::OutCubic);
    auto back = AnchorMoveAxis(*_transformCards, true, page, _animMoveVecticalFakeDuration / 2);
    back->SetEase(Ease::InCubic);
    _currentSequence->Append(out).Append(back);
    _currentSequence->OnUpdate([this, buttonY] {
        RefreshKitStart();
        PinButton(buttonY);
    });
    _currentSequence->OnComplete([this] {
        if (RequestCardUpdateAction) RequestCardUpdateAction();
        CleanSequence();
    });
}

// Must be called at the start of each drag; it sets the origin for CheckMove and allows one new
// move.
void CardsMobileBehaviour::StartCheckMove(Vector2 position) {
    _startDragPosition = position;
    _moveOccured = false;
}

// Distance is measured from the drag's start, not from the last call. With a threshold of 50, a
// start at 200 and a finger at 260, dy is 60: the upper page turns, while the lower one only
// bounces. Exactly 50 does nothing.
void CardsMobileBehaviour::CheckMove(Vector2 position) {
    if (_moveOccured) return;
    const float dy = position.y - _startDragPosition.y;
    if (dy > _moveThreshold) {
        if (_isTop)
            MoveVertical();
        else
            MoveVerticalFake();
        // Set even if the move was refused, so one drag makes at most one attempt and cannot turn
        // the page back and forth.
        _moveOccured = true;
    }
    if (dy < -_moveThreshold) {
        if (_isTop)
            MoveVerticalFake();
        else
            MoveVertical();
        _moveOccured = true;
    }
}

// A null _currentSequence is what lets the next zoom or page move start. Completion handlers call
// this last; OnDestroy uses it to stop a sequence that is still running.
void CardsMobileBehaviour::CleanSequence() {
    if (_currentSequence && _currentSequence->IsActive() && !_currentSequence->IsComplete())
        _currentSequence->Kill(false);
    _currentSequence = nullptr;
}

// The click listener and the tween handlers capture a plain this pointer, so they are removed or
// stopped before the base class is torn down.
void CardsMobileBehaviour::OnDestroy() {
    if (_verticalButton && _buttonListener) _verticalButton->RemoveClickListener(_buttonListener);
    CleanSequence();
    if (_horizontal) _horizontal->Kill(false);
    _horizontal = nullptr;
    ClearElementsAction = nullptr;
    RequestCardUpdateAction = nullptr;
    CardsBehaviour::OnDestroy();
}

}  // namespace Project::UI::Game
