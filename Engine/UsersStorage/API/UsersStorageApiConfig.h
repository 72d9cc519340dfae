#pragma once
// The users storage calls of the game script. The round server has an unrelated call also named
// "updateUserData"; it has its own configuration and keys.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/RequestParameter.h"

namespace Engine::UsersStorage {

class UsersStorageApiConfig final
    : public Http::ApiConfigClass<UsersStorageApiConfig, Http::ApiMethod::Post, Http::ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(GetUsersData, "getUsersData", Http::RequestParameter::Users)
    HEATHMOOR_API_CALL(UpdateUsersData, "updateUserData", Http::RequestParameter::Parameters)
};

}  // namespace Engine::UsersStorage
