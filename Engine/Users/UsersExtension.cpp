/*
 * Binds the parsers of raw user data to their notice keys after the subclass has added its
 * proxies.
 */
#include "Engine/Users/UsersExtension.h"

#include "Engine/Users/API/ParsePlayerCommands.h"
#include "Engine/Users/API/PlayerNoticeKey.h"

namespace Engine::Users {

void UsersExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    // A subclass that overrides this step must call the base version to keep the engine's parsers.
    BindCommands(table);
}

void UsersExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    const Quillon::NoticeKey parse = PlayerNoticeKey::ParsePlayer;
    // One ParsePlayer notice reaches seven commands. ParseUserFieldsCommand is bound under both
    // keys, so the player and other users share one parser for the common fields.
    table.BindCommand<ParseUserFieldsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParsePlayerFieldsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParsePlayerItemsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParsePlayerPayerStatusCommand, RawUserDataNotice>(parse)
        .BindCommand<ParsePlayerPromoCommand, RawUserDataNotice>(parse)
        .BindCommand<ParsePlayerSoundLevelCommand, RawUserDataNotice>(parse)
        .BindCommand<ParsePlayerNotificationsCommand, RawUserDataNotice>(parse)
        .BindCommand<ParseUserFieldsCommand, RawUserDataNotice>(AnotherPlayerNoticeKey::ParseAnotherPlayer);
}

}  // namespace Engine::Users
