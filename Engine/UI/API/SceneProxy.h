#pragma once
// The scene model: the scene map of the screen class in force (scene name to scene), the screen
// type, the scene shown, the scene being switched to, and the components of a running switch
// still to hide (first phase) or still to show (second phase).
//
//     scenes->SetData(&desktopMap, ScreenType::Landscape);
//     scenes->SetNextScene(scenes->GetScene("Lobby"));   // ShowSceneCommand
//     scenes->UpdateCurrentScene();                      // SceneShownCommand
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Patterns/Proxy.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine::UI {

using SceneMap = Quillon::OrderedMap<std::string, const SceneConfigBase*>;

class SceneProxy : public Quillon::Patterns::Proxy<SceneMap> {
public:
    Engine::UI::ScreenType ScreenType() const { return _screenType; }
    void SetScreenType(Engine::UI::ScreenType type) { _screenType = type; }
    bool IsMobileScreenType() const {
        return _screenType == ScreenType::LandscapeMobile || _screenType == ScreenType::PortraitMobile;
    }

    const SceneConfigBase* CurrentScene() const { return _current; }
    void SetCurrentScene(const SceneConfigBase* scene) { _current = scene; }
    const SceneConfigBase* NextScene() const { return _next; }
    void SetNextScene(const SceneConfigBase* scene) { _next = scene; }
    bool IsNextSceneSet() const { return _next != nullptr; }
    // The switch completes: the next scene becomes the current one.
    void UpdateCurrentScene() {
        _current = _next;
        _next = nullptr;
    }

    // Replaces the scene map when one is given; always sets the screen type.
    void SetData(const SceneMap* map, Engine::UI::ScreenType type) {
        if (map) {
            SceneMap copy;
            for (const auto& [name, scene] : *map) copy.insert({name, scene});
            Data = std::move(copy);
        }
        _screenType = type;
    }
    // The map's scene of that name, or none.
    const SceneConfigBase* GetScene(const std::string& name) const {
        const auto found = Data.find(name);
        return found == Data.end() ? nullptr : found->second;
    }

    void SetComponentList(std::vector<const UIComponentConfigBase*> list) { _components = std::move(list); }
    // Whether the config was in the list (and is gone now).
    bool RemoveComponent(const UIComponentConfigBase* config) {
        const auto found = std::find(_components.begin(), _components.end(), config);
        if (found == _components.end()) return false;
        _components.erase(found);
        return true;
    }
    bool IsComponentListEmpty() const { return _components.empty(); }
    const std::vector<const UIComponentConfigBase*>& ComponentList() const { return _components; }

protected:
    void OnRemove() override { _components.clear(); }

private:
    Engine::UI::ScreenType _screenType = ScreenType::Landscape;
    const SceneConfigBase* _current = nullptr;
    const SceneConfigBase* _next = nullptr;
    std::vector<const UIComponentConfigBase*> _components;
};

}  // namespace Engine::UI
