#pragma once
// The friend picker's commands: the show command (bound by the game's UI extension) stores the
// caller's request and shows the popup; the popup's extension binds the other two while the
// popup exists. The page command lists, ten at a time, the friends the request may reach:
// friends only, in the game when the picker's tab says "InGame", accepting gifts for "gift" and
// help requests for "help_request", and whose first name holds the search.
//
//     SendNotice(ProjectUINoticeKey::ShowSelectFriends, ShowSelectFriendsNotice(...));
//     SendNotice(SelectFriendsNoticeKey::InitializePopup);   // -> PopupInitialized with the request
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"

namespace Project::UI {

inline constexpr const char* kInitialParametersState = "InitialParameters";
inline constexpr const char* kActionTypeState = "ActionType";

// ShowSelectFriends: the request as "InitialParameters" of the picker, then its ShowPopup. A
// logged-in player without the friends permission is asked for it first, with this request as the
// notice that follows the grant: asked from the open picker, the permission popup would displace
// it (a shown popup drops the one it displaces) and the player would have to ask again.
class SelectFriendsShowCommand final : public Quillon::Patterns::CustomCommand<ShowSelectFriendsNotice> {
public:
    void Execute(const ShowSelectFriendsNotice& notice) override;
};

// InitializePopup: PopupInitialized with the stored request; an error line and nothing else when
// the picker has no states or no request among them.
class SelectFriendsInitializePopupCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// UpdateFriends of the picker: the next page, sent on UpdateFriendsNoticeKey::Select.
class SelectFriendsUpdateFriendsCommand final : public FriendsPageCommand {
public:
    void Execute(const Engine::UI::UIComponentScrollListNotice& notice) override;

protected:
    bool Predicate(const UserDataPtr& data, const Engine::UI::ComponentStates& states,
                   const std::optional<std::string>& target) override;
};

}  // namespace Project::UI
