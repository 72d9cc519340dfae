#pragma once
// The users storage calls of the game server: "getUsersData" reads the profile records of a list
// of users, "updateUserData" writes the client's view of them back; both replies feed the player
// parse chain.
#include "Framework/Quillon.h"

namespace Engine::UsersStorage {

class UsersStorageExtension : public Quillon::Patterns::Extension {
public:
    UsersStorageExtension() = default;

protected:
    // UsersStorageApiService, then the two request and the two response commands.
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Engine::UsersStorage
