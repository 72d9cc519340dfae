/*
 * Gives each step of the tournaments' exchange with the server a command class of its own:
 * starting a load, sending a request, taking the response, parsing it, and handling scores, awards
 * and the timer. The bodies are empty because the behaviour comes from the competition templates,
 * steered by TournamentTraits. A change made in a template therefore reaches every feature that
 * instantiates it, while a change of keys, names or constants belongs in the traits.
 */
#pragma once
// The tournaments' commands, each a thin final class over its competition template
// (Project/Competition/API/CompetitionCommands.h), so type keys and log lines carry their own
// names. Narrow header (Boost.JSON): the extension and the tests include it.
#include "Project/Competition/API/CompetitionCommands.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/Tournament/Impl/Model/TournamentApiService.h"
#include "Project/Tournament/Impl/Model/TournamentProxy.h"

namespace Project::Tournament {

// The three load commands share one template and differ only in the kind passed as its second
// argument, here "only_settings".
class LoadTournamentsSettingsCommand final
    : public Competition::LoadCommand<TournamentTraits, TournamentResponseType::OnlySettings> {};
class LoadTournamentsWithUsersCommand final
    : public Competition::LoadCommand<TournamentTraits, TournamentResponseType::WithUsers> {};
class GetTournamentsResultsCommand final
    : public Competition::LoadCommand<TournamentTraits, TournamentResponseType::GetResult> {};
class TournamentsRequestCommand final : public Competition::RequestCommand<TournamentTraits> {};
class TournamentsRewardRequestCommand final : public Competition::RewardRequestCommand<TournamentTraits> {};
class TournamentsUsersPlacesRequestCommand final
    : public Competition::UsersPlacesRequestCommand<TournamentTraits> {};
class TournamentsResponseCommand final : public Competition::ResponseCommand<TournamentTraits> {};
class TournamentsRewardResponseCommand final : public Competition::RewardResponseCommand<TournamentTraits> {};
class TournamentsUsersPlacesResponseCommand final
    : public Competition::UsersPlacesResponseCommand<TournamentTraits> {};
class ParseTournamentsCommand final : public Competition::ParseCommand<TournamentTraits> {};
class ParseTournamentsResultCommand final : public Competition::ParseResultCommand<TournamentTraits> {};
// The notice carries the round's score as an int32, so the command needs no lookup to learn it.
class CalculateTournamentScoresCommand final : public Competition::CalculateScoresCommand<TournamentTraits> {
};
class CollectTournamentAwardCommand final : public Competition::CollectAwardCommand<TournamentTraits> {};
class UpdateTournamentTimeCommand final : public Competition::UpdateTimeCommand<TournamentTraits> {};

}  // namespace Project::Tournament
