#pragma once
// The profile's friends tab: the player's social network friends, ten a page, each row with the
// level and a gift button for a friend in the game or an invite button for one who is not, and
// one invite-all row at the top. The list asks for the friends once the tab has shown (the social
// layer answers FriendsReady, at once when they are loaded), and restarts at the first page on a
// search (after the list's search delay) and when any user's gift permission changes; scrolling
// to the end asks for the next page. Leaving the tab drops the paging states.
//
// Templates: "Popups/ProfileTabs/ProfileMyFriendsTab", behaviour "ProfileMyFriendsTabBehaviour"
// (a scroll list over the first scroll view below it) with the parts "inputSearch", "btnInvite"
// and "txtNoFriends". "Popups/ProfileTabs/ProfileFriendElement", behaviour
// "ProfileFriendElementBehaviour" with the parts "allFriends", "btnInviteAll", "friend",
// "txtName", "levelIcon", "txtLevel", "btnGift", "giftState" (a ToggleButton) and "btnInvite".
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/UIControls.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

// One row: an invite-all part or a friend's part.
class ProfileFriendElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ProfileFriendElementBehaviour";
    std::function<void()> InviteAllAction, InviteSpecificAction, GiveGiftAction;

    // The all-friends part for an invite-all row, the friend's part otherwise.
    void InitElement(bool isAllFriends);
    void SetName(const std::optional<std::string>& name);
    // With a level: the level icon, its text and the gift button; without: the invite button.
    void SetLevel(std::optional<std::int32_t> level);
    // The gift button clickable and its image on exactly when true.
    void SetCanSendGift(bool can);
    void ClearActions() { InviteAllAction = InviteSpecificAction = GiveGiftAction = nullptr; }

    bool IsAllFriends() const { return _isAllFriends; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    bool _isAllFriends = false;
    std::shared_ptr<Platform::SceneObject> _allFriends, _friend, _levelIcon, _btnGiftObject, _btnInviteObject, _giftState;
    std::shared_ptr<Platform::UI::Text> _txtName, _txtLevel;
    std::shared_ptr<Platform::UI::Button> _btnInviteAll, _btnGift, _btnInvite;
};

class ProfileMyFriendsTabBehaviour final : public Engine::UI::ScrollListBehaviour<ProfileFriendElementBehaviour> {
public:
    static constexpr const char* ClassName = "ProfileMyFriendsTabBehaviour";
    std::function<void()> InviteAction;

    void NoFriendsSetActive(bool active);
    const std::shared_ptr<Platform::UI::InputField>& SearchField() const { return _inputSearch; }
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::InputField> _inputSearch;
    std::shared_ptr<Platform::UI::Button> _btnInvite;
    std::shared_ptr<Platform::SceneObject> _txtNoFriends;
    std::uint64_t _searchListener = 0;
};

class ProfileMyFriendsTabMediator final : public Engine::UI::UIComponentMediator<ProfileMyFriendsTabBehaviour> {
public:
    static constexpr std::int32_t kPageSize = 10;

    ProfileMyFriendsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}
    ProfileMyFriendsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                                Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container)) {}

    // The rows shown, in display order (read by tests).
    const std::vector<ProfileUpdateFriendsData>& Rows() const { return _rows; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnFriendsUpdated(const std::vector<ProfileUpdateFriendsData>& rows);
    void OnCanSendGiftChanged(const Engine::Users::PlayerNotice<bool>& notice);
    void OnFriendsReady();
    void CreateList();
    void UpdateList(bool moveToStart, const std::optional<std::string>& target);
    void FirstPage(const std::optional<std::string>& target);
    void InviteAll();
    bool InitializeFriendElement(int index, const std::shared_ptr<ProfileFriendElementBehaviour>& row);
    std::shared_ptr<ProfileFriendElementBehaviour> MakeRow(Platform::SceneObject& parent) const;
    void Click();

    std::vector<ProfileUpdateFriendsData> _rows;
    Engine::UI::ViewTemplate _rowTemplate;
    Platform::Scene::Vector2 _rowSize{};
};

}  // namespace Project::UI
