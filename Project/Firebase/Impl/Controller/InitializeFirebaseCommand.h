#pragma once
#include "Framework/Patterns/Command.h"

namespace Project::Firebase {

// On FirebaseNoticeKey.Ready: installs a new FirebaseExtension under its own type.
class InitializeFirebaseCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override;
};

}  // namespace Project::Firebase
