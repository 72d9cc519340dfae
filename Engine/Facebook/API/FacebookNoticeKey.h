#pragma once
// The social network's notices. The payload is what the sender attaches; raw SDK results travel
// in FacebookRawResult, whose text the notice tracking masks (profiles carry e-mail addresses,
// payments their signed requests).
//
//     SendNotice(FacebookNoticeKey::ConnectToFacebook);
//     SendNotice(FacebookNoticeKey::GetFriendsRequest, std::string{});  // the first page
//
// Payloads:
//   ShowPreConnectToFacebook, DisconnectFacebook, ConnectToFacebook, FacebookConnected,
//   CannotAuthorize, FriendsReady           none
//   ShowRequestPermission, PermissionsRequest FacebookPermissionsRequestNotice
//   InitializeRequest                         FacebookInitializeRequestNotice
//   InitializeResponse                        bool: the SDK is initialised
//   AuthorizeRequest                          std::vector<std::string>: read permissions
//   AuthorizeResponse, GetPlayerProfileRequest std::string: the social user id
//   GetAnotherPlayerProfileRequest            std::string: an external id
//   GetFriendsRequest                         std::string: the paging cursor ("" or none: first page)
//   GetPlayerProfileResponse, GetAnotherPlayerProfileResponse, SendAppResponse,
//   PurchaseResponse                          FacebookRawResult
//   GetFriendsResponse                        FacebookFriendsResult: the page and the cursor asked
//   FriendsInfoLoaded                         UsersStorage::ExternalIdList: one page's external ids
//   SendAppRequest                            FacebookSendAppRequestNotice
//   PermissionsResponse, PermissionsUpdated   std::vector<std::string> (none: not logged in)
//   PurchaseRequest                           Billing::PurchaseDataPtr
//   ShareRequest                              std::string: the link
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Engine::Facebook {

enum class FacebookNoticeKey : std::int32_t {
    ShowPreConnectToFacebook = 0,
    ShowRequestPermission = 1,
    DisconnectFacebook = 2,
    ConnectToFacebook = 3,
    FacebookConnected = 4,
    InitializeRequest = 5,
    InitializeResponse = 6,
    AuthorizeRequest = 7,
    AuthorizeResponse = 8,
    CannotAuthorize = 9,
    GetPlayerProfileRequest = 10,
    GetPlayerProfileResponse = 11,
    GetAnotherPlayerProfileRequest = 12,
    GetAnotherPlayerProfileResponse = 13,
    GetFriendsRequest = 14,
    GetFriendsResponse = 15,
    FriendsInfoLoaded = 16,
    FriendsReady = 17,
    SendAppRequest = 18,
    SendAppResponse = 19,
    PermissionsRequest = 20,
    PermissionsResponse = 21,
    PermissionsUpdated = 22,
    PurchaseRequest = 23,
    PurchaseResponse = 24,
    ShareRequest = 25,
};
BOOST_DESCRIBE_ENUM(FacebookNoticeKey, ShowPreConnectToFacebook, ShowRequestPermission, DisconnectFacebook,
                    ConnectToFacebook, FacebookConnected, InitializeRequest, InitializeResponse, AuthorizeRequest,
                    AuthorizeResponse, CannotAuthorize, GetPlayerProfileRequest, GetPlayerProfileResponse,
                    GetAnotherPlayerProfileRequest, GetAnotherPlayerProfileResponse, GetFriendsRequest,
                    GetFriendsResponse, FriendsInfoLoaded, FriendsReady, SendAppRequest, SendAppResponse,
                    PermissionsRequest, PermissionsResponse, PermissionsUpdated, PurchaseRequest, PurchaseResponse,
                    ShareRequest)

}  // namespace Engine::Facebook
