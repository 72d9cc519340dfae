#pragma once
// The tourney placement tab's picture of the player's climb in the first active tournament, and
// the write-back of the predicted result into the shared tournament record.
//
//     SendNotice(RewardsNoticeKey::UpdateTournaments, maxCount);   // rows the tab's list can hold
//     // -> UpdateTournamentsResult with a TournamentsUpdatedNotice, within the send
//
// From the player's entry (old place, new place, score) and the stored round award it builds the
// window of places around the climb (estimated rows fill the places the server did not send),
// the scroll offsets of the tab's list and a league map, then writes the new place and score into
// CurrentUser and moves the overtaken players one place down in Users. The records are shared, so
// every reader of GetFirstActiveTournament sees the new place until the next tournaments reload.
// Without a stored award, a tournament model or an active tournament nothing is sent or written.
// Each send repeats the computation on the data it updated, so the tab sends it once.
#include "Engine/App/API/TrackingRegistration.h"
#include "Framework/Patterns/Command.h"
#include "Project/Tournament/API/TournamentData.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Project::Rewards {

// Place -> the row at that place, sorted by place.
using TournamentUserWindow = std::map<std::int32_t, Tournament::TournamentUserData>;
// League code -> the next better league of the tournament.
using TournamentLeagueMap = std::map<std::string, Tournament::TournamentLeagueData>;

// A value record; the window is one shared object, which the placement tab changes in place
// (the rank shift, the name updates).
struct TournamentsUpdatedNotice {
    std::int32_t CurrentRank = 0;  // the player's place before the round
    std::int32_t NewRank = 0;      // and after it
    std::int32_t StartMove = 0;    // places the player's row moves by itself before the list scrolls
    std::int32_t EndMove = 0;      // and after it
    std::int32_t NewRating = 0;    // the player's tournament score after the round
    std::shared_ptr<TournamentUserWindow> Users;  // as before the round, estimated rows included
    TournamentLeagueMap Leagues;
};
BOOST_DESCRIBE_STRUCT(TournamentsUpdatedNotice, (), (CurrentRank, NewRank, StartMove, EndMove, NewRating))

ENGINE_TRACKED(TournamentsUpdatedNotice)

// `maxCount` below 1 counts as 1. Two users at one place: the window keeps the first (one warning
// line).
class RewardsUpdateTournamentsCommand final : public Quillon::Patterns::CustomCommand<std::int32_t> {
public:
    void Execute(const std::int32_t& maxCount) override;

    // The tournament's users after the player's move from `me` (the old entry) to `entry` (the
    // new place and score): each player once, the ones passed on the way moved by one place.
    static Tournament::TournamentUserArray RebuiltUsers(const Tournament::TournamentUserArray& users,
                                                        const Tournament::TournamentUserData& me,
                                                        const Tournament::TournamentUserData& entry);

private:
    static Tournament::TournamentUserArray FallenUsers(const Tournament::TournamentUserArray& users,
                                                       const Tournament::TournamentUserData& me,
                                                       const Tournament::TournamentUserData& entry);
};

}  // namespace Project::Rewards
