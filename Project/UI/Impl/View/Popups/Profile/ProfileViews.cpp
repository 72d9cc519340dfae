/*
 * Binds the profile popup's parts and decides what a request for one of its tabs leads to. Button
 * clicks leave the behaviour through OpenTabAction and CloseAction, while the mediator's OpenTab
 * either hands the name to TabbedPopupMediator or asks for another popup instead. Only the friends
 * tab is gated, first by the player's account and then by the friends permission. When the gate
 * refuses, a notice leading back to the profile is stored before the other popup is requested.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileViews.h"

#include "Engine/Facebook/API/FacebookConsts.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/Impl/View/Common/ClickSound.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"

#include <string_view>
#include <utility>

namespace Project::UI {

namespace {
// Runs during static initialisation, so the behaviour is registered under its class name without
// an explicit call; the bool only gives the lambda a variable to initialise.
[[maybe_unused]] const bool kRegistered = [] {
    Platform::UI::BehaviourRegistry::Shared().Register<ProfileBehaviour>(ProfileBehaviour::ClassName);
    return true;
}();

// The string_view key makes SetActiveTab compare names by their text, not by pointer.
constexpr std::pair<std::string_view, const char*> kHeaders[] = {{ProfileTabName::Main, "PROFILE"},
                                                                 {ProfileTabName::MyFriends, "my_friends"},
                                                                 {ProfileTabName::Collections, "txtCollections"},
                                                                 {ProfileTabName::Achievements, "achievements"}};
}  // namespace

// ---- the view ----

void ProfileBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    // The buttons are tinted, not given sprites: a button may carry its picture itself.
    _tabs.Wire(parts, [this](const std::string& name) { OpenTab(name); }, true);
    // A colour that does not parse leaves the member's default: white for the active tab, half
    // grey for the others.
    if (const auto colour = Platform::UI::ParseColor(parts.Setting("activeColor").value_or(""))) _activeColor = *colour;
    if (const auto colour = Platform::UI::ParseColor(parts.Setting("inactiveColor").value_or("")))
        _inactiveColor = *colour;
    _header = parts.Get<Platform::UI::Localize>("txtHeader");
    _content = parts.Object("content");
    _btnClose = parts.Get<Platform::UI::Button>("btnClose");
    // CloseAction is looked up at click time, so it may be set after wiring. The listener captures
    // this, which is why its id is kept for OnDestroy.
    if (_btnClose) _closeListener = _btnClose->AddClickListener([this] {
        if (CloseAction) CloseAction();
    });
}

std::shared_ptr<Platform::SceneObject> ProfileBehaviour::TabContainer() const {
    if (_content) return _content;
    return Object() ? Object()->shared_from_this() : nullptr;
}

// Without a name the header keeps its term and every button image turns inactive. With "MyFriends"
// the term becomes "my_friends" and only the button of that name is lit.
void ProfileBehaviour::SetActiveTab(const std::optional<std::string>& tabName) {
    if (tabName && _header)
        for (const auto& [tab, term] : kHeaders)
            if (*tabName == tab) _header->SetTerm(term);
    for (const auto& button : _tabs.Buttons())
        if (button.Image) button.Image->SetColor(tabName && button.Name == *tabName ? _activeColor : _inactiveColor);
}

void ProfileBehaviour::OpenTab(const std::string& name) {
    if (OpenTabAction) OpenTabAction(name);
}

// The listeners go before the pointers are dropped, since the close button can only be unhooked
// while it is still held.
void ProfileBehaviour::OnDestroy() {
    _tabs.Unwire();
    if (_btnClose) _btnClose->RemoveClickListener(_closeListener);
    _btnClose = nullptr;
    _header = nullptr;
    _content = nullptr;
    OpenTabAction = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

// ---- the mediator ----

ProfileMediator::ProfileMediator(const Engine::UI::UIComponentConfigBase* config,
                                 const Engine::UI::ViewTemplate& view)
    : TabbedPopupMediator(
          config, view,
          {ProfileNoticeKey::OpenTab, ProfileNoticeKey::TabOpened, ProfileNoticeKey::CloseTab}) {}

void ProfileMediator::OnRegister() {
    TabbedPopupMediator::OnRegister();
    Show();
}

// Without a behaviour the tab is placed in the mediator's own ViewComponent.
Engine::UI::SceneObjectPtr ProfileMediator::TabRoot() const {
    const auto* view = Behaviour();
    return view ? view->TabContainer() : ViewComponent;
}

// A missing player proxy counts as a refusal; otherwise the network must not be "gst" and must be
// connected.
bool ProfileMediator::MaySeeFriends() const {
    const auto player = FindProxy<Engine::Users::IPlayerProxy>();
    return player && player->GetNetwork().value_or("") != "gst" && player->GetSocialNetworkConnected();
}

// Friends that are already loaded are enough, even without the permission. With no service, or
// nobody logged in, this is false and does not hold the tab back.
bool ProfileMediator::LacksFriendsPermission() const {
    using Engine::Facebook::FacebookPermission;
    const auto facebook = FindProxy<Engine::Facebook::IFacebookService>();
    return facebook && facebook->IsLoggedIn() && !facebook->IsFriendsLoaded() &&
           !facebook->HasPermission(FacebookPermission::UserFriends);
}

// The config is needed in every branch that builds a notice, so nothing happens without it.
void ProfileMediator::OpenTab(const std::optional<std::string>& tabName) {
    const Engine::UI::PopupConfigBase* popup = Config();
    if (!popup) return;
    if (!tabName || *tabName != ProfileTabName::MyFriends) {
        TabbedPopupMediator::OpenTab(tabName);
        return;
    }
    const bool maySee = MaySeeFriends();
    if (maySee && !LacksFriendsPermission()) {
        TabbedPopupMediator::OpenTab(tabName);
        return;
    }
    // The popup asked for instead is modal and displaces the profile, which does not come back by
    // itself: the profile's return is left with it, at the tab the player was on.
    std::string current;
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>()) current = states->GetCurrentTabName(popup);
    // A player on "Achievements" who asks for "MyFriends" is brought back to "Achievements"; with
    // no current tab recorded, the way back leads to "Main".
    const Engine::UI::UIComponentTabNotice back{
        popup, current.empty() ? std::string(ProfileTabName::Main) : current};
    if (!maySee) {
        const Engine::UI::PopupConfigBase* beSocial = PopupConfig::BeSocial().AsPopup();
        // The state is set before ShowPopup, so the way back is already stored when the popup is
        // asked for.
        SendNotice(Engine::UI::UINoticeKey::SetComponentState,
                   Engine::UI::UIComponentStateNotice{beSocial, kProfileReturnState, back});
        SendNotice(Engine::UI::UINoticeKey::ShowPopup, beSocial);
        return;
    }
    // A connected player without the friends permission is asked for it first, as the friend
    // picker asks: the grant opens the profile at the friends tab, a refusal brings it back.
    const Engine::UI::PopupConfigBase* permissions = PopupConfig::Permissions().AsPopup();
    // Two outcomes are prepared here: the stored state holds the way back to the current tab, and
    // the request carries its own notice that opens "MyFriends".
    SendNotice(Engine::UI::UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{permissions, kProfileReturnState, back});
    SendNotice(Engine::Facebook::FacebookNoticeKey::ShowRequestPermission,
               Engine::Facebook::FacebookPermissionsRequestNotice{
                   std::vector<std::string>{Engine::Facebook::FacebookPermission::UserFriends},
                   Quillon::Patterns::Notice(
                       Engine::UI::UINoticeKey::ShowPopupAtTab,
                       Engine::UI::UIComponentTabNotice{popup, std::string(ProfileTabName::MyFriends)})});
}

}  // namespace Project::UI
