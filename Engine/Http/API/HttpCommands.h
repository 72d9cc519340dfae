#pragma once
// The commands of the connection-lost message: showing it, its RECONNECT (replay the failed
// requests from the first) and its close button (drop them).
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Quillon.h"

namespace Engine::Http {

// On InternetConnectionProblem: asks the system message popup for the connection-lost message
// (ShowSystemMessage of UINoticeKey). The queue asks for it once per outage, until the player
// answers it.
class ShowInternetConnectionProblemCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
    // One button "RECONNECT" sending RetryBadRequest; the close button sends ClearBadRequests and
    // is hidden while an ILoadingProgressProxy is registered (during loading the player can only
    // reconnect).
    UI::SystemMessageData MakeMessage() const;
};

// On RetryBadRequest: starts the first failed request again at once (unless it is under way) and
// delivers what comes back; its good reply starts the next one, so one reconnect replays the
// whole list in order. It also resets the spacing of the replays that good replies start.
class RetryBadRequestCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// On ClearBadRequests: the failed requests are dropped; their calls get no further reply. The
// outage ends with it.
class ClearBadRequestsCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Engine::Http
