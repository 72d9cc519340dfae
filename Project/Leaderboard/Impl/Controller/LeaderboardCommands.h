/*
 * Gives the competition command templates their leaderboard classes. The bodies are empty: the
 * steps come from the template, and the records, keys and call names from LeaderboardTraits, so a
 * change in a template reaches every command built on it.
 */
#pragma once
// The leaderboards' commands, each a thin final class over its competition template
// (Project/Competition/API/CompetitionCommands.h), so type keys and log lines carry their own
// names. Narrow header (Boost.JSON): the extension and the tests include it.
#include "Project/Competition/API/CompetitionCommands.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/Leaderboard/Impl/Model/LeaderboardApiService.h"
#include "Project/Leaderboard/Impl/Model/LeaderboardProxy.h"

namespace Project::Leaderboard {

// The three loads share one template and differ only in the load kind passed to it, the text sent
// as "type_action".
class LoadLeaderboardsSettingsCommand final
    : public Competition::LoadCommand<LeaderboardTraits, LeaderboardResponseType::OnlySettings> {};
class LoadLeaderboardsWithUsersCommand final
    : public Competition::LoadCommand<LeaderboardTraits, LeaderboardResponseType::WithUsers> {};
class GetLeaderboardsResultsCommand final
    : public Competition::LoadCommand<LeaderboardTraits, LeaderboardResponseType::GetResult> {};
// The three server calls, for the load, the reward and the users' places; each has its response
// command below.
class LeaderboardsRequestCommand final : public Competition::RequestCommand<LeaderboardTraits> {};
class LeaderboardsRewardRequestCommand final : public Competition::RewardRequestCommand<LeaderboardTraits> {};
class LeaderboardsUsersPlacesRequestCommand final
    : public Competition::UsersPlacesRequestCommand<LeaderboardTraits> {};
class LeaderboardsResponseCommand final : public Competition::ResponseCommand<LeaderboardTraits> {};
class LeaderboardsRewardResponseCommand final : public Competition::RewardResponseCommand<LeaderboardTraits> {
};
class LeaderboardsUsersPlacesResponseCommand final
    : public Competition::UsersPlacesResponseCommand<LeaderboardTraits> {};
// The two parsers take different payloads: this one goes with the shared HttpResponse of a load,
// the next with the raw reply body, or none.
class ParseLeaderboardsCommand final : public Competition::ParseCommand<LeaderboardTraits> {};
class ParseLeaderboardsResultCommand final : public Competition::ParseResultCommand<LeaderboardTraits> {};
// The payload of its notice is the round's star count, while the award command below gets a
// leaderboard id; both are int32, so the compiler will not catch a mix-up.
class CalculateLeaderboardScoresCommand final
    : public Competition::CalculateScoresCommand<LeaderboardTraits> {};
class CollectLeaderboardAwardCommand final : public Competition::CollectAwardCommand<LeaderboardTraits> {};
class UpdateLeaderboardTimeCommand final : public Competition::UpdateTimeCommand<LeaderboardTraits> {};

}  // namespace Project::Leaderboard
