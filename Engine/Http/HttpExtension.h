#pragma once
// The server-call feature: the request queue over the program's transport, the bad-request list
// and the sources of the common form fields. The game's variant binds the commands of the
// connection-lost message.
#include "Framework/Quillon.h"

namespace Engine::Http {

class HttpExtension : public Quillon::Patterns::Extension {
protected:
    HttpExtension() = default;

    // AddProxies, then BindCommands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    // PendingRequestProxy over a new PlatformWebRequestProvider (on the shared web request
    // facility), BadRequestProxy, ApiCallSourcesProxy.
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table) = 0;
};

}  // namespace Engine::Http
