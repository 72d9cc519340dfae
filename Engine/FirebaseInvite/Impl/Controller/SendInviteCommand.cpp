/*
 * Passes an invitation request on to the service; when no FirebaseInviteService is found, the
 * request is dropped without a log entry.
 */
#include "Engine/FirebaseInvite/Impl/Controller/SendInviteCommand.h"

#include "Engine/FirebaseInvite/API/FirebaseInviteService.h"

namespace Engine::FirebaseInvite {

void SendInviteCommand::Execute(const InviteNotice& notice) {
    if (auto service = GetService<FirebaseInviteService>())
        service->SendInvite(notice.Title, notice.Message, notice.ActionText, notice.Deeplink);
}

}  // namespace Engine::FirebaseInvite
