/*
 * Turns room state into a strip of ball objects with the newest at the start slot, plus a counter
 * of bingos left in the round. The mediator remembers the numbers it has taken in, builds a ball
 * for each unseen one and hands the batch to the strip. The strip hooks up the callbacks that link
 * neighbouring balls, then runs the mediator's callback, which asks for the layout. Balls already
 * visible slide one way to make room, and the start of that slide reveals the new ones. Balls
 * pushed past the slot limit fade out, and the end of the fade removes them from the strip.
 */
#include "Project/UI/Impl/View/Game/BallsViews.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/UI/Impl/View/Game/CardViews.h"
#include "Project/UI/Impl/View/Game/TutorialNotices.h"

#include <algorithm>

namespace Project::UI::Game {

using Engine::Utils::Log;
namespace Tweens = Platform::UI::Tweens;

namespace {
// Runs during static initialisation, so the behaviours can be found by name before any template
// asks for them. The bool exists just to give the lambda something to initialise.
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<BallBehaviour>("BallBehaviour");
    registry.Register<BallsBehaviour>("BallsBehaviour");
    registry.Register<BallsMobileBehaviour>("BallsMobileBehaviour");
    registry.Register<BingoLeftBehaviour>("BingoLeftBehaviour");
    registry.Register<BingoLeftMobileBehaviour>("BingoLeftMobileBehaviour");
    return true;
}();

// Narrows to a single byte, which is valid UTF-8 up to 0x7F; a letter above that would come out
// broken.
std::string Utf8(char16_t letter) {
    // The five letters are ASCII.
    return std::string(1, static_cast<char>(letter));
}

// An empty curve leaves the tween's own default easing in place.
void Eased(const Platform::UI::TweenPtr& tween, const Platform::Scene::AnimationCurve& curve) {
    if (!curve.Empty()) tween->SetEase(curve);
}
}  // namespace

// ---- BallBehaviour ----

void BallBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _txtTitle = parts.Get<Platform::UI::Text>("txtTitle");
    _txtNumber = parts.Get<Platform::UI::Text>("txtNumber");
    _imgColored = parts.Get<Platform::UI::Image>("imgColored");
    _imgBackground = parts.Get<Platform::UI::Image>("imgBackground");
    _transform = Platform::UI::RectOf(parts.Self());
    // One curve carries two settings: its length becomes the duration and its normalised shape the
    // easing. Without a curve the easing member keeps its earlier value. AppearDelay passes null
    // because a wait has a length but no shape.
    auto read = [&](const char* name, double& duration, Platform::Scene::AnimationCurve* ease) {
        auto curve = parts.Curve(name);
        duration = CurveDuration(curve, duration);
        if (curve && ease) *ease = Normalized(*curve);
    };
    read("Appear", AppearDuration, &AppearCurve);
    read("Disappear", DisappearDuration, &DisappearCurve);
    read("Move", MoveDuration, &MoveCurve);
    read("AppearDelay", AppearDelay, nullptr);
}

// Call once before Show. A null config still gives a usable ball: the title is emptied and the
// coloured image keeps the template's colour.
void BallBehaviour::InitBehaviour(int number, const BingoConfig* config) {
    if (_txtNumber) _txtNumber->SetText(std::to_string(number));
    if (config) {
        if (_txtTitle) _txtTitle->SetText(Utf8(config->Letter()));
        if (_imgColored) _imgColored->SetColor(config->Color().Color());
    } else {
        Log::Warn("Ball {0} is outside 1..75; it shows without a letter", number);
        if (_txtTitle) _txtTitle->SetText("");
    }
    // Taken while the scale is still the template's, since Show sets it to zero and later grows
    // back to this value. Hide also derives its end scale from it.
    if (_transform) _scale = _transform->LocalScale;
    // The active flag doubles as the "already shown" mark read by IsShownBall, so a new ball must
    // start inactive.
    if (Object()) Object()->SetActive(false);
}

bool BallBehaviour::IsShownBall() const {
    return Object() && Object()->IsActiveSelf();
}

void BallBehaviour::Show() {
    if (!Object() || !_transform) return;
    Object()->SetActive(true);
    // Zeroed at once and not by the tween, otherwise the ball would stand at full size during
    // AppearDelay.
    _transform->SetLocalScale({0, 0, 0});
    auto tween = Tweens::ScaleTo(*_transform, _scale, AppearDuration);
    tween->SetDelay(AppearDelay);
    Eased(tween, AppearCurve);
    _tweens.push_back(tween);
}

void BallBehaviour::SetPosition(Platform::Scene::Vector2 position) {
    if (_transform) _transform->SetAnchoredPosition(position);
}

void BallBehaviour::MoveToPosition(Platform::Scene::Vector2 position, double delay) {
    if (!_transform) return;
    auto tween = Tweens::AnchorMoveTo(*_transform, position, MoveDuration);
    tween->SetDelay(delay);
    Eased(tween, MoveCurve);
    // The hook is attached if an action exists at this moment, so the action must be set before
    // the move is requested. It is tested again when the tween plays, because it may have been
    // cleared in between.
    if (MovementStartedAction) {
        std::weak_ptr<BallBehaviour> self = std::static_pointer_cast<BallBehaviour>(shared_from_this());
        tween->OnPlay([self] {
            if (auto ball = self.lock(); ball && ball->MovementStartedAction) ball->MovementStartedAction();
        });
    }
    _tweens.push_back(tween);
}

// Position and size share the duration and delay, so they finish together, though the size uses a
// fixed easing and the position the Move curve. The size part matters for a ball that was
// enlarged, as on mobile.
void BallBehaviour::MoveToPositionWithScale(Platform::Scene::Vector2 position, Platform::Scene::Vector2 size,
                                            double delay) {
    MoveToPosition(position, delay);
    if (!_transform) return;
    auto tween = Tweens::SizeTo(*_transform, size, MoveDuration);
    tween->SetDelay(delay);
    tween->SetEase(Platform::Scene::Ease::OutExpo);
    _tweens.push_back(tween);
}

void BallBehaviour::Hide(double delay) {
    if (!_transform) return;
    auto scale = Tweens::ScaleTo(*_transform, _scale * 0.5f, DisappearDuration);
    scale->SetDelay(delay);
    Eased(scale, DisappearCurve);
    std::weak_ptr<BallBehaviour> self = std::static_pointer_cast<BallBehaviour>(shared_from_this());
    // Completion hangs on the scale tween alone. The fades below run with the same delay and
    // duration, so one callback marks the end of the whole effect instead of one per graphic.
    scale->OnComplete([self] {
        if (auto ball = self.lock(); ball && ball->HideFinishedAction) ball->HideFinishedAction();
    });
    _tweens.push_back(scale);
    for (Platform::UI::Graphic* graphic : {static_cast<Platform::UI::Graphic*>(_imgColored.get()),
                                           static_cast<Platform::UI::Graphic*>(_imgBackground.get()),
                                           static_cast<Platform::UI::Graphic*>(_txtNumber.get()),
                                           static_cast<Platform::UI::Graphic*>(_txtTitle.get())}) {
        if (!graphic) continue;
        auto fade = Tweens::FadeTo(*graphic, 0.0f, DisappearDuration);
        fade->SetDelay(delay);
        Eased(fade, DisappearCurve);
        _tweens.push_back(fade);
    }
}

void BallBehaviour::CleanTweens() {
    // The list is emptied before the kills, so anything that runs during a kill finds no tweens
    // left to handle twice.
    auto tweens = std::move(_tweens);
    _tweens.clear();
    for (auto& tween : tweens)
        if (tween) tween->Kill(false);
}

void BallBehaviour::OnDestroy() {
    // Actions go first, so a tween that ends during the teardown cannot call back into the strip.
    MovementStartedAction = nullptr;
    HideFinishedAction = nullptr;
    CleanTweens();
}

// ---- BingoLeftBehaviour ----

void BingoLeftBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _locParamsBingosLeft = parts.Get<Platform::UI::Localize>("txtBingosLeft");
    _bingosLeftAnimator = parts.Get<Platform::UI::Animator>(".");
}

// A repeated count returns early and does not replay the animation. A new count triggers the
// animator at once, while the text follows a second later through ApplyLater.
void BingoLeftBehaviour::UpdateBingosCounter(int count) {
    if (count == _bingosLeftCount) return;
    _bingosLeftCount = count;
    // Stops the previous delayed write. If the count goes 5, 4, 3 within a second, just 3 is
    // written. It also matters before hiding, since ApplyLater would switch the object on again.
    if (_pending) StopRoutine(_pending);
    _pending = {};
    if (count <= 0) {
        if (Object()) Object()->SetActive(false);
        return;
    }
    if (Object()) Object()->SetActive(true);
    if (_bingosLeftAnimator) _bingosLeftAnimator->SetTrigger("Activate");
    _pending = StartRoutine(ApplyLater());
}

Platform::Routine BingoLeftBehaviour::ApplyLater() {
    co_await Platform::WaitSeconds{1.0};
    // Forgets the routine that is now finishing, so the next update does not try to stop it.
    _pending = {};
    if (Object()) Object()->SetActive(true);
    ApplyValue();
}

void BingoLeftBehaviour::ApplyValue() {
    // Reads the member rather than a value captured at the start, so the text shows the current
    // count.
    if (_locParamsBingosLeft) _locParamsBingosLeft->SetParameter("AMOUNT", std::to_string(_bingosLeftCount));
}

void BingoLeftMobileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    BingoLeftBehaviour::WireParts(parts);
    _txtBingosLeft = parts.Get<Platform::UI::Text>("txtBingosLeft");
}

void BingoLeftMobileBehaviour::ApplyValue() {
    // With its term the phone's counter reads as the desktop's ("3 bingos left"); a bare
    // number is left only for a template whose text carries no term.
    if (_locParamsBingosLeft)
        BingoLeftBehaviour::ApplyValue();
    else if (_txtBingosLeft)
        _txtBingosLeft->SetText(std::to_string(_bingosLeftCount));
}

// ---- BallsBehaviour ----

void BallsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    if (auto object = parts.Object("TransformStart")) _transformStart = Platform::UI::RectOf(*object);
    _bingoLeftObject = parts.Object("BingoLeft");
    if (auto slots = parts.Curve("MaxBalls"); slots && !slots->Empty())
        _maxBalls = std::max(1, static_cast<int>(slots->Keys().front().value));
}

void BallsBehaviour::UpdateBehaviour(const std::vector<std::shared_ptr<BallBehaviour>>& added,
                                     const std::function<void()>& callback) {
    for (const auto& ball : added) {
        _ballsBehaviours.push_back(ball);
        // Weak, because the ball owns this action and a strong pointer would keep the ball alive
        // through itself. The raw `this` relies on ClearBalls, which OnDestroy calls, clearing the
        // actions of balls still listed.
        std::weak_ptr<BallBehaviour> weak = ball;
        ball->HideFinishedAction = [this, weak] {
            auto done = weak.lock();
            if (!done) return;
            std::erase(_ballsBehaviours, done);
            done->CleanTweens();
            if (done->Object()) done->Object()->Destroy();
        };
    }
    if (!_ballsBehaviours.empty()) {
        std::weak_ptr<BallBehaviour> newest = _ballsBehaviours.back();
        // Fires on the next update, not this one: a hidden newest ball is merely placed, and
        // starts moving when a later ball pushes it. At that point it shows the balls still
        // hidden, then clears itself so it acts once.
        _ballsBehaviours.back()->MovementStartedAction = [this, newest] {
            for (const auto& ball : _ballsBehaviours)
                if (!ball->IsShownBall()) ball->Show();
            if (auto ball = newest.lock()) ball->MovementStartedAction = nullptr;
        };
    }
    // Last, because the callback may start moves, and those look for MovementStartedAction when
    // they are created.
    if (callback) callback();
}

void BallsBehaviour::UpdateBallBehaviours() {
    if (!_transformStart) return;
    // Worked out before the loop. With nothing visible, no move will start to reveal the new
    // balls, so they are shown directly at the end.
    const bool firstFill = std::none_of(_ballsBehaviours.begin(), _ballsBehaviours.end(),
                                        [](const auto& ball) { return ball->IsShownBall(); });
    const auto start = _transformStart->AnchoredPosition();
    const auto size = _transformStart->Size();
    const auto balls = _ballsBehaviours;  // a hide may end and shorten the list meanwhile
    const auto count = static_cast<int>(balls.size());
    for (int i = 0; i < count; ++i) {
        const auto& ball = balls[static_cast<std::size_t>(i)];
        // Distance from the newest ball, which sits at the end of the list. With three balls,
        // start.x 100 and width 50, the oldest gets k 2 and x 200, the middle one 150 and the
        // newest 100.
        const int k = count - 1 - i;
        const Platform::Scene::Vector2 slot{start.x + static_cast<float>(k) * size.x, start.y};
        const double delay = k * kSlotDelay;
        if (ball->IsShownBall()) {
            ball->MoveToPositionWithScale(slot, size, delay);
            // Slots 0 to _maxBalls - 1 stay. With a limit of 5 and six balls, the oldest has k 5,
            // so it slides on to the sixth place while fading.
            if (k >= _maxBalls) ball->Hide(delay);
        } else {
            ball->SetPosition(slot);
        }
    }
    if (firstFill)
        for (const auto& ball : balls) ball->Show();
}

void BallsBehaviour::ClearBalls() {
    auto balls = std::move(_ballsBehaviours);
    _ballsBehaviours.clear();
    for (auto& ball : balls) {
        // Both actions capture the strip, so they are dropped before the tweens are killed and the
        // object destroyed.
        ball->MovementStartedAction = nullptr;
        ball->HideFinishedAction = nullptr;
        ball->CleanTweens();
        if (ball->Object()) ball->Object()->Destroy();
    }
}

BingoLeftBehaviour* BallsBehaviour::BingoLeft() const {
    return _bingoLeftObject ? _bingoLeftObject->GetComponent<BingoLeftBehaviour>().get() : nullptr;
}

void BallsBehaviour::UpdateBingosCounter(int count) {
    if (auto* counter = BingoLeft()) counter->UpdateBingosCounter(count);
}

void BallsBehaviour::OnDestroy() {
    ClearBalls();
    VeltraUIComponentBehaviour::OnDestroy();
}

void BallsMobileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    BallsBehaviour::WireParts(parts);
    if (auto object = parts.Object("TransformStartBig")) _transformStartBig = Platform::UI::RectOf(*object);
}

// The base call comes first because its callback lays out the strip and puts the newest ball in
// the normal slot; the enlarged place and size then override that. The next layout shrinks the
// ball as it moves along.
void BallsMobileBehaviour::UpdateBehaviour(const std::vector<std::shared_ptr<BallBehaviour>>& added,
                                           const std::function<void()>& callback) {
    BallsBehaviour::UpdateBehaviour(added, callback);
    if (added.empty() || !_transformStartBig) return;
    const auto& newest = added.back();
    if (!newest->Rect()) return;
    newest->SetPosition(_transformStartBig->AnchoredPosition());
    newest->Rect()->SetSize(_transformStartBig->Size());
}

// ---- BallsMediator ----

void BallsMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(BingoGame::BingoGameNoticeKey::RoomStateUpdated, &BallsMediator::OnRoomStateUpdated)
        .Add(BingoGame::PreRewardsNoticeKey::ShowRoundOver, &BallsMediator::OnRoundOverShown);
}

void BallsMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    // Numbers remembered from an earlier registration would otherwise be skipped as already shown.
    _balls.clear();
    if (auto* view = Behaviour(); view && view->BingoLeft()) view->UpdateBingosCounter(0);
    Show();
}

void BallsMediator::OnRemove() {
    if (auto* view = Behaviour()) view->ClearBalls();
    _balls.clear();
    UIComponentMediator::OnRemove();
}

void BallsMediator::OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data) {
    if (data) UpdateBehaviour(*data);
}

void BallsMediator::OnRoundOverShown() {
    if (auto* view = Behaviour()) view->UpdateBingosCounter(0);
}

// Returns a hidden ball parented to the strip's object, or null if the view, the template or its
// BallBehaviour is absent. An object without the behaviour is destroyed so it does not linger in
// the scene.
std::shared_ptr<BallBehaviour> BallsMediator::LoadBall(int number) {
    auto* view = Behaviour();
    if (!view || !view->Object()) return nullptr;
    auto object = CreateFromTemplate([this](const auto* asset) { return TryGetTemplate(asset); },
                                     Assets::GameAssetConfig::Ball(), *view->Object());
    auto ball = object ? object->GetComponent<BallBehaviour>() : nullptr;
    if (!ball) {
        if (object) object->Destroy();
        return nullptr;
    }
    ball->InitBehaviour(number, BingoConfig::Get(number));
    return ball;
}

void BallsMediator::UpdateBehaviour(const BingoGame::RoomStateData& data) {
    auto* view = Behaviour();
    if (!view) return;
    std::vector<std::shared_ptr<BallBehaviour>> added;
    if (data.DroppedBalls) {
        const auto& dropped = *data.DroppedBalls;
        const auto max = static_cast<std::size_t>(std::max(0, view->MaximumBalls()));
        // Looks at the last `max` numbers, so joining with 20 balls dropped and 5 slots starts at
        // index 15. The size is compared first because the unsigned subtraction would wrap for a
        // shorter list.
        for (std::size_t i = dropped.size() > max ? dropped.size() - max : 0; i < dropped.size(); ++i) {
            const int number = dropped[i];
            if (std::find(_balls.begin(), _balls.end(), number) != _balls.end()) continue;
            // Recorded before loading, so a ball whose template fails is not tried again on later
            // updates.
            _balls.push_back(number);
            if (auto ball = LoadBall(number)) added.push_back(std::move(ball));
        }
    }
    const bool anyNew = !added.empty();
    view->UpdateBehaviour(added, [this, anyNew] {
        // Room updates also arrive without new balls; these must not replay the voice or restart
        // the moves.
        if (!anyNew) return;
        SendNotice(TutorialNoticeKey::UpdateCardsTutorial);
        // One voice per update, for the latest number recorded, even when several balls were
        // added. A new ball implies a recorded number, so back() has an element.
        SendNotice(Engine::Audio::AudioNoticeKey::Request,
                   Engine::Audio::RequestAudioNotice(Audio::BallVoiceConfig::Get(_balls.back()), 0));
        if (auto* strip = Behaviour()) strip->UpdateBallBehaviours();
    });
    // With 10 bingos ending the round and 7 made, the counter gets 3; zero or less hides it.
    view->UpdateBingosCounter(data.BingoCountToStopRound - data.BingoCount);
}

}  // namespace Project::UI::Game
