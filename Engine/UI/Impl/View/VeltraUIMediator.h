#pragma once
// The UI's start: takes the "VeltraUI" object's behaviour as its view, builds the twelve layer
// containers under the animation kit's root, turns the pointer event system on only for this
// client's application type, marks the application activated at the first click, and carries
// the splash notices to the view.
#include "Engine/UI/API/VeltraUIViews.h"
#include "Framework/Patterns/Mediator.h"

#include <memory>
#include <vector>

namespace Engine::UI {

class SceneLayerConfig;

class VeltraUIMediator : public Quillon::Patterns::Mediator<std::shared_ptr<VeltraUIBehaviour>> {
public:
    // One container per layer under `container`, in id order, each covering the container and
    // assigned as the layer's container.
    static void CreateSceneLayers(Platform::SceneObject& container,
                                  std::vector<const SceneLayerConfig*> layers);

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void OnShowSplashScreen();
    void OnHideSplashScreen(bool force);
    void OnFirstClick();
};

}  // namespace Engine::UI
