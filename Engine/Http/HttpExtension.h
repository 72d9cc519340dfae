#pragma once
// The server-call feature: the request queue over the program's transport, the bad-request list
// and the sources of the common form fields. The game's variant binds the commands of the
// connection-lost message.
//
// A server call and its reply, in five steps:
//   1. configuration (ApiConfigBase.h): the call is one HEATHMOOR_API_CALL line naming its
//      action and parameters; its class fixes the method (read once into the transport's enum)
//      and the script; its request and response keys are "{Name}Request" and "{Name}Response".
//   2. service (ApiServiceBase.h): the feature's request command calls its service, which builds
//      the address and the form (common fields, then the call's own) and hands them to the queue.
//   3. queue (RequestQueueProxies.h): PendingRequestProxy spaces new requests, keeps failed ones
//      on the bad-request list, retries and replays them, and asks for the connection-lost
//      message; each outcome goes back to the service's reply handler.
//   4. provider (PlatformWebRequestProvider.h): the IHttpProvider turns the request into a
//      transfer (null form values written as empty), runs it as a routine with the 30 s
//      time-out, and builds the HttpResponse (Body and Error read from the reply text).
//   5. transport (Platform/Http): libcurl (or the in-memory transport of the tests) moves the
//      bytes, polled once a frame.
// Back up the same way: the reply handler sends the response key with the HttpResponse, and the
// call's response command (ApiResponseCommand.h) reads the error record, the body, then its keys.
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
