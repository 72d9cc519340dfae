/*
 * Opens the friend picker for a caller's request and answers its page requests with rows of
 * friends. The show command stores the request as popup state, and may first detour through a
 * permission request that carries the same notice. The page command gets its users from the
 * inherited GetList, with Predicate holding the picker's own filter, and copies them into plain
 * rows. The picker's tab and action type reach the filter through the component states.
 */
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"

#include "Engine/Facebook/API/FacebookConsts.h"
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Engine/Users/API/UserData.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::UI {

void SelectFriendsShowCommand::Execute(const ShowSelectFriendsNotice& notice) {
    using Engine::Facebook::FacebookPermission;
    const auto facebook = FindProxy<Engine::Facebook::IFacebookService>();
    if (facebook && facebook->IsLoggedIn() && !facebook->IsFriendsLoaded() &&
        !facebook->HasPermission(FacebookPermission::UserFriends)) {
        // The original request travels along as the follow-up notice. When it comes back with the
        // permission granted, the condition above is false and the popup opens.
        SendNotice(Engine::Facebook::FacebookNoticeKey::ShowRequestPermission,
                   Engine::Facebook::FacebookPermissionsRequestNotice{
                       std::vector<std::string>{FacebookPermission::UserFriends},
                       Quillon::Patterns::Notice(ProjectUINoticeKey::ShowSelectFriends, notice)});
        return;
    }
    const Engine::UI::PopupConfigBase* popup = PopupConfig::SelectFriends().AsPopup();
    // The state goes first, because the popup's initialization reads the request from it.
    SendNotice(Engine::UI::UINoticeKey::SetComponentState,
               Engine::UI::UIComponentStateNotice{popup, kInitialParametersState, notice});
    SendNotice(Engine::UI::UINoticeKey::ShowPopup, popup);
}

bool SelectFriendsUpdateFriendsCommand::Predicate(const UserDataPtr& data, const Engine::UI::ComponentStates& states,
                                                  const std::optional<std::string>& target) {
    if (!data || !IsFriend(*data)) return false;
    const auto user = data->GetComponent<Engine::Users::UserDataComponent>();
    const auto tab = PagedListState::TextOf(states, Engine::UI::UIStateName::CurrentTabState);
    if (tab && *tab == SelectFriendsTabName::InGame && !(user && user->IsApp)) return false;
    // Without a stored action, or with one other than these two, no ability is checked. A friend
    // whose CanSendGift is false fails for "gift" but can still pass for "help_request" if
    // CanAskFor is true.
    if (const auto action = PagedListState::TextOf(states, kActionTypeState)) {
        if (*action == "gift" && !(user && user->CanSendGift)) return false;
        if (*action == "help_request" && !(user && user->CanAskFor)) return false;
    }
    return MatchesSearch(*data, target);
}

void SelectFriendsUpdateFriendsCommand::Execute(const Engine::UI::UIComponentScrollListNotice& notice) {
    std::optional<std::string> target = notice.SearchTarget;
    if (target) target = LowerText(*target);
    const auto users = GetList(notice.Config, notice.Amount, target, notice.MoveToStart);
    std::vector<SelectFriendsUpdateResponseData> rows;
    rows.reserve(users.size());
    for (const auto& user : users) {
        SelectFriendsUpdateResponseData row;
        // A user without this component still gets a row with default values, so 10 users always
        // give 10 rows in the same order.
        if (const auto data = user ? user->GetComponent<Engine::Users::UserDataComponent>() : nullptr) {
            row.ExternalId = data->ExternalId.value_or("");
            row.FirstName = data->FirstName.value_or("");
            row.IsInApp = data->IsApp;
            row.Level = data->Level;
        }
        rows.push_back(std::move(row));
    }
    SendNotice(UpdateFriendsNoticeKey::Select, rows);
}

}  // namespace Project::UI
