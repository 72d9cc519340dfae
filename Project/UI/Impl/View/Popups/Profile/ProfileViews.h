#pragma once
// The profile popup's shell: a header, a close button, one button per tab and a content area the
// open tab fills. The tab opens only once the popup's show animation has ended, at the tab its
// opener asked for ("NextTabState", stored by ShowPopupAtTab); a plain ShowPopup opens none. A
// tab button plays the click and opens its tab; the open tab's button only re-marks it. A guest,
// or an account whose social network is not connected, asking for "MyFriends" gets the be-social
// popup instead, and a connected player without the friends permission is asked for it first:
// both popups are modal, so they displace the profile, which comes back at the tab the player was
// on when they leave (ProfileReturnFromBeSocialCommand), or at "MyFriends" once the permission
// is granted.
// Closing closes the open tab and forgets the tab states.
//
// Template "Popups/Profile": behaviour "ProfileBehaviour" with the parts "tab{i}" (a tab button
// with the setting "tab{i}.name" and the part "tab{i}.image"), "txtHeader" (a localized text),
// "btnClose", "content" (where the tab is shown) and the settings "activeColor" and
// "inactiveColor" ("#RRGGBB").
#include "Engine/UI/API/UIPopups.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/TabButtonRow.h"
#include "Project/UI/Impl/View/Common/TabbedPopupMediator.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Localize;
}

namespace Project::UI {

class ProfileBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "ProfileBehaviour";

    std::function<void(const std::string&)> OpenTabAction;

    // The header's term by tab ("Main" "PROFILE", "MyFriends" "my_friends", "Collections"
    // "txtCollections", "Achievements" "achievements"; others leave it), and each button's image
    // in the active colour exactly when its name is the tab's.
    void SetActiveTab(const std::optional<std::string>& tabName);
    // Where the open tab is shown (the view itself when the template has no content area).
    std::shared_ptr<Platform::SceneObject> TabContainer() const;

    const std::vector<TabButtonRow::TabButton>& TabButtons() const { return _tabs.Buttons(); }
    Platform::Color ActiveColor() const { return _activeColor; }
    Platform::Color InactiveColor() const { return _inactiveColor; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    void OpenTab(const std::string& name);

    TabButtonRow _tabs;
    Platform::Color _activeColor{1, 1, 1, 1};
    Platform::Color _inactiveColor{0.5f, 0.5f, 0.5f, 1};
    std::shared_ptr<Platform::UI::Localize> _header;
    std::shared_ptr<Platform::SceneObject> _content;
    std::shared_ptr<Platform::UI::Button> _btnClose;
    std::uint64_t _closeListener = 0;
};

// The profile's tabs open in the view's content area (TabbedPopupMediator).
class ProfileMediator final : public TabbedPopupMediator<ProfileBehaviour> {
public:
    ProfileMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view);

    // OpenTab of the profile for the name (none: the opener's tab), through the gate.
    void OpenTab(const std::optional<std::string>& tabName) override;
    // Logged in to the social network, the friends not loaded and their permission not granted.
    bool LacksFriendsPermission() const;

protected:
    void OnRegister() override;
    Engine::UI::SceneObjectPtr TabRoot() const override;

private:
    // Whether the player may see the friends tab: a social account whose network is connected.
    bool MaySeeFriends() const;
};

}  // namespace Project::UI
