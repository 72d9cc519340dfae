/*
 * Adds the dynamic link proxy to the binding table, the one binding this extension makes.
 */
#include "Engine/FirebaseDynamicLink/FirebaseDynamicLinkExtension.h"

#include "Engine/FirebaseDynamicLink/API/FirebaseDynamicLinkProxy.h"

namespace Engine::FirebaseDynamicLink {

void FirebaseDynamicLinkExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    table.AddProxy<FirebaseDynamicLinkProxy>();
}

}  // namespace Engine::FirebaseDynamicLink
