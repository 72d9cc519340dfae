#pragma once
// The game's root extension: this build's application options, the application model, the
// application's own commands, and three nested extensions (the host page bridge, the local
// storage and the audio feature).
#include "Engine/App/ApplicationExtension.h"
#include "Framework/Patterns/Command.h"
#include "Engine/FirebaseDynamicLink/API/DynamicLinkNoticeKey.h"

namespace Project {

class ProjectExtension : public Engine::App::ApplicationExtension {
public:
    ProjectExtension() = default;

protected:
    Engine::App::ApplicationOptions GetApplicationOptions() override;
    // The small game calls' eight commands, then the application's own five.
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
    // The application model, then the small game calls' service.
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    // The host page bridge, the local storage and the audio feature.
    void InstallExtensions(Quillon::Patterns::BindingTable& table) override;
};

// On Startup: Initialize, then the asset cache index, the app-loaded events and the loading bar
// at 0.6, each dispatched completely before the next is sent.
class StartupCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// On Initialize: the mobile platform set-up: the attribution service starts with the store's
// application id and developer key, audio playback of the default files counts as not working,
// the language and the screen type are determined, and the splash screen and the "Preloader"
// scene are shown.
class InitializeMobilePlatformCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// On DynamicLinkReceived: once the loading bar is gone, the player's data is loaded again; while
// it exists, nothing happens. The link's parameters are not read.
class DinamicLinkReceivedCommand
    : public Quillon::Patterns::CustomCommand<Engine::FirebaseDynamicLink::DynamicLinkParameters> {
public:
    void Execute(const Engine::FirebaseDynamicLink::DynamicLinkParameters& parameters) override;
};

}  // namespace Project
