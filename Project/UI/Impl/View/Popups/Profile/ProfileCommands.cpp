/*
 * Carries out the profile popup's notices: opening and closing tabs, bringing the profile back
 * after another popup leaves, and building pages of friends. Tab and return commands pass their
 * outcome on as notices. The friends command takes its users from GetList, using a key list and
 * proxy cached by BeginPage, filters them by friendship and search text, then turns them into rows
 * with invite-all rows mixed in.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"

#include "Engine/Facebook/API/FacebookConsts.h"
#include "Engine/Facebook/API/IFacebookService.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Users/API/UserData.h"
#include "Project/GameUI/API/UICatalogues.h"

#include <algorithm>

namespace Project::UI {

std::string LowerText(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// ---- the shell ----

void ProfileOpenTabCommand::Execute(const GameUI::TabActionNoticePtr& notice) {
    OpenTabCommand::Execute(notice);
    SendNotice(ProfileNoticeKey::TabOpened, notice);
}

// Closing goes out as a notice carrying both popup and tab, so the handler of CloseTab does the
// work.
void ProfileOpenTabCommand::CloseTab(const Engine::UI::PopupConfigBase* popup, const std::string& tab) {
    SendNotice(ProfileNoticeKey::CloseTab, std::make_shared<GameUI::TabActionNotice>(tab, popup));
}

void ProfileReturnFromBeSocialCommand::Execute(const Engine::UI::PopupConfigBase* const& popup) {
    const Engine::UI::PopupConfigBase* permissions = PopupConfig::Permissions().AsPopup();
    if (!popup || (popup != PopupConfig::BeSocial().AsPopup() && popup != permissions)) return;
    auto states = FindProxy<Engine::UI::UIStateProxy>();
    if (!states) return;
    auto all = states->GetComponentStates(popup);
    const std::any* stored = all.Find(kProfileReturnState);
    // The pointer form of any_cast yields null when another type is stored, so such a state ends
    // the command instead of throwing.
    const auto* back = stored ? std::any_cast<Engine::UI::UIComponentTabNotice>(stored) : nullptr;
    if (!back) return;
    // Copied before the erase, because back points into the entry that is about to be destroyed.
    Engine::UI::UIComponentTabNotice notice = *back;
    all.erase(kProfileReturnState);
    // The states are a local copy, so the removal counts only once written back. Doing this before
    // the push keeps a later hide of the same popup from returning a second time.
    states->SetComponentStates(popup, all);
    // Granted by now: the friends tab the player asked for.
    if (popup == permissions)
        if (const auto facebook = FindProxy<Engine::Facebook::IFacebookService>();
            facebook && facebook->HasPermission(Engine::Facebook::FacebookPermission::UserFriends))
            notice.TabName = ProfileTabName::MyFriends;
    SendNotice(Engine::UI::UINoticeKey::PushPopupAtTab, notice);
}

// ---- the friends' pages ----

void FriendsPageCommand::BeginPage(Users::IProjectAnotherPlayerProxy&) {
    _others = FindProxy<Engine::Users::IAnotherPlayerProxy>();
    // Without the proxy the key list is empty, so HasData refuses every id.
    _keys = _others ? _others->GetKeys() : std::vector<std::string>();
}

bool FriendsPageCommand::HasData(Users::IProjectAnotherPlayerProxy&, std::int32_t id) {
    return id >= 0 && static_cast<std::size_t>(id) < _keys.size();
}

FriendsPageCommand::UserDataPtr FriendsPageCommand::GetData(Users::IProjectAnotherPlayerProxy&, std::int32_t id) {
    // The index is not checked here; an id must have passed HasData first.
    return _others ? _others->GetData(_keys[static_cast<std::size_t>(id)]) : nullptr;
}

bool FriendsPageCommand::IsFriend(const Engine::Users::UserData& user) {
    const auto other = user.GetComponent<Engine::Users::AnotherPlayerDataComponent>();
    return other && other->IsFriend;
}

bool FriendsPageCommand::MatchesSearch(const Engine::Users::UserData& user,
                                       const std::optional<std::string>& search) {
    if (!search || search->empty()) return true;
    const auto data = user.GetComponent<Engine::Users::UserDataComponent>();
    if (!data || !data->FirstName || data->FirstName->empty()) return false;
    // Only the name is lower-cased, so the search must already be: "an" finds "Joanna", while "AN"
    // would find nothing.
    return LowerText(*data->FirstName).find(*search) != std::string::npos;
}

bool ProfileUpdateFriendsCommand::Predicate(const UserDataPtr& data, const Engine::UI::ComponentStates&,
                                            const std::optional<std::string>& target) {
    return data && IsFriend(*data) && MatchesSearch(*data, target);
}

void ProfileUpdateFriendsCommand::Execute(const Engine::UI::UIComponentScrollListNotice& notice) {
    std::optional<std::string> target = notice.SearchTarget;
    if (target) target = LowerText(*target);
    const auto users = GetList(notice.Config, notice.Amount, target, notice.MoveToStart);
    std::vector<ProfileUpdateFriendsData> rows;
    rows.reserve(users.size() + users.size() / 7 + 1);
    for (const auto& user : users) {
        ProfileUpdateFriendsData row;
        if (const auto data = user ? user->GetComponent<Engine::Users::UserDataComponent>() : nullptr) {
            row.ExternalId = data->ExternalId;
            row.FirstName = data->FirstName;
            row.IsInApp = data->IsApp;
            row.Level = data->Level;
            row.CanSendGift = data->CanSendGift;
        }
        // A user without data still adds a default row, keeping rows and users equal in number for
        // the position arithmetic below.
        rows.push_back(std::move(row));
    }
    std::int32_t size = 0;
    if (const auto states = FindProxy<Engine::UI::UIStateProxy>())
        size = states->GetComponentState<std::int32_t>(notice.Config, PagedListState::CurrentListSize);
    const auto game = FindProxy<Engine::Users::IAnotherPlayerProxy, Users::IProjectAnotherPlayerProxy>();
    const std::int32_t period = game ? game->AllFriendsPeriod() : 7;
    const auto count = static_cast<std::int32_t>(rows.size());
    std::int32_t inserted = 0;
    // Guards the modulo against a zero period.
    if (period > 0)
        for (std::int32_t i = 0; i < count; ++i)
            if ((size - count + i) % period == 0) {
                // The stored size is taken to include this page, so size - count + i is the
                // friend's place in the whole list. With size 20, count 10 and period 7, i = 4
                // gives place 14 and a row before it. Adding inserted allows for rows already
                // shifted: on a first page of 10, the insertions land at 0 and 8.
                rows.insert(rows.begin() + i + inserted, ProfileUpdateFriendsData::AllFriends());
                ++inserted;
            }
    SendNotice(UpdateFriendsNoticeKey::Profile, rows);
}

}  // namespace Project::UI
