#pragma once
// The game server's front door: checks the form of a script call (well formed, no field twice,
// the six common fields, a known action, the action's parameters, and the script's last field:
// "decode" for the setup script, "ak" for the others) and hands it to the action's handler. Every
// refusal is an "error" envelope; a handler that raises answers 500 with one. Never raises.
#include "Server/Impl/Game/GameAction.h"

#include <array>

namespace Server::Game {

inline constexpr std::array<const char*, 6> kCommonFields = {"v",      "network", "lang",
                                                             "vendor", "cpv",     "action"};

class GameRouter {
public:
    explicit GameRouter(ServerState& state);

    static bool IsScript(std::string_view script);
    static std::string_view LastField(std::string_view script);

    // `fields` is nothing when the body did not read as a form.
    ActionReply Handle(std::string_view script, const std::optional<FormFields>& fields);

    GameActionRegistry& Registry() { return _registry; }

private:
    ServerState& _state;
    GameActionRegistry _registry;
};

}  // namespace Server::Game
