/*
 * Connects the SDK's two messaging events to the service between OnRegister and OnRemove. The
 * first keeps the subscription ids that the second hands back; in between, a token goes to
 * DeviceInfoProxy and a message's sender to the log.
 */
#include "Engine/FirebaseCloudMessaging/API/FirebaseCloudMessagingService.h"

#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/Firebase/Firebase.h"

namespace Engine::FirebaseCloudMessaging {

void FirebaseCloudMessagingService::OnRegister() {
    Service::OnRegister();
    // The callbacks hold a weak pointer, so the subscriptions do not keep the service alive, and
    // an event after its destruction does nothing.
    std::weak_ptr<FirebaseCloudMessagingService> weak =
        std::static_pointer_cast<FirebaseCloudMessagingService>(shared_from_this());
    auto& messaging = Platform::Firebase::FirebaseSlot::Get()->Messaging();
    _tokens = messaging.SubscribeTokenReceived([weak](const std::string& token) {
        if (auto self = weak.lock()) self->OnTokenReceived(token);
    });
    _messages = messaging.SubscribeMessageReceived([weak](const Platform::Firebase::PushMessage& message) {
        if (auto self = weak.lock()) self->OnMessageReceived(message.from);
    });
}

void FirebaseCloudMessagingService::OnRemove() {
    auto& messaging = Platform::Firebase::FirebaseSlot::Get()->Messaging();
    messaging.UnsubscribeTokenReceived(_tokens);
    messaging.UnsubscribeMessageReceived(_messages);
    _tokens = _messages = 0;
    Service::OnRemove();
}

void FirebaseCloudMessagingService::OnTokenReceived(const std::string& token) {
    // A token that arrives without a facade is dropped, as is one that finds no device proxy.
    if (!Facade()) return;
    if (auto device = GetProxy<App::DeviceInfoProxy>()) device->SetPushTokenId(token);
}

void FirebaseCloudMessagingService::OnMessageReceived(const std::string& from) {
    Utils::Log::Info("Received new message from: {0}", from);
}

}  // namespace Engine::FirebaseCloudMessaging
