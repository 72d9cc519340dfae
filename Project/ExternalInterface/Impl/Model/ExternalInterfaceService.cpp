/*
 * Chooses between the in-app web view and the platform's URL opener for an address. The choice
 * rests on the application options, the device's API level and the start of the address; the
 * target name is ignored.
 */
#include "Project/ExternalInterface/Impl/Model/ExternalInterfaceService.h"

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Platform/WebView/WebView.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <boost/json/object.hpp>

namespace Project::ExternalInterface {

boost::json::object ExternalInterfaceService::GetInitialData() {
    return {};
}

void ExternalInterfaceService::OpenUrl(const std::string& url, const std::string&) {
    auto options = GetProxy<Engine::App::ApplicationOptionsProxy>();
    auto device = GetProxy<Engine::App::DeviceInfoProxy>();
    const bool android =
        options && options->IsAndroid() && device && device->APILevel() >= MinWebViewApiLevel;
    const bool ios = options && options->IsIos();
    // Searching backwards from position 0 can only match at the start, so this is a case-sensitive
    // prefix test: "https:" passes, "market:" and "HTTP:" do not.
    if ((android || ios) && url.rfind("http", 0) == 0) {
        const auto* webView = &Project::UI::UIComponentConfig::WebView();
        // The address is sent as the view's state first, so the request to show the view follows
        // it.
        SendNotice(
            Engine::UI::UINoticeKey::SetComponentState,
            Engine::UI::UIComponentStateNotice{webView, Engine::UI::UIStateName::State, std::any(url)});
        SendNotice(Engine::UI::UINoticeKey::ShowUIComponent, Engine::UI::UIComponentNotice{webView, nullptr});
        return;
    }
    Platform::WebView::UrlOpenerSlot::Get()->OpenUrl(url);
}

}  // namespace Project::ExternalInterface
