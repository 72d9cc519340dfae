#pragma once
// The push messaging: while registered it listens to the SDK's token and message events. A token
// becomes the device's PushTokenId (replacing any earlier one; the statistics events carry it as
// "nid") and is never logged; a message only logs its sender.
#include "Framework/Patterns/Proxy.h"

#include <cstdint>
#include <string>

namespace Engine::FirebaseCloudMessaging {

class FirebaseCloudMessagingService : public Quillon::Patterns::Service {
public:
    // The events' work (on the main thread).
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& from);

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    std::uint64_t _tokens = 0, _messages = 0;
};

}  // namespace Engine::FirebaseCloudMessaging
