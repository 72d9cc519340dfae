// The preloader, the plain screens and the web view on their packaged templates, over the game's
// UI on the virtual clock.
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/Setup/API/SetupApiConfig.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/WebView/InAppWebView.h"
#include "Platform/WebView/WebView.h"
#include "Project/UI/Impl/View/Components/ScreenComponents.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "ProjectUITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ProjectUITest {

using Engine::Facebook::FacebookNoticeKey;
using Platform::StandInCall;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

class ScreenComponentsTest : public World {
protected:
    // Finds a component by its path below the canvas. A missing object gives null instead of a
    // crash, so callers assert the result before using it.
    template <class TView>
    std::shared_ptr<TView> View(const std::string& path) {
        auto object = engine.Find("VeltraUI/Canvas/" + path);
        return object ? object->GetComponent<TView>() : nullptr;
    }
    // One frame is enough for the view to exist, but it is still fading in then; a test that needs
    // it fully shown must run more frames.
    std::shared_ptr<Project::UI::PreloaderBehaviour> ShowPreloader() {
        Show(UIComponentConfig::Preloader());
        Frames(1);
        return View<Project::UI::PreloaderBehaviour>("Primary/Preloader");
    }
    // The key comes from the setup config, so the tests spy on and expect the same string the game
    // sends.
    std::string PlayerRequest() const { return Engine::Setup::SetupApiConfig::Player().RequestNoticeKey(); }
};

// The bar is 600 wide when full, and the share is taken from that first width, not from the
// current one. The first case shrinks it to 0, so a share of the current width would stay 0
// instead of reaching 348 for 0.58.
TEST_F(ScreenComponentsTest, ProgressShowsWholePercentsAndFillsItsShareOfTheFirstWidth) {
    auto view = ShowPreloader();
    ASSERT_TRUE(view);
    auto fill = Platform::UI::RectOf(*view->ProgressLine()->Object());
    struct Case {
        float progress;
        const char* text;
        float width;
    };
    // Values outside 0 to 1 are clamped: -0.2 gives 0% and 1.3 gives 100% at 600. The text drops
    // the fraction while the width keeps it, so 0.995 reads 99% at 597. As a float, 0.58 lies just
    // below 0.58, so cutting it off in double precision would give 57%. Ending on 0.5 shows that
    // the bar can also go back.
    for (const Case& c : {Case{-0.2f, "0%", 0}, Case{0.58f, "58%", 348}, Case{0.6f, "60%", 360},
                          Case{0.995f, "99%", 597}, Case{1.3f, "100%", 600}, Case{0.5f, "50%", 300}}) {
        SCOPED_TRACE(c.progress);
        facade->SendNotice(Engine::LoadingProgress::LoadingNoticeKey::LoadingProgressChanged, c.progress);
        EXPECT_EQ(view->TxtProgress()->Content(), c.text);
        EXPECT_NEAR(fill->GetRect().width, c.width, 0.01);
        // Only the width may follow the progress.
        EXPECT_FLOAT_EQ(fill->GetRect().height, 28);
    }
}

TEST_F(ScreenComponentsTest, TheChoiceShowsThePanelAndEitherPressHidesPanelAndBar) {
    auto player = std::make_shared<Project::Users::ProjectPlayerProxy>();
    // Registered under the interface's key, since that is how the player is looked up, while the
    // test keeps the concrete type for its setters.
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>(), player);
    auto view = ShowPreloader();
    ASSERT_TRUE(view);
    // These are the three notices a press can lead to. With all of them watched, a press that
    // sends the wrong one or two at once fails the comparison of keys.
    spy.BindSimple(*facade, PlayerRequest());
    for (auto key : {FacebookNoticeKey::DisconnectFacebook, FacebookNoticeKey::ConnectToFacebook})
        spy.BindSimple(*facade, key);
    EXPECT_FALSE(view->ConnectPanel()->IsActiveSelf());
    EXPECT_TRUE(view->ProgressBar()->IsActiveSelf());

    struct Case {
        std::optional<std::string> network;
        bool connected;
        bool connect;  // the connect press, else play as guest
        std::string sent;
    };
    const std::string disconnect = "FacebookNoticeKey.DisconnectFacebook";
    // Playing as guest sends DisconnectFacebook only when the network is "fb" and it is connected;
    // if either fails, the player request goes out directly. The connect press sends
    // ConnectToFacebook. The passes share one view, so each begins with the panel hidden by the
    // press before.
    for (const Case& c : {Case{"gst", true, false, PlayerRequest()},
                          Case{"fb", false, false, PlayerRequest()}, Case{"fb", true, false, disconnect},
                          Case{"fb", true, true, "FacebookNoticeKey.ConnectToFacebook"}}) {
        SCOPED_TRACE(c.sent);
        player->SetNetwork(c.network);
        player->SetSocialNetworkConnected(c.connected);
        // The offer and a cancelled login both bring the panel.
        facade->SendNotice(c.connect ? FacebookNoticeKey::CannotAuthorize
                                     : FacebookNoticeKey::ShowPreConnectToFacebook);
        EXPECT_TRUE(view->ConnectPanel()->IsActiveSelf());
        EXPECT_FALSE(view->ProgressBar()->IsActiveSelf());
        // Cleared after the panel is up, so the list below holds what the press sent and nothing
        // from bringing the panel.
        spy.Clear();
        const auto path = std::string("ConnectPanel/") + (c.connect ? "BtnConnect" : "BtnPlayAsGuest");
        view->Object()->Find(path)->GetComponent<Platform::UI::Button>()->Click();
        EXPECT_EQ(spy.Keys(), std::vector<std::string>{c.sent});
        // The bar doesn't return with the press: both stay hidden.
        EXPECT_FALSE(view->ConnectPanel()->IsActiveSelf());
        EXPECT_FALSE(view->ProgressBar()->IsActiveSelf());
    }
}

TEST_F(ScreenComponentsTest, TheAnimationsRunOnlyWhileThePreloaderIsShown) {
    auto view = ShowPreloader();
    ASSERT_TRUE(view && view->Animator());
    EXPECT_EQ(view->Animator()->Speed(), 0);  // registered, fading in
    // The animator starts once the fade-in is over, not when the view is created.
    Frames(5);
    EXPECT_EQ(view->Animator()->Speed(), 1);
    spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    // The speed must drop to 0 within this call, before any frame runs, although the preloader
    // itself needs more frames to disappear.
    view->CloseAction();  // the mediator's own hide
    EXPECT_EQ(view->Animator()->Speed(), 0);
    EXPECT_EQ(spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent),
              std::vector<const Engine::UI::UIComponentConfigBase*>{&UIComponentConfig::Preloader()});
    Frames(5);
    EXPECT_FALSE(IsShown(UIComponentConfig::Preloader()));
}

TEST_F(ScreenComponentsTest, ThePlainScreensShowAtRegistrationAndTheShadesKeepTheirOwnNames) {
    ShowScene("Preloader");
    EXPECT_EQ(ShownOf({&UIComponentConfig::Background(), &UIComponentConfig::Preloader()}).size(), 2u);
    EXPECT_TRUE(engine.Find("VeltraUI/Canvas/Background/Background")->IsActiveSelf());

    // Bound after the scene is up, so the shows of the background and the preloader aren't
    // counted.
    spy.Bind<Engine::UI::UIComponentNotice>(*facade, UINoticeKey::ShowUIComponent);
    for (bool modal : {true, true, false}) facade->SendNotice(UINoticeKey::ShowShadedScreen, modal);
    facade->SendNotice(UINoticeKey::ShowPendingScreen);
    Frames(5);
    // Five notices' worth of intent is not the measure here: modal twice gives one show, plain
    // gives one and the pending screen one, which makes three.
    EXPECT_EQ(spy.On<Engine::UI::UIComponentNotice>(UINoticeKey::ShowUIComponent).size(), 3u);
    // Both objects are called ShadedScreen and differ by layer, so the element name is what tells
    // the modal one from the plain one.
    auto modal = View<Project::UI::ShadedScreenBehaviour>("PopupsOver/ShadedScreen");
    auto plain = View<Project::UI::ShadedScreenBehaviour>("PrimaryOver/ShadedScreen");
    ASSERT_TRUE(modal && plain);
    EXPECT_EQ(modal->ElementName(), "ShadedScreenModal");
    EXPECT_EQ(plain->ElementName(), "ShadedScreen");
    EXPECT_TRUE(modal->Object()->IsActiveSelf() && plain->Object()->IsActiveSelf());
    EXPECT_TRUE(IsShown(UIComponentConfig::PendingScreen()));
    EXPECT_TRUE(engine.Find("VeltraUI/Canvas/Overall/PendingScreen")->IsActiveSelf());

    facade->SendNotice(UINoticeKey::HideShadedScreen, true);
    facade->SendNotice(UINoticeKey::HidePendingScreen);
    Frames(5);
    EXPECT_FALSE(IsShown(UIComponentConfig::ShadedScreenModal()));
    // Hiding the modal shade must leave the plain one up, though both use the same behaviour.
    EXPECT_TRUE(IsShown(UIComponentConfig::ShadedScreen()));
    EXPECT_FALSE(IsShown(UIComponentConfig::PendingScreen()));
}

// ---- the web view ----

class WebViewComponentTest : public ScreenComponentsTest {
protected:
    // The slot is filled before a test opens the component, so the view works with the sdk object
    // the test controls.
    void SetUp() override {
        ScreenComponentsTest::SetUp();
        Platform::WebView::WebViewSlot::Set(sdk);
        spy.Bind<const Engine::UI::UIComponentConfigBase*>(*facade, UINoticeKey::HideUIComponent);
    }
    // Undoes SetUp in reverse: the slot is emptied first, then the world is taken down.
    void TearDown() override {
        Platform::WebView::WebViewSlot::Reset();
        ScreenComponentsTest::TearDown();
    }
    // The address is stored before the show because the view reads it from the component's state.
    // No frame is run here, so callers let the page load themselves.
    std::shared_ptr<Platform::WebView::InAppWebView> Open(const std::string& url) {
        states->SetComponentState(&web(), url);
        Show(web());
        return View<Platform::WebView::InAppWebView>("Overall/WebView");
    }
    static const Engine::UI::UIComponentConfigBase& web() { return UIComponentConfig::WebView(); }
    // Counts hides of any component since the last Clear, so a second hide of the web view shows
    // up as 2.
    std::size_t Hides() const {
        return spy.On<const Engine::UI::UIComponentConfigBase*>(UINoticeKey::HideUIComponent).size();
    }

    // Made with the fixture object, so it exists by the time SetUp puts it in the slot.
    std::shared_ptr<Platform::WebView::StandInWebView> sdk =
        std::make_shared<Platform::WebView::StandInWebView>();
};

TEST_F(WebViewComponentTest, AFinishedPageClosesWhenThePlayerComesBackAndTheAddressGoes) {
    auto view = Open("https://faq.example/help?session=s3cret#top");
    ASSERT_TRUE(view);
    Frames(2, 1.0 / 60);
    // The whole list is compared, so the order counts as much as the arguments: the settings and
    // frame come before Show, and Load is last. The recorded address stops at the path, while the
    // sdk below gets it with query and fragment.
    const std::vector<StandInCall> opened{{"SetShowSpinnerWhileLoading", {"True"}},
                                          {"SetShowToolbar", {"True", "False", "True", "False"}},
                                          {"SetFrame", {"0", "0", "800", "600"}},
                                          {"Show", {"False", "None", "0.4"}},
                                          {"Load", {"https://faq.example/help"}}};
    EXPECT_EQ(view->Record().Calls(), opened);
    EXPECT_EQ(sdk->CurrentUrl(), std::optional<std::string>("https://faq.example/help?session=s3cret#top"));
    EXPECT_THAT(Lines(), Contains(HasSubstr("Try to open url [https://faq.example/help]")));
    EXPECT_THAT(Lines(), Contains(HasSubstr("Page [https://faq.example/help] is ready. Code [200]")));
    // The log lines leave out the query, so the session value must not turn up in them.
    EXPECT_THAT(Lines(), Not(Contains(HasSubstr("s3cret"))));
    EXPECT_EQ(Hides(), 0u);

    // Leaving the application does nothing; it is the return after a finished page that closes the
    // view, and the hide goes out at once, without a frame.
    engine.SetApplicationFocus(false);
    EXPECT_EQ(Hides(), 0u);
    engine.SetApplicationFocus(true);
    EXPECT_EQ(Hides(), 1u);
    // Copied into one vector because both iterators of the range below must belong to the same
    // container.
    const auto calls = view->Record().Calls();
    EXPECT_EQ(std::vector<StandInCall>(calls.end() - 3, calls.end()),
              (std::vector<StandInCall>{
                  {"CleanCache", {}}, {"SetImmersiveMode", {"True"}}, {"Hide", {"False", "None", "0.4"}}}));
    Frames(2);
    EXPECT_FALSE(IsShown(web()));
    EXPECT_FALSE(sdk->IsOpen());
    EXPECT_TRUE(states->GetComponentStates(&web()).empty());
}

TEST_F(WebViewComponentTest, AnErrorOrTheDoneButtonClosesAndAPageStillLoadingStays) {
    struct Case {
        const char* name;
        std::optional<Platform::WebView::PageOutcome> outcome;
        bool pressDone;
        std::size_t hides;
    };
    using Kind = Platform::WebView::PageOutcome::Kind;
    // An error closes the view by itself, the button closes it on a press, and a page still
    // loading stays through the loss and return of focus. In the first two cases the focus change
    // comes after the close, so a count of 1 also rules out a second hide.
    for (const Case& c :
         {Case{"error", Platform::WebView::PageOutcome{Kind::Failed, 0, "net::ERR_FAILED"}, false, 1},
          Case{"done button", std::nullopt, true, 1},
          Case{"loading", Platform::WebView::PageOutcome{Kind::Loading, 0, ""}, false, 0}}) {
        SCOPED_TRACE(c.name);
        spy.Clear();
        // The sdk object is shared by the passes, so each sets its outcome before the page is
        // opened.
        sdk->SetOutcome(c.outcome);
        ASSERT_TRUE(Open("https://shop.example/"));
        Frames(2, 1.0 / 60);
        if (c.pressDone)
            engine.Find("VeltraUI/Canvas/Overall/WebView/Toolbar/BtnDone")
                ->GetComponent<Platform::UI::Button>()
                ->Click();
        engine.SetApplicationFocus(false);
        engine.SetApplicationFocus(true);  // no finished page: coming back changes nothing
        EXPECT_EQ(Hides(), c.hides);
        Frames(3);
        EXPECT_EQ(IsShown(web()), c.hides == 0);
        // The loading case leaves the view open, so it is closed here to give any later pass a
        // fresh start. The comma keeps both calls under the if.
        if (c.hides == 0) Hide(web()), Frames(3);
    }
    // Clearing the spy doesn't touch these lines, so the message from the first pass can still be
    // found after the loop.
    EXPECT_THAT(Lines(), Contains(HasSubstr("Can't load url. net::ERR_FAILED")));
}

}  // namespace ProjectUITest
