/*
 * Keeps the game's fields of other users next to the engine's. GetNewData gives a new user the
 * game component, UpdateData passes an incoming record's fields through the setters, and
 * TryGetEpisode reads one collection entry back. The hand-written methods reach the component
 * through Game(id), which returns a reference, so the id must name a held user.
 */
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Users/API/PropertyPattern.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

namespace Project::Users {

using Engine::Users::UserData;

std::shared_ptr<UserData> ProjectAnotherPlayerProxy::GetNewData() const {
    auto user = AnotherPlayerProxy::GetNewData();
    user->SetComponent(std::make_shared<ProjectAnotherPlayerDataComponent>(true));
    return user;
}

void ProjectAnotherPlayerProxy::UpdateData(const OptionalText& id, const std::shared_ptr<UserData>& value) {
    // The setters below address the stored user by id, so the engine's merge has to run before
    // them.
    AnotherPlayerProxy::UpdateData(id, value);
    const auto game = value->GetOrAddComponent<ProjectAnotherPlayerDataComponent>();
    SetBingoCount(id, game->BingoCount);
    SetBoughtCardsCount(id, game->BoughtCardsCount);
    SetCollections(id, game->Collections);
    SetCurrentDauber(id, game->CurrentDauber);
    SetHallId(id, game->HallId);
    SetPlayerRank(id, game->PlayerRank);
    SetPulltabsResult(id, game->PulltabsResult);
    SetRoomData(id, game->RoomData);
}

// The header expands the same property list into override declarations, so a row added to the list
// is declared and defined together.
#define PROJECT_USERS_DEFINE_ROW(...)                                                                     \
    ENGINE_USERS_DEFINE_ANOTHER_PLAYER_PROPERTY(ProjectAnotherPlayerProxy, ProjectAnotherPlayerNoticeKey, \
                                                __VA_ARGS__)
PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(PROJECT_USERS_DEFINE_ROW)
#undef PROJECT_USERS_DEFINE_ROW

void ProjectAnotherPlayerProxy::SetPlayerRank(const OptionalText& id, ProjectPlayerRankData value) {
    SetAlways(id, Game(id).PlayerRank, value, ProjectAnotherPlayerNoticeKey::AnotherPlayerRankChanged);
}

bool ProjectAnotherPlayerProxy::TryGetEpisode(const OptionalText& id, const OptionalText& code,
                                              ProjectPlayerEpisodeData& episode) const {
    // Game(id) cannot answer that a user is missing, so HasData is asked first; a user without
    // collections counts as a miss too.
    if (HasData(id) && code) {
        const auto& collections = Game(id).Collections;
        if (collections) {
            if (const auto found = collections->find(*code); found != collections->end()) {
                episode = found->second;
                return true;
            }
        }
    }
    // A miss clears the caller's object, so no episode from an earlier call stays in it.
    episode = ProjectPlayerEpisodeData{};
    return false;
}

}  // namespace Project::Users
