#pragma once
// The scene switch and the screen type. A switch runs ShowScene (wait for the scene's asset
// group), HideScene (hide what the new scene does not keep), SceneHidden (show what it adds) and
// SceneShown (the new scene becomes current). Each phase ends when its last component has
// reported, or at once when it has nothing to wait for. The screen type, chosen once at start-up
// from the platform and the screen's size, picks the desktop or the mobile scene map.
//
// ShowScene while a switch runs is dropped with a warning (the round's room-state poll decides
// the scene again), and a component that never reports keeps the switch in its phase.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Command.h"
#include "Platform/Device/Device.h"

#include <string>

namespace Engine::UI {

// ShowScene (the scene's name).
class ShowSceneCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& name) override;
};

// HideScene (the current scene).
class HideSceneCommand : public Quillon::Patterns::CustomCommand<const SceneConfigBase*> {
public:
    void Execute(const SceneConfigBase* const& current) override;
};

// SceneHidden (the old scene, or none before the first).
class SceneHiddenCommand : public Quillon::Patterns::CustomCommand<const SceneConfigBase*> {
public:
    void Execute(const SceneConfigBase* const& old) override;
};

// SceneShown (the new scene): the switch completes. The game's scene-shown command derives from
// it and runs this step first.
class SceneShownCommand : public Quillon::Patterns::CustomCommand<const SceneConfigBase*> {
public:
    void Execute(const SceneConfigBase* const& scene) override;
};

// The screen's facts as the platform reports them.
struct ScreenFacts {
    int Width = 0;
    int Height = 0;
    float Dpi = 0;
    Platform::Device::ScreenOrientation Orientation = Platform::Device::ScreenOrientation::Unknown;
};

// The screen type for those facts: PortraitMobile for a screen taller than it is wide, on any
// platform and at any size (the desktop layout cannot fit it, the upright layout does); else
// Landscape off mobile platforms, and on mobile platforms by the diagonal in inches (at most 6.0
// is mobile; 0 dots per inch counts as larger) and the orientation.
ScreenType ScreenTypeFor(bool mobilePlatform, const ScreenFacts& screen);
// The diagonal in inches (NaN or infinity without dots per inch).
double ScreenDiagonal(const ScreenFacts& screen);

// DetermineScreenType: logs the screen's facts on a mobile platform, then ChangeScreenType.
class DetermineScreenTypeCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ChangeScreenType (the type): UpdateScene with it.
class ChangeScreenTypeCommand : public Quillon::Patterns::CustomCommand<ScreenType> {
public:
    void Execute(const ScreenType& type) override;
};

}  // namespace Engine::UI
