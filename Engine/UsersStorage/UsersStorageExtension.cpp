#include "Engine/UsersStorage/UsersStorageExtension.h"

#include "Engine/UsersStorage/Impl/Configs/UsersStorageApiConfig.h"
#include "Engine/UsersStorage/Impl/Controller/UsersStorageCommands.h"
#include "Engine/UsersStorage/Impl/Model/UsersStorageApiService.h"

namespace Engine::UsersStorage {

void UsersStorageExtension::Extend() {
    Extension::Extend();
    AddProxy<UsersStorageApiService>();
    BindCommand<GetUsersDataRequestCommand>(UsersStorageApiConfig::GetUsersData().RequestNoticeKey());
    BindCommand<UpdateUsersDataRequestCommand>(UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey());
    BindCommand<GetUsersDataResponseCommand>(UsersStorageApiConfig::GetUsersData().ResponseNoticeKey());
    BindCommand<UpdateUsersDataResponseCommand>(UsersStorageApiConfig::UpdateUsersData().ResponseNoticeKey());
}

void UsersStorageExtension::CleanUp() {
    RemoveProxy<UsersStorageApiService>();
    UnbindCommand<GetUsersDataRequestCommand>(UsersStorageApiConfig::GetUsersData().RequestNoticeKey());
    UnbindCommand<UpdateUsersDataRequestCommand>(UsersStorageApiConfig::UpdateUsersData().RequestNoticeKey());
    UnbindCommand<GetUsersDataResponseCommand>(UsersStorageApiConfig::GetUsersData().ResponseNoticeKey());
    UnbindCommand<UpdateUsersDataResponseCommand>(UsersStorageApiConfig::UpdateUsersData().ResponseNoticeKey());
    Extension::CleanUp();
}

}  // namespace Engine::UsersStorage
