#pragma once
// The profile main tab's four commands, bound by its extension while the tab is open. Each takes
// no payload, reads the local player's data and answers on the ProfileNoticeKey after it.
//
//     SendNotice(ProfileNoticeKey::UpdateUserProgress);   // -> UserProgressUpdated {363, 250, 500}
//     SendNotice(ProfileNoticeKey::UpdateHistory);        // -> HistoryUpdated [{"gold", 250, 2, 14}]
#include "Framework/Patterns/Command.h"
#include "Platform/Time/DateTime.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTabNotices.h"
#include "Project/Users/API/ProjectPlayerData.h"

#include <vector>

namespace Project::UI {

// PlayerUpdated with a copy of the local player's UserData.
class ProfileUpdatePlayerCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// UserProgressUpdated with the rating and the current level's limits (0 and 0 for a level the
// catalogue lacks).
class ProfileUpdateUserProgressCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

// PlacementsUpdated with the seven counts, leagues first, then the top places (Count is not shown).
class ProfileUpdatePlacementsCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
    static ProfilePlacements Placements(const Users::ProjectPlayerTournamentPlaces& places);
};

// HistoryUpdated with every past tournament in the stored order, the days counted against the
// server clock.
class ProfileUpdateHistoryCommand final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
    // Days rounded to the nearest whole day, ties to even; a missing award or amount counts 0, an
    // amount that does not convert too (with a warning).
    static ProfileUpdateHistoryData Row(const Users::ProjectPlayerTournamentHistory& entry, const Platform::DateTime& now);
};

}  // namespace Project::UI
