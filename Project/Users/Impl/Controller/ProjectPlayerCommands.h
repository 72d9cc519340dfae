#pragma once
// The local player's start-up load and its refresh from the round server.
#include "Framework/Patterns/Command.h"

#include <string_view>

namespace Project::Users {

// On Initialize of ApplicationNoticeKey: the stored player from the data file "Player" (or, on the
// first run, the packaged default) goes to SetData of the local player. Nothing without a local
// storage proxy or without a record. The file is read only: nothing of the player writes it.
class InitializeProjectPlayerCommand : public Quillon::Patterns::SimpleCommand {
public:
    static constexpr std::string_view DataName = "Player";

    void Execute() override;
};

// On UpdatePlayer of PlayerNoticeKey (bool setUdid): the round server's UpdateUserData request
// with the same flag; its reply brings the player back through PrepareToParsePlayer.
class ProjectUpdatePlayerCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& setUdid) override;
};

}  // namespace Project::Users
