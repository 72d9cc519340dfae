#pragma once
// The exchange's request command (the short token) and reply command: the long-lived token and
// its expiry (local time now plus "expires_in") go to IFacebookService; a failed reply hands it
// an empty token, which changes nothing.
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Framework/Patterns/Command.h"

namespace Engine::GraphPoxy {

class GetLongLivedAccessTokenRequestCommand final
    : public Quillon::Patterns::CustomCommand<Facebook::FacebookTokenNotice> {
public:
    void Execute(const Facebook::FacebookTokenNotice& token) override;
};

class GetLongLivedAccessTokenResponseCommand final : public Quillon::Patterns::CustomCommand<Http::HttpResponsePtr> {
public:
    void Execute(const Http::HttpResponsePtr& response) override;
};

}  // namespace Engine::GraphPoxy
