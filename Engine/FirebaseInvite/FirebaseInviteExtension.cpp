/*
 * Installs the invitations in two steps: the service is added first, then the command that looks
 * it up on each SendInvite notice. Both steps are virtual, so a derived extension can replace
 * either one.
 */
#include "Engine/FirebaseInvite/FirebaseInviteExtension.h"

#include "Engine/FirebaseInvite/API/FirebaseInviteService.h"
#include "Engine/FirebaseInvite/Impl/Controller/SendInviteCommand.h"

namespace Engine::FirebaseInvite {

void FirebaseInviteExtension::Bindings(Quillon::Patterns::BindingTable& table) {
    AddProxies(table);
    BindCommands(table);
}

void FirebaseInviteExtension::AddProxies(Quillon::Patterns::BindingTable& table) {
    table.AddService<FirebaseInviteService>();
}

void FirebaseInviteExtension::BindCommands(Quillon::Patterns::BindingTable& table) {
    table.BindCommand<SendInviteCommand>(InviteNoticeKey::SendInvite);
}

}  // namespace Engine::FirebaseInvite
