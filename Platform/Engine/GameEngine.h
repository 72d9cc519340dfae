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
// on the clock source, dt measured), RunFast() (fixed steps of one target frame, no sleeping;
// while the fast-mode hold says something is in flight each frame waits for one real frame
// period, so game time never runs ahead of a real transfer; for the length of the run the
// device's wall clock starts at the real time and moves with the frames, FrameClockSource, while
// its steady clock stays real). The run loops return after the quit.
#include "Platform/Engine/Routine.h"
#include "Platform/Engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <typeindex>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class GameEngine {
public:
    static constexpr int kDefaultTargetFrameRate = 60;
    // The longest frame the real-time loop reports (a stall is not replayed as one huge step).
    static constexpr double kMaxDeltaTime = 1.0 / 3.0;

    GameEngine();
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The engine constructed last and still alive (null when none): for code that is not a
    // component, such as a command asking the application to quit.
    static GameEngine* Current();

    // --- scene ---
    std::shared_ptr<SceneObject> CreateObject(std::string name);
    const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return roots_; }
    // "Top/Child/Grandchild" from the top level; null when missing.
    std::shared_ptr<SceneObject> Find(std::string_view path) const;

    // --- time ---
    double Time() const { return static_cast<double>(timeMicros_) / 1e6; }  // scaled seconds
    double DeltaTime() const { return static_cast<double>(deltaMicros_) / 1e6; }
    double UnscaledTime() const { return static_cast<double>(unscaledMicros_) / 1e6; }
    double UnscaledDeltaTime() const { return static_cast<double>(unscaledDeltaMicros_) / 1e6; }
    std::int64_t FrameCount() const { return frameCount_; }
    double TimeScale() const { return timeScale_; }
    // 0 holds every wait in game time; a negative or non-finite scale counts as 0.
    void SetTimeScale(double scale);
    int TargetFrameRate() const { return targetFrameRate_; }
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
    void SetFastModeHold(std::function<bool()> inFlight) { fastModeHold_ = std::move(inFlight); }

    // --- quit ---
    // The "quit application" request: the quit happens at the end of the current (or next) frame.
    void Quit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }
    bool HasQuit() const { return hasQuit_; }

    // Routines currently started and not ended (all hosts).
    std::size_t RunningRoutineCount() const;

    // --- change counter ---
    // Raised by every change that affects drawing, so a renderer redraws only on a change.
    std::uint64_t ChangeCount() const { return changeCount_; }
    void MarkChanged() { ++changeCount_; }

    // --- frame hooks and services of the layers above (input, tweens, the UI) ---
    enum class HookPhase { BeginFrame, AfterUpdate };
    // Runs `hook` every frame in that phase, in the order added, inside the error trap. Ids never 0.
    std::uint64_t AddFrameHook(HookPhase phase, std::function<void()> hook);
    void RemoveFrameHook(std::uint64_t id);
    // One T per engine, made on first use (T(GameEngine&)), destroyed with the engine after the scene.
    template <class T>
    T& Service() {
        const std::type_index key(typeid(T));
        for (auto& [k, service] : services_)
            if (k == key) return *static_cast<T*>(service.get());
        auto made = std::make_shared<T>(*this);
        services_.emplace_back(key, made);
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

    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<RoutineDetail::State>> routines_;
    std::vector<std::weak_ptr<SceneObject>> objectsToDestroy_;
    std::vector<std::weak_ptr<Component>> componentsToDestroy_;

    std::int64_t timeMicros_ = 0;
    std::int64_t deltaMicros_ = 0;
    std::int64_t unscaledMicros_ = 0;
    std::int64_t unscaledDeltaMicros_ = 0;
    std::int64_t frameCount_ = 0;
    double timeScale_ = 1;
    int targetFrameRate_ = kDefaultTargetFrameRate;
    Phase phase_ = Phase::Idle;
    bool quitRequested_ = false;
    bool hasQuit_ = false;
    std::function<bool()> fastModeHold_;
    std::uint64_t changeCount_ = 0;
    struct Hook {
        std::uint64_t id;
        HookPhase phase;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
    std::uint64_t nextHookId_ = 1;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    std::vector<std::shared_ptr<Component>> frameComponents_;  // reused by every frame
    mutable std::vector<const SceneObject*> collectStack_;
    void RunHooks(HookPhase phase);
    void NotifyEnabled(Component& component, bool enabled);
};

}  // namespace Platform
