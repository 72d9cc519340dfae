/*
 * Opens the platform's web view at the URL held in UIStateProxy and closes it on removal. The URL
 * must be stored before the mediator is registered, because it is read only at that moment.
 */
#include "Engine/UI/Impl/View/UIComponentViews.h"

#include "Engine/UI/API/UIComponentConfig.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Platform/WebView/WebView.h"

#include <string>

namespace Engine::UI {

void WebViewMediator::OnRegister() {
    auto states = GetProxy<UIStateProxy>();
    const auto url =
        states ? states->GetComponentState<std::string>(&UIComponentConfig::WebView()) : std::string();
    if (!url.empty()) Platform::WebView::WebViewSlot::Get()->Open(url);
}

void WebViewMediator::OnRemove() {
    auto web = Platform::WebView::WebViewSlot::Get();
    if (web->IsOpen()) web->Close();
    // Removes the stored URL too, so it does not carry over to the next registration.
    if (auto states = GetProxy<UIStateProxy>()) states->RemoveComponentState(&UIComponentConfig::WebView());
}

}  // namespace Engine::UI
