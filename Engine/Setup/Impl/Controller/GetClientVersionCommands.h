#pragma once
// The client version bounds "getClientVersions", asked for when the lobby comes back.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Setup {

class GetClientVersionRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// GetClientVersionResponse: "VERSIONS_INFO" {"minimum", "released", "allowed"} replaces the
// three bounds of the version settings, the version audit runs on them and the record is
// stored. A reply whose bounds do not all read as versions changes nothing.
class GetClientVersionResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
};

}  // namespace Engine::Setup
