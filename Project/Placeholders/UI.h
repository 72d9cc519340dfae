#pragma once
// PLACEHOLDERS (see Placeholder.h) of the game's UI registration: the game's UI extension, which
// binds, of the game UI's binding table and in its order, the commands that exist, and adds the
// popup model over the catalogues' popups; the game's scene-shown step that drives the start-up
// and the first lobby. The scene and popup framework, the
// catalogues and the screen commands are real (Engine/UI, Project/UI).
#include "Engine/UI/API/SceneCommands.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/UIExtension.h"
#include "Framework/Patterns/Command.h"
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

// The game's step when a scene has been shown, after the framework's: after "Preloader", the
// settings call and the end of the splash screen; after "Lobby", the loading bar's end (first
// lobby) or the client version check.
class ProjectSceneShownCommand : public Engine::UI::SceneShownCommand {
public:
    void Execute(const Engine::UI::SceneConfigBase* const& scene) override;
};

// The game's UI extension: the framework's bindings, then the game's.
class ProjectUIExtension : public Engine::UI::UIExtension {
protected:
    void Extend() override;
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Placeholders
