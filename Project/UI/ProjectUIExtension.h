#pragma once
// The game's UI extension, installed once at start-up and removed at shut-down. On top of the
// framework's UI extension it binds the game UI's 35 commands (GameUIBindings: scenes, screen
// type, system messages, shades and pending screen, hint, the round messages, entering and leaving
// a round, the quit question, the popup queues, the tutorial and the reward tabs) after the
// framework's, registers PopupProxy over every popup (the six tabbed popups first, then the plain
// ones) after the framework's proxies, and sets the target frame rate to 60 at the end of its
// install. Its removal unbinds its own commands before the framework's and removes PopupProxy
// before the framework's proxies.
#include "Engine/UI/UIExtension.h"

namespace Project::UI {

class ProjectUIExtension : public Engine::UI::UIExtension {
public:
    static constexpr int kTargetFrameRate = 60;

protected:
    void Extend() override;
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    void UnbindCommands() override;
    void RemoveProxies() override;

private:
    RowRange _ownCommands, _ownProxies;
};

}  // namespace Project::UI
