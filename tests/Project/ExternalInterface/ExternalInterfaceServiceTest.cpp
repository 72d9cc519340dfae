#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/App/API/DeviceInfoProxy.h"
#include "Engine/ExternalInterface/API/IExternalInterfaceService.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Framework/Quillon.h"
#include "Platform/Device/Device.h"
#include "Platform/WebView/WebView.h"
#include "Project/ExternalInterface/ProjectExternalInterfaceExtension.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/ProjectUIExtension.h"

#include <gtest/gtest.h>
#include <boost/json/object.hpp>

#include <string>
#include <vector>

namespace ExternalInterfaceTest {

using namespace Quillon::Patterns;
using Engine::ExternalInterface::ExternalInterfaceNoticeKey;
using Engine::ExternalInterface::IExternalInterfaceService;

// A facade type of its own, since NewCore and RemoveCore name the core by this type.
class PageFacade : public Facade {};

// One row of the table: the first three fields describe the device, url is what is sent, and inApp
// is the expected route. Both platform flags may be false, which stands for neither phone
// platform.
struct UrlCase {
    bool android;
    bool ios;
    int apiLevel;
    std::string url;
    bool inApp;
};

// TEST_F can use this parameterized fixture too, as long as its body does not call GetParam, which
// has a value only under TEST_P.
class ExternalInterfaceServiceTest : public ::testing::TestWithParam<UrlCase> {
protected:
    void SetUp() override {
        opener = std::make_shared<Platform::WebView::StandInUrlOpener>();
        webView = std::make_shared<Platform::WebView::StandInWebView>();
        Platform::WebView::UrlOpenerSlot::Set(opener);
        Platform::WebView::WebViewSlot::Set(webView);
    }
    void TearDown() override {
        Facade::RemoveCore<PageFacade>();
        Platform::WebView::UrlOpenerSlot::Reset();
        Platform::WebView::WebViewSlot::Reset();
        Platform::Device::DeviceSlot::Reset();
    }
    std::shared_ptr<PageFacade> Start(bool android, bool ios, int apiLevel) {
        Platform::Device::DeviceFacts facts;
        facts.uniqueDeviceId = "device-1";
        facts.androidApiLevel = apiLevel;
        // DeviceInfoProxy is built below without arguments, so the device facts have to be in the
        // slot before it.
        Platform::Device::DeviceSlot::Set(std::make_shared<Platform::Device::LocalDeviceInfo>(facts));
        auto facade = Facade::NewCore<PageFacade>();
        Engine::App::ApplicationOptions options;
        options.IsAndroid = android;
        options.IsIos = ios;
        // Both proxies are registered ahead of the extensions, which may look them up as they are
        // installed.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::DeviceInfoProxy>(),
                              std::make_shared<Engine::App::DeviceInfoProxy>());
        facade->InstallExtension(std::make_shared<Project::UI::ProjectUIExtension>());
        facade->InstallExtension(
            std::make_shared<Project::ExternalInterface::ProjectExternalInterfaceExtension>());
        return facade;
    }

    std::shared_ptr<Platform::WebView::StandInUrlOpener> opener;
    std::shared_ptr<Platform::WebView::StandInWebView> webView;
};

TEST_P(ExternalInterfaceServiceTest, OpensWebAddressesInTheWebViewOnNewerPhones) {
    const UrlCase& c = GetParam();
    auto facade = Start(c.android, c.ios, c.apiLevel);
    facade->SendNotice(ExternalInterfaceNoticeKey::OpenUrl, c.url);
    auto states =
        facade->RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    if (c.inApp) {
        // The web view component opens the stored address when it shows (its template loads first).
        EXPECT_EQ(states->GetComponentState<std::string>(&Project::UI::UIComponentConfig::WebView()), c.url);
        EXPECT_TRUE(opener->OpenedUrls().empty());
    } else {
        // Comparing with a list of one also shows that the address was passed on once and
        // unchanged.
        EXPECT_EQ(opener->OpenedUrls(), std::vector<std::string>{c.url});
        EXPECT_FALSE(webView->IsOpen());
    }
}

// Rows 20 and 21 sit on both sides of the Android limit. The market address stays outside at level
// 30, so the scheme counts as well. The iOS row goes in-app with level 0, and the last row stays
// outside at level 30 because neither platform flag is set.
INSTANTIATE_TEST_SUITE_P(Addresses, ExternalInterfaceServiceTest,
                         ::testing::Values(UrlCase{true, false, 20, "https://faq.example/", false},
                                           UrlCase{true, false, 21, "https://faq.example/", true},
                                           UrlCase{true, false, 30, "http://faq.example/", true},
                                           UrlCase{true, false, 30, "market://details?id=x", false},
                                           UrlCase{false, true, 0, "https://faq.example/", true},
                                           UrlCase{false, false, 30, "https://faq.example/", false}));

TEST_F(ExternalInterfaceServiceTest, EveryPageCallAnswersNeutrally) {
    auto facade = Start(true, false, 30);
    auto page =
        facade->RetrieveProxy<IExternalInterfaceService>(Quillon::TypeKey::Of<IExternalInterfaceService>());
    // Stops here on null, because the calls below go through the pointer.
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ValidateAudio("https://cdn.example/click.ogg"));
    EXPECT_TRUE(page->GetInitialData().empty());
    EXPECT_EQ(page->GetUserAgent(), std::nullopt);
    EXPECT_FALSE(page->IsDoubleWindow());
    page->Reload();
    page->LikeShow();
    page->SetLoadingProgress(0.5f);
    EXPECT_TRUE(opener->OpenedUrls().empty());
    EXPECT_FALSE(webView->IsOpen());
}

}  // namespace ExternalInterfaceTest
