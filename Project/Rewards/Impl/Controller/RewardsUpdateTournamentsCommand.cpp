#include "Project/Rewards/API/RewardsUpdateTournamentsCommand.h"

#include "Engine/Utils/API/Log.h"
#include "Project/Rewards/Impl/Controller/RewardsStates.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"

#include <algorithm>
#include <cmath>

namespace Project::Rewards {

using Tournament::TournamentData;
using Tournament::TournamentUserArray;
using Tournament::TournamentUserData;

namespace {

constexpr const char* kOtherLeague = "other";
// The rows kept above the new place, and the reach of the overtaken players below it.
constexpr std::int32_t kKeptAround = 10;

// The league of a place, or null outside every league.
const Tournament::TournamentLeagueData* LeagueAt(const Tournament::ITournamentProxy& tournaments,
                                                 const TournamentData& tournament, std::int32_t place) {
    const auto index = tournaments.GetLeagueIndex(place, tournament.Leagues);
    if (index < 0 || !tournament.Leagues || index >= static_cast<std::int32_t>(tournament.Leagues->size()))
        return nullptr;
    return &(*tournament.Leagues)[static_cast<std::size_t>(index)];
}

std::string LeagueCodeAt(const Tournament::ITournamentProxy& tournaments, const TournamentData& tournament,
                         std::int32_t place) {
    const auto* league = LeagueAt(tournaments, tournament, place);
    return league ? league->Code.value_or(kOtherLeague) : std::string(kOtherLeague);
}

// The users between the two places (both included), keyed by place; the first user of a place wins.
TournamentUserWindow WindowOf(const TournamentData& tournament, std::int32_t low, std::int32_t high) {
    TournamentUserWindow window;
    if (!tournament.Users) return window;
    bool warned = false;
    for (const auto& user : *tournament.Users) {
        if (user.Place < low || user.Place > high) continue;
        if (!window.try_emplace(user.Place, user).second && !warned) {
            warned = true;
            Engine::Utils::Log::Warn("The tournament {0} lists two users at place {1}; the first is shown",
                                     tournament.Id, user.Place);
        }
    }
    return window;
}

// Rows for the places between two sent users, their scores on the line between the two (single
// precision, rounded down, as the standings have always been estimated).
void AddEstimatedRows(TournamentUserWindow& window, const Tournament::ITournamentProxy& tournaments,
                      const TournamentData& tournament) {
    if (window.size() < 2) return;
    TournamentUserWindow estimated;
    for (auto at = window.begin(), next = std::next(at); next != window.end(); ++at, ++next) {
        const std::int32_t placeStep = at->first - next->first;  // negative
        const std::int32_t scoreStep = at->second.Score - next->second.Score;
        for (std::int32_t place = at->first + 1; place < next->first; ++place) {
            TournamentUserData row;
            row.Place = place;
            const float share = static_cast<float>(place - at->first) / static_cast<float>(placeStep);
            row.Score = static_cast<std::int32_t>(std::floor(static_cast<float>(scoreStep) * share)) +
                        at->second.Score;
            row.LeagueCode = LeagueCodeAt(tournaments, tournament, place);
            estimated.emplace_hint(estimated.end(), place, std::move(row));
        }
    }
    window.merge(estimated);
}

// Each league under the code one rank below its own: the banner shows the league to reach next.
TournamentLeagueMap LeagueMapOf(const TournamentData& tournament) {
    TournamentLeagueMap leagues;
    if (!tournament.Leagues) return leagues;
    for (const auto& league : *tournament.Leagues)
        leagues.insert_or_assign(UI::TournamentPlayerLeagueConfig::GetPreviousByCode(league.Code).Code(), league);
    if (!leagues.contains("place1"))
        if (const auto top = leagues.find("place2"); top != leagues.end()) leagues.emplace("place1", top->second);
    return leagues;
}

bool IsPlayersOldEntry(const TournamentUserData& user, const TournamentUserData& me) {
    return user.Place == me.Place && user.ExternalId == me.ExternalId;
}

}  // namespace

// The list after the climb: ten places above the new one, the player, the overtaken players one
// place down (each taking the league of the place it moves to), and the places below the old
// one up to ten past the new one. Each part keeps the list's order. After a fall the players the
// player fell behind move one place up instead, and each player is listed once.
TournamentUserArray RewardsUpdateTournamentsCommand::RebuiltUsers(const TournamentUserArray& users,
                                                                  const TournamentUserData& me,
                                                                  const TournamentUserData& entry) {
    const std::int32_t oldPlace = me.Place;
    const std::int32_t newPlace = entry.Place;
    if (newPlace > oldPlace) return FallenUsers(users, me, entry);
    const std::int32_t moveLimit = std::min(oldPlace, newPlace + kKeptAround);
    TournamentUserArray rebuilt;
    rebuilt.reserve(users.size() + 1);
    std::int32_t overtaken = 0;
    const TournamentUserData* atLimit = nullptr;
    for (const auto& user : users) {
        if (user.Place == moveLimit && !atLimit) atLimit = &user;
        if (IsPlayersOldEntry(user, me)) continue;
        if (user.Place >= newPlace - kKeptAround && user.Place <= newPlace - 1) rebuilt.push_back(user);
        if (user.Place >= newPlace && user.Place < moveLimit) ++overtaken;
    }
    rebuilt.push_back(entry);
    const std::size_t firstMoved = rebuilt.size();
    for (const auto& user : users) {
        if (IsPlayersOldEntry(user, me) || user.Place < newPlace || user.Place >= moveLimit) continue;
        if (rebuilt.size() > firstMoved) rebuilt.back().LeagueCode = user.LeagueCode;
        rebuilt.push_back(user);
        ++rebuilt.back().Place;
    }
    if (rebuilt.size() > firstMoved) rebuilt.back().LeagueCode = atLimit ? atLimit->LeagueCode : std::nullopt;
    const std::int32_t below = newPlace + kKeptAround + (overtaken != kKeptAround ? 1 : 0);
    for (const auto& user : users)
        if (!IsPlayersOldEntry(user, me) && user.Place > oldPlace && user.Place < below) rebuilt.push_back(user);
    return rebuilt;
}

// After a fall: the players from the old place down to the new one move one place up, each
// taking the league of the place it moves to (the player's old league at the old place); the
// list keeps ten places above the new one, the player and ten below it.
TournamentUserArray RewardsUpdateTournamentsCommand::FallenUsers(const TournamentUserArray& users,
                                                                 const TournamentUserData& me,
                                                                 const TournamentUserData& entry) {
    const std::int32_t oldPlace = me.Place;
    const std::int32_t newPlace = entry.Place;
    std::map<std::int32_t, std::optional<std::string>> leagues{{oldPlace, me.LeagueCode}};
    for (const auto& user : users)
        if (!IsPlayersOldEntry(user, me)) leagues.try_emplace(user.Place, user.LeagueCode);
    TournamentUserArray above;
    TournamentUserArray below;
    for (const auto& user : users) {
        if (IsPlayersOldEntry(user, me)) continue;
        TournamentUserData moved = user;
        if (user.Place > oldPlace && user.Place <= newPlace) {
            --moved.Place;
            moved.LeagueCode = leagues[moved.Place];
        }
        if (moved.Place >= newPlace - kKeptAround && moved.Place < newPlace) above.push_back(std::move(moved));
        else if (moved.Place > newPlace && moved.Place <= newPlace + kKeptAround) below.push_back(std::move(moved));
    }
    above.push_back(entry);
    above.insert(above.end(), std::make_move_iterator(below.begin()), std::make_move_iterator(below.end()));
    return above;
}

void RewardsUpdateTournamentsCommand::Execute(const std::int32_t& maxCount) {
    const auto award = StoredAward(*this);
    if (!award) return;
    const auto tournaments = FindProxy<Tournament::ITournamentProxy>(*this);
    const auto tournament = tournaments ? tournaments->GetFirstActiveTournament() : nullptr;
    if (!tournament) return;

    const TournamentUserData me = tournament->CurrentUser;
    const std::int32_t oldPlace = me.Place;
    const std::int32_t newPlace = me.NewPlace;
    const std::int32_t total = tournament->TotalUsers;
    const float half = static_cast<float>(std::max(maxCount, 1) - 1) * 0.5f;
    const auto up = static_cast<std::int32_t>(std::ceil(half));
    const auto down = static_cast<std::int32_t>(std::floor(half));

    const std::int32_t startRank = oldPlace + up + std::max(down - oldPlace, 0);
    const std::int32_t endRank = newPlace - down - std::max(up - total + newPlace, 0);
    auto window = std::make_shared<TournamentUserWindow>(WindowOf(*tournament, endRank, startRank));
    AddEstimatedRows(*window, *tournaments, *tournament);

    TournamentsUpdatedNotice result;
    result.CurrentRank = oldPlace;
    result.NewRank = newPlace;
    result.StartMove = std::max(0, oldPlace + std::min(up - total, -newPlace));
    result.EndMove = std::max(0, std::min(down, oldPlace) - newPlace);
    result.NewRating = me.Score + award->Rating;
    result.Users = std::move(window);
    result.Leagues = LeagueMapOf(*tournament);

    TournamentUserData entry;
    entry.ExternalId = me.ExternalId;
    entry.Place = newPlace;
    entry.NewPlace = newPlace;
    entry.LeagueCode = LeagueCodeAt(*tournaments, *tournament, newPlace);
    const auto* league = LeagueAt(*tournaments, *tournament, newPlace);
    entry.Percents = league ? league->PercentUsers : 1.0;
    entry.Score = result.NewRating;
    entry.Nickname = me.Nickname;
    tournament->CurrentUser = entry;
    static const TournamentUserArray kNoUsers;
    tournament->Users = RebuiltUsers(tournament->Users ? *tournament->Users : kNoUsers, me, entry);

    SendNotice(UI::RewardsNoticeKey::UpdateTournamentsResult, result);
}

}  // namespace Project::Rewards
