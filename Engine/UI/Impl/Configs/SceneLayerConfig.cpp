#include "Engine/UI/API/SceneLayerConfig.h"

#include <algorithm>

namespace Engine::UI {

namespace {
std::vector<SceneLayerConfig*>& Layers() {
    static std::vector<SceneLayerConfig*> layers;
    return layers;
}
}  // namespace

SceneLayerConfig::SceneLayerConfig(std::string name) : _name(std::move(name)) {
    Layers().push_back(this);
}

SceneLayerConfig::~SceneLayerConfig() {
    auto& layers = Layers();
    layers.erase(std::remove(layers.begin(), layers.end(), this), layers.end());
}

std::vector<SceneLayerConfig*> SceneLayerConfig::All() {
    return Layers();
}

void SceneLayerConfig::Reset() {
    for (SceneLayerConfig* layer : Layers()) {
        if (auto container = std::move(layer->_container)) {
            if (container->IsAlive()) container->Destroy();
        }
    }
}

}  // namespace Engine::UI
