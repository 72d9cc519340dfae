#pragma once
// The local player with the game's fields. Registered under IPlayerProxy; the same object is the
// IProjectPlayerProxy. The game fields live in the ProjectPlayerDataComponent of the held user,
// added on registration and removed on removal.
#include "Engine/Users/API/PlayerProxy.h"
#include "Project/Users/API/IProjectPlayerProxy.h"

namespace Project::Users {

class ProjectPlayerProxy : public Engine::Users::PlayerProxy, public IProjectPlayerProxy {
public:
    ProjectPlayerProxy() = default;

    PROJECT_USERS_PLAYER_PROPERTIES(ENGINE_USERS_OVERRIDE_PLAYER_PROPERTY)

    // A different value first moves the stars held until now to PreviousStarsCount (the value
    // itself when none was ever set, -1), then stores it; no notice.
    void SetStarsCount(std::int32_t value);
    void SetPreviousStarsCount(std::int32_t value);

protected:
    // The engine's registration, then a default ProjectPlayerDataComponent.
    void OnRegister() override;
    // That component first, then the engine's removal.
    void OnRemove() override;
    // The engine's merge, then the record's game component (a default one added to the record
    // when it has none) through this proxy's setters, so the game's notices follow the engine's.
    void UpdateData(const std::shared_ptr<Engine::Users::UserData>& value) override;

    ProjectPlayerDataComponent& Game() const { return Component<ProjectPlayerDataComponent>(); }
};

}  // namespace Project::Users
