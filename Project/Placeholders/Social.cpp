/*
 * Connects the game's social network notices to the platform's social network. An initialise
 * request reaches the service, whose answer comes back through a callback as a response notice,
 * and that notice leads on to authorisation. A login request is answered with a refusal.
 */
#include "Project/Placeholders/Social.h"

#include "Engine/UsersStorage/API/UsersStorageCommands.h"
#include "Project/GameApi/API/ProjectGameApiCommands.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Social/SocialNetwork.h"

namespace Project::Placeholders {

std::optional<FacebookAccessToken> FacebookService::AccessToken() const {
    // The platform's token is read anew on each call, so nothing here can hold an outdated one.
    auto token = Platform::Social::SocialNetworkSlot::Get()->CurrentAccessToken();
    if (!token) return std::nullopt;
    return FacebookAccessToken{token->tokenString, token->userId};
}

void FacebookService::Initialize(const std::string& appId, const std::string& clientToken) {
    // The callback holds only a weak reference to this flag, so an answer that arrives after
    // OnRemove finds it expired and does nothing. A second Initialize replaces the flag and so
    // silences an answer still pending from the first.
    _alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = _alive;
    auto* facade = Facade();
    Platform::Social::SocialNetworkSlot::Get()->Initialize(
        appId, clientToken, [alive, facade](const Platform::Social::InitializeResult& result) {
            if (alive.expired() || !facade) return;
            // The page is told before the notice goes out, on failure as well as success; when no
            // page service is found, the notice is still sent.
            if (auto page = facade->RetrieveProxy<Engine::ExternalInterface::IExternalInterfaceService>(
                    Quillon::TypeKey::Of<Engine::ExternalInterface::IExternalInterfaceService>())) {
                page->SocialNetworkInitialized();
            }
            facade->SendNotice(FacebookNoticeKey::InitializeResponse, result.success);
        });
}

void FacebookService::OnRemove() {
    _alive.reset();
    Service::OnRemove();
}

void FacebookInitializeRequestCommand::Execute(const FacebookInitializeRequestNotice& notice) {
    if (auto service = GetService<IFacebookService>()) service->Initialize(notice.AppId, notice.PrivateKey);
}

// The result is ignored on purpose of the flow: authorisation follows a failed initialisation too,
// so start-up does not stop there.
void FacebookInitializeResponseCommand::Execute(const bool&) {
    SendNotice(Engine::App::ApplicationNoticeKey::Authorize);
}

void ConnectToFacebookCommand::Execute() {
    Engine::Utils::Log::Warn("The social network login is not available: the player can play as guest");
    // Whoever asked for the login gets its answer through this notice, since no other reply is
    // sent.
    SendNotice(FacebookNoticeKey::CannotAuthorize);
}

void ProjectFacebookExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<FacebookInitializeRequestCommand>(FacebookNoticeKey::InitializeRequest)
        .BindCommand<FacebookInitializeResponseCommand>(FacebookNoticeKey::InitializeResponse)
        .BindCommand<ConnectToFacebookCommand>(FacebookNoticeKey::ConnectToFacebook);
    // The friends' data is fetched from the users storage and the game server, in this order.
    using Engine::UsersStorage::UpdateUsersDataRequestCommand;
    table.BindCommand<UpdateUsersDataRequestCommand>(FacebookNoticeKey::FriendsInfoLoaded)
        .BindCommand<GameApi::GetFriendsInfoRequestCommand>(FacebookNoticeKey::FriendsInfoLoaded)
        .AddService<IFacebookService, FacebookService>();
}

}  // namespace Project::Placeholders
