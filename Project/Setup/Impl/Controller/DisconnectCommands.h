#pragma once
// "disconnect": back to the device's guest account after the social network log-out.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"

namespace Project::Setup {

class DisconnectRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// DisconnectResponse: the guest's identity from "userAuthData", the social network no longer
// connected, the round server logged out (forced) and the account loaded again. Nothing without
// a "userAuthData" dictionary.
class DisconnectResponseCommand : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

}  // namespace Project::Setup
