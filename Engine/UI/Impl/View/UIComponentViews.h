#pragma once
// PLACEHOLDER (stands in until the UI framework is built; README, "Not built yet"): the views of
// the components the catalogue names (UIComponentConfig). A component's extension registers the
// component's mediator while the component is shown; the pending screen and the full-screen chat
// show nothing yet, the web view opens the platform's web view.
#include "Framework/Patterns/Extension.h"
#include "Framework/Patterns/Mediator.h"

namespace Engine::UI {

// A component's extension: registers the component's mediator while the component is shown.
template <class TMediator>
class UIComponentExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override { table.AddMediator<TMediator>(); }
};

class PendingScreenMediator : public Quillon::Patterns::Mediator<int> {};
class ChatFullScreenExtension : public Quillon::Patterns::Extension {};
// The game screen's components (the game screen builds their views).
class CardsExtension : public Quillon::Patterns::Extension {};
class BallsExtension : public Quillon::Patterns::Extension {};
class BallsMobileExtension : public Quillon::Patterns::Extension {};
class BoostersPanelMobileExtension : public Quillon::Patterns::Extension {};

// The in-app web view: opens the address stored under its configuration when it is shown, and
// closes the view when it goes.
class WebViewMediator : public Quillon::Patterns::Mediator<int> {
protected:
    void OnRegister() override;
    void OnRemove() override;
};

}  // namespace Engine::UI
