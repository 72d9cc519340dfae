#include "Platform/Engine/GameEngine.h"

#include "Platform/Console/Console.h"
#include "Platform/Engine/Clock.h"
#include "Platform/Engine/ErrorTrap.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace Platform {
namespace {

using RoutineDetail::State;
using RoutineDetail::WaitKind;

constexpr double kMaxTimeScale = 100;

std::vector<GameEngine*>& LiveEngines() {
    static std::vector<GameEngine*> engines;
    return engines;
}

std::int64_t ToMicros(double seconds) {
    if (!(seconds > 0)) return 0;
    if (seconds >= 9.0e12) return std::numeric_limits<std::int64_t>::max() / 2;
    return std::llround(seconds * 1e6);
}

std::string Where(const char* what, const Component& component) {
    std::string text = what;
    if (const auto* object = component.Object()) {
        text += " of ";
        text += object->Path();
    }
    text += " (";
    text += DemangledName(typeid(component));
    text += ")";
    return text;
}

template <class F>
void CallTrapped(const char* what, Component& component, F&& callback) {
    try {
        callback();
    } catch (...) {
        ReportCurrentException(Where(what, component));
    }
}

std::string RoutineWhere(const State& state) {
    if (auto host = state.host.lock()) return Where("Routine step", *host);
    return "Routine step";
}

void CollectSubtree(SceneObject& object, std::vector<std::shared_ptr<SceneObject>>& into) {
    into.push_back(object.shared_from_this());
    for (const auto& child : object.Children()) CollectSubtree(*child, into);
}

}  // namespace

// --- routine state ---

RoutineDetail::State::~State() { DestroyFrame(); }

void RoutineDetail::State::DestroyFrame() noexcept {
    if (!frame) return;
    auto doomed = frame;
    frame = nullptr;
    doomed.destroy();
}

void RoutineDetail::Suspend(State& state, WaitKind kind, double seconds, std::function<bool()> condition) {
    GameEngine& e = *state.engine;
    Wait wait;
    wait.kind = kind;
    wait.frame = e.frameCount_;
    switch (kind) {
        case WaitKind::NextFrame:
            break;
        case WaitKind::EndOfFrame:
            // Awaited during the updates or routines: this frame's end; otherwise the next one's.
            if (e.phase_ != GameEngine::Phase::Update && e.phase_ != GameEngine::Phase::Routines)
                wait.frame = e.frameCount_ + 1;
            break;
        case WaitKind::ScaledTime:
        case WaitKind::UnscaledTime:
            if (!(seconds > 0)) {
                wait.kind = WaitKind::NextFrame;
            } else {
                const auto now = kind == WaitKind::ScaledTime ? e.timeMicros_ : e.unscaledMicros_;
                wait.untilMicros = now + ToMicros(seconds);
            }
            break;
        case WaitKind::Condition:
            wait.condition = std::move(condition);
            break;
    }
    state.wait = std::move(wait);
}

// --- component ---

GameEngine* Component::GetEngine() const { return owner_ ? owner_->engine_ : nullptr; }

bool Component::IsActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_ && owner_->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_ || !owner_) {
        Console::Error("A routine cannot start on a destroyed component");
        return {};
    }
    return owner_->engine_->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (owner_) owner_->engine_->StopRoutine(*this, handle);
}

void Component::StopRoutine(const Routine& routine) {
    if (owner_) owner_->engine_->StopRoutine(*this, routine);
}

void Component::StopAllRoutines() {
    if (owner_) owner_->engine_->StopAllRoutines(*this);
}

void Component::Destroy() {
    if (!destroyed_ && owner_) owner_->engine_->RequestDestroy(*this);
}

// --- scene object ---

SceneObject::~SceneObject() = default;

bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == active_ || destroyed_) return;
    const bool was = IsActiveInHierarchy();
    active_ = active;
    engine_->MarkChanged();
    const bool now = IsActiveInHierarchy();
    if (was && !now) engine_->OnDeactivated(*this);
    if (!was && now) AwakeTree();
}

void SceneObject::AwakeTree() {
    if (!IsActiveInHierarchy()) return;
    const auto components = components_;
    for (const auto& c : components) {
        if (c->awake_ || c->destroyed_) continue;
        c->awake_ = true;
        CallTrapped("Awake", *c, [&] { c->Awake(); });
    }
    for (const auto& c : components)
        if (c->awake_ && !c->destroyed_ && c->enabled_ && !c->enableNotified_ && IsActiveInHierarchy())
            engine_->NotifyEnabled(*c, true);
    const auto children = children_;
    for (const auto& child : children) child->AwakeTree();
}

std::shared_ptr<SceneObject> SceneObject::CreateChild(std::string name) {
    std::shared_ptr<SceneObject> child(new SceneObject(*engine_, std::move(name)));
    child->parent_ = this;
    child->destroyed_ = destroyed_;
    children_.push_back(child);
    engine_->MarkChanged();
    return child;
}

bool SceneObject::SetParent(SceneObject* parent) {
    if (parent == parent_) return true;
    if (destroyed_ || (parent && (parent->engine_ != engine_ || parent->destroyed_))) return false;
    for (const SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return false;
    const auto self = shared_from_this();
    const bool was = IsActiveInHierarchy();
    engine_->MarkChanged();
    engine_->Detach(*this);
    parent_ = parent;
    if (parent) parent->children_.push_back(self);
    else engine_->roots_.push_back(self);
    const bool now = IsActiveInHierarchy();
    if (was && !now) engine_->OnDeactivated(*this);
    if (!was && now) AwakeTree();
    return true;
}

std::shared_ptr<SceneObject> SceneObject::Find(std::string_view path) const {
    std::shared_ptr<SceneObject> found;
    const SceneObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        found = nullptr;
        for (const auto& child : at->children_)
            if (child->name_ == name) {
                found = child;
                break;
            }
        if (!found) return nullptr;
        at = found.get();
    }
    return found;
}

std::string SceneObject::Path() const {
    std::string path = name_;
    for (const SceneObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    if (destroyed_) {
        component->destroyed_ = true;
        return;
    }
    component->owner_ = this;
    components_.push_back(component);
    engine_->MarkChanged();
    if (IsActiveInHierarchy()) {
        component->awake_ = true;
        CallTrapped("Awake", *component, [&] { component->Awake(); });
        if (!component->destroyed_ && component->enabled_ && IsActiveInHierarchy())
            engine_->NotifyEnabled(*component, true);
    }
}

void SceneObject::Destroy() {
    if (!destroyed_) engine_->RequestDestroy(*this);
}

// --- engine ---

GameEngine::GameEngine() { LiveEngines().push_back(this); }

GameEngine::~GameEngine() {
    DestroyEverything();
    hooks_.clear();
    // Services go in reverse order of making, after the scene (whose components may use them).
    while (!services_.empty()) services_.pop_back();
    for (auto& state : routines_) {
        state->finished = true;
        state->DestroyFrame();
    }
    routines_.clear();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

GameEngine* GameEngine::Current() {
    auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

std::shared_ptr<SceneObject> GameEngine::CreateObject(std::string name) {
    std::shared_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    roots_.push_back(object);
    return object;
}

std::shared_ptr<SceneObject> GameEngine::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto name = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->Name() != name) continue;
        if (slash == std::string_view::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void GameEngine::SetTimeScale(double scale) {
    timeScale_ = scale > 0 ? std::min(scale, kMaxTimeScale) : 0;
}

void GameEngine::SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = std::max(1, framesPerSecond); }

std::size_t GameEngine::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return !s->finished; }));
}

// --- routines ---

RoutineHandle GameEngine::StartRoutine(Component& host, Routine routine) {
    const auto state = routine.state_;
    if (!state || state->started) return {};
    if (!host.owner_->IsActiveInHierarchy()) {
        Console::Error("A routine cannot start: the object \"" + host.owner_->Path() + "\" is inactive");
        return {};
    }
    state->started = true;
    state->engine = this;
    state->host = host.weak_from_this();
    state->hostKey = &host;
    state->wait.frame = frameCount_;
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(routine);
}

void GameEngine::StopHosted(const Component& host, const State* state) {
    if (!state) return;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].get() == state) {
            if (routines_[i]->hostKey == &host) Stop(*routines_[i]);
            return;
        }
}

void GameEngine::StopRoutine(const Component& host, const RoutineHandle& handle) {
    const auto state = handle.state_.lock();
    StopHosted(host, state.get());
}

void GameEngine::StopRoutine(const Component& host, const Routine& routine) {
    StopHosted(host, routine.state_.get());
}

void GameEngine::StopAllRoutines(const Component& host) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const auto state = routines_[i];
        if (state->hostKey == &host) Stop(*state);
    }
}

void GameEngine::Stop(State& state) {
    if (state.finished) return;
    state.stopRequested = true;
    if (!state.running) Finish(state);  // a running routine is finished when its step returns
}

void GameEngine::Finish(State& state) {
    state.finished = true;
    state.wait.condition = nullptr;
    state.DestroyFrame();
}

void GameEngine::Resume(std::shared_ptr<State> state) {
    state->wait = RoutineDetail::Wait{};
    state->wait.frame = frameCount_;
    state->running = true;
    state->frame.resume();
    state->running = false;
    if (state->error) {
        const auto error = std::exchange(state->error, nullptr);
        ReportException(error, RoutineWhere(*state));
        Finish(*state);
    } else if (state->stopRequested || state->frame.done()) {
        Finish(*state);
    }
}

bool GameEngine::IsReady(State& state) {
    const auto& wait = state.wait;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return frameCount_ > wait.frame;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::ScaledTime:
            return frameCount_ > wait.frame && timeMicros_ >= wait.untilMicros;
        case WaitKind::UnscaledTime:
            return frameCount_ > wait.frame && unscaledMicros_ >= wait.untilMicros;
        case WaitKind::Condition:
            if (frameCount_ <= wait.frame) return false;
            try {
                return !wait.condition || wait.condition();
            } catch (...) {
                ReportCurrentException(RoutineWhere(state));
                Finish(state);
                return false;
            }
    }
    return false;
}

void GameEngine::CompactRoutines() {
    std::erase_if(routines_, [](const auto& state) { return state->finished; });
}

// --- destruction ---

void GameEngine::RequestDestroy(SceneObject& object) {
    if (phase_ == Phase::Idle) {
        DestroyNow(object);
    } else if (!object.destroyQueued_) {
        object.destroyQueued_ = true;
        objectsToDestroy_.push_back(object.weak_from_this());
    }
}

void GameEngine::RequestDestroy(Component& component) {
    if (phase_ == Phase::Idle) {
        DestroyNow(component);
    } else if (!component.destroyQueued_) {
        component.destroyQueued_ = true;
        componentsToDestroy_.push_back(component.weak_from_this());
    }
}

void GameEngine::DestroyNow(Component& component) {
    if (component.destroyed_ && !component.owner_) return;
    const auto keep = component.shared_from_this();
    if (component.enableNotified_) NotifyEnabled(component, false);
    component.destroyed_ = true;
    MarkChanged();
    StopAllRoutines(component);
    if (component.awake_) CallTrapped("OnDestroy", component, [&] { component.OnDestroy(); });
    if (auto* owner = component.owner_) {
        auto& list = owner->components_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    component.owner_ = nullptr;
}

void GameEngine::DestroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    MarkChanged();
    for (const auto& o : subtree)
        for (const auto& c : o->components_)
            if (c->enableNotified_) NotifyEnabled(*c, false);
    for (const auto& o : subtree) o->destroyed_ = true;
    for (const auto& o : subtree) {
        const auto components = o->components_;
        for (const auto& c : components) {
            c->destroyed_ = true;  // IsAlive turns false for the whole subtree before any OnDestroy
            StopAllRoutines(*c);
        }
    }
    for (const auto& o : subtree) {
        const auto components = o->components_;
        for (const auto& c : components) DestroyNow(*c);
    }
    Detach(object);
    object.parent_ = nullptr;
    for (const auto& o : subtree) o->children_.clear();
}

void GameEngine::Detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    const auto self = object.shared_from_this();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void GameEngine::OnDeactivated(SceneObject& object) {
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    for (const auto& o : subtree) {
        const auto components = o->components_;
        for (const auto& c : components) {
            StopAllRoutines(*c);
            if (c->enableNotified_) NotifyEnabled(*c, false);
        }
    }
}

void GameEngine::NotifyEnabled(Component& component, bool enabled) {
    component.enableNotified_ = enabled;
    if (enabled) CallTrapped("OnEnable", component, [&] { component.OnEnable(); });
    else CallTrapped("OnDisable", component, [&] { component.OnDisable(); });
}

std::uint64_t GameEngine::AddFrameHook(HookPhase phase, std::function<void()> hook) {
    const auto id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void GameEngine::RemoveFrameHook(std::uint64_t id) {
    for (auto& hook : hooks_)
        if (hook.id == id) hook.run = nullptr;  // erased after the pass, so a running pass stays valid
}

void GameEngine::RunHooks(HookPhase phase) {
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].run) continue;
        const auto run = hooks_[i].run;  // a hook may add or remove hooks
        TrapErrors("Frame hook", [&] { run(); });
    }
    std::erase_if(hooks_, [](const Hook& hook) { return !hook.run; });
}

void GameEngine::CollectComponents(std::vector<std::shared_ptr<Component>>& into, bool activeOnly) const {
    auto& stack = collectStack_;  // reused, so a steady frame allocates nothing here
    stack.clear();
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (o->destroyed_ || (activeOnly && !o->active_)) continue;
        for (const auto& c : o->components_)
            if (!c->destroyed_) into.push_back(c);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
}

void GameEngine::DestroyEverything() {
    const auto roots = roots_;
    for (const auto& root : roots) DestroyNow(*root);
    roots_.clear();
    for (std::size_t i = 0; i < routines_.size(); ++i) Stop(*routines_[i]);
}

void GameEngine::RunQuit() {
    std::vector<std::shared_ptr<Component>> components;
    CollectComponents(components, true);
    for (const auto& c : components)
        if (c->IsAlive() && c->awake_) CallTrapped("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
    DestroyEverything();
    CompactRoutines();
    hasQuit_ = true;
}

// --- frames ---

void GameEngine::Step(double dt) {
    if (hasQuit_) return;
    ++frameCount_;
    unscaledDeltaMicros_ = ToMicros(dt);
    deltaMicros_ = std::llround(static_cast<double>(unscaledDeltaMicros_) * timeScale_);
    unscaledMicros_ += unscaledDeltaMicros_;
    timeMicros_ += deltaMicros_;

    phase_ = Phase::Update;
    RunHooks(HookPhase::BeginFrame);
    auto& components = frameComponents_;
    components.clear();
    CollectComponents(components, true);
    for (const auto& c : components)
        if (c->awake_ && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            CallTrapped("Start", *c, [&] { c->Start(); });
        }
    for (const auto& c : components)
        if (c->started_ && c->IsActiveAndEnabled()) CallTrapped("Update", *c, [&] { c->Update(); });
    RunHooks(HookPhase::AfterUpdate);
    for (const auto& c : components)
        if (c->started_ && c->IsActiveAndEnabled()) CallTrapped("LateUpdate", *c, [&] { c->LateUpdate(); });
    components.clear();

    phase_ = Phase::Routines;
    const std::size_t waiting = routines_.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        const auto state = routines_[i];
        if (state->finished || state->running) continue;
        if (IsReady(*state)) Resume(state);
    }

    phase_ = Phase::EndOfFrame;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const auto state = routines_[i];
        if (state->finished || state->running) continue;
        if (state->wait.kind == WaitKind::EndOfFrame && state->wait.frame <= frameCount_) Resume(state);
    }

    phase_ = Phase::Idle;
    const auto objects = std::exchange(objectsToDestroy_, {});
    for (const auto& weak : objects)
        if (auto o = weak.lock()) DestroyNow(*o);
    const auto doomed = std::exchange(componentsToDestroy_, {});
    for (const auto& weak : doomed)
        if (auto c = weak.lock()) DestroyNow(*c);
    CompactRoutines();
    if (quitRequested_) RunQuit();
}

void GameEngine::StepFrames(int count, double dt) {
    for (int i = 0; i < count && !hasQuit_; ++i) Step(dt);
}

void GameEngine::RunRealTime() {
    using Steady = SteadyTimePoint::duration;
    auto last = Clock::SteadyNow();
    auto next = last;
    while (!hasQuit_) {
        const auto period = std::chrono::duration_cast<Steady>(std::chrono::duration<double>(1.0 / targetFrameRate_));
        next += period;
        Clock::SleepUntil(next);
        const auto now = Clock::SteadyNow();
        if (next < now) next = now;  // running late: pace from now, never replay missed frames
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        Step(std::min(dt, kMaxDeltaTime));
    }
}

void GameEngine::RunFast() {
    using Steady = SteadyTimePoint::duration;
    // The device's wall clock moves with the frames for the length of the run.
    const auto previous = Clock::Source();
    const auto wall = std::make_shared<FrameClockSource>(previous);
    Clock::SetSource(wall);
    struct Restore {
        std::shared_ptr<IClockSource> source;
        ~Restore() { Clock::SetSource(source); }
    } restore{previous};

    auto frameBegan = Clock::SteadyNow();
    while (!hasQuit_) {
        const double dt = 1.0 / targetFrameRate_;
        const auto period = std::chrono::duration_cast<Steady>(std::chrono::duration<double>(dt));
        bool inFlight = false;
        if (fastModeHold_) TrapErrors("Fast mode hold", [&] { inFlight = fastModeHold_(); });
        if (inFlight) Clock::SleepUntil(frameBegan + period);
        frameBegan = Clock::SteadyNow();
        wall->Advance(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(dt)));
        Step(dt);
    }
}

}  // namespace Platform
