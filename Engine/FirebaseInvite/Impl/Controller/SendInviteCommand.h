#pragma once
#include "Engine/FirebaseInvite/API/InviteNotice.h"
#include "Framework/Patterns/Command.h"

namespace Engine::FirebaseInvite {

// On SendInvite: FirebaseInviteService::SendInvite with the notice's four texts.
class SendInviteCommand : public Quillon::Patterns::CustomCommand<InviteNotice> {
public:
    void Execute(const InviteNotice& notice) override;
};

}  // namespace Engine::FirebaseInvite
