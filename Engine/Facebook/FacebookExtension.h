#pragma once
// The social network feature: FacebookService under IFacebookService, the initialisation
// request, and the app events of the analytics notices (the purchase and checkout events only on
// Android and iOS, as read from ApplicationOptionsProxy once at install; rate-us everywhere).
// The game installs ProjectFacebookExtension, which keeps these and binds the rest.
#include "Framework/Patterns/Extension.h"

namespace Engine::Facebook {

class FacebookExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::Facebook
