/*
 * Holds the screen facts that layout reads, converts points between screen, world and rect space,
 * and creates and finds elements in the scene graph. Each Screen setter returns early when nothing
 * changes and otherwise ends in Raise, which marks the engine changed, updates the device and then
 * tells the listeners. Point conversion goes through Camera::Offset, which reads the Screen
 * service; the rect functions build on it and take a null camera to mean that world equals screen.
 * Element lookup walks from the engine's root objects and reports a failure as text in its result.
 */
#include "Platform/UI/Core/UI.h"

#include "Platform/Engine/ErrorTrap.h"

#include <cmath>

namespace Platform::UI {

// Event::Invoke calls through here, so the template's header needs no include of the error trap.
void InvokeTrapped(const char* what, const std::function<void()>& call) {
    TrapErrors(what, call);
}

// --- screen ---

namespace {

// Null both when the slot is empty and when it holds another kind of device; the screen then keeps
// its own default facts.
std::shared_ptr<Device::LocalDeviceInfo> LocalDevice() {
    return std::dynamic_pointer_cast<Device::LocalDeviceInfo>(Device::DeviceSlot::Get());
}

}  // namespace

Screen::Screen(GameEngine& engine) : _engine(&engine) {
    // The screen borrows the device's screen facts: it starts from them (the defaults, or what a
    // test gave the device), the device follows it while it lives, and gets them back after.
    if (const auto device = LocalDevice()) {
        // Held weakly, so the screen does not keep the device alive; Raise and the destructor lock
        // it and skip it when it is gone.
        _device = device;
        _deviceBefore = device->Facts().screen;
        _info = _deviceBefore;
        // The handler captures this screen and is registered under its address, the key the
        // destructor clears it by.
        device->SetFullScreenHandler(this, [this](bool fullScreen) { SetFullScreen(fullScreen); });
    }
}

Screen::~Screen() {
    if (const auto device = _device.lock()) {
        device->ClearFullScreenHandler(this);
        device->SetScreen(_deviceBefore);
    }
}

void Screen::SetSize(int width, int height) {
    // Clamping comes before the comparison, so SetSize(0, -5) on a 1 by 1 screen is no change and
    // raises nothing.
    width = std::max(1, width), height = std::max(1, height);
    if (width == _info.width && height == _info.height) return;
    _info.width = width, _info.height = height;
    Raise();
}

void Screen::SetDpi(float dpi) {
    // The negated test also catches NaN, for which dpi > 0 is false. A stored NaN would differ
    // from itself and raise an event on every call.
    if (!(dpi > 0) || !std::isfinite(dpi)) dpi = 0;
    if (dpi == _info.dpi) return;
    _info.dpi = dpi;
    Raise();
}

void Screen::SetOrientation(Device::ScreenOrientation orientation) {
    if (orientation == _info.orientation) return;
    _info.orientation = orientation;
    Raise();
}

void Screen::SetFullScreen(bool fullScreen) {
    if (fullScreen == _info.fullScreen) return;
    _info.fullScreen = fullScreen;
    Raise();
}

// Applies all facts at once, so a new size together with a new dpi raises one event instead of
// two.
void Screen::Set(const Device::ScreenInfo& info) {
    Device::ScreenInfo next = info;
    next.width = std::max(1, next.width), next.height = std::max(1, next.height);
    if (!(next.dpi > 0) || !std::isfinite(next.dpi)) next.dpi = 0;
    if (next == _info) return;
    _info = next;
    Raise();
}

std::uint64_t Screen::AddChangedListener(Listener listener) {
    return _changed.Add(std::move(listener));
}

void Screen::RemoveChangedListener(std::uint64_t id) {
    _changed.Remove(id);
}

// A listener that calls a setter starts a nested Raise, which runs to its end before the outer one
// goes on. The setters' early return on equal values is what lets such a chain stop.
void Screen::Raise() {
    _engine->MarkChanged();
    // The device is updated before the listeners run, so a listener that asks the device gets the
    // new facts.
    if (const auto device = _device.lock()) device->SetScreen(_info);
    // A copy: a listener that changes the screen does not change what the later ones are told.
    const auto info = _info;
    _changed.Invoke(info);
}

// --- camera ---

Vector2 Camera::Offset() const {
    const auto* engine = GetEngine();
    if (!engine || FollowScreen) return {};
    const auto& screen = const_cast<GameEngine*>(engine)->Service<Screen>();
    const auto* transform = Object() ? Object()->GetTransform() : nullptr;
    if (!transform) return {};
    const Vector3 p = transform->Position();
    // Screen plus offset gives world. With an 800 by 600 screen and the camera at (500, 400) the
    // offset is (100, 100), so the screen centre (400, 300) maps to (500, 400).
    return {p.x - static_cast<float>(screen.Width()) / 2, p.y - static_cast<float>(screen.Height()) / 2};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector2 o = Offset();
    return {screen.x + o.x, screen.y + o.y, 0};
}

Vector2 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector2 o = Offset();
    return {world.x - o.x, world.y - o.y};
}

// The first living root of this name decides: if it has no Camera the result is null, even when a
// later root of the same name has one.
std::shared_ptr<Camera> MainCamera(const GameEngine& engine) {
    for (const auto& root : engine.RootObjects())
        if (root->Name() == kMainCameraName && root->IsAlive()) return root->GetComponent<Camera>();
    return nullptr;
}

// The nearest canvas replaces the outer ones, orders are not added up: an object under a canvas of
// order 5 inside one of order 10 gets 5.
int SortingOrderOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && c->IsAlive())
                return canvas->SortingOrder();
    return 0;
}

// --- elements ---

std::shared_ptr<SceneObject> CreateElement(GameEngine& engine, SceneObject* parent, std::string name) {
    auto object = parent ? parent->CreateChild(std::move(name)) : engine.CreateObject(std::move(name));
    object->SetLayer(std::string(kUILayer));
    object->AddComponent<RectTransform>();
    return object;
}

std::shared_ptr<RectTransform> RectOf(const SceneObject& object) {
    Scene::Transform* transform = object.GetTransform();
    if (!transform) return nullptr;
    if (RectTransform* rect = transform->AsRect())
        return std::static_pointer_cast<RectTransform>(rect->shared_from_this());
    return object.GetComponent<RectTransform>();  // a plain transform first, a rect one after it
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera,
                                        Vector2& local) {
    const Vector3 world = camera ? camera->ScreenToWorldPoint(screen) : Vector3{screen.x, screen.y, 0};
    Vector3 p;
    // The point is given the rect's own z so that it lies in the rect's plane. On failure local is
    // left unwritten.
    if (!rect.InverseTransformPoint({world.x, world.y, rect.Position().z}, p)) return false;
    local = {p.x, p.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    // The && keeps local from being read when the conversion failed; such a rect contains no
    // point.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.GetRect().Contains(local);
}

Vector2 ScreenCenterOf(const RectTransform& rect, const Camera* camera) {
    const auto r = rect.GetRect();
    // The local rect has the pivot as its origin, so half the size is added to its corner: x = -50
    // with width 100 gives 0, the pivot itself.
    const Vector3 world = rect.TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return camera ? camera->WorldToScreenPoint(world) : Vector2{world.x, world.y};
}

// --- lookup ---

std::vector<std::shared_ptr<SceneObject>> FindAllByName(const GameEngine& engine, std::string_view name,
                                                        bool includeInactive) {
    std::vector<std::shared_ptr<SceneObject>> found;
    for (const auto& root : engine.RootObjects())
        root->Walk(includeInactive, [&](const SceneObject& o) {
            if (o.Name() == name) found.push_back(std::const_pointer_cast<SceneObject>(o.shared_from_this()));
            return true;
        });
    return found;
}

std::shared_ptr<SceneObject> FindByName(const GameEngine& engine, std::string_view name) {
    // Roots get their own pass first, so a top-level object wins over a descendant of the same
    // name under an earlier root.
    for (const auto& root : engine.RootObjects())
        if (root->Name() == name) return root;
    for (const auto& root : engine.RootObjects())
        if (auto found = root->FindDescendant(name, true)) return found;
    return nullptr;
}

FindResult FindElement(const GameEngine& engine, std::string_view path) {
    if (path.empty()) return {nullptr, "no path given"};
    if (path.find('/') == std::string_view::npos) {
        auto all = FindAllByName(engine, path, false);
        if (all.size() == 1) return {all.front(), {}};
        if (all.empty()) {
            // This second search serves the error text only: it tells an inactive element from a
            // name that does not exist.
            if (!FindAllByName(engine, path, true).empty()) return {nullptr, "the element is inactive"};
            return {nullptr, "no element of this name"};
        }
        return {nullptr, std::to_string(all.size()) + " active elements have this name"};
    }
    // Each segment is a name, optionally followed by "[i]": the i-th (from 0) sibling of that name.
    std::shared_ptr<SceneObject> at;
    while (!path.empty()) {
        const auto slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        // Without the npos test, slash + 1 would wrap to 0, the path would never shrink and the
        // loop would not end.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "/A//B/" means "A/B"; a path of slashes alone leaves at
        // null and fails after the loop.
        if (segment.empty()) continue;
        std::size_t index = 0;
        if (segment.back() == ']') {
            const auto open = segment.rfind('[');
            if (open != std::string_view::npos) {
                std::size_t n = 0;
                // Requires at least one character between the brackets, so "A[]" stays a literal
                // name.
                bool digits = open + 2 < segment.size() + 1 && open + 1 < segment.size() - 1;
                for (std::size_t i = open + 1; i + 1 < segment.size(); ++i) {
                    if (segment[i] < '0' || segment[i] > '9')
                        digits = false;
                    else
                        n = n * 10 + static_cast<std::size_t>(segment[i] - '0');
                }
                // "Ok[2]" becomes the name "Ok" with index 2, the third such sibling; "Ok[x]" is
                // looked up as written.
                if (digits) {
                    index = n;
                    segment = segment.substr(0, open);
                }
            }
        }
        const auto& list = at ? at->Children() : engine.RootObjects();
        std::shared_ptr<SceneObject> next;
        // The index falls only on living siblings of the right name: for "A[1]" among A, B, A the
        // first A lowers it to 0, B leaves it alone and the second A matches. Being active is not
        // required here, unlike for a bare name.
        for (const auto& o : list)
            if (o->Name() == segment && o->IsAlive() && index-- == 0) {
                next = o;
                break;
            }
        if (!next) return {nullptr, "no element at this path"};
        // Moved only after the loop, since the list may belong to the object that at keeps alive.
        at = std::move(next);
    }
    if (!at) return {nullptr, "no element at this path"};
    return {at, {}};
}

}  // namespace Platform::UI
