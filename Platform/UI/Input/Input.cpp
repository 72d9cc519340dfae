/*
 * Queues pointer and key input and turns it, at the start of a frame, into polled state and
 * handler calls on scene objects. The feeding methods only append to the queue; BeginFrame, run by
 * a frame hook, clears the one-frame flags and hands the queued events to Apply in order. For a
 * pointer event Apply updates the polled state, runs the hit test, updates hover and then
 * continues the press, drag and release sequence. A press stores its data and targets, and later
 * moves and releases work from those. Targets, focus and hovered objects are held weakly, so they
 * may be gone by the time they are used.
 */
#include "Platform/UI/Input/Input.h"

#include "Platform/Engine/ErrorTrap.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Platform::UI {
namespace {

// Calls every active and enabled component of the object that implements H, not just the first
// one.
template <class H, class F>
void Deliver(const std::shared_ptr<SceneObject>& object, const char* what, F&& call) {
    if (!object || !object->IsAlive()) return;
    // A copy, so a handler may add or remove components during the loop. The enabled state is read
    // just before each call, so a component switched off by an earlier handler is skipped.
    const auto components = object->Components();
    for (const auto& c : components)
        if (auto* handler = dynamic_cast<H*>(c.get()); handler && c->IsActiveAndEnabled())
            TrapErrors(what, [&] { call(*handler); });
}

// State of one scan over all roots. The index numbers objects parent first, so a higher one lies
// later in tree order.
struct HitSearch {
    Vector2 screen;
    const Camera* camera;
    std::shared_ptr<SceneObject> best;
    int bestOrder = 0;
    long bestIndex = -1;
    long index = 0;
};

// The order is passed by value: a canvas changes it for its own subtree, while its siblings keep
// the outer order.
void Search(const std::shared_ptr<SceneObject>& object, HitSearch& search, int order) {
    if (!object->IsActiveSelf() || !object->IsAlive()) return;
    for (const auto& c : object->Components()) {
        // A disabled canvas or canvas group has no effect on the search.
        if (!c->IsAlive() || !c->IsEnabled()) continue;
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->BlocksRaycasts())
            return;
        if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) order = canvas->SortingOrder();
    }
    auto rect = RectOf(*object);
    if (rect && object->GetComponent<Mask>() &&
        !RectangleContainsScreenPoint(*rect, search.screen, search.camera))
        return;  // a mask clips its whole subtree
    const long index = search.index++;
    if (rect) {
        for (const auto& c : object->Components()) {
            auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !c->IsAlive() || !c->IsEnabled() || !graphic->RaycastTarget()) continue;
            // One test settles the object, since all its graphics share this rect; hence the break
            // on a miss as well as after a hit.
            if (!RectangleContainsScreenPoint(*rect, search.screen, search.camera)) break;
            // Order counts before index: order 1 at index 3 beats order 0 at index 7, and with
            // equal orders index 7 wins.
            if (!search.best || order > search.bestOrder ||
                (order == search.bestOrder && index > search.bestIndex)) {
                search.best = object, search.bestOrder = order, search.bestIndex = index;
            }
            break;
        }
    }
    // Children are searched even when the point lies outside this rect, because only a mask clips
    // them.
    for (const auto& child : object->Children()) Search(child, search, order);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    const auto n = Lower(name);
    if (n == "escape" || n == "esc") return KeyCode::Escape;
    if (n == "back") return KeyCode::Back;
    if (n == "ctrl" || n == "leftcontrol" || n == "control") return KeyCode::LeftControl;
    if (n == "backquote" || n == "`") return KeyCode::BackQuote;
    if (n == "return" || n == "enter") return KeyCode::Return;
    if (n == "tab") return KeyCode::Tab;
    if (n == "space") return KeyCode::Space;
    if (n == "backspace") return KeyCode::Backspace;
    return std::nullopt;
}

InputSystem::InputSystem(GameEngine& engine) : _engine(&engine) {
    // The hook captures this object, so the destructor removes it by the id kept here; the engine
    // must outlive the input system.
    _hook = engine.AddFrameHook(GameEngine::HookPhase::BeginFrame, [this] { BeginFrame(); });
    // Both vectors are reserved because BeginFrame swaps them.
    _queue.reserve(16);
    _applying.reserve(16);
}

InputSystem::~InputSystem() {
    _engine->RemoveFrameHook(_hook);
}

// The feeding methods touch no polled state. The code field carries a button or a key, and the
// kind tells which.
void InputSystem::PointerMove(Vector2 position) {
    _queue.push_back({Event::Kind::Move, position, 0});
}
void InputSystem::PointerDown(Vector2 position, MouseButton button) {
    _queue.push_back({Event::Kind::Down, position, static_cast<int>(button)});
}
void InputSystem::PointerUp(Vector2 position, MouseButton button) {
    _queue.push_back({Event::Kind::Up, position, static_cast<int>(button)});
}
void InputSystem::KeyDown(KeyCode key) {
    _queue.push_back({Event::Kind::KeyDown, {}, static_cast<int>(key)});
}
void InputSystem::KeyUp(KeyCode key) {
    _queue.push_back({Event::Kind::KeyUp, {}, static_cast<int>(key)});
}

void InputSystem::BeginFrame() {
    // Cleared before the empty check, or a key would count as just pressed through every following
    // frame without input.
    _down.fill(false), _up.fill(false), _keyDown.fill(false);
    if (_queue.empty()) return;
    // Handlers may feed new input while events are applied. After the swap it lands in the other
    // vector, so it waits for the next frame and does not disturb this loop.
    std::swap(_queue, _applying);
    for (const auto& event : _applying) Apply(event);
    _applying.clear();
}

std::shared_ptr<SceneObject> InputSystem::HitTest(Vector2 screen) const {
    const auto camera = MainCamera(*_engine);
    HitSearch search{screen, camera.get(), nullptr};
    for (const auto& root : _engine->RootObjects()) Search(root, search, 0);
    return search.best;
}

void InputSystem::SetFocus(const std::shared_ptr<SceneObject>& object) {
    auto old = _focus.lock();
    if (old == object) return;
    // Set before the old object is told, so its OnDeselect already sees the new focus.
    _focus = object;
    if (old) Deliver<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
}

void InputSystem::UpdateHover(const PointerEventData& data) {
    std::vector<std::weak_ptr<SceneObject>> chain;
    // Runs from the hit object up to its root. An ancestor in both the old and the new chain gets
    // neither exit nor enter, as when the pointer moves between two children of one panel.
    for (auto* o = data.hit.lock().get(); o; o = o->Parent()) chain.push_back(o->weak_from_this());
    const auto contains = [](const std::vector<std::weak_ptr<SceneObject>>& list,
                             const std::shared_ptr<SceneObject>& o) {
        return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.lock() == o; });
    };
    for (const auto& w : _hovered)
        if (auto o = w.lock(); o && !contains(chain, o))
            Deliver<IPointerExitHandler>(o, "OnPointerExit",
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Walked backwards so that parents are entered before their children; exits above run from the
    // innermost outwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto o = it->lock(); o && !contains(_hovered, o))
            Deliver<IPointerEnterHandler>(o, "OnPointerEnter",
                                          [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    _hovered = std::move(chain);
}

void InputSystem::Apply(const Event& event) {
    const auto camera = MainCamera(*_engine);
    // Starting from the stored press carries pressPosition and pointerPress into later moves and
    // releases.
    PointerEventData data = _press;
    data.delta = event.position - _mouse;
    data.position = event.position;
    // Set afresh for each event: the stored press holds only a raw pointer, which the camera may
    // not outlive.
    data.camera = camera.get();
    switch (event.kind) {
        case Event::Kind::KeyDown:
            _keyHeld[static_cast<std::size_t>(event.code)] = true;
            // A release in the same frame clears only the held flag, so a quick tap is still seen
            // by GetKeyDown.
            _keyDown[static_cast<std::size_t>(event.code)] = true;
            return;
        case Event::Kind::KeyUp:
            _keyHeld[static_cast<std::size_t>(event.code)] = false;
            return;
        default:
            break;
    }
    // Only pointer events get here; a key event carries no position of its own and must not move
    // the mouse.
    _mouse = event.position;
    const auto button = static_cast<std::size_t>(std::clamp(event.code, 0, 2));
    if (event.kind == Event::Kind::Down) _held[button] = true, _down[button] = true;
    if (event.kind == Event::Kind::Up) _held[button] = false, _up[button] = true;
    if (!_eventsOn) {
        // Forgetting the press keeps a release that comes after the events are switched on again
        // from counting as a click.
        _pressed = false, _dragging = false;
        return;
    }
    const auto hit = HitTest(event.position);
    data.hit = hit;
    UpdateHover(data);
    if (event.kind == Event::Kind::Down && button == 0) {
        data.pressPosition = event.position;
        data.delta = {};
        // The three targets are sought separately and may differ: a press on a button inside a
        // draggable list can click the button but drag the list.
        _pressTarget = FindHandlerObject<IPointerDownHandler>(hit.get());
        _clickTarget = FindHandlerObject<IPointerClickHandler>(hit.get());
        _dragTarget = FindHandlerObject<IDragHandler>(hit.get());
        data.pointerPress = _clickTarget.lock() ? _clickTarget : _pressTarget;
        // Stored once the press position and pointerPress are filled in, and before any handler of
        // the press runs.
        _press = data;
        _pressed = true, _dragging = false;
        // Focus goes to what was pressed; a text input loses it by a press elsewhere.
        auto focus = _focus.lock();
        if (focus && focus != _clickTarget.lock()) SetFocus(nullptr);
        Deliver<IPointerDownHandler>(_pressTarget.lock(), "OnPointerDown",
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else if (event.kind == Event::Kind::Move && _pressed) {
        auto target = _dragTarget.lock();
        if (!target) return;
        const Vector2 moved = event.position - _press.pressPosition;
        // Measured from the press, not from the last move. With threshold 5, a press at (100, 100)
        // and a move to (103, 104) is a distance of 5 and starts the drag; the same move then also
        // sends OnDrag.
        if (!_dragging && std::hypot(moved.x, moved.y) >= DragThreshold) {
            _dragging = true;
            Deliver<IBeginDragHandler>(target, "OnBeginDrag",
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
        if (_dragging) Deliver<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    } else if (event.kind == Event::Kind::Up && button == 0 && _pressed) {
        _pressed = false;
        // The release goes to the object that took the press, wherever the pointer is now.
        Deliver<IPointerUpHandler>(_pressTarget.lock(), "OnPointerUp",
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (_dragging) {
            _dragging = false;
            Deliver<IEndDragHandler>(_dragTarget.lock(), "OnEndDrag",
                                     [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            return;  // a drag is no click
        }
        auto click = _clickTarget.lock();
        // The handler is sought again from the object under the release, so sliding from a
        // button's label to its icon still clicks, while releasing elsewhere does not. A click
        // handler disabled by OnPointerUp no longer counts.
        if (click && click == FindHandlerObject<IPointerClickHandler>(hit.get()))
            Deliver<IPointerClickHandler>(click, "OnPointerClick",
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace Platform::UI
