#pragma once
// Pointer and key input of the UI: polling of mouse buttons and keys per frame, and the pointer
// event system that routes presses, releases, clicks, enter and exit, and drags to UI elements.
//
// Input arrives between frames (the window, scripted input, tests) and is applied at the start of
// the next frame, so that every component's Update in that frame sees the key or button that
// went down (GetKeyDown, GetMouseButtonDown) and the events have been delivered.
//
// Routing: the hit test finds the topmost hit target under the point: a graphic with its hit
// flag on, active and enabled, whose rect contains the point, inside every mask above it, and
// not under a canvas group that blocks nothing. Topmost means: the highest sorting order
// (Canvas), then the last in tree order (later siblings over earlier, children over parents). A
// canvas group with BlocksRaycasts off lets hits through its subtree; a group whose Interactable
// is off still takes the hit (covers what lies under it) but its widgets do not react. The event
// goes to the nearest object, from the hit one upwards, that has a component handling it.
// With the event system switched off nothing is delivered (polling still works).
//
//     auto& input = Platform::UI::InputSystem::Of(engine);
//     input.PointerDown({100, 200});   // applied at the next frame's start
//     engine.Step(1.0 / 60);
//     input.PointerUp({100, 200});     // click on release over the pressed element
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Transform.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

using Scene::Vector2;
class Camera;

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };
enum class KeyCode { Escape, Back, LeftControl, BackQuote, Return, Tab, Space, Backspace, Count };
// "escape", "back", "ctrl" / "leftcontrol", "backquote", "return" / "enter", "tab", "space",
// "backspace" (case-insensitive); none for anything else.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    MouseButton button = MouseButton::Left;
    const Camera* camera = nullptr;           // the "MainCamera" when there is one
    std::weak_ptr<SceneObject> pointerPress;  // the object that got the press
    std::weak_ptr<SceneObject> hit;           // the topmost hit target
};

// Handler interfaces: a component implements the ones it reacts to.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData&) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData&) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData&) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData&) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData&) = 0;
};
// A widget that takes keyboard focus (text input): told when it loses it.
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

class InputSystem {
public:
    explicit InputSystem(GameEngine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;
    static InputSystem& Of(GameEngine& engine) { return engine.Service<InputSystem>(); }

    // --- feeding (applied at the next frame's start, in order) ---
    void PointerMove(Vector2 position);
    void PointerDown(Vector2 position, MouseButton button = MouseButton::Left);
    void PointerUp(Vector2 position, MouseButton button = MouseButton::Left);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // --- polling (this frame) ---
    bool GetMouseButton(MouseButton button) const { return _held[Index(button)]; }
    bool GetMouseButtonDown(MouseButton button) const { return _down[Index(button)]; }
    bool GetMouseButtonUp(MouseButton button) const { return _up[Index(button)]; }
    bool GetKey(KeyCode key) const { return _keyHeld[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return _keyDown[Index(key)]; }
    Vector2 MousePosition() const { return _mouse; }

    // --- the pointer event system ---
    bool IsEventSystemEnabled() const { return _eventsOn; }
    void SetEventSystemEnabled(bool enabled) { _eventsOn = enabled; }
    // Pixels the pointer moves while pressed before a drag begins.
    float DragThreshold = 5;
    // The topmost hit target under the screen point (null when none), see above.
    std::shared_ptr<SceneObject> HitTest(Vector2 screen) const;
    // The object holding keyboard focus (the last pressed text input), if any.
    std::shared_ptr<SceneObject> Focused() const { return _focus.lock(); }
    void SetFocus(const std::shared_ptr<SceneObject>& object);

    // The scene-wide observer of every button click, with the button's name (wired to the input
    // trigger's OnAnyButtonClicked by the scene set-up).
    std::function<void(const std::string&)> AnyButtonClicked;

private:
    struct Event {
        enum class Kind { Move, Down, Up, KeyDown, KeyUp } kind;
        Vector2 position;
        int code = 0;
    };
    template <class E>
    static std::size_t Index(E e) {
        return static_cast<std::size_t>(e);
    }
    void BeginFrame();
    void Apply(const Event& event);
    void UpdateHover(const PointerEventData& data);

    GameEngine* _engine;
    std::uint64_t _hook = 0;
    std::vector<Event> _queue;
    std::vector<Event> _applying;
    std::array<bool, 3> _held{}, _down{}, _up{};
    std::array<bool, static_cast<std::size_t>(KeyCode::Count)> _keyHeld{}, _keyDown{};
    Vector2 _mouse;
    bool _eventsOn = true;
    PointerEventData _press;
    bool _pressed = false;
    bool _dragging = false;
    std::weak_ptr<SceneObject> _pressTarget;  // handler of the down (and up)
    std::weak_ptr<SceneObject> _clickTarget;  // handler of the click
    std::weak_ptr<SceneObject> _dragTarget;
    std::vector<std::weak_ptr<SceneObject>> _hovered;  // the hit object and its ancestors, innermost first
    std::weak_ptr<SceneObject> _focus;
};

// The nearest object from `object` upwards with a component of handler type H (null when none).
template <class H>
std::shared_ptr<SceneObject> FindHandlerObject(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o->shared_from_this();
    return nullptr;
}

}  // namespace Platform::UI
