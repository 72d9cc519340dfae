/*
 * Each accessor answers one shared entry for its extension class, built on the first call, so its
 * address stays fixed and can serve as a key by identity.
 */
#include "Engine/UI/API/UIComponentConfig.h"

#include "Engine/UI/Impl/View/UIComponentViews.h"

namespace Engine::UI {

namespace {
template <class TExtension>
const UIComponentConfig& EntryOf() {
    // Every TExtension has its own static here.
    static const UIComponentConfig config(ExtensionClass::Of<TExtension>());
    return config;
}
}  // namespace

const UIComponentConfig& UIComponentConfig::PendingScreen() {
    return EntryOf<PendingScreenExtension>();
}
const UIComponentConfig& UIComponentConfig::ChatFullScreen() {
    return EntryOf<ChatFullScreenExtension>();
}
const UIComponentConfig& UIComponentConfig::WebView() {
    return EntryOf<WebViewExtension>();
}

}  // namespace Engine::UI
