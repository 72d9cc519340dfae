#pragma once
// The headless engine: the scene, the frame loop and its clock.
//
// A frame (Step) does, in order: advance the clock (game time by dt times the time scale,
// unscaled time by dt, frame count by one); the begin-frame hooks (input); Start of the
// components that have not started; Update of every active, enabled component; the after-update
// hooks (tweens, animators, layout); LateUpdate; resume the routines whose wait is over; resume the
// routines waiting for the end of the frame; carry out the destructions asked for during the
// frame; and, when a quit was asked for, quit: OnApplicationQuit on every component, then every
// object destroyed. Each callback runs inside the error trap (ErrorTrap.h).
//
// Three ways to drive it: Step(dt) (tests), RunRealTime() (frames paced at the target frame rate
// on the clock source, dt measured; while idle, that is after a frame that changed nothing drawn
// with no routine waiting for the next frame, it waits for the idle wait's events, the next
// routine timer or the idle tick, whichever comes first, and never runs faster than the target
// rate), RunFast() (fixed steps of one target frame, no sleeping;
// while the fast-mode hold says something is in flight each frame waits for one real frame
// period, so game time never runs ahead of a real transfer; for the length of the run the
// device's wall clock starts at the real time and moves with the frames, FrameClockSource, while
// its steady clock stays real). The run loops return after the quit.
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Platform {

class GameEngine {
public:
    static constexpr int kDefaultTargetFrameRate = 60;
    // The longest frame the real-time loop reports (a stall is not replayed as one huge step).
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;
    // The longest the real-time loop waits while idle: work polled in updates (a countdown, a
    // script's wait) is late by this much at most.
    static constexpr double kIdleTick = 0.1;

    GameEngine();
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The engine constructed last and still alive (null when none): for code that is not a
    // component, such as a command asking the application to quit.
    static GameEngine* Current();

    // --- scene ---
    std::shared_ptr<SceneObject> CreateObject(std::string name);
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return _roots; }
    // "Top/Child/Grandchild" from the top level; null when missing.
    std::shared_ptr<SceneObject> Find(std::string_view path) const;

    // --- time ---
    double Time() const { return static_cast<double>(_timeMicros) / 1e6; }  // scaled seconds
    double DeltaTime() const { return static_cast<double>(_deltaMicros) / 1e6; }
    double UnscaledTime() const { return static_cast<double>(_unscaledMicros) / 1e6; }
    double UnscaledDeltaTime() const { return static_cast<double>(_unscaledDeltaMicros) / 1e6; }
    std::int64_t FrameCount() const { return _frameCount; }
    double TimeScale() const { return _timeScale; }
    // 0 holds every wait in game time; a negative or non-finite scale counts as 0.
    void SetTimeScale(double scale);
    int TargetFrameRate() const { return _targetFrameRate; }
    // At least 1.
    void SetTargetFrameRate(int framesPerSecond);

    // --- frames ---
    // One frame of `dt` seconds of unscaled time (negative counts as 0). Does nothing after quit.
    void Step(double dt);
    // `count` frames of `dt` each.
    void StepFrames(int count, double dt);
    void RunRealTime();
    void RunFast();
    // Fast mode: asked before each frame; true while a network transfer is in flight.
    void SetFastModeHold(std::function<bool()> inFlight) { _fastModeHold = std::move(inFlight); }
    // Real time, while idle: waits at most `seconds` for an event (the window's), true when one
    // came. Without one the loop sleeps.
    void SetIdleWait(std::function<bool(double seconds)> wait) { _idleWait = std::move(wait); }
    // Whether a routine waits for the next frame (or its end); seconds of real time until the
    // first routine timer is due (infinity when none is, or game time stands still).
    bool RoutineWantsNextFrame() const;
    double SecondsToNextTimer() const;

    // --- application focus ---
    // The application gained or lost the focus (the window, or a test): every active, awake
    // component hears it at once through OnApplicationFocus. A repeat of the current state is
    // dropped. The application starts focused.
    void SetApplicationFocus(bool focused);
    bool HasApplicationFocus() const { return _focused; }

    // --- quit ---
    // The "quit application" request: the quit happens at the end of the current (or next) frame.
    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    bool HasQuit() const { return _hasQuit; }

    // Routines currently started and not ended (all hosts).
    std::size_t RunningRoutineCount() const;

    // --- change counter ---
    // Raised by every change that affects drawing, so a renderer redraws only on a change.
    std::uint64_t ChangeCount() const { return _changeCount; }
    // A change that names no element: the whole screen is drawn again.
    void MarkChanged() {
        ++_changeCount;
        ++_structureCount;
        _changedAll = true;
    }
    // Raised by every change of structure (above), so a renderer can keep the list of what it
    // draws until it moves.
    std::uint64_t StructureCount() const { return _structureCount; }
    // A change to how `object` (with its subtree) is drawn: the renderer draws again only where
    // it was and where it is now. `structure`: objects or components were made, removed, shown,
    // hidden, enabled, disabled or reordered, so what is drawn must be gathered again.
    void MarkChanged(const SceneObject& object, bool structure = false) {
        ++_changeCount;
        if (structure) ++_structureCount;
        if (_changedAll) return;
        if (!_changedObjects.empty() && _changedObjects.back() == &object) return;
        if (_changedObjects.size() >= kMaxChangedObjects) {
            _changedAll = true;  // a change that wide is cheaper drawn whole than sorted out
            _changedObjects.clear();
            return;
        }
        _changedObjects.push_back(&object);
    }
    // The objects reported since the last take (moved into `into`, which is cleared first); true
    // when a change named no object, so everything counts as changed. The keys are only compared,
    // never followed: an object may be gone since. The renderer is the one taker.
    bool TakeChangedObjects(std::vector<const SceneObject*>& into) {
        into.clear();
        into.swap(_changedObjects);
        return std::exchange(_changedAll, false);
    }

    // --- frame hooks and services of the layers above (input, tweens, the UI) ---
    // BeginFrame and AfterUpdate run every frame; Quit once, when the quit begins, before any
    // OnApplicationQuit (the scene is still whole then).
    enum class HookPhase { BeginFrame, AfterUpdate, Quit };
    // Runs `hook` in that phase, in the order added, inside the error trap. Ids never 0.
    std::uint64_t AddFrameHook(HookPhase phase, std::function<void()> hook);
    void RemoveFrameHook(std::uint64_t id);
    // One T per engine, made on first use (T(GameEngine&)), destroyed with the engine after the scene.
    template <class T>
    T& Service() {
        const std::type_index key(typeid(T));
        for (auto& [k, service] : _services)
            if (k == key) return *static_cast<T*>(service.get());
        auto made = std::make_shared<T>(*this);
        _services.emplace_back(key, made);
        return *made;
    }

private:
    friend class Component;
    friend class SceneObject;
    friend void RoutineDetail::Suspend(RoutineDetail::State&, RoutineDetail::WaitKind, double,
                                       std::function<bool()>);
    enum class Phase { Idle, Update, Routines, EndOfFrame };

    RoutineHandle StartRoutine(Component& host, Routine routine);
    void StopRoutine(const Component& host, const RoutineHandle& handle);
    void StopRoutine(const Component& host, const Routine& routine);
    void StopHosted(const Component& host, const RoutineDetail::State* state);
    void StopAllRoutines(const Component& host);
    void Stop(RoutineDetail::State& state);
    void Finish(RoutineDetail::State& state);
    void Resume(std::shared_ptr<RoutineDetail::State> state);
    bool IsReady(RoutineDetail::State& state);
    void CompactRoutines();

    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Detach(SceneObject& object);
    void OnDeactivated(SceneObject& object);

    void CollectComponents(std::vector<std::shared_ptr<Component>>& into, bool activeOnly) const;
    void RunQuit();
    void DestroyEverything();

    std::vector<std::shared_ptr<SceneObject>> _roots;
    std::vector<std::shared_ptr<RoutineDetail::State>> _routines;
    std::vector<std::weak_ptr<SceneObject>> _objectsToDestroy;
    std::vector<std::weak_ptr<Component>> _componentsToDestroy;

    std::int64_t _timeMicros = 0;
    std::int64_t _deltaMicros = 0;
    std::int64_t _unscaledMicros = 0;
    std::int64_t _unscaledDeltaMicros = 0;
    std::int64_t _frameCount = 0;
    double _timeScale = 1;
    int _targetFrameRate = kDefaultTargetFrameRate;
    Phase _phase = Phase::Idle;
    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _focused = true;
    std::function<bool()> _fastModeHold;
    std::function<bool(double)> _idleWait;
    std::uint64_t _changeCount = 0;
    std::uint64_t _structureCount = 0;
    static constexpr std::size_t kMaxChangedObjects = 4096;
    std::vector<const SceneObject*> _changedObjects;
    bool _changedAll = true;
    struct Hook {
        std::uint64_t id;
        HookPhase phase;
        std::function<void()> run;
    };
    std::vector<Hook> _hooks;
    std::uint64_t _nextHookId = 1;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _services;
    std::vector<std::shared_ptr<Component>> _frameComponents;  // reused by every frame
    mutable std::vector<const SceneObject*> _collectStack;
    void RunHooks(HookPhase phase);
    void NotifyEnabled(Component& component, bool enabled);
};

}  // namespace Platform
