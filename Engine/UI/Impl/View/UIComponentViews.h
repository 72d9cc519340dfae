#pragma once
// PLACEHOLDER (stands in until the game's component catalogue is built; README, "Not built yet"):
// the stand-in extensions of the components the stand-in catalogue names (UIComponentConfig).
// Each registers its mediator while the component is shown; the pending screen and the
// full-screen chat show nothing yet, the web view opens the platform's web view.
#include "Framework/Patterns/Extension.h"
#include "Framework/Patterns/Mediator.h"

namespace Engine::UI {

class PendingScreenMediator : public Quillon::Patterns::Mediator<int> {};

// The in-app web view: opens the address stored under its configuration when it is shown, and
// closes the view when it goes.
class WebViewMediator : public Quillon::Patterns::Mediator<int> {
protected:
    void OnRegister() override;
    void OnRemove() override;
};

class PendingScreenExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override {
        table.AddMediator<PendingScreenMediator>();
    }
};
class ChatFullScreenExtension : public Quillon::Patterns::Extension {};
class WebViewExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override { table.AddMediator<WebViewMediator>(); }
};

}  // namespace Engine::UI
