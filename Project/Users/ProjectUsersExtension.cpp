/*
 * Plugs the game's player classes into the engine's notice system. The game's proxies are
 * registered behind the engine's interfaces, so code that asks for the engine's player proxy gets
 * the game's object. The command bindings form a chain: UpdatePlayer asks the server for the
 * player, the reply arrives as PrepareToParsePlayer, and the commands bound to ParsePlayer handle
 * the raw user data.
 */
#include "Project/Users/ProjectUsersExtension.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/ParsePayerInfoCommand.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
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

void ProjectUsersExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    // The engine's AddProxies is not called here, unlike its BindCommands below, so a proxy that
    // the engine's version registers has to be listed here as well.
    table.AddProxy<Engine::Users::IPlayerProxy, ProjectPlayerProxy>()
        .AddProxy<Engine::Users::IAnotherPlayerProxy, ProjectAnotherPlayerProxy>();
}

// On ParsePlayer the game's six parsers run after the engine's seven, in the order listed.
void ProjectUsersExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    UsersExtension::BindCommands(table);
    const Quillon::NoticeKey parse = PlayerNoticeKey::ParsePlayer;
    // The second type argument is the notice's payload and matches the command's base: void for
    // the SimpleCommand that loads the player, bool for the CustomCommand of bool that refreshes
    // it.
    table.BindCommand<InitializeProjectPlayerCommand, void>(ApplicationNoticeKey::Initialize)
        .BindCommand<Engine::Users::ParsePayerInfoCommand, void>(PlayerNoticeKey::ParsePayerInfo)
        .BindCommand<ProjectUpdatePlayerCommand, bool>(PlayerNoticeKey::UpdatePlayer)
        .BindCommand<ParseProjectPlayerCommand, RawDictionary>(PlayerNoticeKey::PrepareToParsePlayer)
        .BindCommand<ParseProjectPlayerFieldsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseProjectPlayerAchievementsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseProjectPlayerBoostersCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseProjectPlayerCollectionsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseProjectPlayerQuestsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseProjectPlayerRankCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseProjectAnotherPlayerCommand, RawAnotherPlayerDataNotice>(
            AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer);
}

}  // namespace Project::Users
