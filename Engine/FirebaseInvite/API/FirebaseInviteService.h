#pragma once
// Sends invitations through the SDK and logs the ones the application received. While registered
// it listens to the three invitation events (received, not received, error). The SDK's send and
// conversion results may come off the main thread: they only write to the log.
#include "Framework/Patterns/Proxy.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine::FirebaseInvite {

class FirebaseInviteService : public Quillon::Patterns::Service {
public:
    // "Sending an invitation..."; the call-to-action and the deep link only when not empty. A deep
    // link that is no well-formed absolute address is left out, with a warning.
    void SendInvite(const std::string& title, const std::string& message, const std::string& actionText,
                    const std::string& deeplink);

    // The events' work (on the main thread).
    void OnInviteReceived(const std::string& invitationId, const std::optional<std::string>& deepLink);
    void OnInviteNotReceived();
    void OnInviteError(const std::string& message);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::uint64_t _received = 0, _notReceived = 0, _error = 0;
};

}  // namespace Engine::FirebaseInvite
