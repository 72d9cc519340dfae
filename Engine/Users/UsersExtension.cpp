#include "Engine/Users/UsersExtension.h"

#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Users/Impl/Controller/ParsePlayerCommands.h"

namespace Engine::Users {

void UsersExtension::Extend() {
    Extension::Extend();
    AddProxies();
    BindCommands();
}

void UsersExtension::CleanUp() {
    RemoveProxies();
    UnbindCommands();
    Extension::CleanUp();
}

// The order of the parsers on ParsePlayer is the order they write into the copy.
#define ENGINE_USERS_PLAYER_PARSERS(X)        \
    X(ParseUserFieldsCommand)                 \
    X(ParsePlayerFieldsCommand)               \
    X(ParsePlayerItemsCommand)                \
    X(ParsePlayerPayerStatusCommand)          \
    X(ParsePlayerPromoCommand)                \
    X(ParsePlayerSoundLevelCommand)           \
    X(ParsePlayerNotificationsCommand)

void UsersExtension::BindCommands() {
#define ENGINE_USERS_BIND(Command) BindCommand<Command, RawUserDataNotice>(PlayerNoticeKey::ParsePlayer);
    ENGINE_USERS_PLAYER_PARSERS(ENGINE_USERS_BIND)
#undef ENGINE_USERS_BIND
    BindCommand<ParseUserFieldsCommand, RawUserDataNotice>(AnotherPlayerNoticeKey::ParseAnotherPlayer);
}

void UsersExtension::UnbindCommands() {
#define ENGINE_USERS_UNBIND(Command) UnbindCommand<Command>(PlayerNoticeKey::ParsePlayer);
    ENGINE_USERS_PLAYER_PARSERS(ENGINE_USERS_UNBIND)
#undef ENGINE_USERS_UNBIND
    UnbindCommand<ParseUserFieldsCommand>(AnotherPlayerNoticeKey::ParseAnotherPlayer);
}

#undef ENGINE_USERS_PLAYER_PARSERS

}  // namespace Engine::Users
