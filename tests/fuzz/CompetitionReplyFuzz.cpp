// Arbitrary JSON as the replies of both competitions' loads and history calls, on one facade with
// the game's users, the tournaments and the leaderboards installed. Whatever a reply holds, each
// entry is stored whole or kept as it was with one log line; it must never crash, leak or raise
// to the sender, and the models must stay readable.
//
//     fuzz_CompetitionReplyFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/CompetitionReplyFuzz
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardNoticeKey.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/Leaderboard/LeaderboardExtension.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentNoticeKey.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/Tournament/TournamentExtension.h"
#include "Project/Users/ProjectUsersExtension.h"
#include "tests/fuzz/FuzzCore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

FuzzSupport::FuzzFacade& Core() {
    return FuzzSupport::CoreWith<Project::Users::ProjectUsersExtension, Project::Tournament::TournamentExtension, Project::Leaderboard::LeaderboardExtension>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& facade = Core();
    const auto reply = Engine::Http::HttpResponse::FromReply(
        std::string(reinterpret_cast<const char*>(data), size), 200, false);
    try {
        facade.SendNotice(std::string("TournamentsResponse"), reply);
        facade.SendNotice(std::string("LeaderboardsResponse"), reply);
        facade.SendNotice(std::string("TournamentsUsersPlacesResponse"), reply);
        facade.SendNotice(std::string("LeaderboardsUsersPlacesResponse"), reply);
        facade.SendNotice(Project::Tournament::TournamentNoticeKey::CalculateTournamentScores,
                          std::int32_t{40});
    } catch (...) {
        std::abort();  // a failure reached the sender
    }
    // The models stay readable, every held record whole.
    const auto tournaments = facade.RetrieveProxy<Project::Tournament::ITournamentProxy>(
        Quillon::TypeKey::Of<Project::Tournament::ITournamentProxy>());
    const auto leaderboards = facade.RetrieveProxy<Project::Leaderboard::ILeaderboardProxy>(
        Quillon::TypeKey::Of<Project::Leaderboard::ILeaderboardProxy>());
    if (!tournaments || !leaderboards) std::abort();
    for (const auto& [id, record] : tournaments->GetTournaments())
        if (!record || record->Id != id) std::abort();
    for (const auto& [id, record] : leaderboards->GetLeaderboards())
        if (!record || record->Id != id) std::abort();
    // Keep the memory flat across runs.
    for (const auto& [id, record] : tournaments->GetTournaments()) tournaments->RemoveTournament(id);
    for (const auto& [id, record] : leaderboards->GetLeaderboards()) leaderboards->RemoveLeaderboard(id);
    facade
        .RetrieveProxy<Project::Tournament::TournamentResultListProxy>(
            Quillon::TypeKey::Of<Project::Tournament::TournamentResultListProxy>())
        ->PurgeList();
    facade
        .RetrieveProxy<Project::Leaderboard::LeaderboardResultListProxy>(
            Quillon::TypeKey::Of<Project::Leaderboard::LeaderboardResultListProxy>())
        ->PurgeList();
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
