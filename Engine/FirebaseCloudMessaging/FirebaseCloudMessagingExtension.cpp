/*
 * Adds the push messaging service to the binding table; the service subscribes to the SDK itself
 * in its OnRegister.
 */
#include "Engine/FirebaseCloudMessaging/FirebaseCloudMessagingExtension.h"

#include "Engine/FirebaseCloudMessaging/API/FirebaseCloudMessagingService.h"

namespace Engine::FirebaseCloudMessaging {

void FirebaseCloudMessagingExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddService<FirebaseCloudMessagingService>();
}

}  // namespace Engine::FirebaseCloudMessaging
