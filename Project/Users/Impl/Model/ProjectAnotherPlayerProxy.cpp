#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"

#include "Engine/Users/Impl/Model/PropertyPattern.h"
#include "Project/Users/API/ProjectPlayerNoticeKey.h"

namespace Project::Users {

using Engine::Users::UserData;

std::shared_ptr<UserData> ProjectAnotherPlayerProxy::GetNewData() const {
    auto user = AnotherPlayerProxy::GetNewData();
    user->SetComponent(std::make_shared<ProjectAnotherPlayerDataComponent>(true));
    return user;
}

void ProjectAnotherPlayerProxy::UpdateData(const OptionalText& id, const std::shared_ptr<UserData>& value) {
    AnotherPlayerProxy::UpdateData(id, value);
    auto game = value->GetComponent<ProjectAnotherPlayerDataComponent>();
    if (!game) {
        game = std::make_shared<ProjectAnotherPlayerDataComponent>(true);
        value->SetComponent(game);
    }
    SetBingoCount(id, game->BingoCount);
    SetBoughtCardsCount(id, game->BoughtCardsCount);
    SetCollections(id, game->Collections);
    SetCurrentDauber(id, game->CurrentDauber);
    SetHallId(id, game->HallId);
    SetPlayerRank(id, game->PlayerRank);
    SetPulltabsResult(id, game->PulltabsResult);
    SetRoomData(id, game->RoomData);
}

#define PROJECT_USERS_DEFINE_ROW(type, name, read, write)                                              \
    ENGINE_USERS_IF_GENERATED_##read(type ProjectAnotherPlayerProxy::Get##name(const OptionalText& id) \
                                         const {ENGINE_USERS_READ_##read(Game(id).name)})              \
        ENGINE_USERS_IF_GENERATED_##write(void ProjectAnotherPlayerProxy::Set##name(                   \
            const OptionalText& id, type value){ENGINE_USERS_WRITE_##write(Game(id).name, value, None, id)})
PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(PROJECT_USERS_DEFINE_ROW)
#undef PROJECT_USERS_DEFINE_ROW

void ProjectAnotherPlayerProxy::SetPlayerRank(const OptionalText& id, ProjectPlayerRankData value) {
    SetAlways(id, Game(id).PlayerRank, value, ProjectAnotherPlayerNoticeKey::AnotherPlayerRankChanged);
}

bool ProjectAnotherPlayerProxy::TryGetEpisode(const OptionalText& id, const OptionalText& code,
                                              ProjectPlayerEpisodeData& episode) const {
    if (HasData(id) && code) {
        const auto& collections = Game(id).Collections;
        if (collections) {
            if (const auto found = collections->find(*code); found != collections->end()) {
                episode = found->second;
                return true;
            }
        }
    }
    episode = ProjectPlayerEpisodeData{};
    return false;
}

}  // namespace Project::Users
