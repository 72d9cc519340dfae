#pragma once
// The account call "getUserData": loads the player under the identity the client holds.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"

namespace Engine::Setup {

// PlayerRequest: on a phone (or in the editor) the player's id and session key, the device id,
// the social network's access token and, once, the last dynamic link's parameters; in the
// browser build the session key stands in for the device id and the player's own additional
// data is sent.
class PlayerRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// PlayerResponse: the reply's "account" goes to the player parse chain; then, whatever the
// outcome, the loading bar is completed, the player is refreshed through the round server and
// the user interface is initialised (with the data held before when the reply failed).
class PlayerResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
    void OnFailure(const Http::HttpResponsePtr& response) override;

private:
    void Complete();
};

}  // namespace Engine::Setup
