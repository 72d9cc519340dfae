/*
 * Builds the notice table of the social network feature from the base extension's rows, the
 * framework's request and response commands and the game's own reactions. Most calls take two
 * rows, one for the request and one for the response, so the two halves meet only through this
 * table. A login crosses both layers: ConnectToFacebook runs a game command, which sends
 * AuthorizeRequest to a framework command, and FacebookConnected is handled by a game command
 * again.
 */
#include "Project/Facebook/ProjectFacebookExtension.h"

#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/FacebookCommands.h"
#include "Engine/UsersStorage/API/UsersStorageCommands.h"
#include "Project/Facebook/Impl/Controller/ProjectFacebookCommands.h"
#include "Project/GameApi/API/ProjectGameApiCommands.h"
#include "Project/GameUI/API/UICommands.h"

namespace Project::Facebook {

void ProjectFacebookExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    // This override replaces the base method, so without this call the base feature's rows would
    // be missing.
    FacebookExtension::BindCommands(table);
    using namespace Engine::Facebook;
    using Key = FacebookNoticeKey;
    // The using directive only adds names behind those of Project::Facebook, so
    // FacebookSendAppRequestResponseCommand, ConnectToFacebookCommand and the other game commands
    // resolve to this namespace's own classes.
    table.BindCommand<FacebookInitializeResponseCommand>(Key::InitializeResponse)
        .BindCommand<FacebookAuthorizeRequestCommand>(Key::AuthorizeRequest)
        .BindCommand<FacebookAuthorizeResponseCommand>(Key::AuthorizeResponse)
        .BindCommand<FacebookPermissionsRequestCommand>(Key::PermissionsRequest)
        .BindCommand<FacebookPermissionsResponseCommand>(Key::PermissionsResponse)
        .BindCommand<FacebookGetPlayerProfileRequestCommand>(Key::GetPlayerProfileRequest)
        .BindCommand<FacebookGetPlayerProfileResponseCommand>(Key::GetPlayerProfileResponse)
        .BindCommand<FacebookGetAnotherPlayerProfileRequestCommand>(Key::GetAnotherPlayerProfileRequest)
        .BindCommand<FacebookGetAnotherPlayerProfileResponseCommand>(Key::GetAnotherPlayerProfileResponse)
        .BindCommand<FacebookGetFriendsRequestCommand>(Key::GetFriendsRequest)
        .BindCommand<FacebookGetFriendsResponseCommand>(Key::GetFriendsResponse)
        .BindCommand<FacebookSendAppRequestRequestCommand>(Key::SendAppRequest)
        .BindCommand<FacebookSendAppRequestResponseCommand>(Key::SendAppResponse)
        .BindCommand<FacebookPurchaseRequestCommand>(Key::PurchaseRequest)
        .BindCommand<FacebookPurchaseResponseCommand>(Key::PurchaseResponse)
        .BindCommand<FacebookShareRequestCommand>(Key::ShareRequest)
        .BindCommand<UI::ShowRequestPermissionCommand>(Key::ShowRequestPermission)
        .BindCommand<ConnectToFacebookCommand>(Key::ConnectToFacebook)
        .BindCommand<DisconnectFacebookCommand>(Key::DisconnectFacebook)
        .BindCommand<FacebookConnectedCommand>(Key::FacebookConnected)
        .BindCommand<Engine::UsersStorage::UpdateUsersDataRequestCommand>(Key::FriendsInfoLoaded)
        .BindCommand<GameApi::GetFriendsInfoRequestCommand>(Key::FriendsInfoLoaded);
}

}  // namespace Project::Facebook
