#pragma once
// PLACEHOLDER (stands in until the scenes are built; README, "Not built yet"): the scene now
// shown (none before the first) and the one before it, and the bookkeeping of a scene switch
// that the component commands keep: the scene being switched to and the components of the
// switch still to hide or to show.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Proxy.h"

#include <algorithm>
#include <vector>

namespace Engine::UI {

class SceneProxy : public Quillon::Patterns::Proxy<int> {
public:
    const SceneConfigBase* CurrentScene() const { return _current; }
    const SceneConfigBase* PreviousScene() const { return _previous; }
    void SetCurrentScene(const SceneConfigBase* scene) {
        _previous = _current;
        _current = scene;
    }

    // The scene being switched to; none while no switch runs.
    const SceneConfigBase* NextScene() const { return _next; }
    void SetNextScene(const SceneConfigBase* scene) { _next = scene; }
    bool IsNextSceneSet() const { return _next != nullptr; }
    // The switch completes: the next scene becomes the current one.
    void UpdateCurrentScene() {
        SetCurrentScene(_next);
        _next = nullptr;
    }

    // The components of a running switch still to hide (first phase) or to show (second).
    void SetComponentList(std::vector<const UIComponentConfigBase*> list) { _components = std::move(list); }
    void RemoveComponent(const UIComponentConfigBase* config) { std::erase(_components, config); }
    bool IsComponentListEmpty() const { return _components.empty(); }
    const std::vector<const UIComponentConfigBase*>& ComponentList() const { return _components; }

protected:
    void OnRemove() override { _components.clear(); }

private:
    const SceneConfigBase* _current = nullptr;
    const SceneConfigBase* _previous = nullptr;
    const SceneConfigBase* _next = nullptr;
    std::vector<const UIComponentConfigBase*> _components;
};

}  // namespace Engine::UI
