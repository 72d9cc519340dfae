#pragma once
// What a social login means for the game's account: connect (a read login with the default
// permissions), disconnect (log out, then the server's disconnect), the end of a connection, and
// the tray notification of an app request's result.
#include "Engine/Facebook/API/FacebookData.h"
#include "Framework/Patterns/Command.h"

namespace Project::Facebook {

class ConnectToFacebookCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

class DisconnectFacebookCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// SocialNetworkConnected, the player's social profile to the users storage, the friends of an
// earlier login dropped, the currency (browser build only), then the guest's switch to the social
// network ("ChangeNetworkRequest") or the account's reload ("PlayerRequest").
class FacebookConnectedCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// Recipients listed: "RequestSuccessfullySent"; empty, an error or no recipients: "RequestCancelled".
class FacebookSendAppRequestResponseCommand final
    : public Quillon::Patterns::CustomCommand<Engine::Facebook::FacebookRawResult> {
public:
    void Execute(const Engine::Facebook::FacebookRawResult& result) override;
};

}  // namespace Project::Facebook
