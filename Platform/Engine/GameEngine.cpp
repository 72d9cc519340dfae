/*
 * Runs a tree of scene objects, their components and coroutine routines frame by frame.
 * RunRealTime and RunFast call Step until the engine has quit; Step advances the clocks, runs
 * hooks and component callbacks, resumes routines that are ready, then carries out queued
 * destruction and a requested quit. The current phase decides whether a destroy request acts at
 * once or waits, and which frame's end a routine gets. Stopped routines and removed hooks stay in
 * their lists until a later sweep, so running loops keep valid positions.
 */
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

// NaN, zero and negative input give 0, as the comparison is written to fail for NaN too. From
// 9.0e12 seconds on the result would near the 64-bit limit, so it becomes half the maximum,
// leaving room to add the current time. 0.5 s gives 500000.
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

RoutineDetail::State::~State() {
    DestroyFrame();
}

void RoutineDetail::State::DestroyFrame() noexcept {
    if (!frame) return;
    // The member is cleared before the frame is destroyed: destructors of the routine's locals may
    // lead back here, and a second call must find nothing to destroy.
    auto doomed = frame;
    frame = nullptr;
    doomed.destroy();
}

void RoutineDetail::Suspend(State& state, WaitKind kind, double seconds, std::function<bool()> condition) {
    GameEngine& e = *state.engine;
    Wait wait;
    wait.kind = kind;
    wait.frame = e._frameCount;
    switch (kind) {
        case WaitKind::NextFrame:
            break;
        // A routine that starts in the end-of-frame pass of frame 7 and awaits the end of a frame
        // gets 8, so the pass, which also reaches newly appended routines, leaves it alone.
        case WaitKind::EndOfFrame:
            // Awaited during the updates or routines: this frame's end; otherwise the next one's.
            if (e._phase != GameEngine::Phase::Update && e._phase != GameEngine::Phase::Routines)
                wait.frame = e._frameCount + 1;
            break;
        case WaitKind::ScaledTime:
        case WaitKind::UnscaledTime:
            // A wait of zero, less or NaN becomes a one-frame wait. Otherwise 0.5 s awaited at
            // 2000000 microseconds is due at 2500000, on the scaled or unscaled clock as asked.
            if (!(seconds > 0)) {
                wait.kind = WaitKind::NextFrame;
            } else {
                const auto now = kind == WaitKind::ScaledTime ? e._timeMicros : e._unscaledMicros;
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

GameEngine* Component::GetEngine() const {
    return _owner ? _owner->_engine : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return !_destroyed && _enabled && _owner && _owner->IsActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (_destroyed || !_owner) {
        Console::Error("A routine cannot start on a destroyed component");
        return {};
    }
    return _owner->_engine->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (_owner) _owner->_engine->StopRoutine(*this, handle);
}

void Component::StopRoutine(const Routine& routine) {
    if (_owner) _owner->_engine->StopRoutine(*this, routine);
}

void Component::StopAllRoutines() {
    if (_owner) _owner->_engine->StopAllRoutines(*this);
}

void Component::Destroy() {
    if (!_destroyed && _owner) _owner->_engine->RequestDestroy(*this);
}

// --- scene object ---

SceneObject::~SceneObject() = default;

bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_active || o->_destroyed) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == _active || _destroyed) return;
    // Notifications follow the effective state, not the flag: under an inactive parent only the
    // flag changes, and neither OnEnable nor OnDisable runs.
    const bool was = IsActiveInHierarchy();
    _active = active;
    _engine->MarkChanged(*this, true);
    const bool now = IsActiveInHierarchy();
    if (was && !now) _engine->OnDeactivated(*this);
    if (!was && now) AwakeTree();
}

void SceneObject::AwakeTree() {
    if (!IsActiveInHierarchy()) return;
    // Works on copies because callbacks may add or remove components and children. The Awake pass
    // over this object's components finishes before its OnEnable pass begins, and both come before
    // the children's.
    const auto components = _components;
    for (const auto& c : components) {
        if (c->_awake || c->_destroyed) continue;
        c->_awake = true;
        CallTrapped("Awake", *c, [&] { c->Awake(); });
    }
    for (const auto& c : components)
        if (c->_awake && !c->_destroyed && c->_enabled && !c->_enableNotified && IsActiveInHierarchy())
            _engine->NotifyEnabled(*c, true);
    const auto children = _children;
    for (const auto& child : children) child->AwakeTree();
}

std::shared_ptr<SceneObject> SceneObject::CreateChild(std::string name) {
    std::shared_ptr<SceneObject> child(new SceneObject(*_engine, std::move(name)));
    child->_parent = this;
    child->_destroyed = _destroyed;
    _children.push_back(child);
    _engine->MarkChanged(*child, true);
    return child;
}

bool SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) return true;
    // Refuses a destroyed object or parent, another engine's parent, and a parent inside this
    // object's own subtree, which would close the tree into a loop that upward walks could not
    // leave.
    if (_destroyed || (parent && (parent->_engine != _engine || parent->_destroyed))) return false;
    for (const SceneObject* p = parent; p; p = p->_parent)
        if (p == this) return false;
    // Detach removes the list's shared pointer, so this one keeps the object alive until the new
    // list holds it. Detach must run before _parent changes, as it picks the list from the old
    // parent.
    const auto self = shared_from_this();
    const bool was = IsActiveInHierarchy();
    _engine->MarkChanged(*this, true);
    _engine->Detach(*this);
    _parent = parent;
    if (parent)
        parent->_children.push_back(self);
    else
        _engine->_roots.push_back(self);
    const bool now = IsActiveInHierarchy();
    if (was && !now) _engine->OnDeactivated(*this);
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
        // Empty segments are skipped, so "a//b" finds the same as "a/b", and an empty path finds
        // nothing. Where siblings share a name the first one is followed.
        if (name.empty()) continue;
        found = nullptr;
        for (const auto& child : at->_children)
            if (child->_name == name) {
                found = child;
                break;
            }
        if (!found) return nullptr;
        at = found.get();
    }
    return found;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    if (_destroyed) {
        component->_destroyed = true;
        return;
    }
    component->_owner = this;
    _components.push_back(component);
    if (!_transform) _transform = component->AsTransform();
    _engine->MarkChanged(*this, true);
    if (IsActiveInHierarchy()) {
        component->_awake = true;
        CallTrapped("Awake", *component, [&] { component->Awake(); });
        if (!component->_destroyed && component->_enabled && IsActiveInHierarchy())
            _engine->NotifyEnabled(*component, true);
    }
}

void SceneObject::Destroy() {
    if (!_destroyed) _engine->RequestDestroy(*this);
}

// --- engine ---

GameEngine::GameEngine() {
    LiveEngines().push_back(this);
}

GameEngine::~GameEngine() {
    DestroyEverything();
    _hooks.clear();
    // Services go in reverse order of making, after the scene (whose components may use them).
    while (!_services.empty()) _services.pop_back();
    for (auto& state : _routines) {
        state->finished = true;
        state->DestroyFrame();
    }
    _routines.clear();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

GameEngine* GameEngine::Current() {
    auto& live = LiveEngines();
    return live.empty() ? nullptr : live.back();
}

std::shared_ptr<SceneObject> GameEngine::CreateObject(std::string name) {
    std::shared_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    _roots.push_back(object);
    ++_structureCount;
    return object;
}

std::shared_ptr<SceneObject> GameEngine::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto name = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() != name) continue;
        if (slash == std::string_view::npos) return root;
        return root->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void GameEngine::SetTimeScale(double scale) {
    _timeScale = scale > 0 ? std::min(scale, kMaxTimeScale) : 0;
}

void GameEngine::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = std::max(1, framesPerSecond);
}

std::size_t GameEngine::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->finished; }));
}

// --- routines ---

RoutineHandle GameEngine::StartRoutine(Component& host, Routine routine) {
    const auto state = routine._state;
    if (!state || state->started) return {};
    if (!host._owner->IsActiveInHierarchy()) {
        Console::Error("A routine cannot start: the object \"" + host._owner->Path() + "\" is inactive");
        return {};
    }
    state->started = true;
    state->engine = this;
    state->host = host.weak_from_this();
    state->hostKey = &host;
    state->wait.frame = _frameCount;
    // The state joins the list before its first step, which runs right here up to the first wait,
    // so a StopAllRoutines called within that step finds it.
    _routines.push_back(state);
    Resume(state);
    return RoutineHandle(routine);
}

void GameEngine::StopHosted(const Component& host, const State* state) {
    if (!state) return;
    for (std::size_t i = 0; i < _routines.size(); ++i)
        if (_routines[i].get() == state) {
            if (_routines[i]->hostKey == &host) Stop(*_routines[i]);
            return;
        }
}

void GameEngine::StopRoutine(const Component& host, const RoutineHandle& handle) {
    const auto state = handle._state.lock();
    StopHosted(host, state.get());
}

void GameEngine::StopRoutine(const Component& host, const Routine& routine) {
    StopHosted(host, routine._state.get());
}

void GameEngine::StopAllRoutines(const Component& host) {
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        const auto state = _routines[i];
        if (state->hostKey == &host) Stop(*state);
    }
}

void GameEngine::Stop(State& state) {
    if (state.finished) return;
    // Destroying a coroutine frame while it executes is undefined behaviour, so a routine that
    // stops itself is only flagged here, and Resume acts on the flag.
    state.stopRequested = true;
    if (!state.running) Finish(state);  // a running routine is finished when its step returns
}

void GameEngine::Finish(State& state) {
    // The entry stays in _routines until CompactRoutines runs, because callers may be walking the
    // list. Dropping the condition frees what it captured.
    state.finished = true;
    state.wait.condition = nullptr;
    state.DestroyFrame();
}

void GameEngine::Resume(std::shared_ptr<State> state) {
    // The by-value pointer lets the state outlive a step that drops other references. The old wait
    // is cleared first; Suspend fills in the new one when the routine awaits again.
    state->wait = RoutineDetail::Wait{};
    state->wait.frame = _frameCount;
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

// Tells whether the routine pass may resume this one. The strict frame comparison makes a wait
// last at least until the next frame, even when its time is already due; end-of-frame waits answer
// false because Step resumes them in a pass of their own.
bool GameEngine::IsReady(State& state) {
    const auto& wait = state.wait;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return _frameCount > wait.frame;
        case WaitKind::EndOfFrame:
            return false;
        case WaitKind::ScaledTime:
            return _frameCount > wait.frame && _timeMicros >= wait.untilMicros;
        case WaitKind::UnscaledTime:
            return _frameCount > wait.frame && _unscaledMicros >= wait.untilMicros;
        case WaitKind::Condition:
            if (_frameCount <= wait.frame) return false;
            // An error in a condition ends its routine; otherwise it would be asked again, and
            // could fail again, every frame.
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
    std::erase_if(_routines, [](const auto& state) { return state->finished; });
}

// --- destruction ---

void GameEngine::RequestDestroy(SceneObject& object) {
    // During a step the request is only queued, so loops over the scene stay valid and the rest of
    // the frame still sees the object; Step destroys it once idle. The flag keeps a repeated
    // request out of the queue, and the weak pointer does not keep the object alive.
    if (_phase == Phase::Idle) {
        DestroyNow(object);
    } else if (!object._destroyQueued) {
        object._destroyQueued = true;
        _objectsToDestroy.push_back(object.weak_from_this());
    }
}

void GameEngine::RequestDestroy(Component& component) {
    if (_phase == Phase::Idle) {
        DestroyNow(component);
    } else if (!component._destroyQueued) {
        component._destroyQueued = true;
        _componentsToDestroy.push_back(component.weak_from_this());
    }
}

void GameEngine::DestroyNow(Component& component) {
    // Both tests are needed: destroying an object marks its components destroyed beforehand, with
    // their owner still set, and they must still pass through here for OnDestroy.
    if (component._destroyed && !component._owner) return;
    // The owner's list may hold the last reference, so this one keeps the component until the end.
    // The owner is cleared after OnDestroy, which can still reach its object.
    const auto keep = component.shared_from_this();
    if (component._enableNotified) NotifyEnabled(component, false);
    component._destroyed = true;
    if (auto* transform = component.AsTransform(); transform && component._owner &&
                                                   component._owner->_transform == transform)
        component._owner->FindTransform();
    if (component._owner)
        MarkChanged(*component._owner, true);
    else
        MarkChanged();
    StopAllRoutines(component);
    if (component._awake) CallTrapped("OnDestroy", component, [&] { component.OnDestroy(); });
    if (auto* owner = component._owner) {
        auto& list = owner->_components;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    component._owner = nullptr;
}

void GameEngine::DestroyNow(SceneObject& object) {
    if (object._destroyed) return;
    // Works in stages over the whole subtree: OnDisable runs while its objects still count as
    // alive, then the marks are set and routines stopped, and only then does OnDestroy run,
    // parents before children.
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    MarkChanged(object, true);
    for (const auto& o : subtree)
        for (const auto& c : o->_components)
            if (c->_enableNotified) NotifyEnabled(*c, false);
    for (const auto& o : subtree) o->_destroyed = true, o->_transform = nullptr;
    for (const auto& o : subtree) {
        const auto components = o->_components;
        for (const auto& c : components) {
            c->_destroyed = true;  // IsAlive turns false for the whole subtree before any OnDestroy
            StopAllRoutines(*c);
        }
    }
    for (const auto& o : subtree) {
        const auto components = o->_components;
        for (const auto& c : components) DestroyNow(*c);
    }
    Detach(object);
    object._parent = nullptr;
    for (const auto& o : subtree) o->_children.clear();
}

void GameEngine::Detach(SceneObject& object) {
    auto& list = object._parent ? object._parent->_children : _roots;
    const auto self = object.shared_from_this();
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void GameEngine::OnDeactivated(SceneObject& object) {
    // Routines on a deactivated subtree are ended, not paused: activating it again does not bring
    // them back. A component's routines stop before its OnDisable runs.
    std::vector<std::shared_ptr<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    for (const auto& o : subtree) {
        const auto components = o->_components;
        for (const auto& c : components) {
            StopAllRoutines(*c);
            if (c->_enableNotified) NotifyEnabled(*c, false);
        }
    }
}

void GameEngine::NotifyEnabled(Component& component, bool enabled) {
    // The flag changes before the callback, so a nested deactivation or destruction sees the new
    // state and does not notify twice.
    component._enableNotified = enabled;
    if (enabled)
        CallTrapped("OnEnable", component, [&] { component.OnEnable(); });
    else
        CallTrapped("OnDisable", component, [&] { component.OnDisable(); });
}

std::uint64_t GameEngine::AddFrameHook(HookPhase phase, std::function<void()> hook) {
    const auto id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void GameEngine::RemoveFrameHook(std::uint64_t id) {
    for (auto& hook : _hooks)
        if (hook.id == id) hook.run = nullptr;  // erased after the pass, so a running pass stays valid
}

void GameEngine::RunHooks(HookPhase phase) {
    for (std::size_t i = 0; i < _hooks.size(); ++i) {
        if (_hooks[i].phase != phase || !_hooks[i].run) continue;
        const auto run = _hooks[i].run;  // a hook may add or remove hooks
        TrapErrors("Frame hook", [&] { run(); });
    }
    std::erase_if(_hooks, [](const Hook& hook) { return !hook.run; });
}

void GameEngine::CollectComponents(std::vector<std::shared_ptr<Component>>& into, bool activeOnly) const {
    auto& stack = _collectStack;  // reused, so a steady frame allocates nothing here
    stack.clear();
    // Walks depth first with an explicit stack; pushing in reverse makes the first root or child
    // come off first. Roots A and D, with B and C under A, give A, B, C, D. With activeOnly an
    // inactive object cuts off its whole subtree.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (o->_destroyed || (activeOnly && !o->_active)) continue;
        for (const auto& c : o->_components)
            if (!c->_destroyed) into.push_back(c);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
}

void GameEngine::DestroyEverything() {
    // DestroyNow takes each root out of _roots, hence the copy. Routines still listed afterwards
    // are stopped too, whoever hosts them.
    const auto roots = _roots;
    for (const auto& root : roots) DestroyNow(*root);
    _roots.clear();
    for (std::size_t i = 0; i < _routines.size(); ++i) Stop(*_routines[i]);
}

void GameEngine::SetApplicationFocus(bool focused) {
    if (_focused == focused || _hasQuit) return;
    _focused = focused;
    std::vector<std::shared_ptr<Component>> components;
    CollectComponents(components, true);
    for (const auto& c : components)
        if (c->IsAlive() && c->_awake)
            CallTrapped("OnApplicationFocus", *c, [&] { c->OnApplicationFocus(focused); });
}

void GameEngine::RunQuit() {
    RunHooks(HookPhase::Quit);
    std::vector<std::shared_ptr<Component>> components;
    CollectComponents(components, true);
    for (const auto& c : components)
        if (c->IsAlive() && c->_awake) CallTrapped("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
    DestroyEverything();
    CompactRoutines();
    _hasQuit = true;
}

// --- frames ---

void GameEngine::Step(double dt) {
    if (_hasQuit) return;
    ++_frameCount;
    // A dt of 0.02 s at scale 0.5 adds 20000 microseconds to the unscaled clock and 10000 to the
    // scaled one.
    _unscaledDeltaMicros = ToMicros(dt);
    _deltaMicros = std::llround(static_cast<double>(_unscaledDeltaMicros) * _timeScale);
    _unscaledMicros += _unscaledDeltaMicros;
    _timeMicros += _deltaMicros;

    _phase = Phase::Update;
    RunHooks(HookPhase::BeginFrame);
    // Collected once, after the BeginFrame hooks: components made by those hooks take part, those
    // made later in the frame wait for the next one. The list's shared pointers keep a component
    // alive through the frame's callbacks, and clearing it afterwards lets go of them.
    auto& components = _frameComponents;
    components.clear();
    CollectComponents(components, true);
    for (const auto& c : components)
        if (c->_awake && !c->_started && c->IsActiveAndEnabled()) {
            c->_started = true;
            CallTrapped("Start", *c, [&] { c->Start(); });
        }
    for (const auto& c : components)
        if (c->_started && c->IsActiveAndEnabled()) CallTrapped("Update", *c, [&] { c->Update(); });
    RunHooks(HookPhase::AfterUpdate);
    for (const auto& c : components)
        if (c->_started && c->IsActiveAndEnabled()) CallTrapped("LateUpdate", *c, [&] { c->LateUpdate(); });
    components.clear();

    _phase = Phase::Routines;
    // The count is taken first, so routines started during this pass, which have already run up to
    // their first wait, are left for later passes. Positions stay valid because finished entries
    // are erased only after both passes.
    const std::size_t waiting = _routines.size();
    for (std::size_t i = 0; i < waiting; ++i) {
        const auto state = _routines[i];
        if (state->finished || state->running) continue;
        if (IsReady(*state)) Resume(state);
    }

    _phase = Phase::EndOfFrame;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        const auto state = _routines[i];
        if (state->finished || state->running) continue;
        if (state->wait.kind == WaitKind::EndOfFrame && state->wait.frame <= _frameCount) Resume(state);
    }

    // Setting Idle first lets destroy requests from OnDisable or OnDestroy act at once. The queues
    // are emptied before they are walked, and an entry whose object is already gone fails to lock
    // and is skipped.
    _phase = Phase::Idle;
    const auto objects = std::exchange(_objectsToDestroy, {});
    for (const auto& weak : objects)
        if (auto o = weak.lock()) DestroyNow(*o);
    const auto doomed = std::exchange(_componentsToDestroy, {});
    for (const auto& weak : doomed)
        if (auto c = weak.lock()) DestroyNow(*c);
    CompactRoutines();
    if (_quitRequested) RunQuit();
}

void GameEngine::StepFrames(int count, double dt) {
    for (int i = 0; i < count && !_hasQuit; ++i) Step(dt);
}

bool GameEngine::RoutineWantsNextFrame() const {
    // Decides, with the change count, whether RunRealTime may idle. Condition waits are not
    // counted, so when nothing else moves they are polled at the idle pace.
    return std::any_of(_routines.begin(), _routines.end(), [](const auto& state) {
        return !state->finished &&
               (state->wait.kind == WaitKind::NextFrame || state->wait.kind == WaitKind::EndOfFrame);
    });
}

double GameEngine::SecondsToNextTimer() const {
    // Infinity means no timer; the caller caps it with the idle tick. Scaled time left is divided
    // by the scale: 1 s at scale 2 is due in 0.5 s of real time. At scale 0 such timers cannot
    // fall due and are passed over.
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& state : _routines) {
        if (state->finished) continue;
        const auto& wait = state->wait;
        if (wait.kind == WaitKind::UnscaledTime)
            soonest = std::min(soonest, static_cast<double>(wait.untilMicros - _unscaledMicros) / 1e6);
        else if (wait.kind == WaitKind::ScaledTime && _timeScale > 0)
            soonest = std::min(soonest, static_cast<double>(wait.untilMicros - _timeMicros) / 1e6 / _timeScale);
    }
    return std::max(0.0, soonest);
}

void GameEngine::RunRealTime() {
    using Steady = SteadyTimePoint::duration;
    const auto span = [](double seconds) {
        return std::chrono::duration_cast<Steady>(std::chrono::duration<double>(seconds));
    };
    auto last = Clock::SteadyNow();
    auto next = last;
    bool idle = false;
    while (!_hasQuit) {
        next += span(1.0 / _targetFrameRate);
        Clock::SleepUntil(next);
        if (idle) {
            // Nothing moves: wait for an event, the next timer or the idle tick.
            const auto wake = std::max(next, last + span(std::min(kIdleTick, SecondsToNextTimer())));
            // _idleWait may return early without an event, so the remaining time is waited again;
            // only a true answer ends the wait early. An error there counts as no event. Without
            // _idleWait the loop sleeps straight to wake.
            for (auto now = Clock::SteadyNow(); now < wake; now = Clock::SteadyNow()) {
                if (!_idleWait) {
                    Clock::SleepUntil(wake);
                    break;
                }
                bool woken = false;
                const double seconds = std::chrono::duration<double>(wake - now).count();
                TrapErrors("Idle wait", [&] { woken = _idleWait(seconds); });
                if (woken) break;
            }
        }
        const auto now = Clock::SteadyNow();
        // At 50 frames per second with the deadline at 1.02 s and the clock at 1.10 s, the
        // deadline becomes 1.10 s and the following one 1.12 s.
        if (next < now) next = now;  // running late: pace from now, never replay missed frames
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        const auto changes = _changeCount;
        Step(std::min(dt, kMaxDeltaTime));
        idle = _changeCount == changes && !RoutineWantsNextFrame();
    }
}

void GameEngine::RunFast() {
    using Steady = SteadyTimePoint::duration;
    // The device's wall clock moves with the frames for the length of the run.
    const auto previous = Clock::Source();
    const auto wall = std::make_shared<FrameClockSource>(previous);
    Clock::SetSource(wall);
    // Puts the earlier clock source back when the run ends, also if an exception leaves the loop.
    struct Restore {
        std::shared_ptr<IClockSource> source;
        ~Restore() { Clock::SetSource(source); }
    } restore{previous};

    auto frameBegan = Clock::SteadyNow();
    while (!_hasQuit) {
        const double dt = 1.0 / _targetFrameRate;
        const auto period = std::chrono::duration_cast<Steady>(std::chrono::duration<double>(dt));
        bool inFlight = false;
        // While the hold answers true, frames begin at least one period of real time apart, so
        // game time does not outrun the real-time clock; otherwise the loop runs without sleeping.
        // A hold that throws counts as false.
        if (_fastModeHold) TrapErrors("Fast mode hold", [&] { inFlight = _fastModeHold(); });
        if (inFlight) Clock::SleepUntil(frameBegan + period);
        frameBegan = Clock::SteadyNow();
        // The wall clock moves before the step, so code in the frame reads this frame's time. At
        // 50 frames per second each frame adds 0.02 s, whatever the time scale.
        wall->Advance(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(dt)));
        Step(dt);
    }
}

}  // namespace Platform
