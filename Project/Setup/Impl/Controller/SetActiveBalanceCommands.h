#pragma once
// "setActiveBalance": the merge popup's answer, which side's balance the player keeps.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"

#include <string>

namespace Project::Setup {

// SetActiveBalanceRequest ("guest" or "social").
class SetActiveBalanceRequestCommand : public Quillon::Patterns::CustomCommand<std::string> {
public:
    void Execute(const std::string& activeBalance) override;
};

// SetActiveBalanceResponse: the identity of "userAuthData" (with its "connected" when given),
// the round server logged out (forced) and the account loaded again. Nothing without a
// "userAuthData" dictionary.
class SetActiveBalanceResponseCommand : public Engine::Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

}  // namespace Project::Setup
