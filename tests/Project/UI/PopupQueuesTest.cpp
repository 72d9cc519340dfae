/*
 * Drives the popup queues through facade notices and checks what becomes visible, what stays
 * queued, which sounds are requested and what is logged. There are two queues, modal and
 * non-modal, each with its own shade; the bool in the queue calls and notices is true for the
 * modal one. Some checks read a queue straight after a send, while those on visibility mostly run
 * Frames first so that showing and hiding can proceed. The last tests swap a proxy on the facade
 * to change the popup table or the platform.
 */
#include "Engine/Audio/API/AudioNotices.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Project/Audio/API/GameAudioConfigs.h"
#include "ProjectUITestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ProjectUITest {

using Engine::UI::PopupConfigBase;
using testing::Contains;
using testing::HasSubstr;
using C = UIComponentConfig;

// Adds to World the notice shortcuts, a search for a popup's view and a record of audio requests,
// which are compared by the address of their configuration.
class PopupQueuesTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        spy.Bind<Engine::Audio::RequestAudioNotice>(*facade, Engine::Audio::AudioNoticeKey::Request);
    }
    void Push(const PopupConfigBase& popup) { facade->SendNotice(UINoticeKey::PushPopup, &popup); }
    void ShowNow(const PopupConfigBase& popup) { facade->SendNotice(UINoticeKey::ShowPopup, &popup); }
    std::shared_ptr<Platform::SceneObject> ViewOf(const Engine::UI::UIComponentConfigBase& config) const {
        // A view is found by its asset's name within the layer's container. A child that is no
        // longer alive is passed over, so null means no living view, whether or not one was shown
        // before.
        for (const auto& child : config.Layer()->Container()->Children())
            if (child->Name() == config.Asset()->GetName() && child->IsAlive()) return child;
        return nullptr;
    }
    // The popup's own close button.
    void CloseOwn(const Engine::UI::UIComponentConfigBase& config) {
        auto view = ViewOf(config);
        // A failed ASSERT leaves only this helper and marks the test as failed; the caller carries
        // on. The checks come before the call, so a missing view or unset action is reported and
        // not invoked.
        ASSERT_TRUE(view) << config.ToString();
        auto behaviour = view->GetComponent<Engine::UI::UIComponentBehaviour>();
        ASSERT_TRUE(behaviour && behaviour->CloseAction);
        behaviour->CloseAction();
    }
    // The sounds requested so far, by name.
    std::vector<const Engine::Audio::AudioConfigBase*> Sounds() const {
        std::vector<const Engine::Audio::AudioConfigBase*> sounds;
        for (const auto& request :
             spy.On<Engine::Audio::RequestAudioNotice>(Engine::Audio::AudioNoticeKey::Request))
            sounds.push_back(request.Config);
        return sounds;
    }
    const Engine::Audio::AudioConfigBase* click = &Project::Audio::SoundConfig::Click();
    // The same sound serves for opening and for hiding a popup, so the expected lists tell the two
    // apart by position.
    const Engine::Audio::AudioConfigBase* popupSound = &Project::Audio::SoundConfig::UsualPopupOpen();
};

TEST_F(PopupQueuesTest, PushedPopupsShowOneAfterTheOtherBehindTheirShade) {
    Push(PopupConfig::Settings());
    Push(PopupConfig::OutOfTickets());
    Frames(5);
    EXPECT_TRUE(IsShown(PopupConfig::Settings()));
    EXPECT_FALSE(IsShown(PopupConfig::OutOfTickets()));
    EXPECT_TRUE(IsShown(C::ShadedScreen()));
    EXPECT_FALSE(IsShown(C::ShadedScreenModal()));
    // Its own close: the click, then the hide sound; the next popup follows.
    spy.Clear();
    CloseOwn(PopupConfig::Settings());
    Frames(5);
    EXPECT_FALSE(IsShown(PopupConfig::Settings()));
    EXPECT_EQ(ViewOf(PopupConfig::Settings()), nullptr);
    EXPECT_TRUE(IsShown(PopupConfig::OutOfTickets()));
    // Three requests: the button's click, Settings hiding, then OutOfTickets opening.
    EXPECT_EQ(Sounds(), (std::vector<const Engine::Audio::AudioConfigBase*>{click, popupSound, popupSound}));
    CloseOwn(PopupConfig::OutOfTickets());
    Frames(5);
    EXPECT_TRUE(popups->IsPopupListEmpty(false));
    EXPECT_FALSE(IsShown(C::ShadedScreen()));
}

TEST_F(PopupQueuesTest, ShowPopupDisplacesTheHeadForGoodWithoutItsHideSound) {
    Push(PopupConfig::Settings());
    Push(PopupConfig::LikeUsPromo());
    Push(PopupConfig::OutOfTickets());
    Frames(5);
    spy.Clear();
    ShowNow(PopupConfig::OutOfTickets());
    Frames(5);
    EXPECT_FALSE(IsShown(PopupConfig::Settings()));
    EXPECT_TRUE(IsShown(PopupConfig::OutOfTickets()));
    // The queue was Settings, LikeUsPromo, OutOfTickets. Showing OutOfTickets drops the head and
    // moves the waiting entry to the front, so it is not listed twice.
    EXPECT_EQ(popups->GetPopupList(false), (std::vector<const PopupConfigBase*>{
                                               &PopupConfig::OutOfTickets(), &PopupConfig::LikeUsPromo()}));
    // Only the new popup's show sound: the displaced one hid from outside.
    EXPECT_EQ(Sounds(), (std::vector<const Engine::Audio::AudioConfigBase*>{popupSound}));
    // Pushing the head changes nothing; pushing one from the middle moves it to the end.
    Push(PopupConfig::Settings());
    // Settings has just joined at the end, giving OutOfTickets, LikeUsPromo, Settings. This push
    // finds its popup at the head and leaves the order; the next takes LikeUsPromo from the middle
    // to the end.
    Push(PopupConfig::OutOfTickets());
    Push(PopupConfig::LikeUsPromo());
    EXPECT_EQ(popups->GetPopupList(false),
              (std::vector<const PopupConfigBase*>{&PopupConfig::OutOfTickets(), &PopupConfig::Settings(),
                                                   &PopupConfig::LikeUsPromo()}));
}

TEST_F(PopupQueuesTest, AModalAndANonModalPopupShowTogetherEachWithItsShade) {
    Push(PopupConfig::Settings());
    // UpdateGame goes to the modal queue, so it does not wait behind Settings as a second
    // non-modal popup would.
    Push(PopupConfig::UpdateGame());
    Frames(5);
    EXPECT_TRUE(IsShown(PopupConfig::Settings()));
    EXPECT_TRUE(IsShown(PopupConfig::UpdateGame()));
    EXPECT_TRUE(IsShown(C::ShadedScreen()));
    EXPECT_TRUE(IsShown(C::ShadedScreenModal()));
    // Hiding all popups of one queue leaves the other queue and its shade.
    facade->SendNotice(UINoticeKey::HideAllPopups, true);
    Frames(5);
    EXPECT_FALSE(IsShown(C::ShadedScreenModal()));
    EXPECT_TRUE(IsShown(C::ShadedScreen()));
    EXPECT_TRUE(popups->IsPopupListEmpty(true));
}

TEST_F(PopupQueuesTest, HidingAWaitingPopupCreatesNoViewAndAnOpenPopupKeepsItsTab) {
    Push(PopupConfig::Settings());
    Push(PopupConfig::LikeUsPromo());
    Frames(5);
    facade->SendNotice(UINoticeKey::HideUIComponent,
                       static_cast<const Engine::UI::UIComponentConfigBase*>(&PopupConfig::LikeUsPromo()));
    EXPECT_FALSE(popups->ContainsPopup(&PopupConfig::LikeUsPromo()));
    EXPECT_EQ(ViewOf(PopupConfig::LikeUsPromo()), nullptr);
    EXPECT_TRUE(IsShown(PopupConfig::Settings()));

    const auto& profile = TabbedPopupConfig::Profile();
    facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{&profile, "Main"});
    Frames(5);
    EXPECT_TRUE(IsShown(profile));
    EXPECT_EQ(states->GetNextTabName(&profile), "Main");
    facade->SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{&profile, "MyFriends"});
    // The popup is already open, so the second request, for MyFriends, does not replace the
    // remembered Main.
    EXPECT_EQ(states->GetNextTabName(&profile), "Main");
}

TEST_F(PopupQueuesTest, StopPopupsHidesTheHeadAndKeepsThePopupBehindIt) {
    // Both wait for their templates: the head's hide takes it out at once, within the stop.
    provider->loadAtOnce = false;
    Push(PopupConfig::PurchaseFailed());
    Push(PopupConfig::SystemMessage());
    facade->SendNotice(UINoticeKey::StopPopups, true);
    // Only the head, PurchaseFailed, is removed; SystemMessage moves up but is not shown while the
    // queue is stopped.
    EXPECT_EQ(popups->GetPopupList(true), std::vector<const PopupConfigBase*>{&PopupConfig::SystemMessage()});
    // Templates load at once again, so a slow load cannot be what keeps the queue's popups off the
    // screen below.
    provider->loadAtOnce = true;
    Push(PopupConfig::MergeAccounts());  // joins the stopped queue
    Frames(5);
    EXPECT_FALSE(IsShown(PopupConfig::SystemMessage()));
    facade->SendNotice(UINoticeKey::StartPopups, true);
    Frames(5);
    EXPECT_TRUE(IsShown(PopupConfig::SystemMessage()));
    // The two are SystemMessage, now on screen, and MergeAccounts waiting behind it; a shown popup
    // stays in the list.
    EXPECT_EQ(popups->PopupListSize(true), 2u);
    facade->SendNotice(UINoticeKey::StartPopups, true);  // already on: nothing
    EXPECT_EQ(popups->PopupListSize(true), 2u);
}

TEST_F(PopupQueuesTest, HideAllPopupsWhileTheirTemplatesLoadLeavesNoPopupAndNoShade) {
    // The head's hide takes it out at once, within the send: the popup behind it must not be
    // shown by that, or its load would put it on screen after the queue was emptied.
    provider->loadAtOnce = false;
    Push(PopupConfig::PurchaseFailed());
    Push(PopupConfig::SystemMessage());
    facade->SendNotice(UINoticeKey::HideAllPopups, true);
    EXPECT_TRUE(popups->IsPopupListEmpty(true));
    // Unlike StopPopups, hiding all leaves the queue switched on, so later pushes show without
    // StartPopups.
    EXPECT_TRUE(popups->IsPopupListEnabled(true));
    provider->loadAtOnce = true;
    // Both templates are completed by hand only after the queue was emptied; a late template must
    // not bring its popup back.
    for (const auto* popup : {&PopupConfig::PurchaseFailed(), &PopupConfig::SystemMessage()})
        provider->Complete(TemplateOf(*popup));
    Frames(5);
    EXPECT_FALSE(IsShown(PopupConfig::PurchaseFailed()));
    EXPECT_FALSE(IsShown(PopupConfig::SystemMessage()));
    EXPECT_EQ(ViewOf(PopupConfig::SystemMessage()), nullptr);
    EXPECT_FALSE(IsShown(C::ShadedScreenModal()));

    // The queue still works afterwards.
    Push(PopupConfig::SystemMessage());
    Frames(5);
    EXPECT_TRUE(IsShown(PopupConfig::SystemMessage()));
    EXPECT_TRUE(IsShown(C::ShadedScreenModal()));
}

TEST_F(PopupQueuesTest, ConfigurationsOutsideThePopupTableAreRefused) {
    // The cast gives the null the pointer type the notice carries; a bare nullptr would have a
    // type of its own.
    facade->SendNotice(UINoticeKey::ShowPopup, static_cast<const PopupConfigBase*>(nullptr));
    facade->SendNotice(UINoticeKey::PushPopup, static_cast<const PopupConfigBase*>(&PopupConfig::Settings()));
    // The replacement proxy's table holds only Settings, so UpdateGame, which the other tests can
    // show, is now unknown to it.
    facade->RemoveProxy(Quillon::TypeKey::Of<Engine::UI::PopupProxy>());
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::UI::PopupProxy>(),
                          std::make_shared<Engine::UI::PopupProxy>(
                              std::vector<const PopupConfigBase*>{&PopupConfig::Settings()}));
    facade->SendNotice(UINoticeKey::ShowPopup,
                       static_cast<const PopupConfigBase*>(&PopupConfig::UpdateGame()));
    const auto lines = Lines();
    EXPECT_THAT(lines, Contains(HasSubstr("Config is null")));
    EXPECT_THAT(lines, Contains(HasSubstr(PopupConfig::UpdateGame().ToString() + " is not available")));
}

class PopupStartScaleTest : public World, public testing::WithParamInterface<bool> {
protected:
    // The options are replaced before a popup is shown, so that the test's parameter decides the
    // platform: true is mobile.
    void SetUp() override {
        World::SetUp();
        Engine::App::ApplicationOptions options;
        options.IsMobilePlatform = GetParam();
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
    }
    // Whether the popup's kit element opens from a custom scale, and which.
    std::optional<Platform::Scene::Vector3> StartScale(const PopupConfigBase& popup) {
        facade->SendNotice(UINoticeKey::ShowPopup, &popup);
        for (const auto& child : popup.Layer()->Container()->Children()) {
            if (child->Name() != popup.Asset()->GetName()) continue;
            auto element = child->GetComponent<Platform::UI::AnimatedElement>();
            if (element && element->UseCustomStartScale) return element->CustomStartScale;
            return std::nullopt;
        }
        // ASSERT cannot be used in a function that returns a value. The explicit failure keeps a
        // missing view from passing where nullopt is expected.
        ADD_FAILURE() << "no view";
        return std::nullopt;
    }
};

TEST_P(PopupStartScaleTest, TheSettingsOpenFromTheirScaleOnDesktopAndTheWheelFromTheKitsEverywhere) {
    const bool mobile = GetParam();
    const auto settings = StartScale(PopupConfig::Settings());
    if (mobile)
        EXPECT_EQ(settings, std::nullopt);
    else
        EXPECT_EQ(settings, (Platform::Scene::Vector3{0.8f, 0.8f, 1}));
    // The wheel has no custom start scale on either platform, whereas Settings uses 0.8 in x and y
    // on desktop only.
    EXPECT_EQ(StartScale(PopupConfig::DailyWheel()), std::nullopt);
}
INSTANTIATE_TEST_SUITE_P(Platforms, PopupStartScaleTest, testing::Values(false, true));

}  // namespace ProjectUITest
