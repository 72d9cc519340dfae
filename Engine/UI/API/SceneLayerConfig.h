#pragma once
// The twelve UI layers. A layer is a named container object that the layer's views are placed
// in; layers are drawn in id order, so a higher id lies in front. The layers are static entries
// made once on first use; the UI's start-up assigns each its container, once: a second
// assignment is an error and keeps the first. Reset (at shut-down) destroys every container at
// once and allows a new assignment.
#include "Platform/Engine/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

class SceneLayerConfig {
public:
    SceneLayerConfig(std::string name, int id);
    ~SceneLayerConfig();
    SceneLayerConfig(const SceneLayerConfig&) = delete;
    SceneLayerConfig& operator=(const SceneLayerConfig&) = delete;

    const std::string& Name() const { return _name; }
    int Id() const { return _id; }
    const std::shared_ptr<Platform::SceneObject>& Container() const { return _container; }
    // Assigns the container once; while one is set, logs "A container that implies the
    // layerConfig ... has already been assigned before" and keeps it.
    void SetContainer(std::shared_ptr<Platform::SceneObject> container) const;

    static const SceneLayerConfig& Underlaying();
    static const SceneLayerConfig& Background();
    static const SceneLayerConfig& BackgroundOver();
    static const SceneLayerConfig& Primary();
    static const SceneLayerConfig& PrimaryOver();
    static const SceneLayerConfig& AnimationsPrimary();
    static const SceneLayerConfig& Popups();
    static const SceneLayerConfig& PopupsOver();
    static const SceneLayerConfig& ModalPopups();
    static const SceneLayerConfig& ModalPopupsOver();
    static const SceneLayerConfig& AnimationsPopups();
    static const SceneLayerConfig& Overall();

    // A new list of the twelve layers in id order.
    static std::vector<const SceneLayerConfig*> GetList();
    // Every layer made and not yet gone (the twelve and any made by tests), in the order made.
    static std::vector<SceneLayerConfig*> All();
    // Destroys the container of every layer at once and forgets it.
    static void Reset();

private:
    std::string _name;
    int _id;
    mutable std::shared_ptr<Platform::SceneObject> _container;
};

}  // namespace Engine::UI
