#include "Project/Users/ProjectUsersExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/Impl/Controller/ParsePayerInfoCommand.h"
#include "Project/Users/Impl/Controller/ParseProjectPlayerCommands.h"
#include "Project/Users/Impl/Controller/ProjectPlayerCommands.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"

#include <boost/json/object.hpp>

namespace Project::Users {

using Engine::App::ApplicationNoticeKey;
using Engine::Users::AnotherPlayerNoticeKey;
using Engine::Users::PlayerNoticeKey;
using Engine::Users::RawAnotherPlayerDataNotice;
using Engine::Users::RawDictionary;
using Engine::Users::RawUserDataNotice;

void ProjectUsersExtension::AddProxies() {
    AddProxy<Engine::Users::IPlayerProxy, ProjectPlayerProxy>();
    AddProxy<Engine::Users::IAnotherPlayerProxy, ProjectAnotherPlayerProxy>();
}

void ProjectUsersExtension::RemoveProxies() {
    RemoveProxy<Engine::Users::IPlayerProxy>();
    RemoveProxy<Engine::Users::IAnotherPlayerProxy>();
}

// The game's bindings after the engine's, in this order: on ParsePlayer the game's six parsers
// run after the engine's seven, in the order listed.
#define PROJECT_USERS_BINDINGS(X)                                                                  \
    X(InitializeProjectPlayerCommand, void, ApplicationNoticeKey::Initialize)                      \
    X(Engine::Users::ParsePayerInfoCommand, void, PlayerNoticeKey::ParsePayerInfo)                 \
    X(ProjectUpdatePlayerCommand, bool, PlayerNoticeKey::UpdatePlayer)                             \
    X(ParseProjectPlayerCommand, RawDictionary, PlayerNoticeKey::PrepareToParsePlayer)             \
    X(ParseProjectPlayerFieldsCommand, RawUserDataNotice, PlayerNoticeKey::ParsePlayer)            \
    X(ParseProjectPlayerAchievementsCommand, RawUserDataNotice, PlayerNoticeKey::ParsePlayer)      \
    X(ParseProjectPlayerBoostersCommand, RawUserDataNotice, PlayerNoticeKey::ParsePlayer)          \
    X(ParseProjectPlayerCollectionsCommand, RawUserDataNotice, PlayerNoticeKey::ParsePlayer)       \
    X(ParseProjectPlayerQuestsCommand, RawUserDataNotice, PlayerNoticeKey::ParsePlayer)            \
    X(ParseProjectPlayerRankCommand, RawUserDataNotice, PlayerNoticeKey::ParsePlayer)              \
    X(ParseProjectAnotherPlayerCommand, RawAnotherPlayerDataNotice, AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer)

void ProjectUsersExtension::BindCommands() {
    UsersExtension::BindCommands();
#define PROJECT_USERS_BIND(Command, Notice, key) BindCommand<Command, Notice>(key);
    PROJECT_USERS_BINDINGS(PROJECT_USERS_BIND)
#undef PROJECT_USERS_BIND
}

void ProjectUsersExtension::UnbindCommands() {
    UsersExtension::UnbindCommands();
#define PROJECT_USERS_UNBIND(Command, Notice, key) UnbindCommand<Command>(key);
    PROJECT_USERS_BINDINGS(PROJECT_USERS_UNBIND)
#undef PROJECT_USERS_UNBIND
}

#undef PROJECT_USERS_BINDINGS

}  // namespace Project::Users
