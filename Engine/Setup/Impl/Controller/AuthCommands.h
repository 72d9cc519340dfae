#pragma once
// The guest authorisation "loadUserAuthData" of the device.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"

#include <cstdint>

namespace Engine::Setup {

// AuthRequest: the player becomes the device's guest ("<device id>|gst", named "Guest N", on
// the guest network) and that identity is sent to be authorised.
class AuthRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    // The guest's number is drawn from 0 up to (not including) this bound.
    static constexpr std::int32_t GuestNumberBound = 99999;

    void Execute() override;
};

// AuthResponse: the account's identity from the reply ("idExternal", "authKey", "connected",
// "network", each when present), then the player's profile goes to the users storage. Always
// ends with PlayerAuthorized, so a failed authorisation goes on with the identity held.
class AuthResponseCommand : public Http::ApiResponseCommand {
protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
    void OnFailure(const Http::HttpResponsePtr& response) override;
};

}  // namespace Engine::Setup
