#pragma once
// The strip of called balls and the bingos-left counter. BallsMediator follows the room state:
// it makes one BallBehaviour per newly called ball (only the last MaxBalls of the round), asks for
// its voice after the tutorial's update, and lets the view slide the strip: the newest ball enters
// at slot 0, the others move a slot further (the nearest first, each further one 0.05 s later),
// and a ball pushed to slot MaxBalls shrinks, fades and is destroyed. On a phone the newest ball
// waits big at its own place until the next one comes.
//
// The counter shows BingoCountToStopRound - BingoCount: a change fires its "Activate" and writes
// the value a second later; 0 or less hides it. Timings are template curves (CurveDuration).
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Platform/UI/Animator/Animator.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/BingoGame/API/RoomStateData.h"
#include "Project/UI/Impl/View/Game/BingoConfig.h"

#include <functional>
#include <memory>
#include <vector>

namespace Project::UI::Game {

class BallBehaviour : public Platform::UI::ViewBehaviour {
public:
    std::function<void()> MovementStartedAction;
    std::function<void()> HideFinishedAction;

    double AppearDelay = 1, AppearDuration = 1, DisappearDuration = 1, MoveDuration = 1;
    Platform::Scene::AnimationCurve AppearCurve, DisappearCurve, MoveCurve;

    // A number outside 1..75 (no letter) shows without a letter in the default colour.
    void InitBehaviour(int number, const BingoConfig* config);
    void Show();
    void SetPosition(Platform::Scene::Vector2 position);
    void MoveToPosition(Platform::Scene::Vector2 position, double delay);
    void MoveToPositionWithScale(Platform::Scene::Vector2 position, Platform::Scene::Vector2 size,
                                 double delay);
    void Hide(double delay);
    void CleanTweens();
    bool IsShownBall() const;
    const std::shared_ptr<Platform::Scene::RectTransform>& Rect() const { return _transform; }
    const std::shared_ptr<Platform::UI::Text>& Title() const { return _txtTitle; }
    const std::shared_ptr<Platform::UI::Text>& Number() const { return _txtNumber; }
    const std::shared_ptr<Platform::UI::Image>& Colored() const { return _imgColored; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtTitle, _txtNumber;
    std::shared_ptr<Platform::UI::Image> _imgColored, _imgBackground;
    std::shared_ptr<Platform::Scene::RectTransform> _transform;
    Platform::Scene::Vector3 _scale{1, 1, 1};
    std::vector<Platform::UI::TweenPtr> _tweens;
};

class BingoLeftBehaviour : public Platform::UI::ViewBehaviour {
public:
    void UpdateBingosCounter(int count);
    int Count() const { return _bingosLeftCount; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    virtual void ApplyValue();
    std::shared_ptr<Platform::UI::Localize> _locParamsBingosLeft;
    std::shared_ptr<Platform::UI::Animator> _bingosLeftAnimator;
    int _bingosLeftCount = -1;

private:
    Platform::Routine ApplyLater();
    Platform::RoutineHandle _pending;
};

class BingoLeftMobileBehaviour : public BingoLeftBehaviour {
public:
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void ApplyValue() override;

private:
    std::shared_ptr<Platform::UI::Text> _txtBingosLeft;
};

class BallsBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr double kSlotDelay = 0.05;

    int MaximumBalls() const { return _maxBalls; }
    const std::shared_ptr<Platform::Scene::RectTransform>& TransformStart() const { return _transformStart; }
    const std::vector<std::shared_ptr<BallBehaviour>>& Balls() const { return _ballsBehaviours; }
    BingoLeftBehaviour* BingoLeft() const;

    virtual void UpdateBehaviour(const std::vector<std::shared_ptr<BallBehaviour>>& added,
                                 const std::function<void()>& callback);
    virtual void UpdateBallBehaviours();
    void ClearBalls();
    void UpdateBingosCounter(int count);

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;
    int _maxBalls = 5;
    std::shared_ptr<Platform::Scene::RectTransform> _transformStart;
    // The counter's behaviour is made after this one, so it is found when first used.
    Engine::UI::SceneObjectPtr _bingoLeftObject;
    std::vector<std::shared_ptr<BallBehaviour>> _ballsBehaviours;
};

class BallsMobileBehaviour : public BallsBehaviour {
public:
    void UpdateBehaviour(const std::vector<std::shared_ptr<BallBehaviour>>& added,
                         const std::function<void()>& callback) override;
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::Scene::RectTransform> _transformStartBig;
};

class BallsMediator : public Engine::UI::UIComponentMediator<BallsBehaviour> {
public:
    BallsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    BallsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                  Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    const std::vector<int>& ShownNumbers() const { return _balls; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnRoomStateUpdated(const std::shared_ptr<BingoGame::RoomStateData>& data);
    void OnRoundOverShown();
    void UpdateBehaviour(const BingoGame::RoomStateData& data);
    std::shared_ptr<BallBehaviour> LoadBall(int number);

    std::vector<int> _balls;
};

// The extension of the entries Balls and BallsMobile.
class BallsExtension : public Engine::UI::UIComponentExtension<BallsMediator> {
public:
    using UIComponentExtension::UIComponentExtension;
};

}  // namespace Project::UI::Game
