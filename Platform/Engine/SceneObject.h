#pragma once
// The scene: named objects with an active flag, children and components. Components get the
// engine's lifecycle callbacks and host routines.
//
// Lifecycle of a component (each callback runs inside the engine's error trap):
//   Awake              when added to an object that is active in the hierarchy, else when it
//                      first becomes active
//   Start              once, at the next frame's start, before its first Update
//   Update             every frame while it is enabled and its object is active in the hierarchy
//   OnApplicationQuit  when the engine quits, before everything is destroyed
//   OnDestroy          when it (or its object) is destroyed, if it was awake
// Destroying during a frame takes effect at the end of that frame; outside a frame at once. An
// object that becomes inactive stops the routines of its components, and an inactive object's
// components cannot start routines.
#include "Platform/Engine/Routine.h"

#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class GameEngine;
class SceneObject;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The object it is on, and its engine; null once destroyed.
    SceneObject* Object() const { return owner_; }
    GameEngine* GetEngine() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsActiveAndEnabled() const;
    // False once the engine has destroyed it.
    bool IsAlive() const { return !destroyed_; }

    // Starts the routine on this component and runs it up to its first wait. Empty handle when
    // refused: the component is destroyed or its object inactive (a console error), or the routine
    // was started before.
    RoutineHandle StartRoutine(Routine routine);
    // Stop a routine of this component (routines of other hosts are left alone).
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    void Destroy();

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class GameEngine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsActiveSelf() const { return active_; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    GameEngine& GetEngine() const { return *engine_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    std::shared_ptr<SceneObject> CreateChild(std::string name);
    // Moves this object under `parent` (nullptr: to the scene's top level), as its last child.
    // Refused (false) when `parent` is this object, one of its descendants, or of another engine.
    [[nodiscard]] bool SetParent(SceneObject* parent);
    // A descendant by child names separated by "/", e.g. "Panel/Buttons/Ok"; null when missing.
    std::shared_ptr<SceneObject> Find(std::string_view path) const;
    // "Root/Panel/Ok": the names from the top level down to this object.
    std::string Path() const;

    template <class T, class... Args>
    std::shared_ptr<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Platform::Component");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    template <class T>
    std::shared_ptr<T> GetComponent() const {
        for (const auto& c : components_)
            if (auto typed = std::dynamic_pointer_cast<T>(c); typed && !c->destroyed_) return typed;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // False once the engine has destroyed it.
    bool IsAlive() const { return !destroyed_; }
    void Destroy();

private:
    friend class GameEngine;
    friend class Component;
    SceneObject(GameEngine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
    void Attach(const std::shared_ptr<Component>& component);
    void AwakeTree();

    GameEngine* engine_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

}  // namespace Platform
