#pragma once
// The invitations: FirebaseInviteService (AddProxies), then SendInviteCommand on
// InviteNoticeKey.SendInvite (BindCommands).
#include "Framework/Quillon.h"

namespace Engine::FirebaseInvite {

class FirebaseInviteExtension : public Quillon::Patterns::Extension {
public:
    FirebaseInviteExtension() = default;

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
    virtual void AddProxies(Quillon::Patterns::BindingTable& table);
    virtual void BindCommands(Quillon::Patterns::BindingTable& table);
};

}  // namespace Engine::FirebaseInvite
