#pragma once
// A UI layer: a named container object that the layer's views are placed in. Layers are static
// catalogue entries; each one registers itself when it is made, and Reset (at shut-down)
// destroys and clears the container of every layer.
#include "Platform/Engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

class SceneLayerConfig {
public:
    explicit SceneLayerConfig(std::string name);
    ~SceneLayerConfig();
    SceneLayerConfig(const SceneLayerConfig&) = delete;
    SceneLayerConfig& operator=(const SceneLayerConfig&) = delete;

    const std::string& Name() const { return _name; }
    const std::shared_ptr<Platform::SceneObject>& Container() const { return _container; }
    void SetContainer(std::shared_ptr<Platform::SceneObject> container) { _container = std::move(container); }

    // Every layer made and not yet gone, in the order made.
    static std::vector<SceneLayerConfig*> All();
    // Destroys the container of every layer and forgets it.
    static void Reset();

private:
    std::string _name;
    std::shared_ptr<Platform::SceneObject> _container;
};

}  // namespace Engine::UI
