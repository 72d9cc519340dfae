/*
 * Registers the users storage service and ties its two calls to the commands that start them and
 * handle their replies.
 */
#include "Engine/UsersStorage/UsersStorageExtension.h"

#include "Engine/UsersStorage/API/UsersStorageApiConfig.h"
#include "Engine/UsersStorage/API/UsersStorageCommands.h"
#include "Engine/UsersStorage/Impl/Model/UsersStorageApiService.h"

namespace Engine::UsersStorage {

void UsersStorageExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    using Config = UsersStorageApiConfig;
    // The keys come from the same configuration entries the service sends its requests with, so
    // each call's commands and requests stay matched.
    table.AddService<UsersStorageApiService>()
        .BindCommand<GetUsersDataRequestCommand>(Config::GetUsersData().RequestNoticeKey())
        .BindCommand<UpdateUsersDataRequestCommand>(Config::UpdateUsersData().RequestNoticeKey())
        .BindCommand<GetUsersDataResponseCommand>(Config::GetUsersData().ResponseNoticeKey())
        .BindCommand<UpdateUsersDataResponseCommand>(Config::UpdateUsersData().ResponseNoticeKey());
}

}  // namespace Engine::UsersStorage
