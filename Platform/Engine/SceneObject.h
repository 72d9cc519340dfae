#pragma once
// The scene: named objects with an active flag, children and components. Components get the
// engine's lifecycle callbacks and host routines.
//
// Lifecycle of a component (each callback runs inside the engine's error trap):
//   Awake              when added to an object that is active in the hierarchy, else when it
//                      first becomes active
//   Start              once, at the next frame's start, before its first Update
//   OnEnable           after Awake, and whenever it becomes enabled and active in the hierarchy
//   Update             every frame while it is enabled and its object is active in the hierarchy
//   LateUpdate         after every Update and the engine's after-update hooks (tweens, layout)
//   OnDisable          when it stops being enabled and active in the hierarchy (also before OnDestroy)
//   OnApplicationFocus when the application gains or loses the focus (active, awake components)
//   OnApplicationQuit  when the engine quits, before everything is destroyed
//   OnDestroy          when it (or its object) is destroyed, if it was awake
// Destroying during a frame takes effect at the end of that frame; outside a frame at once. An
// object that becomes inactive stops the routines of its components, and an inactive object's
// components cannot start routines. DestroyImmediate destroys at once, even during a frame.
//
// Every change that affects drawing (objects made, destroyed, moved, shown, hidden, reordered)
// raises the engine's change counter (GameEngine::ChangeCount).
#include "Platform/Engine/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Platform {

class GameEngine;
class SceneObject;
namespace Scene {
class Transform;
}

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The object it is on, and its engine; null once destroyed.
    SceneObject* Object() const { return _owner; }
    GameEngine* GetEngine() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // False once the engine has destroyed it.
    bool IsAlive() const { return !_destroyed; }

    // Starts the routine on this component and runs it up to its first wait. Empty handle when
    // refused: the component is destroyed or its object inactive (a console error), or the routine
    // was started before.
    RoutineHandle StartRoutine(Routine routine);
    // Stop a routine of this component (routines of other hosts are left alone).
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    void Destroy();
    // Raises the engine's change counter for its object (a component whose drawn state changed).
    void MarkChanged() const;

protected:
    // The transform kinds answer with themselves, so their object finds its transform without a
    // cast per lookup.
    virtual Scene::Transform* AsTransform() { return nullptr; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class GameEngine;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _started = false;
    bool _destroyed = false;
    bool _destroyQueued = false;
    bool _enableNotified = false;  // OnEnable ran and OnDisable has not
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // The engine layer the object is drawn and hit-tested on ("UI" for UI elements; "Default" else).
    const std::string& Layer() const { return _layer; }
    void SetLayer(std::string layer) { _layer = std::move(layer); }

    bool IsActiveSelf() const { return _active; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    GameEngine& GetEngine() const { return *_engine; }
    SceneObject* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return _children; }
    std::shared_ptr<SceneObject> CreateChild(std::string name);
    std::size_t ChildCount() const { return _children.size(); }
    // Null past the end.
    std::shared_ptr<SceneObject> GetChild(std::size_t index) const;
    // The index among its parent's children (or among the top-level objects).
    std::size_t SiblingIndex() const;
    // Moves it to `index` among its siblings (clamped); first sibling is drawn first (behind).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject& ancestor) const;
    // Moves this object under `parent` (nullptr: to the scene's top level), as its last child.
    // Refused (false) when `parent` is this object, one of its descendants, or of another engine.
    [[nodiscard]] bool SetParent(SceneObject* parent);
    // A descendant by child names separated by "/", e.g. "Panel/Buttons/Ok"; null when missing.
    std::shared_ptr<SceneObject> Find(std::string_view path) const;
    // "Root/Panel/Ok": the names from the top level down to this object.
    std::string Path() const;
    // The first object of that name in this subtree (itself included), depth first; active only
    // unless includeInactive.
    std::shared_ptr<SceneObject> FindDescendant(std::string_view name, bool includeInactive = true) const;

    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    // Attaches a component made elsewhere (a behaviour made by class name); false when it is on
    // an object already.
    bool AddComponent(const std::shared_ptr<Component>& component) {
        if (!component || component->_owner || component->_destroyed) return false;
        Attach(component);
        return true;
    }
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& c : _components)
            if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !c->_destroyed) return typed;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }
    // Its first live transform, what GetComponent<Scene::Transform>() finds, kept as components
    // come and go: the tree walks read it for every element and every parent.
    Scene::Transform* GetTransform() const { return _transform; }
    // The first T on this object or below it, depth first; objects inactive in the hierarchy
    // are skipped unless includeInactive.
    template <class T>
    std::shared_ptr<T> GetComponentInChildren(bool includeInactive = false) const {
        std::shared_ptr<T> found;
        Walk(includeInactive, [&](const SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<std::shared_ptr<T>> all;
        Walk(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o._components)
                if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !c->_destroyed)
                    all.push_back(typed);
            return true;
        });
        return all;
    }
    template <class T>
    std::shared_ptr<T> GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    // Visits this object and its descendants depth first (parents before children, children in
    // order) until `visit` returns false; inactive subtrees skipped unless includeInactive.
    void Walk(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;

    // False once the engine has destroyed it.
    bool IsAlive() const { return !_destroyed; }
    void Destroy();
    // Destroys now, also during a frame (the caller must not touch the subtree afterwards).
    void DestroyImmediate();

private:
    friend class GameEngine;
    friend class Component;
    SceneObject(GameEngine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}
    void Attach(const std::shared_ptr<Component>& component);
    void AwakeTree();
    bool WalkImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    void FindTransform();

    GameEngine* _engine;
    std::string _name;
    std::string _layer = "Default";
    SceneObject* _parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> _children;
    std::vector<std::shared_ptr<Component>> _components;
    Scene::Transform* _transform = nullptr;
    bool _active = true;
    bool _destroyed = false;
    bool _destroyQueued = false;
};

}  // namespace Platform
