#pragma once
// The profile popup's commands: its two tab commands, the return from the be-social popup that
// the "MyFriends" gate opened, and the friends tab's page command (bound by the tab's extension
// while the tab is open). FriendsPageCommand is the friends lists' shared source: the other
// users in the store's key order, the keys read once a page.
//
//     SendNotice(ProfileNoticeKey::UpdateFriends, UIComponentScrollListNotice{tab, 10, {}, true});
//     // -> UpdateFriendsNoticeKey::Profile with an invite-all row before friends 0, 7, 14, ...
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/UI/API/ProjectGetDataCommand.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/Users/API/IProjectAnotherPlayerProxy.h"

#include <string>
#include <vector>

namespace Project::UI {

// The state the gate stores under the be-social popup: the profile tab to come back to.
inline constexpr const char* kProfileReturnState = "ProfileReturn";

// OpenTab: the base tab opening, then TabOpened with the same notice, also when nothing opened.
class ProfileOpenTabCommand final : public OpenTabCommand {
public:
    void Execute(const GameUI::TabActionNoticePtr& notice) override;

protected:
    void CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) override;
};

class ProfileCloseTabCommand final : public CloseTabCommand {};

// PopupHidden (after the popup queue's own command): when the be-social or the permissions popup
// leaves holding the profile's return state, takes and drops that state and pushes the profile
// back at its tab (at "MyFriends" when the friends permission is granted by then). Both popups
// are modal, as the profile is, and a queue shows only its head, so their show displaced the
// profile; from anywhere else it brings nothing back.
class ProfileReturnFromBeSocialCommand final
    : public Quillon::Patterns::CustomCommand<const Engine::UI::PopupConfigBase*> {
public:
    void Execute(const Engine::UI::PopupConfigBase* const& popup) override;
};

// The friends lists' source: the other users held, friends and others, in the store's order.
class FriendsPageCommand
    : public ProjectGetDataCommand<Engine::UI::UIComponentScrollListNotice, Engine::Users::IAnotherPlayerProxy,
                                   Users::IProjectAnotherPlayerProxy, std::shared_ptr<Engine::Users::UserData>> {
protected:
    using UserDataPtr = std::shared_ptr<Engine::Users::UserData>;
    void BeginPage(Users::IProjectAnotherPlayerProxy& proxy) override;
    bool HasData(Users::IProjectAnotherPlayerProxy& proxy, std::int32_t id) override;
    UserDataPtr GetData(Users::IProjectAnotherPlayerProxy& proxy, std::int32_t id) override;

    // Whether a user's first name, lower-cased, contains the (lower-case) search; an empty or
    // absent search passes everyone, a user without a first name no non-empty search.
    static bool MatchesSearch(const Engine::Users::UserData& user, const std::optional<std::string>& search);
    static bool IsFriend(const Engine::Users::UserData& user);

private:
    std::shared_ptr<Engine::Users::IAnotherPlayerProxy> _others;
    std::vector<std::string> _keys;
};

// UpdateFriends of the profile: the next page of friends (the search lower-cased), with an
// invite-all row before every friend whose place in the whole list is a multiple of the
// period, sent on UpdateFriendsNoticeKey::Profile.
class ProfileUpdateFriendsCommand final : public FriendsPageCommand {
public:
    void Execute(const Engine::UI::UIComponentScrollListNotice& notice) override;

protected:
    bool Predicate(const UserDataPtr& data, const Engine::UI::ComponentStates& states,
                   const std::optional<std::string>& target) override;
};

// Lower case of ASCII letters; other characters as they are.
std::string LowerText(std::string text);

}  // namespace Project::UI
