#pragma once
// PLACEHOLDERS (see Placeholder.h) of the UI framework and the lobby: the extensions the game
// facade installs, the popup and scene catalogue entries the application core names (UIModel.h),
// the scene switch and the scene-shown steps that drive the start-up, the first lobby, the quit
// question, and the preloader's guest choice. The UI framework's state store and component
// commands are the real ones (Engine/UI); the component catalogue with its views and the popup
// and scene models are the UI framework's stand-ins there.
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/UIExtension.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Mediator.h"
#include "Framework/Patterns/Proxy.h"
#include "Project/Placeholders/Placeholder.h"
#include "Project/Placeholders/UIModel.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Project::Placeholders {

// ShowScene (the scene's name): makes the scene current and announces SceneShown.
class ShowSceneCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& sceneName) override;
};

// The game's step when a scene has been shown: after "Preloader", the settings call and the end of
// the splash screen; after "Lobby", the loading bar's end (first lobby) or the client version check.
class ProjectSceneShownCommand : public Quillon::Patterns::CustomCommand<const Engine::UI::SceneConfigBase*> {
public:
    void Execute(const Engine::UI::SceneConfigBase* const& scene) override;
};

// InitializeUI: once (it unbinds itself), starts the server clock's ticks and shows the lobby.
class InitializeUICommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// QuitGame: asks the player with a system message whether to quit; yes sends Quit.
class ShowQuitGameCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ShowSystemMessage: the record becomes the "State" of the system message popup, then the popup
// is shown.
class ShowSystemMessageCommand : public Quillon::Patterns::CustomCommand<Engine::UI::SystemMessageData> {
public:
    void Execute(const Engine::UI::SystemMessageData& message) override;
};

// ShowPopup and PushPopup: the popup joins its queue.
class ShowPopupCommand : public Quillon::Patterns::CustomCommand<const Engine::UI::PopupConfigBase*> {
public:
    void Execute(const Engine::UI::PopupConfigBase* const& popup) override;
};
class PushPopupCommand : public Quillon::Patterns::CustomCommand<const Engine::UI::PopupConfigBase*> {
public:
    void Execute(const Engine::UI::PopupConfigBase* const& popup) override;
};

// HideUIComponent, after the framework's command: a popup leaves its queue.
class HidePopupCommand : public Quillon::Patterns::CustomCommand<const Engine::UI::UIComponentConfigBase*> {
public:
    void Execute(const Engine::UI::UIComponentConfigBase* const& config) override;
};

// The preloader screen: when the guest is offered to connect the social network, it takes the
// guest choice (no screen exists yet to press it) and asks for the account.
class PreloaderMediator : public Quillon::Patterns::Mediator<int> {
protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;

private:
    void OnShowPreConnectToFacebook();
};

// The game's UI extension: the framework's bindings, then the stand-ins' own.
class ProjectUIExtension : public Engine::UI::UIExtension {
protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override;
    void BindSceneCommands(Quillon::Patterns::BindingTable& table) override;
    void AddProxies(Quillon::Patterns::BindingTable& table) override;
    void AddMediators(Quillon::Patterns::BindingTable& table) override;
};

class TrayNotificationExtension : public EmptyPlaceholderExtension<TrayNotificationExtension> {};

}  // namespace Project::Placeholders
