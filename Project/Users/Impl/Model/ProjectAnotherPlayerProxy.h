#pragma once
// Other users with the game's fields. Registered under IAnotherPlayerProxy; the same object is the
// IProjectAnotherPlayerProxy. Each held user carries a ProjectAnotherPlayerDataComponent.
#include "Engine/Users/API/AnotherPlayerProxy.h"
#include "Project/Users/API/IProjectAnotherPlayerProxy.h"

namespace Project::Users {

class ProjectAnotherPlayerProxy : public Engine::Users::AnotherPlayerProxy,
                                  public IProjectAnotherPlayerProxy {
public:
    ProjectAnotherPlayerProxy() = default;

    std::int32_t AllFriendsPeriod() const override { return 7; }

    PROJECT_USERS_ANOTHER_PLAYER_PROPERTIES(ENGINE_USERS_OVERRIDE_ANOTHER_PLAYER_PROPERTY)

    bool TryGetEpisode(const OptionalText& id, const OptionalText& code,
                       ProjectPlayerEpisodeData& episode) const override;

protected:
    // The engine's new user plus a default ProjectAnotherPlayerDataComponent.
    std::shared_ptr<Engine::Users::UserData> GetNewData() const override;
    // The engine's merge, then the record's game component (a default one added to the record
    // when it has none) into the stored user through this proxy's setters.
    void UpdateData(const OptionalText& id, const std::shared_ptr<Engine::Users::UserData>& value) override;

    ProjectAnotherPlayerDataComponent& Game(const OptionalText& id) const {
        return Component<ProjectAnotherPlayerDataComponent>(id);
    }
};

}  // namespace Project::Users
