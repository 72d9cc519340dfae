#pragma once
// PLACEHOLDERS (see Placeholder.h) of the social network and support:
// the extensions the game facade installs, the social network's initialisation that answers
// with Authorize, the login that answers CannotAuthorize, and the access token that account calls read.
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Proxy.h"
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Lists.h"
#include "Project/Placeholders/Placeholder.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Project::Placeholders {

// The initialisation request, the access token and the service interface: the engine's start-up
// uses them, so they stand in the engine's social network folder.
using Engine::Facebook::FacebookAccessToken;
using Engine::Facebook::FacebookInitializeRequestNotice;
using Engine::Facebook::IFacebookService;

class FacebookService : public Quillon::Patterns::Service, public IFacebookService {
public:
    std::optional<FacebookAccessToken> AccessToken() const override;
    void Initialize(const std::string& appId, const std::string& clientToken) override;

protected:
    void OnRemove() override;

private:
    std::shared_ptr<bool> _alive;
};

// InitializeRequest: hands the application id and the client token to the service.
class FacebookInitializeRequestCommand
    : public Quillon::Patterns::CustomCommand<FacebookInitializeRequestNotice> {
public:
    void Execute(const FacebookInitializeRequestNotice& notice) override;
};

// InitializeResponse: the start-up goes on with Authorize, whatever the outcome.
class FacebookInitializeResponseCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& initialized) override;
};

// ConnectToFacebook: there is no social network login yet, so it is refused as if the player
// had cancelled it, and the preloader offers the choice again.
class ConnectToFacebookCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class ProjectFacebookExtension : public PlaceholderExtension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

class SupportExtension : public EmptyPlaceholderExtension<SupportExtension> {};

}  // namespace Project::Placeholders
