#pragma once
// How every response command reads its call's reply:
//   1. the error record: a call whose `code` is not empty is logged at Warn with the record's
//      text, and stops there;
//   2. the body: a reply that is not a JSON object (no connection, time-out, an error page)
//      is logged at Error as "Response is null", and stops there;
//   3. the keys the call defines.
//
//     class SettingsResponseCommand final : public Engine::Http::ApiResponseCommand {
//     protected:
//         void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse&) override;
//     };
//
// A command whose call does more on a failure overrides OnFailure, or uses ReadSucceededBody. A
// command that cannot go on without its reply calls RefuseReply from either: the request goes
// back on the bad-request list and the connection-lost message lets the player ask again.
#include "Engine/Http/API/HttpResponse.h"
#include "Framework/Quillon.h"

#include <string_view>

namespace Engine::Http {

// Steps 1 and 2: the body of a reply that succeeded, else null after the log line (written for
// the caller `callerFile`::`callerMethod`). A null response counts as no body.
const boost::json::object* ReadSucceededBody(const HttpResponse* response, std::string_view callerFile,
                                             std::string_view callerMethod);

class ApiResponseCommand : public Quillon::Patterns::CustomCommand<HttpResponsePtr> {
public:
    void Execute(const HttpResponsePtr& response) final;

protected:
    ApiResponseCommand() = default;
    // The reply succeeded and has a body.
    virtual void OnResponse(const boost::json::object& body, const HttpResponse& response) = 0;
    // After the Warn or Error line of a reply that failed (the response may be null).
    virtual void OnFailure(const HttpResponsePtr&) {}
    // While OnResponse or OnFailure runs: the reply, even one the server sent as a good one,
    // does not do; the queue keeps the request as failed once the reply has been delivered (an
    // attempt that failed already stays as it is).
    void RefuseReply();

private:
    HttpResponsePtr _response;
};

}  // namespace Engine::Http
