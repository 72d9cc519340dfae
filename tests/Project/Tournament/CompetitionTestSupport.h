/*
 * Runs the tournament and leaderboard commands against a facade whose input is JSON text and whose
 * output is read back from a shared spy. SetUp has to run first, because the helpers use the
 * facade, the proxies and the spy bindings it prepares. From there a test either puts records
 * straight into the model or pushes a reply through the Parse helpers, then checks the records and
 * the notices that followed.
 */
#pragma once
// Both competitions installed on the HTTP fixture with the game's player (so the history reply
// has a record to fill) and the other users, replies made from JSON text, and the notices the
// views and the popups will take, spied.
#include "Engine/UsersStorage/CallTestSupport.h"

#include "Engine/ServerTime/API/TimeNoticeKey.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Leaderboard/API/ILeaderboardProxy.h"
#include "Project/Leaderboard/API/LeaderboardResultListProxy.h"
#include "Project/Leaderboard/Impl/Controller/LeaderboardCommands.h"
#include "Project/Leaderboard/LeaderboardExtension.h"
#include "Project/Tournament/API/ITournamentProxy.h"
#include "Project/Tournament/API/TournamentResultListProxy.h"
#include "Project/Tournament/Impl/Controller/TournamentCommands.h"
#include "Project/Tournament/TournamentExtension.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <string>
#include <vector>

namespace CompetitionTesting {

using namespace CallTesting;
using Engine::Users::PlayerNoticeKey;
using Platform::DateTime;
using Platform::TimeSpan;
using Project::Leaderboard::ILeaderboardProxy;
using Project::Leaderboard::LeaderboardNoticeKey;
using Project::Tournament::ITournamentProxy;
using Project::Tournament::TournamentNoticeKey;
using Project::UI::ProjectUINoticeKey;
using Project::UI::RewardsNoticeKey;

class GamePlayerProxy : public Project::Users::ProjectPlayerProxy {};

// The status is fixed at 200, so a test of a refused load has to carry the refusal in the body
// text.
inline Engine::Http::HttpResponsePtr ReplyOf(const std::string& text) {
    return Engine::Http::HttpResponse::FromReply(text, 200, false);
}

inline DateTime At(std::int64_t unixSeconds) {
    return Engine::Utils::TimeUtil::ToDateTime(unixSeconds);
}

class CompetitionFixture : public CallFixture {
protected:
    // The order matters: the player is swapped first, then the extensions are installed, and the
    // proxies they bring can be looked up after that.
    void SetUp() override {
        CallFixture::SetUp();
        // The key has to be freed before the game's proxy goes in under it. The player pointer is
        // then fetched again, since the old one would still refer to the removed proxy.
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<GamePlayerProxy>());
        player = TestSupport::Retrieve<Engine::Users::IPlayerProxy>(*facade);
        // This is the same object as player, registered under the IPlayerProxy key but seen
        // through the game's interface.
        game =
            TestSupport::Retrieve<Project::Users::IProjectPlayerProxy, Engine::Users::IPlayerProxy>(*facade);
        // Reply rows whose idExternal is "me" are the player's own; the parser tests rely on this
        // value.
        player->SetExternalId("me");
        // Tournaments go in before leaderboards, and a test expects their timer notice first
        // within one tick.
        facade->InstallExtension(std::make_shared<Project::Tournament::TournamentExtension>());
        facade->InstallExtension(std::make_shared<Project::Leaderboard::LeaderboardExtension>());
        tournaments = TestSupport::Retrieve<ITournamentProxy>(*facade);
        leaderboards = TestSupport::Retrieve<ILeaderboardProxy>(*facade);
        // For these keys it is enough to know that the notice was sent. The spy listens beside the
        // real commands, so a counted load notice also puts its request on the transport.
        for (const Quillon::NoticeKey key :
             {Quillon::NoticeKey(TournamentNoticeKey::TournamentsUpdated),
              Quillon::NoticeKey(TournamentNoticeKey::LoadTournamentsSettings),
              Quillon::NoticeKey(TournamentNoticeKey::LoadTournamentsWithUsers),
              Quillon::NoticeKey(TournamentNoticeKey::GetTournamentsResults),
              Quillon::NoticeKey(LeaderboardNoticeKey::LeaderboardsUpdated),
              Quillon::NoticeKey(LeaderboardNoticeKey::LoadLeaderboardsSettings),
              Quillon::NoticeKey(LeaderboardNoticeKey::LoadLeaderboardsWithUsers),
              Quillon::NoticeKey(LeaderboardNoticeKey::GetLeaderboardsResults),
              Quillon::NoticeKey(ProjectUINoticeKey::TryToShowTournamentRewards),
              Quillon::NoticeKey(ProjectUINoticeKey::TryToShowLeaderboardRewards),
              Quillon::NoticeKey(RewardsNoticeKey::AddTourneyPlacementTab)})
            spy.BindSimple(*facade, key);
        // Notices whose body a test reads are bound with the body's type, and spy.On has to be
        // asked with that same type.
        Spy<TimeSpan>(TournamentNoticeKey::UpdateTournamentTimer);
        Spy<TimeSpan>(LeaderboardNoticeKey::UpdateLeaderboardTimer);
        Spy<Engine::Http::HttpResponsePtr>(TournamentNoticeKey::ParseTournaments);
        Spy<Engine::Users::RawDictionary>(TournamentNoticeKey::ParseTournamentsResults);
        Spy<Engine::UsersStorage::ExternalIdList>(
            Engine::UsersStorage::UsersStorageApiConfig::GetUsersData().RequestNoticeKey());
        Spy<bool>(PlayerNoticeKey::UpdatePlayer);
    }

    // This enters at the parse step, past the response notice, so the results parse, the rewards
    // check and the placement tab do not follow.
    void ParseTournaments(const std::string& body) {
        facade->SendNotice(TournamentNoticeKey::ParseTournaments, ReplyOf(body));
    }
    void ParseLeaderboards(const std::string& body) {
        facade->SendNotice(LeaderboardNoticeKey::ParseLeaderboards, ReplyOf(body));
    }
    // A running, visible competition of the id with no rows.
    template <class TData>
    static std::shared_ptr<TData> Running(std::int32_t id, DateTime start = At(0)) {
        // The caller still has to add the record to a model. With the default start at second 0, a
        // tournament runs out at second 86400.
        auto record = std::make_shared<TData>();
        record->Id = id;
        record->Running = true;
        record->StartDate = start;
        return record;
    }
    // Keys are compared by their text, and the count covers the whole test, so tests with earlier
    // traffic compare it before and after.
    std::size_t Count(const Quillon::NoticeKey& key) const {
        std::size_t count = 0;
        for (const auto& name : spy.Keys()) count += name == key.ToString() ? 1 : 0;
        return count;
    }
    // One inner list stands for one request, so a single request for two names differs from two
    // requests for one name each.
    std::vector<std::vector<std::string>> NameRequests() const {
        std::vector<std::vector<std::string>> lists;
        for (const auto& ids : spy.On<Engine::UsersStorage::ExternalIdList>(
                 Engine::UsersStorage::UsersStorageApiConfig::GetUsersData().RequestNoticeKey()))
            lists.push_back(*ids);
        return lists;
    }
    // A user stored here already has a name, so a parse that meets the id does not ask for it.
    void AddNamed(const std::string& id, const std::string& firstName) {
        auto user = std::make_shared<Engine::Users::UserData>();
        auto component = std::make_shared<Engine::Users::UserDataComponent>(true);
        component->FirstName = firstName;
        user->SetComponent(component);
        others->AddData(id, user);
    }

    std::shared_ptr<Project::Users::IProjectPlayerProxy> game;
    std::shared_ptr<ITournamentProxy> tournaments;
    std::shared_ptr<ILeaderboardProxy> leaderboards;
};

}  // namespace CompetitionTesting
