#pragma once
// The profile popup's notice keys, its tab names and the paged friend lists' reply keys. Keys 0
// to 2 are the shell's (open, opened, close a tab); the others belong to the tabs, whose
// extensions bind their commands only while their tab is open. The friends tab's page travels
// on UpdateFriendsNoticeKey::Profile, the friend picker's on UpdateFriendsNoticeKey::Select.
//
//     SendNotice(UINoticeKey::ShowPopupAtTab,
//                UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), ProfileTabName::Main});
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

enum class ProfileNoticeKey : std::int32_t {
    OpenTab = 0,                  // GameUI::TabActionNoticePtr
    TabOpened = 1,                // GameUI::TabActionNoticePtr: the tab now open
    CloseTab = 2,                 // GameUI::TabActionNoticePtr (no name: the current tab)
    UpdatePlayer = 3,             // none
    PlayerUpdated = 4,            // the local player's UserData
    UpdateUserProgress = 5,       // none
    UserProgressUpdated = 6,      // the rating notice
    UpdateHistory = 7,            // none
    HistoryUpdated = 8,           // list of the history rows
    UpdatePlacements = 9,         // none
    PlacementsUpdated = 10,       // placement name -> count
    UpdateFriends = 11,           // Engine::UI::UIComponentScrollListNotice
    UpdateAchievements = 12,      // none
    AchievementsUpdated = 13,     // list of the achievement rows
    CountAchievements = 14,       // none
    AchievementsCountResult = 15, // the count notice
    ClaimReward = 16,             // the achievement claimed
};
BOOST_DESCRIBE_ENUM(ProfileNoticeKey, OpenTab, TabOpened, CloseTab, UpdatePlayer, PlayerUpdated, UpdateUserProgress,
                    UserProgressUpdated, UpdateHistory, HistoryUpdated, UpdatePlacements, PlacementsUpdated,
                    UpdateFriends, UpdateAchievements, AchievementsUpdated, CountAchievements,
                    AchievementsCountResult, ClaimReward)

// The profile's tabs: the keys of its tab table and the names every opener passes.
struct ProfileTabName {
    static constexpr const char* Main = "Main";
    static constexpr const char* Collections = "Collections";
    static constexpr const char* MyFriends = "MyFriends";
    static constexpr const char* Achievements = "Achievements";
};

// The replies of the paged friend lists.
enum class UpdateFriendsNoticeKey : std::int32_t {
    Profile = 0,  // std::vector<ProfileUpdateFriendsData>
    Select = 1,   // std::vector<SelectFriendsUpdateResponseData>
};
BOOST_DESCRIBE_ENUM(UpdateFriendsNoticeKey, Profile, Select)

// One row of the profile's friends tab. An invite-all row (a row that invites friends without a
// preset recipient) has IsAllFriends set and every other field at its default.
struct ProfileUpdateFriendsData {
    std::optional<std::string> ExternalId;
    bool IsAllFriends = false;
    std::optional<std::string> FirstName;
    bool IsInApp = false;
    std::int32_t Level = 0;
    bool CanSendGift = false;

    static ProfileUpdateFriendsData AllFriends() {
        ProfileUpdateFriendsData row;
        row.IsAllFriends = true;
        return row;
    }
    friend bool operator==(const ProfileUpdateFriendsData&, const ProfileUpdateFriendsData&) = default;
};
BOOST_DESCRIBE_STRUCT(ProfileUpdateFriendsData, (), (ExternalId, IsAllFriends, FirstName, IsInApp, Level, CanSendGift))

ENGINE_TRACKED(ProfileUpdateFriendsData)
ENGINE_TRACKED(std::vector<ProfileUpdateFriendsData>)

}  // namespace Project::UI
