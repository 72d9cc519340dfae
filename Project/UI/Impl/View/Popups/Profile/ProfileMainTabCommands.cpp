/*
 * Answers the profile tab's requests by reading the local player's data through proxies and
 * sending it on as notices. The commands keep no state between calls, so each answer reflects the
 * data at that moment. Without a player the history command still answers with an empty list,
 * while the others send nothing and the tab keeps what it shows. Tournament entries are converted
 * into plain display rows on the way.
 */
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTabCommands.h"

#include "Engine/Levels/API/LevelListProxy.h"
#include "Engine/ServerTime/API/ISyncronizedServerTimeService.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/UserData.h"
#include "Engine/Utils/API/ConvertUtil.h"
#include "Engine/Utils/API/Log.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileNoticeKey.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Project::UI {

namespace {
// An award amount: 0 when absent, and 0 with a warning when it does not convert.
std::int32_t AwardAmount(const Engine::Users::RawDictionary& award, const char* key) {
    // An entry can come without an award at all, which is checked before the key is looked up.
    if (!award) return 0;
    const auto* value = award->if_contains(key);
    if (!value) return 0;
    try {
        // A failed conversion is caught here for the single amount, so one malformed award cannot
        // stop the whole history from being sent.
        return Engine::Utils::ConvertUtil::ToInt32(*value);
    } catch (const std::exception& error) {
        Engine::Utils::Log::Warn("A tournament award's \"{0}\" does not read as a number ({1}); it counts as 0", key,
                                 error.what());
        return 0;
    }
}
}  // namespace



void ProfileUpdatePlayerCommand::Execute() {
    const auto player = FindProxy<Engine::Users::IPlayerProxy>();
    if (!player) return;
    SendNotice(ProfileNoticeKey::PlayerUpdated, player->GetData());
}

void ProfileUpdateUserProgressCommand::Execute() {
    const auto player = FindProxy<Engine::Users::IPlayerProxy>();
    if (!player) return;
    const auto levels = FindProxy<Engine::Levels::LevelListProxy>();
    // Without a level list a default level stands in, so the rating is sent all the same.
    const Engine::Levels::LevelData level = levels ? levels->GetData(player->GetLevel()) : Engine::Levels::LevelData{};
    SendNotice(ProfileNoticeKey::UserProgressUpdated,
               RatingNotice{player->GetRating(), level.RatingLowerLimit, level.RatingUpperLimit});
}

// The keys must equal the names of the children under "placements" in the tab's template; a key
// without such a child is not shown.
ProfilePlacements ProfileUpdatePlacementsCommand::Placements(const Users::ProjectPlayerTournamentPlaces& places) {
    ProfilePlacements counts;
    counts["platinum"] = places.Platinum;
    counts["gold"] = places.Gold;
    counts["silver"] = places.Silver;
    counts["bronze"] = places.Bronze;
    counts["place1"] = places.Place1;
    counts["place2"] = places.Place2;
    counts["place3"] = places.Place3;
    return counts;
}

void ProfileUpdatePlacementsCommand::Execute() {
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    if (!player) return;
    SendNotice(ProfileNoticeKey::PlacementsUpdated, Placements(player->GetTournamentInfo().Places));
}

// Turns one stored tournament into a display row. It depends only on its arguments, so the caller
// can use a single point in time for the whole list.
ProfileUpdateHistoryData ProfileUpdateHistoryCommand::Row(const Users::ProjectPlayerTournamentHistory& entry,
                                                          const Platform::DateTime& now) {
    ProfileUpdateHistoryData row;
    row.PlacementName = entry.League.value_or("");
    row.RewardTickets = AwardAmount(entry.Award, "credits");
    row.RewardChests = AwardAmount(entry.Award, "boosters");
    // nearbyint in the default rounding mode: to nearest, ties to even (2.5 days give 2).
    const double days = std::nearbyint((now - entry.DateEnd).TotalDays());
    constexpr double low = std::numeric_limits<std::int32_t>::min(), high = std::numeric_limits<std::int32_t>::max();
    // Clamped while still a double, because converting a value outside the 32-bit range to an
    // integer is undefined. Both limits are exact in a double. 3.5 days give 4, and an end 1.2
    // days ahead gives -1.
    row.EndDaysAgo = static_cast<std::int32_t>(std::clamp(days, low, high));
    return row;
}

void ProfileUpdateHistoryCommand::Execute() {
    std::vector<ProfileUpdateHistoryData> rows;
    const auto player = FindProxy<Engine::Users::IPlayerProxy, Users::IProjectPlayerProxy>();
    const auto clock = FindProxy<Engine::ServerTime::ISyncronizedServerTimeService>();
    // No player counts as no history, and the empty list sent at the end then removes rows shown
    // earlier.
    const Users::ProjectPlayerTournamentInfo info =
        player ? player->GetTournamentInfo() : Users::ProjectPlayerTournamentInfo{};
    if (info.History) {
        // The time is read once, so all rows are counted from the same moment. The device's UTC
        // clock is used only when the server clock is not there.
        const Platform::DateTime now = clock ? clock->ServerDateTimeUTC() : Platform::DateTime::UtcNow();
        rows.reserve(info.History->size());
        for (const auto& entry : *info.History) rows.push_back(Row(entry, now));
    }
    SendNotice(ProfileNoticeKey::HistoryUpdated, rows);
}

}  // namespace Project::UI
