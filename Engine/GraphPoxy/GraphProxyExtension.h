#pragma once
// The long-lived token exchange: GraphProxyApiService, the request key (the short token) and the
// reply key. Built whole; the game does not install it, so the token in use stays the SDK's.
#include "Framework/Patterns/Extension.h"

namespace Engine::GraphPoxy {

class GraphProxyExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::GraphPoxy
