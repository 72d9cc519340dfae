#pragma once
// The settings call "getGameData": the first server call of the start-up.
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Framework/Patterns/Command.h"

#include <string_view>

namespace Engine::Setup {

// SettingsRequest: asks for the settings and catalogues newer than the versions held, and lets
// the loading bar creep up to 0.9.
class SettingsRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// SettingsResponse: hands "gameData" to the catalogue parsers, "gameConfig" to the settings
// parsers and "mobileSettings" (when present) to its parser, moves the loading bar to 0.9,
// removes the outdated asset cache folders and asks the social network to initialise, which
// leads on to the authorisation. A reply without "gameData" or "gameConfig" (or a failed one,
// or one that does not read) stops the start-up there, the stored settings and catalogues in
// force, and is refused: the call stays on the bad-request list and the connection-lost message
// opens, so RECONNECT (or a later good reply) asks again and a good reply goes on from here.
class SettingsResponseCommand : public Http::ApiResponseCommand {
public:
    static constexpr std::string_view NotLoaded =
        "Can't call the player authorization. The initial settings are not loaded correctly.";

protected:
    void OnResponse(const boost::json::object& body, const Http::HttpResponse& response) override;
    void OnFailure(const Http::HttpResponsePtr& response) override;

private:
    void StopHere();
};

}  // namespace Engine::Setup
