#pragma once
// The social network's commands: the requests turn notices into calls of IFacebookService, the
// responses read the SDK's raw results (FacebookRawResult) into the player's data, other users'
// data, the current purchase, or further notices. Which key runs which command:
// FacebookExtension and the game's ProjectFacebookExtension.
#include "Engine/Billing/API/PurchaseData.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Products/API/ProductData.h"
#include "Framework/Patterns/Command.h"

#include <string>
#include <vector>

namespace Engine::Facebook {

template <class T>
using FacebookCommand = Quillon::Patterns::CustomCommand<T>;
using Permissions = std::vector<std::string>;

// An empty AppId initialises the SDK with its own settings.
class FacebookInitializeRequestCommand final : public FacebookCommand<FacebookInitializeRequestNotice> {
public:
    void Execute(const FacebookInitializeRequestNotice& notice) override;
};
// Start-up goes on with the guest authorisation, whatever the SDK said.
class FacebookInitializeResponseCommand final : public FacebookCommand<bool> {
public:
    void Execute(const bool& initialized) override;
};
class FacebookAuthorizeRequestCommand final : public FacebookCommand<Permissions> {
public:
    void Execute(const Permissions& permissions) override;
};
class FacebookAuthorizeResponseCommand final : public FacebookCommand<std::string> {
public:
    void Execute(const std::string& userId) override;
};
class FacebookGetPlayerProfileRequestCommand final : public FacebookCommand<std::string> {
public:
    void Execute(const std::string& userId) override;
};
// Fills the player's social fields, sets CurrentUserId and sends FacebookConnected; an empty,
// error or id-less reply sends CannotAuthorize.
class FacebookGetPlayerProfileResponseCommand final : public FacebookCommand<FacebookRawResult> {
public:
    void Execute(const FacebookRawResult& result) override;
};
class FacebookGetAnotherPlayerProfileRequestCommand final : public FacebookCommand<std::string> {
public:
    void Execute(const std::string& externalId) override;
};
class FacebookGetAnotherPlayerProfileResponseCommand final : public FacebookCommand<FacebookRawResult> {
public:
    void Execute(const FacebookRawResult& result) override;
};
// With a cursor, or without a payload for the first page (the pending notice of a permissions
// request).
class FacebookGetFriendsRequestCommand final : public FacebookCommand<std::string>,
                                               public Quillon::Interfaces::ISimpleCommand {
public:
    void Execute(const std::string& cursor) override;
    void Execute() override { Execute(std::string()); }
};
// Stores one page of friends, asks for the next page (or sends FriendsReady), then sends
// FriendsInfoLoaded with the page's ids. A page that gives back the cursor it was asked with
// ends the paging (FriendsReady and a warning) instead of asking for it again for ever.
class FacebookGetFriendsResponseCommand final : public FacebookCommand<FacebookFriendsResult> {
public:
    void Execute(const FacebookFriendsResult& result) override;
};
class FacebookPermissionsRequestCommand final : public FacebookCommand<FacebookPermissionsRequestNotice> {
public:
    void Execute(const FacebookPermissionsRequestNotice& notice) override;
};
class FacebookPermissionsResponseCommand final : public FacebookCommand<Permissions> {
public:
    void Execute(const Permissions& permissions) override;
};
// An empty message sends nothing; the request type is not passed on.
class FacebookSendAppRequestRequestCommand final : public FacebookCommand<FacebookSendAppRequestNotice> {
public:
    void Execute(const FacebookSendAppRequestNotice& notice) override;
};
// A product missing from the catalogue fails the purchase (PurchaseResult) instead of paying
// for nothing.
class FacebookPurchaseRequestCommand final : public FacebookCommand<Billing::PurchaseDataPtr> {
public:
    void Execute(const Billing::PurchaseDataPtr& purchase) override;
};
// Judges the current purchase; a completed payment goes on to the server's validation only.
class FacebookPurchaseResponseCommand final : public FacebookCommand<FacebookRawResult> {
public:
    void Execute(const FacebookRawResult& result) override;
};
class FacebookShareRequestCommand final : public FacebookCommand<std::string> {
public:
    void Execute(const std::string& link) override;
};
// App events of the analytics notices.
class FacebookLogPurchaseRequestCommand final : public FacebookCommand<Products::ProductDataPtr> {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
class FacebookLogInitiatedCheckoutRequestCommand final : public FacebookCommand<Products::ProductDataPtr> {
public:
    void Execute(const Products::ProductDataPtr& product) override;
};
class FacebookLogRateUsRequestCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::Facebook
