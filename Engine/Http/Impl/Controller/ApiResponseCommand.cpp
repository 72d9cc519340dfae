/*
 * Sorts a server reply into a usable body or a failure and hands it to the matching hook of the
 * concrete command, which may refuse a good reply while it handles it.
 */
#include "Engine/Http/API/ApiResponseCommand.h"

#include "Engine/Utils/API/Log.h"

namespace Engine::Http {

const boost::json::object* ReadSucceededBody(const HttpResponse* response, std::string_view callerFile,
                                             std::string_view callerMethod) {
    // Tested before the body, so a reply with both an error record and a body counts as failed.
    if (response && response->Error.HasError()) {
        Utils::Log::Warn(response->Error.ToString(), callerFile, callerMethod);
        return nullptr;
    }
    if (!response || !response->Body) {
        Utils::Log::Error("Response is null", callerFile, callerMethod);
        return nullptr;
    }
    return response->Body.get();
}

void ApiResponseCommand::Execute(const HttpResponsePtr& response) {
    // Lines are written for the concrete command, as if it had read the reply itself.
    const std::string name = Quillon::TypeKey::OfDynamic(typeid(*this)).Name() + ".cpp";
    _response = response;
    if (const auto* body = ReadSucceededBody(response.get(), name, "Execute")) {
        OnResponse(*body, *response);
    } else {
        OnFailure(response);
    }
    _response.reset();
}

// Works only from within the hooks: Execute drops the reply afterwards, and the queue reads the
// mark as soon as its handler returns.
void ApiResponseCommand::RefuseReply() {
    if (_response) _response->Refused = true;
}

}  // namespace Engine::Http
