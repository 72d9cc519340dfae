#pragma once
// The tween engine: tweens and sequences stepped by the engine's frames (after the components'
// updates) on scaled game time, so a time scale of 0 holds them and 2 doubles their speed.
//
//     auto& tweens = Platform::UI::TweenManager::Of(engine);
//     auto seq = tweens.Sequence();
//     seq->Append(Platform::UI::Tweens::AnchorMoveTo(*rect, {0, 100}, 0.5))
//         .Join(Platform::UI::Tweens::FadeTo(*image, 0, 0.5))
//         .AppendInterval(0.2)
//         .AppendCallback([] { ... });
//     seq->SetLoops(2, Platform::UI::LoopType::Yoyo).OnComplete([] { ... });
//
// Rules:
//   - a tween starts (reads its start values, OnStart, OnPlay) in the first step after its delay;
//     it is complete when its loops are done (OnComplete once), and is then removed
//   - a tween whose target object is destroyed is killed without any callback
//   - Kill(false) stops where it stands without callbacks; Kill(true) jumps to the end first
//     (OnUpdate, OnComplete)
//   - a sequence places tweens and callbacks on its own time line: Append at its end, Join at
//     the start of the last appended item, Insert at a given time; callbacks in a sequence run
//     when its time reaches theirs, in time order (then in the order added); a tween added to a
//     sequence belongs to it and is no longer stepped on its own
//   - a sequence's time scale multiplies its steps and can change while it runs
//   - Yoyo loops play back and forth (an even count ends where it began), and a sequence's
//     callbacks run again as the return leg passes them, latest first; Restart jumps back
#include "Platform/Engine/Color.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Scene/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Scene {
class AlphaGroup;
}

namespace Platform::UI {

using Scene::Ease;
using Scene::Vector2;
using Scene::Vector3;
class Graphic;
class Text;
class Image;
class RawImage;

enum class LoopType { Restart, Yoyo };
using EaseFunction = std::function<float(float)>;
using TweenCallback = std::function<void()>;

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshoot = Scene::kDefaultOvershoot);
    Tween& SetEase(EaseFunction ease);
    Tween& SetEase(Scene::AnimationCurve curve);
    Tween& SetDelay(double seconds);
    // count < 0: forever (not inside sequences).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetTarget(const std::shared_ptr<SceneObject>& target);
    Tween& SetTimeScale(double scale);
    double TimeScale() const { return _timeScale; }
    Tween& OnStart(TweenCallback callback);
    Tween& OnPlay(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);

    Tween& Play();
    Tween& Pause();
    bool IsPlaying() const { return !_paused && !_killed && !_complete; }
    bool IsActive() const { return !_killed; }
    bool IsComplete() const { return _complete; }
    void Kill(bool complete = false);

    double Duration() const { return _duration; }  // one loop, without the delay
    double TotalDuration() const;                  // delay + all loops (infinite loops: huge)
    double Time() const { return _time; }          // since it was made, delay included
    std::shared_ptr<SceneObject> Target() const { return _target.lock(); }
    bool HasTarget() const { return _hasTarget; }

protected:
    explicit Tween(double duration);
    // Reads the start values.
    virtual void Begin() {}
    // Puts the tween at `position` (0..Duration) of one loop.
    virtual void Goto(double position);
    // Leaf tweens: the eased share of the way.
    virtual void Apply(float eased) { (void)eased; }
    virtual void OnLoopRestart() {}
    float Eased(float linear) const;
    double _duration;

private:
    friend class Sequence;
    friend class TweenManager;
    void SetTime(double time);
    void Advance(double dt);
    bool TargetGone() const;
    void Fire(const TweenCallback& callback);

    Ease _ease = Scene::kDefaultEase;
    float _overshoot = Scene::kDefaultOvershoot;
    EaseFunction _easeFunction;
    Scene::AnimationCurve _curve;
    double _delay = 0;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    double _timeScale = 1;
    std::weak_ptr<SceneObject> _target;
    bool _hasTarget = false;
    TweenCallback _onStart, _onPlay, _onUpdate, _onComplete;
    double _time = 0;
    int _loop = 0;
    bool _started = false;
    bool _paused = false;
    bool _killed = false;
    bool _complete = false;
    bool _owned = false;  // in a sequence
};
using TweenPtr = std::shared_ptr<Tween>;

class Sequence : public Tween {
public:
    Sequence() : Tween(0) {}
    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(double at, const TweenPtr& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(double at, TweenCallback callback);

protected:
    void Goto(double position) override;
    void OnLoopRestart() override;

private:
    struct Item {
        double at = 0;
        TweenPtr tween;
        TweenCallback callback;
        bool fired = false;
        std::size_t order = 0;
    };
    void Add(double at, TweenPtr tween, TweenCallback callback);
    std::vector<Item> _items;
    double _lastStart = 0;
    double _position = 0;
};
using SequencePtr = std::shared_ptr<Sequence>;

// A tween made of functions: `begin` reads the start values, `apply` gets the eased share.
class FunctionTween : public Tween {
public:
    FunctionTween(double duration, std::function<void()> begin, std::function<void(float)> apply)
        : Tween(duration), _begin(std::move(begin)), _apply(std::move(apply)) {}

protected:
    void Begin() override {
        if (_begin) _begin();
    }
    void Apply(float eased) override {
        if (_apply) _apply(eased);
    }

private:
    std::function<void()> _begin;
    std::function<void(float)> _apply;
};

// The engine's tweens.
class TweenManager {
public:
    explicit TweenManager(GameEngine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    static TweenManager& Of(GameEngine& engine) { return engine.Service<TweenManager>(); }

    // Starts stepping a tween (the factories below do this).
    TweenPtr Add(TweenPtr tween);
    SequencePtr Sequence();
    // Kills every tween whose target is `target`; returns how many.
    int KillTarget(const SceneObject& target, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens being stepped (not killed, not in a sequence).
    std::size_t ActiveCount() const;

private:
    void Step();
    GameEngine* _engine;
    std::uint64_t _hook = 0;
    std::vector<TweenPtr> _tweens;
};

// The kinds of tween. Each is stepped at once by its target's engine and targets its object.
namespace Tweens {
TweenPtr To(GameEngine& engine, std::function<float()> getter, std::function<void(float)> setter, float to,
            double duration);
TweenPtr ToInt(GameEngine& engine, std::function<int()> getter, std::function<void(int)> setter, int to,
               double duration);
TweenPtr MoveTo(Scene::Transform& transform, Vector3 world, double duration);
TweenPtr LocalMoveTo(Scene::Transform& transform, Vector3 local, double duration);
TweenPtr AnchorMoveTo(Scene::RectTransform& rect, Vector2 anchored, double duration);
// Moves the anchored y by `dy` from where it stands at the start.
TweenPtr AnchorMoveYBy(Scene::RectTransform& rect, float dy, double duration);
TweenPtr ScaleTo(Scene::Transform& transform, Vector3 scale, double duration);
// Jumps to `from` at the start and tweens back to the scale it had.
TweenPtr ScaleFrom(Scene::Transform& transform, Vector3 from, double duration);
TweenPtr SizeTo(Scene::RectTransform& rect, Vector2 size, double duration);
TweenPtr FadeTo(Graphic& graphic, float alpha, double duration);
TweenPtr FadeTo(Scene::AlphaGroup& group, float alpha, double duration);
// Every graphic active under the root at the start.
TweenPtr FadeTreeTo(SceneObject& root, float alpha, double duration);
TweenPtr ColorTo(Graphic& graphic, Color color, double duration);
// Local position to `end` in `jumps` hops of `power` height.
TweenPtr JumpTo(Scene::Transform& transform, Vector3 end, float power, int jumps, double duration);
// Shakes the scale by `punch` and comes back: `vibrato` swings, `elasticity` 0..1 how far it
// swings back past the start.
TweenPtr PunchScale(Scene::Transform& transform, Vector3 punch, double duration, int vibrato = 10,
                    float elasticity = 1);
// A Catmull-Rom path from the current local position through the points, `resolution` samples a
// segment, at even speed along the path.
TweenPtr PathTo(Scene::Transform& transform, std::vector<Vector3> points, double duration,
                int resolution = 10);
// The z rotation to `degrees` the short way round.
TweenPtr RotateTo(Scene::Transform& transform, float degrees, double duration);
// The z rotation by `degrees` (may pass 360); read back in [0, 360).
TweenPtr RotateBy(Scene::Transform& transform, float degrees, double duration);
}  // namespace Tweens

}  // namespace Platform::UI
