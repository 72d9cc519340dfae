/*
 * Keeps the catalogue of scene layers and the container object each one holds. A catalogue layer
 * is a static built on the first call of its accessor, and its constructor enters it in one shared
 * registry. All and Reset therefore reach just the layers built so far, while GetList builds the
 * whole catalogue and answers it by ascending id.
 */
#include "Engine/UI/API/SceneLayerConfig.h"

#include "Engine/Utils/API/Log.h"

#include <algorithm>

namespace Engine::UI {

namespace {
// Built on first use, so a layer constructed during static initialisation finds it ready. It is
// complete before the first layer is, hence destroyed after the static layers, whose destructors
// still erase themselves from it.
std::vector<SceneLayerConfig*>& Layers() {
    static std::vector<SceneLayerConfig*> layers;
    return layers;
}
}  // namespace

SceneLayerConfig::SceneLayerConfig(std::string name, int id) : _name(std::move(name)), _id(id) {
    Layers().push_back(this);
}

SceneLayerConfig::~SceneLayerConfig() {
    auto& layers = Layers();
    layers.erase(std::remove(layers.begin(), layers.end(), this), layers.end());
}

void SceneLayerConfig::SetContainer(std::shared_ptr<Platform::SceneObject> container) const {
    // A live container is never replaced; one whose object has been destroyed gives way to the new
    // one without a Reset.
    if (_container && _container->IsAlive()) {
        Utils::Log::Error("A container that implies the layerConfig \"{0}\" has already been assigned before",
                          _name);
        return;
    }
    _container = std::move(container);
}

// For example (Popups, 6) defines Popups(), which answers the same layer, named "Popups" with id
// 6, on each call.
#define HEATHMOOR_SCENE_LAYER(Name, id)                 \
    const SceneLayerConfig& SceneLayerConfig::Name() {  \
        static const SceneLayerConfig layer(#Name, id); \
        return layer;                                   \
    }
HEATHMOOR_SCENE_LAYER(Underlaying, 0)
HEATHMOOR_SCENE_LAYER(Background, 1)
HEATHMOOR_SCENE_LAYER(BackgroundOver, 2)
HEATHMOOR_SCENE_LAYER(Primary, 3)
HEATHMOOR_SCENE_LAYER(PrimaryOver, 4)
HEATHMOOR_SCENE_LAYER(AnimationsPrimary, 5)
HEATHMOOR_SCENE_LAYER(Popups, 6)
HEATHMOOR_SCENE_LAYER(PopupsOver, 7)
HEATHMOOR_SCENE_LAYER(ModalPopups, 8)
HEATHMOOR_SCENE_LAYER(ModalPopupsOver, 9)
HEATHMOOR_SCENE_LAYER(AnimationsPopups, 10)
HEATHMOOR_SCENE_LAYER(Overall, 11)
#undef HEATHMOOR_SCENE_LAYER

std::vector<const SceneLayerConfig*> SceneLayerConfig::GetList() {
    return {&Underlaying(), &Background(),        &BackgroundOver(),   &Primary(),
            &PrimaryOver(), &AnimationsPrimary(), &Popups(),           &PopupsOver(),
            &ModalPopups(), &ModalPopupsOver(),   &AnimationsPopups(), &Overall()};
}

std::vector<SceneLayerConfig*> SceneLayerConfig::All() {
    return Layers();
}

void SceneLayerConfig::Reset() {
    for (SceneLayerConfig* layer : Layers()) {
        // The move empties the field first, so the layer holds no container while the object is
        // destroyed, and a dead one is dropped too.
        if (auto container = std::move(layer->_container)) {
            if (container->IsAlive()) container->DestroyImmediate();
        }
    }
}

}  // namespace Engine::UI
