#pragma once
// The game server's actions. Each script ("api.setup.php", ...) answers form POSTs whose "action"
// field names what to do; an action is registered once with the parameters it needs and a
// handler. To add actions: write Server/Impl/Game/<Feature>Actions.cpp with a
// `void Register<Feature>Actions(GameActionRegistry&)`, declare it below and call it from
// `RegisterGameActions` (GameAction.cpp). The round server keeps its actions in a registry of
// its own, under the script name "broker" (Broker/BrokerRounds.h).
#include "Platform/Http/HttpTransport.h"
#include "Server/Impl/ServerState.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server::Game {

using Platform::Http::FormFields;

namespace Script {
inline constexpr const char* kSetup = "api.setup.php";
inline constexpr const char* kGame = "api.game.php";
inline constexpr const char* kBilling = "api.billing.php";
inline constexpr const char* kGeneral = "api.general.php";
}  // namespace Script

// A validated request: every common field and every parameter of the action are present.
struct ActionRequest {
    std::string script;
    std::string action;
    FormFields fields;  // as received, in order

    // The value of a field; nothing when absent.
    std::optional<std::string> Field(std::string_view name) const;
    // The value of a field that validation guarantees (a common field or a declared parameter).
    const std::string& Required(std::string_view name) const;
};

struct ActionReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
};

// Runs under the server's state lock.
using ActionHandler = std::function<ActionReply(const ActionRequest& request, ServerState& state)>;

struct ActionDefinition {
    std::string script;
    std::string action;
    std::vector<std::string> parameters;  // the call's own fields, all required
    ActionHandler handler;
};

class GameActionRegistry {
public:
    // Raises std::logic_error for a second action of the same script and name.
    void Add(ActionDefinition definition);
    const ActionDefinition* Find(std::string_view script, std::string_view action) const;
    std::size_t Size() const { return _actions.size(); }

private:
    std::map<std::pair<std::string, std::string>, ActionDefinition, std::less<>> _actions;
};

// Every action of the game server. One line per feature file.
void RegisterGameActions(GameActionRegistry& registry);
void RegisterSetupActions(GameActionRegistry& registry);
void RegisterStartupActions(GameActionRegistry& registry);
void RegisterAccountSwitchActions(GameActionRegistry& registry);
void RegisterUsersStorageActions(GameActionRegistry& registry);
void RegisterGameCallActions(GameActionRegistry& registry);
void RegisterLoadingStatisticActions(GameActionRegistry& registry);
void RegisterDiagnosticActions(GameActionRegistry& registry);
void RegisterBonusActions(GameActionRegistry& registry);
void RegisterCompetitionActions(GameActionRegistry& registry);
void RegisterQuestActions(GameActionRegistry& registry);
void RegisterBillingActions(GameActionRegistry& registry);
void RegisterPromoActions(GameActionRegistry& registry);
void RegisterSocialActions(GameActionRegistry& registry);
void RegisterPromoBonusActions(GameActionRegistry& registry);
void RegisterMessageActions(GameActionRegistry& registry);
void RegisterSupportActions(GameActionRegistry& registry);

}  // namespace Server::Game
