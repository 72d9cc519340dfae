#pragma once
// The UI toolkit's scene-graph layer: UI elements are scene objects on the "UI" layer with a
// RectTransform; this file adds the screen facts, the camera, sorting canvases, element creation
// and path lookup. See docs/UI.md for the coordinate rule and the path rule.
//
//     auto panel = Platform::UI::CreateElement(*parent, "Panel");        // RectTransform, layer "UI"
//     auto& screen = Platform::UI::Screen::Of(engine);
//     screen.SetSize(800, 600);                                           // one ScreenChanged event
//     auto ok = Platform::UI::FindElement(engine, "VeltraUI/Popup/Ok");   // or a bare name
#include "Platform/Device/Device.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::UI {

using Scene::Rect;
using Scene::RectTransform;
using Scene::Vector2;
using Scene::Vector3;

inline constexpr std::string_view kUILayer = "UI";
inline constexpr std::string_view kMainCameraName = "MainCamera";

// The screen facts the UI lays out against; tests and the command line set them. Every change
// raises one ScreenChanged event (listeners in the order added) and the change counter.
class Screen {
public:
    // Starts from the device's screen facts (Device::DeviceSlot, when it is the local device),
    // which follow this screen while it lives and are given back when it goes; the device's
    // full-screen requests come here.
    explicit Screen(GameEngine& engine);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    static Screen& Of(GameEngine& engine) { return engine.Service<Screen>(); }

    int Width() const { return _info.width; }
    int Height() const { return _info.height; }
    float Dpi() const { return _info.dpi; }  // 0 allowed: unknown
    Device::ScreenOrientation Orientation() const { return _info.orientation; }
    bool FullScreen() const { return _info.fullScreen; }
    const Device::ScreenInfo& Info() const { return _info; }

    // Sizes below 1 count as 1; a negative or non-finite dpi counts as 0.
    void SetSize(int width, int height);
    void SetDpi(float dpi);
    void SetOrientation(Device::ScreenOrientation orientation);
    void SetFullScreen(bool fullScreen);
    void Set(const Device::ScreenInfo& info);

    using Listener = std::function<void(const Device::ScreenInfo&)>;
    std::uint64_t AddChangedListener(Listener listener);
    void RemoveChangedListener(std::uint64_t id);

private:
    void Raise();
    GameEngine* _engine;
    Device::ScreenInfo _info;
    std::weak_ptr<Device::LocalDeviceInfo> _device;
    Device::ScreenInfo _deviceBefore;
    Event<const Device::ScreenInfo&> _changed{"Screen changed listener"};
};

// The camera: maps screen points to world points and back. Its transform's position is the world
// point shown at the screen's centre; a camera that follows the screen (the default) keeps that at
// the screen's centre, so world coordinates are screen pixels.
class Camera : public Component {
public:
    bool FollowScreen = true;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(const Vector3& world) const;

private:
    Vector2 Offset() const;
};
// The camera on the top-level object named "MainCamera" (null when none).
std::shared_ptr<Camera> MainCamera(const GameEngine& engine);

// A sorting canvas: its subtree draws (and is hit) above every element of a lower order; equal
// orders draw in tree order.
class Canvas : public Component {
public:
    int SortingOrder() const { return _order; }
    void SetSortingOrder(int order) {
        _order = order;
        MarkChanged();
    }

private:
    int _order = 0;
};
// The sorting order that applies to `object` (its nearest canvas; 0 without).
int SortingOrderOf(const SceneObject& object);

// A UI element: a child of `parent` (null: the top level) on the "UI" layer with a RectTransform.
std::shared_ptr<SceneObject> CreateElement(GameEngine& engine, SceneObject* parent, std::string name);
inline std::shared_ptr<SceneObject> CreateElement(SceneObject& parent, std::string name) {
    return CreateElement(parent.GetEngine(), &parent, std::move(name));
}
std::shared_ptr<RectTransform> RectOf(const SceneObject& object);

// Screen point to a point in the rect's local space (pivot at the origin) through the camera
// (null: world = screen). False when the rect's scale is 0.
[[nodiscard]] bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                      const Camera* camera, Vector2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera);
// The element's rect centre on the screen.
Vector2 ScreenCenterOf(const RectTransform& rect, const Camera* camera);

// Path lookup (docs/UI.md): "A/B/C" from a top-level object down, or a bare name: the one
// active element of that name in the scene.
struct FindResult {
    std::shared_ptr<SceneObject> object;
    std::string error;  // why there is none ("no element at this path", "2 active elements ...")
};
FindResult FindElement(const GameEngine& engine, std::string_view path);
// Every object of this name in the scene (active ones only unless includeInactive).
std::vector<std::shared_ptr<SceneObject>> FindAllByName(const GameEngine& engine, std::string_view name,
                                                        bool includeInactive = false);
// The first top-level object (or descendant) of this name, active or not.
std::shared_ptr<SceneObject> FindByName(const GameEngine& engine, std::string_view name);

}  // namespace Platform::UI
