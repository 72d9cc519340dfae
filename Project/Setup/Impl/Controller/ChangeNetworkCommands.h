#pragma once
// "changeNetwork": connects the current guest to the social network account just logged in.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"
#include "Project/Setup/API/UserBalanceData.h"

#include <boost/json/fwd.hpp>

#include <optional>

namespace Project::Setup {

// ChangeNetworkRequest: the player's id and session key, the device id and the social network's
// access token.
class ChangeNetworkRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// ChangeNetworkResponse: "connected" first; then either both accounts hold progress
// ("choose_balance" with "guest" and "social": the merge popup opens with the two balances and
// the identity stays), or the identity of "userAuthData" replaces the player's, the social
// network counts as connected and the account is loaded again.
class ChangeNetworkResponseCommand : public Engine::Http::ApiResponseCommand {
public:
    // One side of "choose_balance"; absent when the raw side is not a dictionary. Missing or
    // unreadable numbers are 0.
    static std::optional<UserBalanceData> ReadBalance(UserBalanceType type, const boost::json::value& raw);

protected:
    void OnResponse(const boost::json::object& body, const Engine::Http::HttpResponse& response) override;
};

}  // namespace Project::Setup
