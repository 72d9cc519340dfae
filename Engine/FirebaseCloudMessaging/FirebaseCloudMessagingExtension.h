/*
 * Declares an extension without state of its own, whose single override, Bindings, is where the
 * push messaging service is added.
 */
#pragma once
// The push messaging: registers FirebaseCloudMessagingService.
#include "Framework/Quillon.h"

namespace Engine::FirebaseCloudMessaging {

class FirebaseCloudMessagingExtension : public Quillon::Patterns::Extension {
public:
    FirebaseCloudMessagingExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::FirebaseCloudMessaging
