/*
 * Changes values over time, from single properties to timelines. TweenManager steps its tweens
 * from a frame hook; each Tween turns elapsed time into a loop and a position, and Goto eases that
 * position and hands it to Apply. A Sequence is itself a Tween whose Goto moves its child tweens
 * and callbacks instead, so the manager leaves those children alone. The Tweens factories build
 * function tweens that read their starting value when the tween begins, not when it is created.
 * State flags such as started, complete and killed are shared by all these classes and decide
 * whether a step does anything.
 */
#include "Platform/UI/Tween/Tween.h"

#include "Platform/Engine/ErrorTrap.h"
#include "Platform/Scene/AlphaGroup.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Platform::UI {
namespace {
// A finite length for endless loops, so that sums, comparisons and clamps on durations still work.
constexpr double kForever = 1e12;
}

// --- tween ---

Tween::Tween(double duration) : _duration(std::max(0.0, duration)) {}

// Eased looks for a function first, then a curve, then the preset. A preset therefore has to clear
// both others to take effect, and a curve has to clear the function, while a function can leave
// the curve in place.
Tween& Tween::SetEase(Ease ease, float overshoot) {
    _ease = ease, _overshoot = overshoot, _easeFunction = nullptr, _curve = {};
    return *this;
}
Tween& Tween::SetEase(EaseFunction ease) {
    _easeFunction = std::move(ease);
    return *this;
}
Tween& Tween::SetEase(Scene::AnimationCurve curve) {
    _curve = std::move(curve);
    _easeFunction = nullptr;
    return *this;
}
Tween& Tween::SetDelay(double seconds) {
    _delay = std::max(0.0, seconds);
    return *this;
}
// A negative count loops without end; zero is taken as one.
Tween& Tween::SetLoops(int count, LoopType type) {
    _loops = count == 0 ? 1 : count;
    _loopType = type;
    return *this;
}
// The flag tells a tween that never had a target from one whose target has gone; only the latter
// is stopped by TargetGone.
Tween& Tween::SetTarget(const std::shared_ptr<SceneObject>& target) {
    _target = target;
    _hasTarget = target != nullptr;
    return *this;
}
// Zero, negative, infinite and NaN scales all become 0, which holds the tween at its current time.
Tween& Tween::SetTimeScale(double scale) {
    _timeScale = scale > 0 && std::isfinite(scale) ? scale : 0;
    return *this;
}
Tween& Tween::OnStart(TweenCallback callback) {
    _onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnPlay(TweenCallback callback) {
    _onPlay = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    _onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    _onComplete = std::move(callback);
    return *this;
}

// OnPlay fires here only on a resume. For a tween that has not begun, SetTime fires it after the
// delay.
Tween& Tween::Play() {
    if (_paused && !_killed) {
        _paused = false;
        if (_started) Fire(_onPlay);
    }
    return *this;
}

Tween& Tween::Pause() {
    _paused = true;
    return *this;
}

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
double Tween::TotalDuration() const {
    return _delay + (_loops < 0 ? kForever : _duration * _loops);
}

bool Tween::TargetGone() const {
    if (!_hasTarget) return false;
    const auto target = _target.lock();
    return !target || !target->IsAlive();
}

// Errors are trapped so one callback can't stop the others' updates. Once the tween is killed
// nothing more fires, so a callback that kills it also silences those due after it.
void Tween::Fire(const TweenCallback& callback) {
    if (callback && !_killed) TrapErrors("Tween callback", callback);
}

float Tween::Eased(float linear) const {
    if (_easeFunction) return _easeFunction(linear);
    if (!_curve.Empty()) return _curve.Evaluate(linear);
    return Scene::Evaluate(_ease, linear, _overshoot);
}

// A zero duration counts as finished, which avoids dividing by zero. The position is clamped
// before easing, but the eased value may leave 0 to 1.
void Tween::Goto(double position) {
    const float linear =
        _duration > 0 ? static_cast<float>(std::clamp(position / _duration, 0.0, 1.0)) : 1.0f;
    Apply(Eased(linear));
}

// With complete, the tween jumps to its final state and reports it before it is marked killed,
// because Fire is silent afterwards.
void Tween::Kill(bool complete) {
    if (_killed) return;
    if (complete && !_complete) {
        // A tween that never ran must still read its starting value before Goto can use it.
        // OnStart and OnPlay are not fired on this path.
        if (!_started) {
            _started = true;
            Begin();
        }
        // An even number of back-and-forth loops ends where it began: with 2 loops, out and then
        // back to 0.
        const bool yoyoBack = _loopType == LoopType::Yoyo && _loops > 0 && _loops % 2 == 0;
        Goto(yoyoBack ? 0 : _duration);
        // Set before the callbacks, so that a nested Kill or SetTime from one of them doesn't
        // complete the tween again.
        _complete = true;
        Fire(_onUpdate);
        Fire(_onComplete);
    }
    _killed = true;
}

void Tween::Advance(double dt) {
    SetTime(_time + dt * _timeScale);
}

// Takes an absolute time, delay included. The manager gets here through Advance, and a sequence
// calls it directly for its children.
void Tween::SetTime(double time) {
    if (_killed || _complete) return;
    if (TargetGone()) {
        _killed = true;
        return;
    }
    const auto keep = shared_from_this();  // a callback may drop the last other reference
    _time = std::max(0.0, time);
    // Nothing begins during the delay, so changes made to the value in the meantime are picked up
    // as the starting point.
    if (_time < _delay) return;
    if (!_started) {
        _started = true;
        Begin();
        Fire(_onStart);
        Fire(_onPlay);
        if (_killed) return;
    }
    const double elapsed = _time - _delay;
    const double total = _loops < 0 ? kForever : _duration * _loops;
    const bool done = _loops >= 0 && elapsed >= total;
    int loop = 0;
    double position = 0;
    // With duration 2, an elapsed time of 3.5 is loop 1 at position 1.5. A finished tween is
    // pinned to the end of its last loop instead, since the division would name a loop that
    // doesn't exist.
    if (done) {
        loop = _loops - 1, position = _duration;
    } else if (_duration > 0) {
        loop = static_cast<int>(std::floor(elapsed / _duration));
        position = elapsed - loop * _duration;
    }
    // One long frame can cross several loops. Walking through them gives a sequence the chance to
    // run the callbacks of each loop it passed.
    while (_loop < loop && !_killed) {
        // Finish the loop that ended, then start the next one.
        const bool backwards = _loopType == LoopType::Yoyo && _loop % 2 == 1;
        Goto(backwards ? 0 : _duration);
        ++_loop;
        if (_loopType == LoopType::Restart) OnLoopRestart();
    }
    if (_killed) return;
    // Odd loops of a Yoyo run backwards: duration 2 at position 1.5 shows 0.5.
    const bool backwards = _loopType == LoopType::Yoyo && loop % 2 == 1;
    Goto(backwards ? _duration - position : position);
    if (_killed) return;
    Fire(_onUpdate);
    if (done && !_killed) {
        _complete = true;
        Fire(_onComplete);
    }
}

// --- sequence ---

void Sequence::Add(double at, TweenPtr tween, TweenCallback callback) {
    // Marks the child as driven by this sequence, which makes the manager skip it and drop it from
    // its list.
    if (tween) tween->_owned = true;
    Item item{std::max(0.0, at), std::move(tween), std::move(callback), false, _items.size()};
    const double end = item.at + (item.tween ? item.tween->TotalDuration() : 0);
    // The length only grows here, so an item placed inside the existing span leaves it unchanged.
    _duration = std::max(_duration, end);
    // Kept in time order, then in the order added.
    const auto pos = std::upper_bound(_items.begin(), _items.end(), item.at,
                                      [](double t, const Item& i) { return t < i.at; });
    _items.insert(pos, std::move(item));
}

// Remembers where this tween starts so Join can line up with it. Append 1 s, append 2 s, then join
// 3 s: the last two both start at 1 and the sequence lasts 4.
Sequence& Sequence::Append(const TweenPtr& tween) {
    _lastStart = _duration;
    Add(_duration, tween, nullptr);
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    Add(_lastStart, tween, nullptr);
    return *this;
}

// Leaves the start used by Join as it was, so a later Join still pairs with the last appended
// tween.
Sequence& Sequence::Insert(double at, const TweenPtr& tween) {
    Add(at, tween, nullptr);
    return *this;
}

// Lengthens the sequence without adding an item; the gap shows before whatever is appended next,
// or at the end.
Sequence& Sequence::AppendInterval(double seconds) {
    _duration += std::max(0.0, seconds);
    return *this;
}

// Every item moves by the same amount, so the time order holds, and _lastStart moves along to keep
// Join correct.
Sequence& Sequence::PrependInterval(double seconds) {
    seconds = std::max(0.0, seconds);
    for (auto& item : _items) item.at += seconds;
    _duration += seconds;
    _lastStart += seconds;
    return *this;
}

// Takes no time of its own and does not change where Join starts.
Sequence& Sequence::AppendCallback(TweenCallback callback) {
    Add(_duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(double at, TweenCallback callback) {
    Add(at, nullptr, std::move(callback));
    return *this;
}

// Runs between loops of a Restart sequence. The children stay started, so they replay from the
// values read the first time instead of reading new ones. Goto is called on them directly because
// SetTime ignores a completed tween.
void Sequence::OnLoopRestart() {
    for (auto& item : _items) item.fired = false;
    // Children go back to their start (in reverse, so earlier items win).
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->tween && it->tween->_started) {
            it->tween->_complete = false;
            it->tween->_loop = 0;
            it->tween->Goto(0);
            it->tween->_time = 0;
        }
}

// Places the children at an absolute position, with no easing of the sequence as a whole. The
// direction is judged against the last position, since callbacks and completed children need
// different handling on the way back.
void Sequence::Goto(double position) {
    const bool forward = position >= _position;
    _position = position;
    if (!forward) {
        // Played backwards (the return leg of a back-and-forth loop): the callbacks passed on the
        // way back run again, latest first. `fired` says which side of a callback the play stands.
        for (std::size_t i = _items.size(); i-- > 0 && IsActive();) {
            Item& item = _items[i];
            // Only callbacks that already ran and now lie at or ahead of the play position are
            // undone.
            if (!item.callback || !item.fired || position > item.at) continue;
            item.fired = false;
            // Copied first, because the callback may add items to this sequence and so invalidate
            // the reference into _items.
            const auto callback = item.callback;
            TrapErrors("Sequence callback", callback);
        }
    }
    for (std::size_t i = 0; i < _items.size() && IsActive(); ++i) {
        Item& item = _items[i];
        if (item.callback) {
            if (forward && !item.fired && position >= item.at) {
                // Marked before the call, so a callback that moves this sequence again does not
                // run itself twice.
                item.fired = true;
                const auto callback = item.callback;
                TrapErrors("Sequence callback", callback);
            }
            continue;
        }
        const auto& tween = item.tween;
        if (!tween || tween->_killed) continue;
        const double local = position - item.at;
        // A child not yet reached is left untouched, so it reads its starting value only when its
        // turn comes. One already started is still driven, with its time clamped to 0.
        if (local < 0 && !tween->_started) continue;
        // SetTime ignores a completed tween, so it is reopened at its last loop for the way back:
        // with 3 loops, _loop becomes 2.
        if (!forward && tween->_complete) {
            tween->_complete = false;
            tween->_loop = std::max(0, tween->_loops - 1);
        }
        // The upper limit makes a child that was passed in one long step land on its end and
        // complete. Going straight to SetTime means the child's own time scale and pause play no
        // part.
        tween->SetTime(std::clamp(local, 0.0, tween->TotalDuration()));
    }
}

// --- manager ---

TweenManager::TweenManager(GameEngine& engine) : _engine(&engine) {
    _tweens.reserve(64);
    // The hook captures this, so the destructor has to remove it before the manager goes away.
    _hook = engine.AddFrameHook(GameEngine::HookPhase::AfterUpdate, [this] { Step(); });
}

TweenManager::~TweenManager() {
    _engine->RemoveFrameHook(_hook);
}

// The list shares ownership, so a running tween lives on even if the caller drops the returned
// pointer. Null is passed back without being added.
TweenPtr TweenManager::Add(TweenPtr tween) {
    if (tween) _tweens.push_back(tween);
    return tween;
}

SequencePtr TweenManager::Sequence() {
    // The UI:: prefix is needed because inside this class the plain name means the method.
    auto sequence = std::make_shared<UI::Sequence>();
    Add(sequence);
    return sequence;
}

void TweenManager::Step() {
    const double dt = _engine->DeltaTime();
    // Callbacks may add tweens while this runs. The fixed count leaves those for the next frame,
    // and indexing stays valid if the vector reallocates.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* tween = _tweens[i].get();
        if (tween->_killed || tween->_owned || tween->_paused) continue;
        // With no time passing, running tweens rest, but a new one still gets its first step. A
        // ScaleFrom without delay thus shows its starting scale even while time stands still.
        if (dt <= 0 && tween->_started) continue;
        tween->Advance(dt);
        // A tween on an element redraws that element; one on a bare value may change anything.
        if (const auto target = tween->_hasTarget ? tween->_target.lock() : nullptr)
            _engine->MarkChanged(*target);
        else
            _engine->MarkChanged();
        if (tween->_complete) tween->_killed = true;
    }
    // Removal waits until the loop is over, so indexes and the raw pointers above stay valid. An
    // owned tween is dropped too; its sequence keeps it alive.
    std::erase_if(_tweens, [](const TweenPtr& t) { return t->_killed || t->_owned; });
}

// Works on a copy because completion callbacks may add tweens to the list. A target that has gone
// locks to null and so matches nothing. Killed tweens leave the list at the end of the next Step.
int TweenManager::KillTarget(const SceneObject& target, bool complete) {
    int killed = 0;
    const auto snapshot = _tweens;
    for (const auto& tween : snapshot)
        if (!tween->_killed && tween->_hasTarget && tween->_target.lock().get() == &target) {
            tween->Kill(complete);
            ++killed;
        }
    return killed;
}

void TweenManager::KillAll(bool complete) {
    const auto snapshot = _tweens;
    for (const auto& tween : snapshot) tween->Kill(complete);
}

// Paused tweens count as active, while children of a sequence are counted only through the
// sequence.
std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        _tweens.begin(), _tweens.end(), [](const TweenPtr& t) { return !t->_killed && !t->_owned; }));
}

// --- kinds ---

namespace Tweens {
namespace {

// Common last step of the component factories. The target ties the tween to the component's
// object, so it stops when that object dies. Without an engine the tween is returned unregistered,
// and the manager does not drive it.
template <class C>
TweenPtr Made(C& component, double duration, std::function<void()> begin, std::function<void(float)> apply) {
    auto tween = std::make_shared<FunctionTween>(duration, std::move(begin), std::move(apply));
    if (auto* object = component.Object()) tween->SetTarget(object->shared_from_this());
    if (auto* engine = component.GetEngine()) TweenManager::Of(*engine).Add(tween);
    return tween;
}

// Weak, so that a running tween does not keep its component alive. The cast is needed because
// shared_from_this returns the type of the base that declares it.
template <class C>
std::weak_ptr<C> Weak(C& component) {
    return std::static_pointer_cast<C>(component.shared_from_this());
}

// The factor is not clamped, so an ease that overshoots carries the value past its end and back.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// Passes exactly through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend between them.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

// The starting value sits in shared storage because one lambda writes it at the beginning and the
// other reads it on each step. No target is set, so the tween runs on until it ends or is killed
// unless the caller sets one.
TweenPtr To(GameEngine& engine, std::function<float()> getter, std::function<void(float)> setter, float to,
            double duration) {
    auto from = std::make_shared<float>(0);
    auto tween = std::make_shared<FunctionTween>(
        duration, [from, getter] { *from = getter ? getter() : 0; },
        [from, setter, to](float e) {
            if (setter) setter(*from + (to - *from) * e);
        });
    TweenManager::Of(engine).Add(tween);
    return tween;
}

// Rounds to the nearest integer: from 0 to 10, an eased 0.26 gives 2.6 and sets 3. The double
// keeps large values exact where a float would lose digits.
TweenPtr ToInt(GameEngine& engine, std::function<int()> getter, std::function<void(int)> setter, int to,
               double duration) {
    auto from = std::make_shared<int>(0);
    auto tween = std::make_shared<FunctionTween>(
        duration, [from, getter] { *from = getter ? getter() : 0; },
        [from, setter, to](float e) {
            if (setter) setter(static_cast<int>(std::lround(*from + (to - *from) * static_cast<double>(e))));
        });
    TweenManager::Of(engine).Add(tween);
    return tween;
}

TweenPtr MoveTo(Scene::Transform& transform, Vector3 world, double duration) {
    auto weak = Weak(transform);
    auto from = std::make_shared<Vector3>();
    return Made(
        transform, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->Position();
        },
        [weak, from, world](float e) {
            if (auto t = weak.lock()) t->SetPosition(Lerp(*from, world, e));
        });
}

TweenPtr LocalMoveTo(Scene::Transform& transform, Vector3 local, double duration) {
    auto weak = Weak(transform);
    auto from = std::make_shared<Vector3>();
    return Made(
        transform, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->GetLocalPosition();
        },
        [weak, from, local](float e) {
            if (auto t = weak.lock()) t->SetLocalPosition(Lerp(*from, local, e));
        });
}

TweenPtr AnchorMoveTo(Scene::RectTransform& rect, Vector2 anchored, double duration) {
    auto weak = Weak(rect);
    auto from = std::make_shared<Vector2>();
    return Made(
        rect, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->AnchoredPosition();
        },
        [weak, from, anchored](float e) {
            if (auto t = weak.lock()) t->SetAnchoredPosition(Lerp(*from, anchored, e));
        });
}

// Only y is animated. The current x is read again at each step, so another tween can move x at the
// same time.
TweenPtr AnchorMoveYBy(Scene::RectTransform& rect, float dy, double duration) {
    auto weak = Weak(rect);
    auto from = std::make_shared<Vector2>();
    return Made(
        rect, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->AnchoredPosition();
        },
        [weak, from, dy](float e) {
            if (auto t = weak.lock()) t->SetAnchoredPosition({t->AnchoredPosition().x, from->y + dy * e});
        });
}

TweenPtr ScaleTo(Scene::Transform& transform, Vector3 scale, double duration) {
    auto weak = Weak(transform);
    auto from = std::make_shared<Vector3>();
    return Made(
        transform, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->LocalScale;
        },
        [weak, from, scale](float e) {
            if (auto t = weak.lock()) t->SetLocalScale(Lerp(*from, scale, e));
        });
}

// The scale found at the beginning is the destination, and the object jumps to fromScale at once.
// During a delay it still shows its normal scale.
TweenPtr ScaleFrom(Scene::Transform& transform, Vector3 fromScale, double duration) {
    auto weak = Weak(transform);
    auto to = std::make_shared<Vector3>();
    return Made(
        transform, duration,
        [weak, to, fromScale] {
            if (auto t = weak.lock()) *to = t->LocalScale, t->SetLocalScale(fromScale);
        },
        [weak, to, fromScale](float e) {
            if (auto t = weak.lock()) t->SetLocalScale(Lerp(fromScale, *to, e));
        });
}

TweenPtr SizeTo(Scene::RectTransform& rect, Vector2 size, double duration) {
    auto weak = Weak(rect);
    auto from = std::make_shared<Vector2>();
    return Made(
        rect, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->SizeDelta;
        },
        [weak, from, size](float e) {
            if (auto t = weak.lock()) t->SetSizeDelta(Lerp(*from, size, e));
        });
}

TweenPtr FadeTo(Graphic& graphic, float alpha, double duration) {
    auto weak = Weak(graphic);
    auto from = std::make_shared<float>();
    return Made(
        graphic, duration,
        [weak, from] {
            if (auto g = weak.lock()) *from = g->Alpha();
        },
        [weak, from, alpha](float e) {
            if (auto g = weak.lock()) g->SetAlpha(*from + (alpha - *from) * e);
        });
}

TweenPtr FadeTo(Scene::AlphaGroup& group, float alpha, double duration) {
    auto weak = Weak(group);
    auto from = std::make_shared<float>();
    return Made(
        group, duration,
        [weak, from] {
            if (auto g = weak.lock()) *from = g->Alpha();
        },
        [weak, from, alpha](float e) {
            if (auto g = weak.lock()) g->SetAlpha(*from + (alpha - *from) * e);
        });
}

// Each graphic fades from its own alpha, so differences within the tree shrink gradually instead
// of jumping. The list is taken when the tween begins; graphics added later are not faded.
TweenPtr FadeTreeTo(SceneObject& root, float alpha, double duration) {
    struct Entry {
        std::weak_ptr<Graphic> graphic;
        float from;
    };
    auto entries = std::make_shared<std::vector<Entry>>();
    std::weak_ptr<SceneObject> weakRoot = root.shared_from_this();
    auto tween = std::make_shared<FunctionTween>(
        duration,
        [weakRoot, entries] {
            auto r = weakRoot.lock();
            if (!r) return;
            for (const auto& g : r->GetComponentsInChildren<Graphic>(false))
                entries->push_back({g, g->Alpha()});
        },
        [entries, alpha](float e) {
            for (const auto& entry : *entries)
                if (auto g = entry.graphic.lock()) g->SetAlpha(entry.from + (alpha - entry.from) * e);
        });
    tween->SetTarget(root.shared_from_this());
    TweenManager::Of(root.GetEngine()).Add(tween);
    return tween;
}

// Alpha is one of the four channels blended, so pass the current alpha to leave it unchanged.
TweenPtr ColorTo(Graphic& graphic, Color color, double duration) {
    auto weak = Weak(graphic);
    auto from = std::make_shared<Color>();
    return Made(
        graphic, duration,
        [weak, from] {
            if (auto g = weak.lock()) *from = g->GetColor();
        },
        [weak, from, color](float e) {
            if (auto g = weak.lock())
                g->SetColor({from->r + (color.r - from->r) * e, from->g + (color.g - from->g) * e,
                             from->b + (color.b - from->b) * e, from->a + (color.a - from->a) * e});
        });
}

// Moves along a straight line in local space and adds equal arcs in y. At least one jump is made.
TweenPtr JumpTo(Scene::Transform& transform, Vector3 end, float power, int jumps, double duration) {
    auto weak = Weak(transform);
    auto from = std::make_shared<Vector3>();
    jumps = std::max(1, jumps);
    auto tween = Made(
        transform, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->GetLocalPosition();
        },
        [weak, from, end, power, jumps](float e) {
            auto t = weak.lock();
            if (!t) return;
            Vector3 p = Lerp(*from, end, e);
            const float hop = std::fmod(e * static_cast<float>(jumps), 1.0f);
            // The parabola 4h(1 - h) peaks at 1 halfway through a hop. With 2 jumps, e = 0.25
            // gives h = 0.5 and so the full power.
            if (e < 1) p.y += power * 4 * hop * (1 - hop);
            t->SetLocalPosition(p);
        });
    // Linear keeps the hops equally long; a caller that sets another ease afterwards makes them
    // uneven.
    tween->SetEase(Ease::Linear);
    return tween;
}

// Swings the scale around its start in vibrato half waves that die away linearly. With vibrato 2
// and elasticity 0.5, e = 0.25 adds 0.75 of the punch, and e = 0.75 takes away 0.125 of it.
TweenPtr PunchScale(Scene::Transform& transform, Vector3 punch, double duration, int vibrato,
                    float elasticity) {
    auto weak = Weak(transform);
    auto from = std::make_shared<Vector3>();
    vibrato = std::max(1, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    auto tween = Made(
        transform, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->LocalScale;
        },
        [weak, from, punch, vibrato, elasticity](float e) {
            auto t = weak.lock();
            if (!t) return;
            float wave = std::sin(e * std::numbers::pi_v<float> * static_cast<float>(vibrato));
            if (wave < 0) wave *= elasticity;  // how far it swings back past the start
            // The end restores the stored scale exactly, so repeated punches leave no rounding
            // drift.
            t->SetLocalScale(e >= 1 ? *from : *from + punch * (wave * (1 - e)));
        });
    tween->SetEase(Ease::Linear);
    return tween;
}

// Follows a curve through the points at a speed set by distance, not by the spacing of the points.
// The start position is added as the first point when the tween begins, so the list should hold
// only the places to reach.
TweenPtr PathTo(Scene::Transform& transform, std::vector<Vector3> points, double duration, int resolution) {
    auto weak = Weak(transform);
    struct Path {
        std::vector<Vector3> samples;
        std::vector<float> lengths;  // cumulative
    };
    auto path = std::make_shared<Path>();
    resolution = std::max(1, resolution);
    return Made(
        transform, duration,
        [weak, path, points, resolution] {
            auto t = weak.lock();
            if (!t) return;
            std::vector<Vector3> all{t->GetLocalPosition()};
            all.insert(all.end(), points.begin(), points.end());
            path->samples = {all.front()};
            for (std::size_t i = 0; i + 1 < all.size(); ++i) {
                // The first and last segments lack an outer neighbour, so their own end point is
                // used twice.
                const Vector3 p0 = i > 0 ? all[i - 1] : all[i], p1 = all[i], p2 = all[i + 1];
                const Vector3 p3 = i + 2 < all.size() ? all[i + 2] : all[i + 1];
                // The last sample of a segment is the point itself, free of rounding. Three points
                // at resolution 10 give 1 + 30 samples.
                for (int s = 1; s <= resolution; ++s)
                    path->samples.push_back(
                        s == resolution ? p2
                                        : CatmullRom(p0, p1, p2, p3,
                                                     static_cast<float>(s) / static_cast<float>(resolution)));
            }
            path->lengths = {0};
            for (std::size_t i = 1; i < path->samples.size(); ++i) {
                const Vector3 d = path->samples[i] - path->samples[i - 1];
                path->lengths.push_back(path->lengths.back() + std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
            }
        },
        [weak, path](float e) {
            auto t = weak.lock();
            if (!t || path->samples.empty()) return;
            const float total = path->lengths.back();
            // Covers an empty list or points that all coincide, where there is no length to
            // divide, and stops an overshooting ease at the last point.
            if (total <= 0 || e >= 1) {
                t->SetLocalPosition(path->samples.back());
                return;
            }
            const float at = std::max(0.0f, e) * total;
            // Finds the first sample beyond the wanted distance. With lengths 0, 3, 7 and a
            // distance of 5, that is index 2, and f = (5 - 3) / 4 = 0.5 between samples 1 and 2.
            const auto it = std::upper_bound(path->lengths.begin(), path->lengths.end(), at);
            const std::size_t i =
                static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - path->lengths.begin()));
            const float span = path->lengths[i] - path->lengths[i - 1];
            const float f = span > 0 ? (at - path->lengths[i - 1]) / span : 0;
            t->SetLocalPosition(Lerp(path->samples[i - 1], path->samples[i], f));
        });
}

// Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so the
// angle runs up to 370 instead of sweeping back.
TweenPtr RotateTo(Scene::Transform& transform, float degrees, double duration) {
    auto weak = Weak(transform);
    auto from = std::make_shared<float>();
    auto delta = std::make_shared<float>();
    return Made(
        transform, duration,
        [weak, from, delta, degrees] {
            auto t = weak.lock();
            if (!t) return;
            *from = t->LocalEulerZ();
            float d = std::fmod(degrees - *from, 360.0f);
            if (d > 180) d -= 360;
            if (d < -180) d += 360;
            *delta = d;
        },
        [weak, from, delta](float e) {
            if (auto t = weak.lock()) t->SetLocalEulerZ(*from + *delta * e);
        });
}

// The angle is not reduced, so 720 makes two full turns and the sign sets the direction.
TweenPtr RotateBy(Scene::Transform& transform, float degrees, double duration) {
    auto weak = Weak(transform);
    auto from = std::make_shared<float>();
    return Made(
        transform, duration,
        [weak, from] {
            if (auto t = weak.lock()) *from = t->LocalEulerZ();
        },
        [weak, from, degrees](float e) {
            if (auto t = weak.lock()) t->SetLocalEulerZ(*from + degrees * e);
        });
}

}  // namespace Tweens

}  // namespace Platform::UI
